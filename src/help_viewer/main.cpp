#include <QApplication>

#include "help_viewer/aide_prog.h"
#include "platform/programme.h"
#include "platform/verrou_dossier.h"

int main(int argc, char** argv) {
    // One viewer per help file: a second one would save its text over the notes the first
    // one saved since it read the file.
    const QString dossier = verrou_dossier::dossier_executable();
    const bool seul = verrou_dossier::prendre(dossier, QStringLiteral("Aide_Sonavel"));
    programme::preparer_plateforme();
    QApplication app(argc, argv);
    programme::affichage_ouvert();
    QApplication::setApplicationName(QStringLiteral("Aide_Sonavel"));
    if (!seul) return aide_prog::deja_ouverte(verrou_dossier::appeler(dossier, QStringLiteral("Aide_Sonavel")));
    verrou_dossier::ecouter_appels(dossier, QStringLiteral("Aide_Sonavel"), &app,
                                   [] { aide_prog::instance().venir_devant(); });
    aide_prog::instance().Show();
    return app.exec();
}
