// The settings store: names without regard to case, values kept exactly, the file shared with
// the other program, safe writes on the store's own writer, and the real reason of a refusal.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/reglages.h"
#include "platform/travail.h"
#include "support/petit_disque.h"
#include "support/sonavel_test.h"

namespace {
const QString App = QStringLiteral("Sonavel V5");

QString contenu_fichier() {
    QFile f(reglages::chemin_fichier());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces the file as the other program would (a new file under the same name).
void ecrire_comme_l_autre_programme(const QByteArray& contenu) {
    const QString chemin = reglages::chemin_fichier();
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin + ".autre");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
    f.close();
    QFile::remove(chemin);
    QVERIFY(QFile::rename(chemin + ".autre", chemin));
}
// A write, then its wait for the disk: true once on disk.
bool ecrit(const QString& application, const QString& section, const QString& cle, const QString& valeur) {
    return reglages::ecrire(application, section, cle, valeur) && reglages::attendre(30000, false);
}
// Whether no process holds the settings lock.
bool verrou_libre() {
    const int fd = ::open(QFile::encodeName(reglages::chemin_fichier() + ".lock").constData(), O_RDONLY | O_CLOEXEC);
    const bool libre = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return libre;
}
}  // namespace

class TestReglages : public QObject {
    Q_OBJECT
private slots:
    void init() { QFile::remove(reglages::chemin_fichier()); }

    void fichier_dans_le_dossier_de_configuration() {
        QVERIFY(reglages::chemin_fichier().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Sonavel/"));
        QVERIFY(ecrit(App, "Config", "Mix", "6"));
        QVERIFY(QFile::exists(reglages::chemin_fichier()));
    }

    // The user's copies beside the settings file stay through a write, and a settings file
    // reached through a link stays a link (the target is what changes).
    void copies_et_lien_gardes() {
        const QString chemin = reglages::chemin_fichier();
        QVERIFY(ecrit(App, "Config", "Mix", "1"));
        const QStringList copies = {chemin + ".copie2", chemin + ".save01", chemin + ".old123", chemin + ".2024v1"};
        for (const QString& c : copies) {
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("copie");
            f.close();
            struct utimbuf t;
            t.actime = t.modtime = time(nullptr) - 600;
            ::utime(QFile::encodeName(c).constData(), &t);
        }
        QVERIFY(ecrit(App, "Config", "Mix", "2"));
        for (const QString& c : copies) {
            QVERIFY2(QFile::exists(c), qPrintable(c));
            QFile::remove(c);
        }

        const QString cible = QFileInfo(chemin).absolutePath() + "/partage.ini";
        QFile::remove(cible);
        QVERIFY(QFile::rename(chemin, cible));
        QVERIFY(QFile::link("partage.ini", chemin));
        QVERIFY(ecrit(App, "Config", "Mix", "3"));
        QVERIFY(QFileInfo(chemin).isSymLink());
        QVERIFY(QString::fromUtf8(fichiers::lire_fichier(cible)).contains("Mix=3"));
        QFile::remove(chemin);
        QFile::remove(cible);
    }

    void noms_sans_egard_a_la_casse() {
        QCOMPARE(reglages::lire(App, "Config", "logo_liste", "absent"), QString("absent"));
        QVERIFY(ecrit(App, "Config", "Logo_liste", "oui"));
        QCOMPARE(reglages::lire(App, "Config", "logo_liste"), QString("oui"));
        QCOMPARE(reglages::lire("SONAVEL v5", "CONFIG", "LOGO_LISTE"), QString("oui"));
        QVERIFY(ecrit(App, "config", "LOGO_LISTE", "/chemin/Liste_sonavel1.jpg"));
        QCOMPARE(reglages::lire(App, "Config", "Logo_liste"), QString("/chemin/Liste_sonavel1.jpg"));
        // One entry, in the spelling first written; accented names fold too.
        const QString texte = contenu_fichier();
        QCOMPARE(texte.count("logo_liste", Qt::CaseInsensitive), 1);
        QVERIFY(texte.contains("[Sonavel V5/Config]\nLogo_liste=/chemin/Liste_sonavel1.jpg\n"));
        QVERIFY(ecrit(App, "Couleur_liste", "coul_fenètre", "9408399"));
        QCOMPARE(reglages::lire(App, "couleur_liste", "COUL_FENÈTRE"), QString("9408399"));
        // Sections and applications stay apart.
        QCOMPARE(reglages::lire(App, "Position", "Logo_liste", "d"), QString("d"));
        QCOMPARE(reglages::lire("Autre", "Config", "Logo_liste", "d"), QString("d"));
    }

    void valeurs_gardees_exactement_data() {
        QTest::addColumn<QString>("valeur");
        QTest::newRow("vide") << "";
        QTest::newRow("espaces autour") << "  a b  ";
        QTest::newRow("accents") << "Eté à l'écoute";
        QTest::newRow("egal et point-virgule") << "a=b;c ; #d [e]";
        QTest::newRow("barres inverses") << "C:\\Musique\\n.mp3\\";
        QTest::newRow("fins de ligne") << "l1\r\nl2\n\rl3\r";
        QTest::newRow("negatif") << "-2147483630";
    }
    void valeurs_gardees_exactement() {
        QFETCH(QString, valeur);
        QVERIFY(ecrit(App, "Config", "Nom_radio_fm", valeur));
        QVERIFY(ecrit(App, "Config", "Suivante", "x"));
        // Read back from the file itself, not from memory.
        ecrire_comme_l_autre_programme(contenu_fichier().toUtf8());
        QCOMPARE(reglages::lire(App, "Config", "Nom_radio_fm", "absent"), valeur);
        QCOMPARE(reglages::lire(App, "Config", "Suivante"), QString("x"));
    }

    void changements_de_l_autre_programme_repris() {
        QVERIFY(ecrit(App, "Couleur_liste", "coul_label", "1"));
        QCOMPARE(reglages::lire(App, "Couleur_liste", "coul_label"), QString("1"));
        ecrire_comme_l_autre_programme("; edited\r\n[Sonavel V5/Couleur_liste]\r\ncoul_label=2\r\ncoul_bouton=3\r\n");
        QCOMPARE(reglages::lire(App, "Couleur_liste", "coul_label"), QString("2"));
        // A write keeps what the other program wrote in the meantime.
        QVERIFY(ecrit(App, "Config", "Mix", "6"));
        ecrire_comme_l_autre_programme(contenu_fichier().toUtf8());
        QCOMPARE(reglages::lire(App, "Couleur_liste", "coul_bouton"), QString("3"));
        QCOMPARE(reglages::lire(App, "Config", "Mix"), QString("6"));
    }

    // Where a write puts its line: a key's own line keeps its text up to the "=" and its
    // encoding (Windows-1252 while the page holds the value), a new key goes after its
    // section's last entry with the section's line ends, a new section at the end.
    void ligne_changee_ou_ajoutee_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QByteArray>("apres");
        const QByteArray ansi = "[Sonavel V5/Couleur_liste]\ncoul_fen\xE8tre =1\n";
        QTest::newRow("Windows-1252 line stays so")
            << ansi << "Couleur_liste" << "COUL_FENÈTRE" << "Été" << QByteArray("[Sonavel V5/Couleur_liste]\ncoul_fen\xE8tre =\xC9t\xE9\n");
        QTest::newRow("value the page cannot hold")
            << ansi << "Couleur_liste" << "coul_fenètre" << "Ω" << QByteArray("[Sonavel V5/Couleur_liste]\ncoul_fen\xC3\xA8tre =\xCE\xA9\n");
        QTest::newRow("new key after the section's last entry")
            << QByteArray("[Sonavel V5/Config]\r\nMix=6\r\n\r\n; suite\r\n[Autre/X]\r\nMix=1\r\n") << "Config" << "Nouvelle" << "n"
            << QByteArray("[Sonavel V5/Config]\r\nMix=6\r\nNouvelle=n\r\n\r\n; suite\r\n[Autre/X]\r\nMix=1\r\n");
        QTest::newRow("new section after a last line without its end")
            << QByteArray("; seul") << "Config" << "Mix" << "6" << QByteArray("; seul\n\n[Sonavel V5/Config]\nMix=6\n");
        // Lines as hand edits and older files have them.
        QTest::newRow("ASCII key, Windows-1252 value")
            << QByteArray("[Sonavel V5/Config]\nNom_radio=Fr\xE8re\n") << "Config" << "Nom_radio" << "Frère Été"
            << QByteArray("[Sonavel V5/Config]\nNom_radio=Fr\xE8re \xC9t\xE9\n");
        QTest::newRow("Windows-1252 key whose bytes are valid UTF-8")
            << QByteArray("[Sonavel V5/Config]\nB\xC3\xA9=\xE9\n") << "Config" << "BÃ©" << "été"
            << QByteArray("[Sonavel V5/Config]\nB\xC3\xA9=\xE9t\xE9\n");
        QTest::newRow("that key, a value that would make the line read as UTF-8")
            << QByteArray("[Sonavel V5/Config]\nB\xC3\xA9 =\xE9\n") << "Config" << "BÃ©" << "x"
            << QByteArray("[Sonavel V5/Config]\nB\xC3\x83\xC2\xA9 =x\n");
        QTest::newRow("header followed by a comment")
            << QByteArray("[Sonavel V5/Position]\nMix=1\n[Sonavel V5/Config] ; réglages\nMix=2\n") << "Config" << "Mix" << "3"
            << QByteArray("[Sonavel V5/Position]\nMix=1\n[Sonavel V5/Config] ; réglages\nMix=3\n");
        QTest::newRow("CR-only line ends, key changed")
            << QByteArray("[Sonavel V5/Config]\rMix=1\rNom=a\r") << "Config" << "Mix" << "2"
            << QByteArray("[Sonavel V5/Config]\rMix=2\rNom=a\r");
        QTest::newRow("CR-only line ends, key added")
            << QByteArray("[Sonavel V5/Config]\rMix=1") << "Config" << "Nouvelle" << "n"
            << QByteArray("[Sonavel V5/Config]\rMix=1\rNouvelle=n\r");
        QTest::newRow("key beginning with U+FEFF")
            << QByteArray("[Sonavel V5/Config]\n") << "Config" << QString(QChar(0xFEFF)) + "cle" << "v"
            << QByteArray("[Sonavel V5/Config]\n\xEF\xBB\xBF" "cle=v\n");
        QTest::newRow("file opening with a byte order mark")
            << QByteArray("\xEF\xBB\xBF[Sonavel V5/Config]\r\nMix=1\r\n") << "Config" << "Mix" << "2"
            << QByteArray("\xEF\xBB\xBF[Sonavel V5/Config]\r\nMix=2\r\n");
    }
    void ligne_changee_ou_ajoutee() {
        QFETCH(QByteArray, avant);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QByteArray, apres);
        ecrire_comme_l_autre_programme(avant);
        QVERIFY(ecrit(App, section, cle, valeur));
        QCOMPARE(fichiers::lire_fichier(reglages::chemin_fichier()), apres);
        ecrire_comme_l_autre_programme(apres);
        QCOMPARE(reglages::lire(App, section, cle), valeur);
    }

    void valeur_inchangee_sans_attendre_le_verrou() {
        QVERIFY(ecrit(App, "Config", "Mix", "6"));
        const QString avant = contenu_fichier();
        // The other program holds the lock (an flock on the lock file, as both programs take
        // it): the same value again is already stored.
        const int verrou = ::open(QFile::encodeName(reglages::chemin_fichier() + ".lock").constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(verrou >= 0 && ::flock(verrou, LOCK_EX | LOCK_NB) == 0);
        QElapsedTimer t;
        t.start();
        QVERIFY(ecrit(App, "config", "MIX", "6"));
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(contenu_fichier(), avant);
        // A value the other program changed meanwhile is no longer the same value.
        // Held past the wait, the refusal names the lock.
        ecrire_comme_l_autre_programme("[Sonavel V5/Config]\r\nMix=7\r\n");
        QVERIFY(!ecrit(App, "Config", "Mix", "6"));
        QCOMPARE(reglages::derniere_erreur(),
                 "Verrou tenu par un autre programme : " + reglages::chemin_fichier() + ".lock");
        ::close(verrou);
        QVERIFY(ecrit(App, "Config", "Mix", "6"));
        QCOMPARE(reglages::lire(App, "Config", "Mix"), QString("6"));
    }

    // A lock file left by a program that ended (killed, power cut) never makes a write wait:
    // empty, naming a dead process, or naming a pid that is alive again (a recycled pid, or one
    // from another pid namespace, looks like that).
    void verrou_abandonne_sans_effet_data() {
        QTest::addColumn<QByteArray>("contenu");
        QProcess fini;
        fini.start("true");
        QVERIFY(fini.waitForStarted(30000));
        const qint64 mort = fini.processId();
        QVERIFY(fini.waitForFinished(30000));
        const QByteArray hote = QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n';
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("processus mort") << QByteArray::number(mort) + "\ntrue\n" + hote;
        QTest::newRow("pid de nouveau vivant")
            << QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                   QFileInfo("/proc/self/exe").canonicalFilePath().toUtf8() + '\n' + hote;
    }
    void verrou_abandonne_sans_effet() {
        QFETCH(QByteArray, contenu);
        QVERIFY(ecrit(App, "Config", "Mix", "1"));
        {
            QFile f(reglages::chemin_fichier() + ".lock");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        QVERIFY(ecrit(App, "Config", "Mix", "2"));
        QCOMPARE(reglages::lire(App, "Config", "Mix"), QString("2"));
    }

    // The other program's lock holds while it lives, from another pid namespace too, and goes
    // with it, however it ends.
    void verrou_d_un_autre_espace_de_pid() {
        if (QStandardPaths::findExecutable("unshare").isEmpty() || QStandardPaths::findExecutable("flock").isEmpty())
            QSKIP("unshare or flock missing");
        QVERIFY(ecrit(App, "Config", "Mix", "1"));
        QProcess autre;
        autre.start("unshare", {"--user", "--pid", "--fork", "--map-root-user", "--kill-child", "flock",
                                reglages::chemin_fichier() + ".lock", "sh", "-c", "echo tenu; exec sleep 600"});
        if (!autre.waitForReadyRead(30000)) QSKIP("no pid namespace for this user here");
        QVERIFY(!ecrit(App, "Config", "Mix", "2"));
        autre.kill();
        QVERIFY(autre.waitForFinished(30000));
        // Its processes end as the namespace goes; the lock file stays behind.
        QTRY_VERIFY_WITH_TIMEOUT(verrou_libre(), 30000);
        QVERIFY(QFile::exists(reglages::chemin_fichier() + ".lock"));
        QVERIFY(ecrit(App, "Config", "Mix", "3"));
        QCOMPARE(reglages::lire(App, "Config", "Mix"), QString("3"));
    }

    void noms_impossibles_refuses() {
        QVERIFY(!ecrit(App, "Config", "a=b", "v"));
        QVERIFY(!ecrit(App, "Config", "", "v"));
        QVERIFY(!ecrit("a/b", "Config", "k", "v"));
        QVERIFY(!ecrit(App, "Config", "[k", "v"));
        QVERIFY(!QFile::exists(reglages::chemin_fichier()));
    }

    void ecriture_manquee_laisse_l_ancien_fichier() {
        const QString chemin = QDir::temp().filePath("sonavel_sur.txt");
        fichiers::reecrire_fichier(chemin, QByteArray("ancien contenu"));
        QCOMPARE(sonavel_test::erreur_de([&] {
                     fichiers::reecrire_fichier(chemin, [](QIODevice& d) {
                         d.write("nouveau con");
                         throw Erreur(err::DisquePlein);  // the writer fails half-way
                     });
                 }),
                 err::DisquePlein);
        QCOMPARE(fichiers::lire_fichier(chemin), QByteArray("ancien contenu"));
        // No temporary file is left beside it.
        QCOMPARE(QDir::temp().entryList({"sonavel_sur*"}, QDir::Files), QStringList{"sonavel_sur.txt"});
        QFile::remove(chemin);
    }

    // A write never waits for the disk: with the writer held (the other program keeps the lock,
    // as a slow share would), every write returns at once, reads see the newest values, the
    // write is counted for the program's end, and once the lock goes one write puts the newest
    // values on disk.
    void ecriture_sans_attendre_le_disque() {
        QTRY_VERIFY_WITH_TIMEOUT(verrou_libre(), 30000);
        QVERIFY(ecrit(App, "Config", "Mix", "1"));
        const int verrou = ::open(QFile::encodeName(reglages::chemin_fichier() + ".lock").constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(verrou >= 0 && ::flock(verrou, LOCK_EX | LOCK_NB) == 0);
        QElapsedTimer t;
        t.start();
        qint64 plus_long = 0;
        for (int i = 2; i <= 6; ++i) {
            QElapsedTimer un;
            un.start();
            {
                const reglages::Groupe groupe;
                QVERIFY(reglages::ecrire(App, "Config", "Mix", QString::number(i)));
                QVERIFY(reglages::ecrire(App, "Position", "Haut", QString::number(10 * i)));
            }
            plus_long = qMax(plus_long, un.elapsed());
            QCOMPARE(reglages::lire(App, "Config", "Mix"), QString::number(i));
            QCOMPARE(reglages::lire(App, "position", "HAUT"), QString::number(10 * i));
            QTest::qWait(100);
        }
        qInfo("five edits with the writer held: the longest %lld ms (the writer waits up to 3000 ms for the lock)",
              plus_long);
        QVERIFY(reglages::ecriture_en_cours());
        QCOMPARE(travail::ecritures_en_cours(), 1);
        QVERIFY(contenu_fichier().contains("Mix=1"));
        ::close(verrou);
        QVERIFY(reglages::attendre(30000, false));
        QCOMPARE(travail::ecritures_en_cours(), 0);
        // Whatever rounds the writer made meanwhile, the file holds the newest values.
        QTRY_VERIFY(contenu_fichier().contains("Mix=6") && contenu_fichier().contains("Haut=60"));
        // Every write returned long before the writer's first wait for the lock was over.
        QVERIFY2(plus_long < t.elapsed() / 2, qPrintable(QString::number(plus_long)));
    }

    // The reason said is the real one, with the advice that fits it, and a write that leaves
    // no settings file leaves no folder nor lock file either.
    void raison_reelle_du_refus() {
        const QString chemin = reglages::chemin_fichier();
        const QString dossier = QFileInfo(chemin).absolutePath();
        // A file too large to read (a 2 GB line, sparse): readable, but never replaced.
        {
            QDir().mkpath(dossier);
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(2) << 30));
            f.close();
            QCOMPARE(reglages::lire(App, "Config", "Mix", "d"), QString("d"));
            QVERIFY(!ecrit(App, "Config", "Mix", "6"));
            const QString raison = reglages::derniere_erreur();
            QVERIFY2(raison.startsWith("Le fichier de réglages n'a pas pu être lu : " + chemin + " : "),
                     qPrintable(raison));
            QVERIFY2(!raison.contains("Permission refusée"), qPrintable(raison));
            QVERIFY2(!reglages::conseil().contains("inscriptible"), qPrintable(reglages::conseil()));
            QCOMPARE(QFileInfo(chemin).size(), qint64(2) << 30);
            QFile::remove(chemin);
        }
        // A file where the settings folder should be.
        {
            QDir(dossier).removeRecursively();
            QFile f(dossier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(!ecrit(App, "Config", "Mix", "6"));
            QCOMPARE(reglages::derniere_erreur(), "Chemin d'accès introuvable : " + dossier +
                                                      " est un fichier, pas un dossier");
            QVERIFY(QFileInfo(dossier).isFile());
            QFile::remove(dossier);
        }
        // A first write on a full disk: nothing is left of it.
        PetitDisque disque(256);
        if (!disque.monte()) QSKIP("no small filesystem here (needs root)");
        const QByteArray avant = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disque.dossier()));
        const auto retour = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", avant); });
        disque.remplir();
        QVERIFY(!ecrit(App, "Config", "Mix", "6"));
        QCOMPARE(reglages::derniere_erreur(), QString("Disque plein"));
        QVERIFY2(reglages::conseil().contains("libérez de la place"), qPrintable(reglages::conseil()));
        QCOMPARE(QDir(disque.dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"remplissage"});
        // The value refused is not stored; once room is made, it is written.
        QCOMPARE(reglages::lire(App, "Config", "Mix", "absent"), QString("absent"));
        QFile::remove(disque.chemin("remplissage"));
        QVERIFY(ecrit(App, "Config", "Mix", "6"));
        QVERIFY(contenu_fichier().contains("Mix=6"));
    }

    void fichier_illisible_jamais_ecrase() {
        // A folder standing where the file should be: reads give defaults, writes fail.
        QDir().mkpath(reglages::chemin_fichier());
        QCOMPARE(reglages::lire(App, "Config", "Mix", "d"), QString("d"));
        QVERIFY(!ecrit(App, "Config", "Mix", "6"));
        QVERIFY(QFileInfo(reglages::chemin_fichier()).isDir());
        QDir(reglages::chemin_fichier()).removeRecursively();
    }
};

SONAVEL_TEST_MAIN(TestReglages)
#include "test_reglages.moc"
