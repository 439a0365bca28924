// The end's bound passes while the list's writer is still at a save: what the end says is
// what the disk holds. Held before the new file is complete, the list file keeps its previous
// content; held at the folder's sync, after the new file was renamed into place, the file
// already holds the new list.
#include <QApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "support/configuration.h"
#include "support/disque_lent.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"

namespace {
constexpr int BorneMs = 1500;

QString fichier() { return programme::dossier() + QStringLiteral("liste.dfm"); }

// The records the list file holds on disk now (not a save still on its way).
int lignes_sur_le_disque() {
    QFile f(fichier());
    return f.open(QIODevice::ReadOnly) ? int(f.size() / enreg_liste::Longueur) : -1;
}

// What the program writes on its standard error while f runs.
QString erreur_standard_de(const std::function<void()>& f) {
    QTemporaryFile sortie;
    if (!sortie.open()) return QStringLiteral("<no temporary file>");
    std::fflush(stderr);
    const int ancienne = ::dup(2);
    ::dup2(sortie.handle(), 2);
    f();
    std::fflush(stderr);
    ::dup2(ancienne, 2);
    ::close(ancienne);
    sortie.seek(0);
    return QString::fromLocal8Bit(sortie.readAll());
}
}  // namespace

class TestFinListeEnPlace : public QObject {
    Q_OBJECT
private slots:
    void init() { sonavel_test::nouveau_programme(); }
    void cleanup() {
        (void)QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }, 60000);
    }

    void message_selon_le_disque_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<int>("lignes_attendues");
        QTest::addColumn<QString>("dit");
        QTest::newRow("held before the new file is complete")
            << QByteArray("SONAVEL_ECRITURE_RETENUE_MS") << 40
            << QStringLiteral("la liste n'a pas pu être enregistrée à temps ; le fichier liste garde son contenu "
                              "précédent.");
        QTest::newRow("held at the folder's sync, the new file in place")
            << QByteArray("SONAVEL_ECRITURE_RETENUE_DOSSIER_MS") << 30
            << QStringLiteral("le fichier liste contient la nouvelle liste, mais son enregistrement sur le disque "
                              "n'a pas pu être confirmé à temps.");
    }
    void message_selon_le_disque() {
        QFETCH(QByteArray, variable);
        QFETCH(int, lignes_attendues);
        QFETCH(QString, dit);
        Liste_son& l = Liste_son::instance();
        for (int i = 1; i <= 40; ++i) l.ListView1.AddItem(QStringLiteral("/musique/titre%1.mp3").arg(i));
        l.sauve_tout();
        QVERIFY(QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && lignes_sur_le_disque() == 40; },
                                30000));
        for (int i = 0; i < 10; ++i) l.ListView1.RemoveItem(1);
        qputenv(variable.constData(), QByteArray::number(4 * BorneMs));
        l.sauve_tout();
        // The write has its temporary file (held before its bytes), or its new file in place.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return lignes_attendues == 30 ? lignes_sur_le_disque() == 30 : EcritureRetenue::ecriture_en_cours(fichier());
            },
            30000));
        Repondeur r;
        r.attendre_message();
        bool termine = false;
        const QString erreurs = erreur_standard_de([&] { termine = sonavel_test::termine([&] { l.A_revenir_couleur_Click(); }); });
        qunsetenv(variable.constData());
        QVERIFY(termine);
        std::printf("end's words with the write held (%s): %s\n", variable.constData(), qPrintable(erreurs.trimmed()));
        QVERIFY2(erreurs.contains(dit), qPrintable(erreurs));
        QCOMPARE(lignes_sur_le_disque(), lignes_attendues);
    }
};

int main(int argc, char** argv) {
    // The end's one bound, short: the write is held past it.
    qputenv("SONAVEL_BORNE_FIN_MS", QByteArray::number(BorneMs));
    sonavel_test::preparer_environnement();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonavel_V5");
    sonavel_test::surveiller_les_ticks();
    sonavel_test::nouveau_programme();
    TestFinListeEnPlace tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_fin_liste_en_place.moc"
