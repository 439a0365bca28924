// Window frames under a real window manager: the stored places are the frames' places, the
// title bars stay on the screen, the places hold over restarts and every window fits the
// screen, frame included. Skipped without an X display and a window manager (ctest runs it on
// tools/affichage.sh's display with openbox).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QScreen>
#include <functional>

#include "config/Radio.h"
#include "config/etat.h"
#include "platform/programme.h"
#include "help_viewer/aide_prog.h"
#include "config/placement.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/boites.h"
#include "support/cadres.h"
#include "support/configuration.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Association.h"
#include "windows/Chargement.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Propriete.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/commandes_fenetres.h"
#include "windows/copie.h"
#include "windows/err_form.h"
#include "windows/frmAbout.h"
#include "windows/fsauve.h"
#include "windows/infoplus.h"
#include "windows/liste.h"
#include "windows/mini_lecteur.h"
#include "windows/renom.h"

using namespace Radio;
using cadres_test::cadre_montre;
using cadres_test::capture;

namespace {
QRect ecran() { return QGuiApplication::primaryScreen()->geometry(); }

QPoint position_gardee(const char* cle_haut, const char* cle_gauche) {
    return {lire_reglage(cle::Position, cle_gauche).toInt() / TwipsParPixel,
            lire_reglage(cle::Position, cle_haut).toInt() / TwipsParPixel};
}

template <class T>
void verifier_dans_l_ecran(const char* nom) {
    T& f = T::instance();
    const QRect r = cadre_montre(f);
    capture(QLatin1String(nom));
    QVERIFY2(ecran().contains(r), qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                                                 .arg(QLatin1String(nom))
                                                 .arg(r.x())
                                                 .arg(r.y())
                                                 .arg(r.width())
                                                 .arg(r.height())));
    f.hide();
}
}  // namespace

class TestCadres : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString manque = cadres_test::sans_gestionnaire_de_fenetres();
        if (!manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() { sonavel_test::nouveau_programme(); }

    // The default place (the purge writes 100 twips) puts the frames at 6 px: title bars on
    // the screen. Saved and restored over several restarts, the frames do not move.
    void place_par_defaut_et_redemarrages() {
        for (int demarrage = 0; demarrage < 3; ++demarrage) {
            const int haut = demarrage ? lire_reglage(cle::Position, cle::Position_haut).toInt() : 100;
            const int gauche = demarrage ? lire_reglage(cle::Position, cle::Position_gauche).toInt() : 100;
            const int haut_l = demarrage ? lire_reglage(cle::Position, cle::Position_haut_liste).toInt() : 100;
            const int gauche_l = demarrage ? lire_reglage(cle::Position, cle::Position_gauche_liste).toInt() : 100;
            Radio_FM& f = Radio_FM::instance();
            placement::placer(f, haut, gauche);
            Liste_son& l = Liste_son::instance();
            placement::placer(l, haut_l, gauche_l);
            const QRect cadre_f = cadre_montre(f);
            const QRect cadre_l = cadre_montre(l);
            if (demarrage == 0) capture(QStringLiteral("place_par_defaut"));
            QCOMPARE(cadre_f.topLeft(), QPoint(6, 6));
            QCOMPARE(cadre_l.topLeft(), QPoint(6, 6));
            QVERIFY(f.geometry().top() > cadre_f.top());  // the title bar above the inner area
            // Saved as the main window's close box and the list's close button save them.
            placement::sauver(f, cle::Position_haut, cle::Position_gauche);
            l.Label9_Click();
            QCOMPARE(position_gardee(cle::Position_haut, cle::Position_gauche), QPoint(6, 6));
            QCOMPARE(position_gardee(cle::Position_haut_liste, cle::Position_gauche_liste), QPoint(6, 6));
            Form::decharger_tout();
        }
    }

    // The program ended with the list window docked under the main window, then started
    // again: the list comes back at its place with the size it had, wholly on the screen
    // (its default height from that place would end below the screen).
    void liste_rouverte_dans_l_ecran() {
        Chemin_programme = programme::dossier();
        reglages_table::ecrire_serie(reglages_table::purge());
        lire_config();
        Radio_FM& f = Radio_FM::instance();
        cadre_montre(f);
        Liste_son& l = Liste_son::instance();
        l.show();
        cadre_montre(l);
        l.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        l.liste_agrandie = Vrai;  // "<" docks it
        QTest::keyClick(&l, '<');
        QCOMPARE(l.liste_agrandie, Faux);
        const QRect ancree = cadre_montre(l, [&](const QRect& r) { return r.top() == cadre_montre(f).bottom() + 1; });
        QVERIFY(ecran().contains(ancree));
        QVERIFY(ancree.top() + 480 > ecran().bottom());  // where the default height does not fit
        fermeture_confirmee = Vrai;  // the program's end, the list shown
        Form::decharger_tout();
        fermeture_confirmee = Faux;

        lire_config();  // the next start
        Radio_FM::instance().Affiche_Fenetre_L.choisir();
        Liste_son& apres = Liste_son::instance();
        const QRect r = cadre_montre(apres, [&](const QRect& r) { return r.topLeft() == ancree.topLeft(); });
        capture(QStringLiteral("liste_rouverte"));
        QVERIFY2(ecran().contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QCOMPARE(r, ancree);
    }

    // A stored place or size that does not fit the screen: the frame is brought wholly
    // inside it, as small as the screen when larger.
    void place_et_taille_ramenees_data() {
        QTest::addColumn<QRect>("gardee");  // pixels
        QTest::newRow("trop bas") << QRect(20, 700, 600, 300);
        QTest::newRow("trop a droite") << QRect(900, 40, 600, 300);
        QTest::newRow("plus haute que l'ecran") << QRect(10, 10, 500, 2000);
        QTest::newRow("a gauche et au-dessus") << QRect(-400, -300, 500, 300);
    }
    void place_et_taille_ramenees() {
        QFETCH(QRect, gardee);
        Chemin_programme = programme::dossier();
        reglages_table::ecrire_serie(reglages_table::purge());
        for (const auto& [c, v] : {std::pair{cle::Position_haut_liste, gardee.top()}, {cle::Position_gauche_liste, gardee.left()},
                                   {cle::Position_largeur_liste, gardee.width()}, {cle::Position_hauteur_liste, gardee.height()}})
            ecrire_reglage(cle::Position, c, QString::number(v * TwipsParPixel));
        lire_config();
        Liste_son& l = Liste_son::instance();
        l.show();
        const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect r = cadre_montre(l, [&](const QRect& r) { return dispo.contains(r); });
        QVERIFY2(dispo.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QCOMPARE(r.width(), std::min(gardee.width(), dispo.width()));
        QCOMPARE(r.height(), std::min(gardee.height(), dispo.height()));
    }

    // A stored place that would put a title bar above the screen or past its right edge:
    // the window comes back wholly on the screen.
    void titre_ramene_sur_l_ecran_data() {
        QTest::addColumn<int>("haut");
        QTest::addColumn<int>("gauche");
        QTest::addColumn<QPoint>("coin");
        QTest::newRow("au-dessus") << -3000 << 4500 << QPoint(300, 0);
        QTest::newRow("titre juste au-dessus") << -15 << 1500 << QPoint(100, 0);
        QTest::newRow("a droite") << 3000 << 30000 << QPoint(-1, 200);
    }
    void titre_ramene_sur_l_ecran() {
        QFETCH(int, haut);
        QFETCH(int, gauche);
        QFETCH(QPoint, coin);
        Radio_FM& f = Radio_FM::instance();
        placement::placer(f, haut, gauche);
        cadre_montre(f);
        // A loaded machine can leave the window manager's last move pending a while.
        QTRY_COMPARE_WITH_TIMEOUT(f.frameGeometry().top(), coin.y(), 10000);
        // Wholly on the screen: no further right than its width allows.
        if (coin.x() >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(f.frameGeometry().left(),
                                      std::min(coin.x(), ecran().right() + 1 - f.frameGeometry().width()), 10000);
        const QRect r = f.frameGeometry();
        QVERIFY(r.top() >= 0 && r.left() < ecran().right() - 48);
    }

    // The mini player's place is its frame's, whichever answer closes the program from it;
    // put back there, it stands where it stood.
    void mini_lecteur_garde_sa_place_data() {
        QTest::addColumn<int>("reponse");
        QTest::newRow("Oui") << int(boites::Oui);
        QTest::newRow("Non") << int(boites::Non);
    }
    void mini_lecteur_garde_sa_place() {
        QFETCH(int, reponse);
        Radio_FM& f = Radio_FM::instance();
        f.show();
        f.a_mini_Click();
        mini_lecteur& m = mini_lecteur::instance();
        cadre_montre(m);
        m.move(200, 150);  // where the user put it
        const QRect avant = cadre_montre(m);
        QCOMPARE(avant.topLeft(), QPoint(200, 150));
        {
            sonavel_test::FinInterceptee fin;
            Repondeur r;
            r.attendre_message(reponse);
            const bool fini = sonavel_test::termine([&] { m.Command5_Click(); });
            QCOMPARE(fini, reponse == boites::Oui);
        }
        const QPoint gardee = position_gardee(cle::Position_haut_mini_lecteur, cle::Position_gauche_mini_lecteur);
        QCOMPARE(gardee, avant.topLeft());
        Form::decharger_tout();
        mini_lecteur& apres = mini_lecteur::instance();
        placement::placer(apres, gardee.y() * TwipsParPixel, gardee.x() * TwipsParPixel);
        QCOMPARE(cadre_montre(apres).topLeft(), avant.topLeft());
    }

    // Putting a window above the others or back among them leaves it where it stands.
    void premier_plan_sans_deplacer() {
        mini_lecteur& m = mini_lecteur::instance();
        cadre_montre(m);
        m.move(300, 100);
        const QRect avant = cadre_montre(m);
        for (bool dessus : {true, false}) {
            fenetres::premier_plan(m, dessus);
            QCOMPARE(cadre_montre(m), avant);
        }
    }

    // A radio name of any length, stored or typed into "Nom de la radio", keeps the main window
    // at its size on the screen: the status line shows it cut with "…" (whole in its tooltip),
    // the settings keep it whole; a short name set again shows whole.
    void nom_de_radio_long() {
        if (const QString manque = cadres_test::sans_clavier_x(); !manque.isEmpty()) QSKIP(qPrintable(manque));
        const int largeur = cadre_montre(Radio_FM::instance()).width();
        Form::decharger_tout();
        // The status line names the radio once the mode switch has the focus, as at start.
        const auto verifier = [&](Radio_FM& f, const QString& nom, bool court) {
            cadre_montre(f);
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            // The name shows when the switch gets the focus: a switch that kept it since before
            // the name changed would get none from the click.
            f.coche2.clearFocus();
            const QPoint centre = f.coche2.mapToGlobal(f.coche2.rect().center());
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(centre.x()),
                                                         QString::number(centre.y()), QStringLiteral("click"),
                                                         QStringLiteral("1")});
            QTRY_VERIFY2(f.Label7.Caption().contains(nom), qPrintable(nom.left(20) + QLatin1Char('|') + f.Label7.Caption().left(40)));
            const QRect r = cadre_montre(f);
            QVERIFY2(r.width() == largeur && ecran().contains(r), qPrintable(QString::number(r.width())));
            QCOMPARE(f.Label7.text().endsWith(QStringLiteral("…")), !court);
            QCOMPARE(f.Label7.toolTip(), court ? QString() : f.Label7.Caption());
        };

        // Stored by another run: a million characters (the loader keeps the box's 254).
        Chemin_programme = programme::dossier();
        reglages_table::ecrire_serie(reglages_table::purge());
        ecrire_reglage(cle::Config, cle::Nom_radio_fm, QString(1000000, QLatin1Char('N')));
        lire_config();
        Radio_FM& f = Radio_FM::instance();
        verifier(f, QString(254, QLatin1Char('N')), false);

        const QString longue(254, QLatin1Char('W'));
        for (const QString& nom : {longue, QStringLiteral("Radio Nord")}) {
            const boites::Interception garde = boites::definir_interception({});
            QTimer t;
            t.setInterval(50);
            QObject::connect(&t, &QTimer::timeout, [&] {
                QWidget* b = QApplication::activeModalWidget();
                auto* champ = b && b->isActiveWindow() ? b->findChild<QLineEdit*>() : nullptr;
                if (!champ) return;
                t.stop();
                QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(champ, nom);
                QTest::keyClick(champ, Qt::Key_Return);
            });
            t.start();
            f.nom_radio.choisir();
            t.stop();
            boites::definir_interception(garde);
            QCOMPARE(sonavel_test::reglage(cle::Config, cle::Nom_radio_fm), nom);
            verifier(f, nom, nom != longue);
            if (nom == longue) capture(QStringLiteral("nom_de_radio_long"));
        }
    }

    // Every window and dialog of both programs, frame included, within the screen.
    void chaque_fenetre_dans_l_ecran() {
        verifier_dans_l_ecran<Radio_FM>("Radio_FM");
        verifier_dans_l_ecran<Liste_son>("Liste_son");
        verifier_dans_l_ecran<ajout_fichier>("ajout_fichier");
        verifier_dans_l_ecran<mini_lecteur>("mini_lecteur");
        verifier_dans_l_ecran<Form_options>("Form_options");
        verifier_dans_l_ecran<Propriete>("Propriete");
        verifier_dans_l_ecran<err_form>("err_form");
        verifier_dans_l_ecran<renom>("renom");
        verifier_dans_l_ecran<copie>("copie");
        verifier_dans_l_ecran<fsauve>("fsauve");
        verifier_dans_l_ecran<Association>("Association");
        verifier_dans_l_ecran<liste>("liste");
        verifier_dans_l_ecran<frmAbout>("frmAbout");
        verifier_dans_l_ecran<infoplus>("infoplus");
        // The help viewer, a program of its own, with the shipped help file.
        QFile::copy(sonavel_test::dossier_images() + QStringLiteral("/aide_sonavel_V5.rtf"), aide_prog::chemin_aide());
        verifier_dans_l_ecran<aide_prog>("aide_prog");
        // The frameless splash goes as soon as the main window shows: its size is enough.
        QVERIFY(QRect(ecran().topLeft(), Chargement::instance().size()).intersected(ecran()).size() ==
                Chargement::instance().size());
    }

    // The playlist window's layouts: docked under the main window at its default place, as
    // wide as it; full height; each within the screen.
    void dispositions_de_la_liste() {
        Radio_FM& f = Radio_FM::instance();
        placement::placer(f, 100, 100);
        const QRect principale = cadre_montre(f);
        Liste_son& l = Liste_son::instance();
        // "<" in the list window alternates full height and docked.
        const auto disposer = [&](bool pleine_hauteur) {
            l.Form_KeyPress('<');
            if ((l.liste_agrandie == Vrai) != pleine_hauteur) l.Form_KeyPress('<');
        };

        const auto sous_la_principale = [&](const QRect& r) { return r.topLeft() == principale.bottomLeft() + QPoint(0, 1); };
        disposer(false);
        QRect r = cadre_montre(l, sous_la_principale);
        capture(QStringLiteral("liste_ancree"));
        QVERIFY2(ecran().contains(r), qPrintable(QStringLiteral("ancree: %1 %2").arg(r.bottom()).arg(r.width())));
        QCOMPARE(r.left(), principale.left());
        QCOMPARE(r.width(), principale.width());
        QCOMPARE(r.top(), principale.bottom() + 1);

        disposer(true);
        r = cadre_montre(l, [](const QRect& r) { return r.top() == 1; });
        capture(QStringLiteral("liste_pleine_hauteur"));
        QVERIFY2(ecran().contains(r), qPrintable(QStringLiteral("pleine hauteur: %1..%2").arg(r.top()).arg(r.bottom())));
        QVERIFY(r.height() > ecran().height() - 40);

        f.Aligner_liste_Click();  // the display menu's docking
        r = cadre_montre(l, sous_la_principale);
        QVERIFY(ecran().contains(r));
        QCOMPARE(r.topLeft(), principale.bottomLeft() + QPoint(0, 1));
        QCOMPARE(r.width(), principale.width());

        // The list-play monitor beside them, as high as both: its buttons above the edge.
        for (bool pleine_hauteur : {false, true}) {
            disposer(pleine_hauteur);
            cadre_montre(l);
            f.Afficher_C_aleatoire_Click();
            liste& h = liste::instance();
            r = cadre_montre(h);
            h.raise();  // over the list window for the capture, drawn
            h.activateWindow();
            QTest::qWait(400);
            capture(pleine_hauteur ? QStringLiteral("historique_liste_pleine_hauteur") : QStringLiteral("historique"));
            QVERIFY2(ecran().contains(r), qPrintable(QStringLiteral("historique: %1..%2").arg(r.top()).arg(r.bottom())));
            QVERIFY(h.Command1.mapToGlobal(QPoint(0, h.Command1.height())).y() <= ecran().bottom());
        }
    }

    // The main window low on the screen; the list shown at full height and docked right after,
    // before the window manager has framed it, so that it answers the first request after the
    // second: the list stands under the main window, as wide, as high as the screen leaves
    // below it (less than the docked height), whatever came first. By "<" in the list window
    // and by the display menu's docking.
    void ancree_sous_une_principale_basse_data() {
        QTest::addColumn<bool>("menu");
        QTest::newRow("touche <") << false;
        QTest::newRow("menu Aligner") << true;
    }
    void ancree_sous_une_principale_basse() {
        QFETCH(bool, menu);
        Radio_FM& f = Radio_FM::instance();
        placement::placer(f, 100, 100);
        const int hauteur = cadre_montre(f).height();
        // Low enough that the docked height (295 px) does not fit below it.
        const int haut = ecran().height() - hauteur - 150;
        f.setTop(haut * TwipsParPixel);
        const QRect principale = cadre_montre(f, [&](const QRect& r) { return r.top() == haut; });
        QCOMPARE(principale.top(), haut);

        Liste_son& l = Liste_son::instance();
        l.liste_agrandie = Faux;
        l.Form_KeyPress('<');  // full height, from the top of the screen
        QCOMPARE(l.liste_agrandie, Vrai);
        if (menu)
            f.Aligner_liste_Click();
        else
            l.Form_KeyPress('<');

        const QRect r = cadre_montre(l, [&](const QRect& r) { return r.top() == principale.bottom() + 1; });
        capture(QStringLiteral("liste_ancree_basse"));
        QCOMPARE(r.topLeft(), principale.bottomLeft() + QPoint(0, 1));
        QCOMPARE(r.width(), principale.width());
        QCOMPARE(r.bottom(), QGuiApplication::primaryScreen()->availableGeometry().bottom());
    }
};

SONAVEL_TEST_MAIN(TestCadres)
#include "test_cadres.moc"
