// The decks' position bars during list play, with the real program's sound recorded through a
// private sound server (ServeurSon); each file is a tone of its own. Real clicks on the bar of
// the deck whose entry has ended move it silently: that entry is never heard again, the deck
// stays stopped. Quick clicks on the bar of the deck on air only move it: it sounds on. And the
// ring goes on through both, back to the deck clicked, each entry in list order.
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "automation/scene_liste.h"
#include "config/etat.h"
#include "decks/commun.h"
#include "platform/barre_position.h"
#include "playlist/enregistrement_liste.h"
#include "support/analyse_son.h"
#include "support/fixtures.h"
#include "support/serveur_son.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
constexpr double DureePiste = 8;

// A real click on a deck's bar at that percent of it.
void cliquer_barre(PositionBar& barre, int pourcent) {
    QTest::mouseClick(&barre, Qt::LeftButton, {}, QPoint(pourcent * PositionBar::LargeurUtile / 100, PositionBar::Hauteur / 2));
}
}  // namespace

class TestBarrePositionSon : public QObject {
    Q_OBJECT
    std::unique_ptr<ServeurSon> m_serveur;

    // The recording's length so far, in seconds.
    double seconde() const { return m_serveur->echantillons().size() / double(ServeurSon::Frequence); }

private slots:
    void initTestCase() {
        for (const char* p : {"pulseaudio", "parec", "pactl"})
            if (QStandardPaths::findExecutable(QLatin1String(p)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (tools/setup.sh)").arg(QLatin1String(p))));
        m_serveur = std::make_unique<ServeurSon>();
        QVERIFY2(m_serveur->pret(), qPrintable(m_serveur->erreur()));
        // Every deck plays into the private server's null output.
        qputenv("SONAVEL_AUDIO_SINK", m_serveur->sink().toUtf8());
    }
    void cleanupTestCase() { m_serveur.reset(); }

    void clics_pendant_la_lecture_de_liste() {
        sonavel_test::nouveau_programme();
        SceneListe::reglages();
        journal_actif = Vrai;
        Radio_FM& f = Radio_FM::instance();
        Liste_son& l = Liste_son::instance();
        f.Timer4.setInterval(Valeur_vitesse_timer);
        QTemporaryDir dossier;
        QStringList chemins;
        QVector<int> frequences;
        chemin_liste = Chemin_programme + QStringLiteral("liste.dfm");
        QFile::remove(chemin_liste);
        for (int i = 0; i < 4; ++i) {
            frequences << 400 + 160 * i;
            chemins << dossier.filePath(QStringLiteral("piste%1.mp3").arg(i + 1));
            QVERIFY(QFile::copy(fixtures::ton(DureePiste, frequences.last()), chemins.last()));
            TypeEnregListe e;
            e.chemin = chemins.last();
            e.fin_lecture = QStringLiteral("8.00");
            e.volume = 100;
            enreg_liste::ecrire(chemin_liste, i + 1, e);
        }
        l.charge_liste();
        f.a_mode_predefini_Click();
        f.show();
        l.resize(900, 500);
        SceneListe::montrer(l);
        struct Fin {
            Radio_FM& f;
            ~Fin() {
                for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4}) t->setEnabled(false);
                for (int n = 1; n <= 3; ++n)
                    if (!f.deck(n).lecteur.graphe.estNul()) f.deck(n).lecteur.graphe.Stop();
            }
        } arret_des_decks{f};
        QVERIFY(m_serveur->enregistrer());
        QTest::mouseClick(l.ListView1.viewport(), Qt::LeftButton, {}, l.ListView1.visualItemRect(l.ListView1.ListItem(1)).center());
        QTest::mouseClick(&l.Image1, Qt::LeftButton);
        QTRY_COMPARE(lecteur_en_cours, 1);

        // Deck 1's entry ends in the overlap under deck 2's.
        QTRY_COMPARE_WITH_TIMEOUT(lecteur_en_cours, 2, 15000);
        const TypeLecteur& fini = f.deck(1).lecteur;
        QTRY_VERIFY_WITH_TIMEOUT(!fini.graphe.estNul() && fini.position.CurrentPosition() >= fini.position.Duration(), 10000);
        QTest::qWait(500);
        SceneListe::montrer(f);
        const double clics_fini = seconde();
        for (int pourcent : {5, 30, 60, 90}) {
            cliquer_barre(f.deck(1).barre, pourcent);
            QTest::qWait(300);
        }
        const bool reste_arrete = fini.graphe.estNul() || fini.graphe.GetState(0) != etat_graphe::EnLecture;

        // Quick clicks on the deck on air, early in its entry, as fast as a hand clicks: it goes
        // on from there.
        QCOMPARE(lecteur_en_cours, 2);
        for (int pourcent : {5, 10, 15, 20}) {
            cliquer_barre(f.deck(2).barre, pourcent);
            QTest::qWait(150);
        }
        const double clics_en_ondes = seconde();

        // The ring goes on to deck 3, then back to deck 1 with the fourth row.
        // Each second of the wait, what the decks show (read when the ring holds).
        QElapsedTimer depuis_clics;
        depuis_clics.start();
        qint64 dernier_releve = -1000;
        const bool passage_3 = QTest::qWaitFor(
            [&] {
                if (depuis_clics.elapsed() - dernier_releve >= 1000) {
                    dernier_releve = depuis_clics.elapsed();
                    for (int n = 1; n <= 3; ++n) {
                        const TypeLecteur& d = f.deck(n).lecteur;
                        if (d.graphe.estNul()) {
                            std::printf("  %5lld ms deck %d: no graph\n", dernier_releve, n);
                            continue;
                        }
                        std::printf("  %5lld ms deck %d: state %d, %.2f s of %.2f s, bar %d\n", dernier_releve, n,
                                    d.graphe.GetState(0), d.position.CurrentPosition(), d.position.Duration(),
                                    int(f.deck(n).barre.Value()));
                    }
                    std::printf("  on air %d, timers 1:%d 4:%d, graphs playing out of their decks %d\n",
                                int(lecteur_en_cours), int(f.Timer1.Enabled()), int(f.Timer4.Enabled()),
                                decks::queues_en_cours());
                    std::fflush(stdout);
                }
                return lecteur_en_cours == 3;
            },
            15000);
        const double passage3 = seconde();
        const bool passage_1 = passage_3 && QTest::qWaitFor([] { return lecteur_en_cours == 1; }, 15000);
        const double passage4 = seconde();
        QTest::qWait(2000);
        m_serveur->arreter_enregistrement();
        const QVector<int16_t> e = m_serveur->echantillons();
        const double fin = e.size() / double(ServeurSon::Frequence);

        // Beyond the sound output's delay after the first click, deck 1's first entry is
        // heard no more (its row's turn does not come again in this run).
        const double rejoue = analyse_son::entendu(e, frequences[0], clics_fini + 0.25, fin);
        // The deck on air sounds on after its clicks, up to its change-over (half of it at
        // least: a deck held by the clicks is silent from them on; a loaded machine's drop-out
        // is short).
        const double en_ondes = analyse_son::entendu(e, frequences[1], clics_en_ondes + 0.25, passage3);
        std::printf("the ended entry heard %.2f s after clicks on its bar; the entry on air %.2f s of the %.2f s from "
                    "clicks on its bar to the next change-over\n",
                    rejoue, en_ondes, passage3 - clics_en_ondes - 0.25);
        std::fflush(stdout);
        QVERIFY2(rejoue <= 0.1, qPrintable(QStringLiteral("the ended entry heard again for %1 s after clicks on its bar").arg(rejoue)));
        QVERIFY2(reste_arrete, "the ended deck runs after clicks on its bar");
        QVERIFY2(passage_3 && passage_1, qPrintable(QStringLiteral("the ring held on deck %1").arg(lecteur_en_cours)));
        QVERIFY2(en_ondes >= 0.5 * (passage3 - clics_en_ondes - 0.25),
                 qPrintable(QStringLiteral("the deck on air heard %1 s of the %2 s after clicks on its bar")
                                .arg(en_ondes)
                                .arg(passage3 - clics_en_ondes - 0.25)));
        QVERIFY(analyse_son::entendu(e, frequences[2], passage3, passage4) >= 1);
        QVERIFY(analyse_son::entendu(e, frequences[3], passage4, fin) >= 1);
        QCOMPARE(sonavel_test::pistes_du_journal(chemins), chemins);
    }
};

SONAVEL_TEST_MAIN(TestBarrePositionSon)
#include "test_barre_position_son.moc"
