// A move (a click on the position bar over its whole width, a rewind, a skip) never changes a
// deck's play state, on the simulated graph and clock: a playing deck plays on from the new
// position, a paused or stopped deck stays so and does not move on, and a deck whose stream
// has ended is stopped: it moves, silently, and stays there.
#include "config/etat.h"
#include "platform/barre_position.h"
#include "platform/programme.h"
#include "support/graphe_simule.h"
#include "support/sonavel_test.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
enum Etat { Lecture, Pause, Arret, Fini };
}  // namespace

class TestDeplacementEtat : public QObject {
    Q_OBJECT
private slots:
    void un_deplacement_garde_l_etat_data() {
        QTest::addColumn<int>("etat");
        QTest::addColumn<int>("mouvement");  // 0: the bar, 1: rewind, 2: skip
        const char* etats[] = {"playing", "paused", "stopped", "ended"};
        const char* mouvements[] = {"bar", "rewind", "skip"};
        for (int e = Lecture; e <= Fini; ++e)
            for (int m = 0; m < 3; ++m)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(etats[e]), QLatin1String(mouvements[m]))))
                    << e << m;
    }
    void un_deplacement_garde_l_etat() {
        QFETCH(int, etat);
        QFETCH(int, mouvement);
        sonavel_test::nouveau_programme();
        GrapheSimule::Installation simule;
        Chemin_programme = programme::dossier();
        Radio_FM& f = Radio_FM::instance();
        const QString chemin = QStringLiteral("/musique/piste.mp3");
        constexpr double Duree = 100;
        GrapheSimule::definir(chemin, Duree);
        pas_retour_rapide = 5;
        pas_avance_rapide = 10;
        // Every x of the bar (and beyond), or a rewind or skip from every other second of the
        // file short of its end.
        const int fin = mouvement == 0 ? PositionBar::LargeurUtile + 20 : int(Duree) - 1;
        for (int i = 0; i <= fin; i += mouvement == 0 ? 3 : 2) {
            const ControlesLecteur d = f.deck(2);
            d.lecteur.graphe = FilgraphManager::creer();
            d.lecteur.position = d.lecteur.graphe;
            d.lecteur.audio = d.lecteur.graphe;
            d.lecteur.graphe.RenderFile(chemin);
            d.chemin = chemin;
            d.lecteur.position.setCurrentPosition(mouvement == 0 ? 50 : i);
            if (etat != Arret) d.lecteur.graphe.Run();
            if (etat == Pause) d.lecteur.graphe.Pause();
            if (etat == Fini) GrapheSimule::avancer(Duree);
            const double avant = d.lecteur.position.CurrentPosition();
            if (mouvement == 0) f.picProgBack1_positionner(1, 0, float(i), 5);
            if (mouvement == 1) f.HLBSoftBttn19_Click();
            if (mouvement == 2) f.ReyCommand2_Click();
            const double apres = d.lecteur.position.CurrentPosition();
            GrapheSimule::avancer(1);
            const double plus_tard = d.lecteur.position.CurrentPosition();
            const QString ici = QStringLiteral("at %1: %2 -> %3 -> %4").arg(i).arg(avant).arg(apres).arg(plus_tard);
            const int32_t e = d.lecteur.graphe.GetState(0);
            if (etat == Lecture) {
                QVERIFY2(e == etat_graphe::EnLecture, qPrintable(ici));
                QVERIFY2(plus_tard == std::min(Duree, apres + 1), qPrintable(ici));
            } else {
                // An ended deck a skip cannot move stays as it was, at its end.
                QVERIFY2(e == (etat == Pause ? etat_graphe::EnPause : etat_graphe::Arrete) ||
                             (etat == Fini && apres == Duree && e == etat_graphe::EnLecture),
                         qPrintable(ici));
                QVERIFY2(plus_tard == apres, qPrintable(ici));
            }
        }
    }
};

SONAVEL_TEST_MAIN(TestDeplacementEtat)
#include "test_deplacement_etat.moc"
