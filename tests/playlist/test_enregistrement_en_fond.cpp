// The list save on a worker (the file check's closing save): only the newest save's result
// counts, a copy that cannot be made whole is never committed, the program's end waits for
// the write under way, and edits made during a slow write never wait for it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <thread>

#include "config/Radio.h"
#include "config/etat.h"
#include "config/reglages_radio.h"
#include "decks/commun.h"
#include "platform/boites.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/etat_lecture.h"
#include "playlist/fichier_liste.h"
#include "support/configuration.h"
#include "support/disque_lent.h"
#include "support/fixtures.h"
#include "support/petit_disque.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "support/suivi_boucle.h"
#include "windows/Liste_son.h"
#include "windows/Propriete.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/fsauve.h"

using namespace Radio;

namespace {
QString fichier() { return programme::dossier() + QStringLiteral("liste.dfm"); }

int lignes_du_fichier() { return int(fichiers::lire_fichier(fichier()).size() / enreg_liste::Longueur); }

// Every worker of the works' pool held by a work of its own (all but `libres` of them): a work
// started now waits, as behind a share that no longer answers, until liberer().
class PoolRetenu {
public:
    explicit PoolRetenu(int libres = 0) {
        const int n = QThread::idealThreadCount() - libres;
        for (int k = 0; k < n; ++k) retenir();
        QTRY_COMPARE_WITH_TIMEOUT(m_entres.load(), n, 30000);
    }
    // Every held work ends before the next test, whatever this one met.
    ~PoolRetenu() {
        liberer();
        (void)QTest::qWaitFor([] { return travail::en_cours() == 0; }, 60000);
    }
    // One more worker held as soon as one is free: the works started afterwards wait behind it.
    void retenir() {
        travail::lancer(
            1,
            [this](int) -> travail::Application {
                ++m_entres;
                while (!m_libre) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return {};
            },
            [](bool) {});
    }
    void liberer() { m_libre = true; }

private:
    std::atomic<int> m_entres{0};
    std::atomic<bool> m_libre{false};
};

// The list's writer thread held by a work of its own: every write asked now waits, as behind a
// share that no longer answers, until liberer().
class EcrivainRetenu {
public:
    EcrivainRetenu() {
        travail::lancer_ecriture(
            [this](int) -> travail::Application {
                m_entre = true;
                while (!m_libre) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return {};
            },
            [](bool) {});
        QTRY_VERIFY_WITH_TIMEOUT(m_entre.load(), 30000);
    }
    ~EcrivainRetenu() {
        liberer();
        (void)QTest::qWaitFor([] { return travail::en_cours() == 0; }, 60000);
    }
    void liberer() { m_libre = true; }

private:
    std::atomic<bool> m_entre{false};
    std::atomic<bool> m_libre{false};
};

// The writes asked so far are on disk and their answers given on the window thread.
bool ecritures_finies() { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }

Liste_son& liste_de(int n) {
    Liste_son& l = Liste_son::instance();
    for (int i = 1; i <= n; ++i) l.ListView1.AddItem(QStringLiteral("/musique/titre%1.mp3").arg(i));
    l.sauve_tout();
    (void)QTest::qWaitFor(ecritures_finies, 30000);
    return l;
}
}  // namespace

class TestEnregistrementEnFond : public QObject {
    Q_OBJECT
private slots:
    void init() { sonavel_test::nouveau_programme(); }
    // A function that failed mid-write leaves its write to end before the next one starts.
    void cleanup() {
        (void)QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }, 60000);
    }

    // A save on a worker held back, then a newer save refused (a read-only folder): once the
    // older one is given up, the refusal stands, and the reload that would lose the shown
    // rows is still refused.
    void sauvegarde_abandonnee_ne_leve_pas_l_echec() {
        Liste_son& l = liste_de(10);
        {
            EcrivainRetenu retenu;
            bool suite = false;
            l.sauve_tout_en_fond([&] { suite = true; });
            {
                DossierLectureSeule lecture_seule(sonavel_test::dossier_programme());
                if (!lecture_seule.monte()) QSKIP("the program folder cannot be made read-only here (needs root)");
                l.ListView1.RemoveItem(1);
                Repondeur r;
                r.attendre_message();
                l.sauve_tout();
                retenu.liberer();
                QTRY_VERIFY_WITH_TIMEOUT(suite, 30000);
                QCOMPARE(r.messages().size(), 1);
                QVERIFY(l.sauvegarde_en_echec);
            }
            QVERIFY(l.sauvegarde_en_echec);
        }
        QCOMPARE(lignes_du_fichier(), 10);
        Repondeur r;
        r.attendre_message();
        l.charge_liste();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(l.ListView1.ListCount(), 9);
    }

    // An older save written by its worker, a newer one refused by the full disk before the
    // older one's end reaches the window: the refusal stands.
    void ecriture_ancienne_puis_disque_plein() {
        PetitDisque disque(512);
        if (!disque.monte()) QSKIP("no small filesystem here (needs root)");
        Liste_son& l = liste_de(40);
        const QString sur_le_disque = disque.chemin(QStringLiteral("liste.dfm"));
        QVERIFY(QFile::copy(fichier(), sur_le_disque));
        QVERIFY(QFile::remove(fichier()));
        QVERIFY(QFile::link(sur_le_disque, fichier()));  // the program folder's list lies on the small disk
        l.ListView1.RemoveItem(1);
        bool suite = false;
        l.sauve_tout_en_fond([&] { suite = true; });
        // Written, its end not yet applied: the window thread turns no event meanwhile.
        for (int i = 0; i < 3000 && travail::ecritures_en_cours() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QCOMPARE(travail::ecritures_en_cours(), 0);
        QCOMPARE(int(QFileInfo(sur_le_disque).size() / enreg_liste::Longueur), 39);
        disque.remplir();
        l.ListView1.RemoveItem(1);
        Repondeur r;
        r.attendre_message();
        l.sauve_tout();
        QTRY_VERIFY_WITH_TIMEOUT(suite && ecritures_finies(), 30000);
        QCOMPARE(r.messages().size(), 1);
        QVERIFY(l.sauvegarde_en_echec);
        QCOMPARE(int(QFileInfo(sur_le_disque).size() / enreg_liste::Longueur), 39);
        QFile::remove(fichier());
    }

    // The copy in memory cannot be made whole (the process may write no file past 40 KB): the
    // list is not committed cut, the save is a failed one and the file stays as it was.
    void copie_coupee_jamais_enregistree() {
        Liste_son& l = liste_de(300);
        const QByteArray avant = fichiers::lire_fichier(fichier());
        l.ListView1.RemoveItem(1);
        rlimit ancienne{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &ancienne) == 0);
        const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit petite = ancienne;
        petite.rlim_cur = 40 * 1024;
        auto retablir = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &ancienne);
            std::signal(SIGXFSZ, ancien_signal);
        });
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &petite) == 0);
        Repondeur r;
        r.attendre_message();
        bool suite = false;
        l.sauve_tout_en_fond([&] { suite = true; });
        QVERIFY(QTest::qWaitFor([&] { return suite && travail::en_cours() == 0; }, 30000));
        retablir.dismiss();
        ::setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, ancien_signal);
        QCOMPARE(fichiers::lire_fichier(fichier()), avant);
        QVERIFY(l.sauvegarde_en_echec);
        QCOMPARE(r.messages().size(), 1);
        QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral("Ecriture de la liste impossible")));
    }

    // Edits while a slow write holds the list file (3 s, a share that answers slowly): the
    // window thread never waits for it. Its longest gap while five edits are saved stays
    // within 0.2 s of the longest it had in the same write without edits (the bound an
    // operator does not notice; waiting for the write held it for the rest of the 3 s), each
    // gap less the machine's share of it (a busy machine gives the thread a share of a core,
    // more or less from one moment to the next), and the newest list is what lands on disk,
    // without any failure.
    void edition_pendant_une_ecriture_lente() {
        Liste_son& l = liste_de(3000);
        bool suite = false;
        {
            EcritureRetenue retenue(3000);
            l.sauve_tout_en_fond([&] { suite = true; });
            QTRY_VERIFY_WITH_TIMEOUT(EcritureRetenue::ecriture_en_cours(fichier()), 10000);
            double temoin = 0;
            {
                SuiviBoucle suivi;
                QTest::qWait(500);
                temoin = suivi.plus_long_ecart_propre_ms();
            }
            SuiviBoucle suivi;
            for (int i = 0; i < 5; ++i) {
                l.ListView1.RemoveItem(1);
                l.sauve_tout();
                QTest::qWait(60);
            }
            const double ecart = suivi.plus_long_ecart_propre_ms();
            std::printf("window thread's longest gap, edits during the slow write: %.1f ms (%.1f ms without edits; "
                        "each less the machine's share, %.1f ms raw)\n",
                        ecart, temoin, suivi.plus_long_ecart_ms());
            std::fflush(stdout);
            QVERIFY2(ecart <= temoin + 200,
                     qPrintable(QStringLiteral("window held %1 ms less the machine's share (%2 ms without edits)").arg(ecart).arg(temoin)));
            QVERIFY2(EcritureRetenue::ecriture_en_cours(fichier()), "the slow write ended before the edits were made");
        }
        QTRY_VERIFY_WITH_TIMEOUT(suite && travail::ecritures_en_cours() == 0 && travail::en_cours() == 0, 30000);
        QCOMPARE(lignes_du_fichier(), 2995);
        QCOMPARE(fichiers::lire_fichier(fichier()), fichier_liste::octets_de_la_vue(l.ListView1));
        QVERIFY(!l.sauvegarde_en_echec);
    }

    // The commands that write one record into the list file ("Valider" of the properties,
    // "Vol" of the deck on air) while a newer save of the rows waits behind a slow write: never
    // refused, never holding the window, written behind that save into the newest rows (the
    // older file's rows never brought back over the screen's).
    void un_enregistrement_pendant_une_ecriture_lente() {
        Liste_son& l = liste_de(20);
        etat_lecture.preparer(2);
        l.a_modif_Click();
        Propriete& p = Propriete::instance();
        Radio_FM& f = Radio_FM::instance();
        Repondeur r;
        r.attendre_message(boites::OK);
        {
            EcritureRetenue retenue(2000);
            l.sauve_tout_en_fond({});
            QTRY_VERIFY_WITH_TIMEOUT(EcritureRetenue::ecriture_en_cours(fichier()), 10000);
            l.ListView1.RemoveItem(5);
            l.sauve_tout();  // follows the slow write
            QElapsedTimer montre;
            montre.start();
            p.Text3.setText(QStringLiteral("blues"));
            p.AnyButton2_Click();
            // "Vol": deck 1 on air with row 3's file at the slider's 75 %.
            lecteur_en_cours = 1;
            f.deck(1).chemin = QStringLiteral("/musique/titre3.mp3");
            etat_lecture.placer_en_ondes(3);
            f.Slider.setValue(5);
            f.A_sauve();
            QVERIFY2(montre.elapsed() < 1000, qPrintable(QStringLiteral("held %1 ms").arg(montre.elapsed())));
            QCOMPARE(r.messages().size(), 0);  // nothing refused
            QCOMPARE(l.ListView1.ListCount(), 19);
            QCOMPARE(l.ListView1.ListItem(2)->text(3), QStringLiteral("blues"));
            QCOMPARE(l.ListView1.ListItem(3)->text(4), QStringLiteral("75"));
            QVERIFY2(EcritureRetenue::ecriture_en_cours(fichier()), "the slow write ended before the commands were made");
        }
        QTRY_VERIFY_WITH_TIMEOUT(ecritures_finies(), 30000);
        QCOMPARE(lignes_du_fichier(), 19);
        QCOMPARE(fichiers::lire_fichier(fichier()), fichier_liste::octets_de_la_vue(l.ListView1));
        QCOMPARE(enreg_liste::lire(fichier(), 2).genre.trimmed(), QStringLiteral("blues"));
        QCOMPARE(enreg_liste::lire(fichier(), 3).volume, int16_t(75));
        QCOMPARE(enreg_liste::lire(fichier(), 5).chemin.trimmed(), QStringLiteral("/musique/titre6.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(r.messages().size(), 1, 10000);  // "Vol" says it once written
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Sauvegarde des paramètres en cours éffectués ."));
        QVERIFY(!l.sauvegarde_en_echec);
    }

    // Every thread of the long works held (a disk search, walks of folders): a save still lands
    // at once and "Valider" is neither refused nor held; the list's writer has a thread of its own.
    void sauvegarde_jamais_derriere_les_longs_travaux() {
        Liste_son& l = liste_de(20);
        etat_lecture.preparer(2);
        l.a_modif_Click();
        Propriete& p = Propriete::instance();
        PoolRetenu retenu;
        Repondeur r;
        l.ListView1.RemoveItem(5);
        bool suite = false;
        l.sauve_tout_en_fond([&] { suite = true; });
        QVERIFY2(QTest::qWaitFor([&] { return suite; }, 20000), "the save waited behind the long works");
        QCOMPARE(int(QFileInfo(fichier()).size() / enreg_liste::Longueur), 19);
        p.Text3.setText(QStringLiteral("blues"));
        p.AnyButton2_Click();
        QVERIFY(QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0; }, 20000));
        QCOMPARE(enreg_liste::lire(fichier(), 2).genre.trimmed(), QStringLiteral("blues"));
        QCOMPARE(r.messages().size(), 0);
    }

    // The save that followed a slow write fails (the folder turned read-only meanwhile): its
    // failure is said once it is known, naming the file and the reason, and stands.
    void echec_de_la_sauvegarde_suivante_dit() {
        Liste_son& l = liste_de(50);
        const QByteArray avant = fichiers::lire_fichier(fichier());
        Repondeur r;
        r.attendre_message();
        {
            EcritureRetenue retenue(1500);
            l.sauve_tout_en_fond({});
            QTRY_VERIFY_WITH_TIMEOUT(EcritureRetenue::ecriture_en_cours(fichier()), 10000);
            l.ListView1.RemoveItem(1);
            l.sauve_tout();
            QCOMPARE(r.messages().size(), 0);  // not known yet
            DossierLectureSeule lecture_seule(sonavel_test::dossier_programme());
            if (!lecture_seule.monte()) QSKIP("the program folder cannot be made read-only here (needs root)");
            QTRY_VERIFY_WITH_TIMEOUT(travail::ecritures_en_cours() == 0 && travail::en_cours() == 0, 30000);
        }
        QCOMPARE(r.messages().size(), 1);
        QVERIFY2(r.messages()[0].texte.startsWith(QStringLiteral("Ecriture de la liste impossible : ") + fichier() +
                                                   QStringLiteral("\r")),
                 qPrintable(r.messages()[0].texte));
        QVERIFY(r.messages()[0].texte.size() > (QStringLiteral("Ecriture de la liste impossible : ") + fichier()).size() + 1);
        QVERIFY(l.sauvegarde_en_echec);
        QCOMPARE(fichiers::lire_fichier(fichier()), avant);
    }

    // Quit while the closing save of a large list waits for a worker: the end waits (the
    // window's timers go on, a notice comes past a second and a half) and the newest list is
    // on disk when the program ends.
    void quitter_attend_l_ecriture_en_cours() {
        definir_demarrage(false);
        Radio::premier_lancement = Faux;
        Radio_FM& f = Radio_FM::instance();
        Liste_son& l = liste_de(20000);
        for (int i = 0; i < 100; ++i) l.ListView1.RemoveItem(1);
        EcrivainRetenu retenu;
        l.sauve_tout_en_fond([] {});
        int tics = 0;
        bool avis = false;
        QTimer minuterie;
        QObject::connect(&minuterie, &QTimer::timeout, [&] {
            ++tics;
            if (tics * 50 >= 2500) {
                avis = avis || (fsauve::existe() && fsauve::instance().isVisible());
                retenu.liberer();
            }
        });
        minuterie.start(50);
        Repondeur r;
        r.attendre_message(boites::Oui);
        QVERIFY(sonavel_test::termine([&] { f.Quitter__Click(); }));
        QCOMPARE(lignes_du_fichier(), 19900);
        QVERIFY(tics >= 40);
        QVERIFY(avis);
        QCOMPARE(travail::ecritures_en_cours(), 0);
    }

    // The session asks for the data to be kept while a list save waits for its worker, and a
    // folder add ends meanwhile: the add ends as it would at any time (its rows in the list,
    // the list saved, the file manager's lists shown again), and the program goes on.
    void demande_de_la_session_pendant_une_ecriture() {
        QTemporaryDir dossier;
        for (const QString& nom : {QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")})
            QVERIFY(QFile::copy(fixtures::mp3(2), dossier.filePath(nom)));
        installer_fins_du_systeme();
        auto* session = qApp->findChild<QSessionManager*>();
        QVERIFY(session);
        Liste_son& l = liste_de(0);
        ajout_fichier& a = ajout_fichier::instance();
        a.Label7.setCaption(QStringLiteral("Ajouter un dossier"));
        a.Dir1.setPath(QDir(dossier.path()).canonicalPath());
        QCOMPARE(a.File1.ListCount(), 3);
        // The add takes the one worker left; the save queues behind its held writer.
        PoolRetenu retenu(1);
        a.Label7_Click();
        EcrivainRetenu ecrivain;
        bool suite = false;
        l.sauve_tout_en_fond([&] { suite = true; });
        QCOMPARE(travail::ecritures_en_cours(), 1);
        // The save's worker is let go once the add has ended (or failed to), during the wait.
        const int avant = travail::en_cours();
        QTimer minuterie;
        QElapsedTimer montre;
        montre.start();
        QObject::connect(&minuterie, &QTimer::timeout, [&] {
            if (travail::en_cours() < avant || montre.elapsed() > 30000) {
                ecrivain.liberer();
                retenu.liberer();
            }
        });
        minuterie.start(20);
        emit qApp->commitDataRequest(*session);
        minuterie.stop();
        QCOMPARE(travail::ecritures_en_cours(), 0);
        QCOMPARE(l.ListView1.ListCount(), 3);
        QVERIFY(!a.File1.isHidden() && !a.Dir1.isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(suite && travail::en_cours() == 0, 60000);
        QCOMPARE(lignes_du_fichier(), 3);
        // A work started after the request ends as usual.
        bool fini = false;
        travail::lancer(0, {}, [&](bool) { fini = true; });
        QTRY_VERIFY_WITH_TIMEOUT(fini, 30000);
    }

    // The list window's colour reset ends the program directly, with a save waiting for its
    // worker: the end waits with the window's timers going on and the notice shown, and the
    // newest list is on disk.
    void fin_directe_attend_en_servant_les_evenements() {
        Liste_son& l = liste_de(2000);
        for (int i = 0; i < 100; ++i) l.ListView1.RemoveItem(1);
        EcrivainRetenu retenu;
        l.sauve_tout_en_fond([] {});
        int tics = 0;
        bool avis = false;
        QTimer minuterie;
        QObject::connect(&minuterie, &QTimer::timeout, [&] {
            ++tics;
            avis = avis || (fsauve::existe() && fsauve::instance().isVisible());
            if (avis || tics * 50 >= 30000) retenu.liberer();
        });
        minuterie.start(50);
        Repondeur r;
        r.attendre_message();
        QVERIFY(sonavel_test::termine([&] { l.A_revenir_couleur_Click(); }));
        QVERIFY(avis);
        QVERIFY(tics >= 20);
        QCOMPARE(lignes_du_fichier(), 1900);
        QCOMPARE(travail::ecritures_en_cours(), 0);
    }
};

SONAVEL_TEST_MAIN(TestEnregistrementEnFond)
#include "test_enregistrement_en_fond.moc"
