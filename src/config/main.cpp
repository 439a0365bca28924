#include <QApplication>
#include <cstdio>

#include "config/Radio.h"
#include "platform/boites.h"
#include "platform/programme.h"
#include "platform/verrou_dossier.h"

namespace {
// A second start from a folder where the program already runs: it says so and ends, before it
// reads or writes anything, and the running one goes on untouched.
int deja_en_cours(int argc, char** argv, const QString& dossier) {
    const QString texte = QStringLiteral("Sonavel_V5 est déjà en cours d'exécution depuis ce dossier :\r") + dossier +
                          QStringLiteral("\rUn seul Sonavel_V5 peut fonctionner par dossier : ce lancement s'arrête "
                                         "sans rien modifier.");
    std::fprintf(stderr, "%s\n", QString(texte).replace(QLatin1Char('\r'), QLatin1Char('\n')).toLocal8Bit().constData());
    programme::preparer_plateforme();
    QApplication app(argc, argv);
    programme::affichage_ouvert();
    QApplication::setApplicationName(QStringLiteral("Sonavel_V5"));
    MsgBox(texte, boites::Exclamation);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // First of all: two programs in one folder would overwrite each other's lists.
    const QString dossier = verrou_dossier::dossier_executable();
    if (!verrou_dossier::prendre(dossier, QStringLiteral("Sonavel_V5"))) return deja_en_cours(argc, argv, dossier);
    return Radio::Main(argc, argv);
}
