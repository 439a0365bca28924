// The keys of docs/clavier.md and docs/clavier_gestionnaire.md typed on the real windows under a
// window manager (xdotool through the X server), and where what a key opens stands: a menu
// item's tooltip inside the screen, the properties dialog's Tab order, the list window's
// pop-ups at the window, the file manager wholly on the screen and above the list window,
// the quick-load box keeping the main window's keys out of its text. Skipped without an X
// display, a window manager and xdotool.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <vector>

#include "config/etat.h"
#include "platform/boites.h"
#include "platform/form.h"
#include "platform/gestionnaire_x.h"
#include "support/cadres.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Propriete.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/commandes_fenetres.h"
#include "windows/mini_lecteur.h"

using namespace Radio;
using cadres_test::cadre_montre;
using cadres_test::capture;
using cadres_test::devant;
using cadres_test::taper;

namespace {
// The real pointer moved to `p` (global).
void pointeur(const QPoint& p) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

// The pop-up menu open now, once it shows (null when none came).
QMenu* menu_ouvert() {
    QMenu* menu = nullptr;
    const bool vu =
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 10000);
    return vu ? menu : nullptr;
}

// The tooltip on the screen, if one shows.
QLabel* bulle_montree() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// The program's window that the X server shows at `p` (global), whatever the toolkit thinks
// of its stacking; null on a frame's title bar or the desktop.
QWindow* fenetre_en(const QPoint& p) { return QGuiApplication::topLevelAt(p); }

// The window a row of the table is typed in.
enum class Fenetre { Principale, Liste, Mini, Gestionnaire };
// What a row's key does, each kind with its checker: a pop-up opens (its title); a box or a
// file dialog comes (the start of its text or title, "" any); a window shows (its class);
// the window typed in hides; a menu command runs (its item); a program starts (part of its
// path); a value the row measures changes (to `attendu` when given).
enum class Effet { Menu, Boite, Montre, Cachee, Commande, Lance, Change };

struct Ligne {
    Fenetre fenetre;
    const char* touches;  // xdotool key names, one press each, separated by spaces
    Effet effet;
    const char* attendu;
    std::function<void()> preparer = {};
    std::function<QString()> mesure = {};          // Change
    std::function<QAction*()> commande = {};       // Commande
};

QWidget* fenetre_de_classe(const QString& nom) {
    if (nom == QLatin1String("Liste_son")) return Liste_son::existe() ? &Liste_son::instance() : nullptr;
    if (nom == QLatin1String("mini_lecteur")) return mini_lecteur::existe() ? &mini_lecteur::instance() : nullptr;
    if (nom == QLatin1String("ajout_fichier")) return ajout_fichier::existe() ? &ajout_fichier::instance() : nullptr;
    return nullptr;
}

Radio_FM& principale() {
    Radio_FM& f = Radio_FM::instance();
    Chemin_programme = sonavel_test::dossier_images() + QLatin1Char('/');
    return f;
}

QString ecrire(const QTemporaryDir& dossier, const QString& nom) {
    QFile f(dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly)) return {};
    return f.fileName();
}
}  // namespace

class TestTouches : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() {
        sonavel_test::nouveau_programme();
        pointeur(QPoint(2, 2));
    }
    void cleanup() { pointeur(QPoint(2, 2)); }

    // Every row of docs/clavier.md and docs/clavier_gestionnaire.md that names this test:
    // the key typed on the real window as a user types it, and what it does seen on the
    // windows. Every failing row is reported.
    void touches_documentees() {
        const auto liste = [] { return &Liste_son::instance(); };
        const auto nb_lignes = [liste] { return QString::number(liste()->ListView1.ListCount()); };
        const auto curseur = [] {
            lecteur_en_cours = 1;
            Radio_FM::instance().Slider.setValue(10);
        };
        const auto volume = [] { return QString::number(Radio_FM::instance().Slider.Value()); };
        const auto f = [] { return &Radio_FM::instance(); };
        const auto a = [] { return &ajout_fichier::instance(); };
        const std::vector<Ligne> table = {
            // Main window (a slider has the focus: it leaves these keys to the window).
            {Fenetre::Principale, "Escape", Effet::Boite, "Confirmer la fermeture de "},
            {Fenetre::Principale, "Q", Effet::Boite, "Confirmer la fermeture de "},
            {Fenetre::Principale, "q", Effet::Boite, "Confirmer la fermeture de "},
            {Fenetre::Principale, "a", Effet::Menu, "Affichage"},
            {Fenetre::Principale, "O", Effet::Menu, "Option"},
            {Fenetre::Principale, "h", Effet::Change, "9", curseur, volume},
            {Fenetre::Principale, "B", Effet::Change, "11", curseur, volume},
            {Fenetre::Principale, "f", Effet::Montre, "ajout_fichier"},
            {Fenetre::Principale, "I", Effet::Montre, "mini_lecteur"},
            {Fenetre::Principale, "m", Effet::Montre, "mini_lecteur"},
            {Fenetre::Principale, "l", Effet::Montre, "Liste_son"},
            {Fenetre::Principale, "p", Effet::Boite, "Aucun lecteur en cours"},
            {Fenetre::Principale, "z", Effet::Boite, "Aucune lecture en cours"},
            {Fenetre::Principale, "F5", Effet::Commande, "", {}, {}, [f] { return f()->lire_1.action(); }},
            {Fenetre::Principale, "F6", Effet::Commande, "", {}, {}, [f] { return f()->lire_2.action(); }},
            {Fenetre::Principale, "F7", Effet::Commande, "", {}, {}, [f] { return f()->lire_3.action(); }},
            {Fenetre::Principale, "F8", Effet::Commande, "", {}, {}, [f] { return f()->Mix1.action(); }},
            {Fenetre::Principale, "F9", Effet::Commande, "", {}, {}, [f] { return f()->Mix2.action(); }},
            {Fenetre::Principale, "F11", Effet::Commande, "", {}, {}, [f] { return f()->Mix3.action(); }},
            {Fenetre::Principale, "ctrl+t", Effet::Montre, "Liste_son"},
            {Fenetre::Principale, "ctrl+l", Effet::Montre, "Liste_son"},
            {Fenetre::Principale, "ctrl+m", Effet::Montre, "mini_lecteur"},
            {Fenetre::Principale, "ctrl+f", Effet::Commande, "", {}, {}, [f] { return f()->Affiche_Fenetre_P.action(); }},
            {Fenetre::Principale, "ctrl+p", Effet::Commande, "", {}, {}, [f] { return f()->affiche_toujour.action(); }},
            {Fenetre::Principale, "ctrl+r", Effet::Commande, "", {}, {}, [f] { return f()->Affiche_barre.action(); }},
            {Fenetre::Principale, "ctrl+c", Effet::Commande, "", {}, {}, [f] { return f()->A_centre_lecteur.action(); }},
            {Fenetre::Principale, "ctrl+b", Effet::Commande, "", {}, {}, [f] { return f()->A_centre_lecteur_haut.action(); }},
            {Fenetre::Principale, "ctrl+a", Effet::Commande, "", [f] { f()->Aligner_liste.setEnabled(true); }, {},
             [f] { return f()->Aligner_liste.action(); }},
            {Fenetre::Principale, "ctrl+w", Effet::Commande, "", {}, {}, [f] { return f()->A_lecteur_CD_Win.action(); }},
            {Fenetre::Principale, "F1", Effet::Lance, "Aide_Sonavel"},
            {Fenetre::Principale, "space", Effet::Menu, "Charger favoris", [f] { f()->Combo2.setFocus(); }},
            {Fenetre::Principale, "space", Effet::Menu, "Charger liste", [f] { f()->Combo1.setFocus(); }},
            // List window (the list has the focus, three rows, the first selected).
            {Fenetre::Liste, "less", Effet::Change, "-1", {}, [liste] { return QString::number(liste()->liste_agrandie); }},
            {Fenetre::Liste, "Escape", Effet::Cachee, ""},
            {Fenetre::Liste, "Q", Effet::Cachee, ""},
            {Fenetre::Liste, "v", Effet::Change, "0", {}, nb_lignes},
            {Fenetre::Liste, "a", Effet::Menu, "Ajouter"},
            {Fenetre::Liste, "e", Effet::Boite, "Enregistrer sous"},
            {Fenetre::Liste, "u", Effet::Menu, "efface"},
            {Fenetre::Liste, "c", Effet::Boite, "Ouvrir un fichier liste"},
            {Fenetre::Liste, "L", Effet::Menu, "A_Charge"},
            {Fenetre::Liste, "z", Effet::Change, "", [liste] { liste()->Label12.setCaption(QStringLiteral("-")); },
             [liste] { return liste()->Label12.Caption(); }},
            {Fenetre::Liste, "s", Effet::Change, "true", [liste] { liste()->Image3.setEnabled(false); },
             [liste] { return QVariant(liste()->Image3.isEnabled()).toString(); }},
            {Fenetre::Liste, "p", Effet::Boite, "Aucun lecteur en cours"},
            {Fenetre::Liste, "M", Effet::Montre, "mini_lecteur"},
            {Fenetre::Liste, "f", Effet::Montre, "ajout_fichier"},
            {Fenetre::Liste, "o", Effet::Menu, "Option"},
            {Fenetre::Liste, "H", Effet::Change, "9", curseur, volume},
            {Fenetre::Liste, "b", Effet::Change, "11", curseur, volume},
            {Fenetre::Liste, "Menu", Effet::Menu, "Load_play"},
            {Fenetre::Liste, "shift+F10", Effet::Menu, "Load_play"},
            {Fenetre::Liste, "Delete", Effet::Change, "2", {}, nb_lignes},
            {Fenetre::Liste, "space", Effet::Change, "2", {}, nb_lignes},
            {Fenetre::Liste, "x", Effet::Change, "Nb de morceaux : 3 (1)", {}, [liste] { return liste()->Label1.Caption(); }},
            {Fenetre::Liste, "ctrl+c ctrl+v", Effet::Change, "4", {}, nb_lignes},
            {Fenetre::Liste, "ctrl+x", Effet::Change, "2", {}, nb_lignes},
            {Fenetre::Liste, "Up", Effet::Change, "", {}, [liste] { return QString::number(liste()->frameGeometry().height()); }},
            {Fenetre::Liste, "Down", Effet::Change, "", {}, [liste] { return QString::number(liste()->frameGeometry().top()); }},
            // Mini player.
            {Fenetre::Mini, "l", Effet::Montre, "Liste_son"},
            {Fenetre::Mini, "Escape", Effet::Boite, "Confirmer la fermeture de "},
            {Fenetre::Mini, "Q", Effet::Boite, "Confirmer la fermeture de "},
            {Fenetre::Mini, "f", Effet::Montre, "ajout_fichier"},
            {Fenetre::Mini, "A", Effet::Menu, "Affichage"},
            {Fenetre::Mini, "o", Effet::Menu, "Option"},
            // File manager (the file list has the focus, its first file selected).
            {Fenetre::Gestionnaire, "Menu", Effet::Menu, "A_menu_cache"},
            {Fenetre::Gestionnaire, "shift+F10", Effet::Menu, "A_menu_cache"},
            {Fenetre::Gestionnaire, "Menu", Effet::Menu, "Dossier", [a] { a()->Dir1.setFocus(); }},
            {Fenetre::Gestionnaire, "Down", Effet::Change, "1", {}, [a] { return QString::number(a()->File1.ListIndex()); }},
            {Fenetre::Gestionnaire, "Delete", Effet::Boite, ""},
            {Fenetre::Gestionnaire, "Escape", Effet::Cachee, ""},
        };
        QStringList echecs;
        for (const Ligne& ligne : table) {
            const QString nom = QStringLiteral("%1 \"%2\"").arg(int(ligne.fenetre)).arg(QLatin1String(ligne.touches));
            if (const QString e = essayer(ligne); !e.isEmpty()) echecs << nom + QStringLiteral(": ") + e;
        }
        QCOMPARE(echecs.join(QLatin1Char('\n')), QString());
    }

    // The file menu's item naming a file of 240 letters: its tooltip, the whole name, shows in
    // lines inside the screen when the pointer rests on the item.
    void bulle_d_un_article_de_menu() {
        QTemporaryDir dossier;
        const QString nom = QStringLiteral("Enregistrement_du_direct_").repeated(10).left(236) + QStringLiteral(".mp3");
        QCOMPARE(nom.size(), 240);
        QVERIFY(!ecrire(dossier, nom).isEmpty());
        ajout_fichier& a = ajout_fichier::instance();
        a.Dir1.setPath(dossier.path());
        QVERIFY(devant(a));
        QTRY_COMPARE(a.File1.count(), 1);
        a.File1.setListIndex(0);
        a.File1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&a.File1));
        taper(QStringLiteral("Menu"));
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        QAction* copier = a.A_deplace.action();
        QCOMPARE(copier->toolTip(), QStringLiteral("Copier le fichier - ") + nom);
        pointeur(menu->mapToGlobal(menu->actionGeometry(copier).center()));
        QLabel* bulle = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bulle = bulle_montree()) != nullptr, 10000);
        capture(QStringLiteral("bulle_article_de_menu"));
        const QRect ecran = menu->screen()->geometry();
        QVERIFY2(ecran.contains(bulle->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px wide at x %2").arg(bulle->frameGeometry().width()).arg(bulle->x())));
        // Every letter in it; a space where a line breaks is dropped.
        QCOMPARE(bulle->text().remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                 copier->toolTip().remove(QLatin1Char(' ')));
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Tab in the properties dialog follows its layout: the last field, "Valider", "Fermer".
    void tabulation_des_proprietes() {
        Propriete& p = Propriete::instance();
        QVERIFY(devant(p));
        p.Text5.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&p.Text5));
        for (QWidget* suivant : std::initializer_list<QWidget*>{&p.AnyButton2, &p.AnyButton1, &p.Text1}) {
            taper(QStringLiteral("Tab"));
            QTRY_COMPARE(QApplication::focusWidget(), suivant);
        }
    }

    // The list window's pop-ups opened by their keys stand under their buttons, wherever the
    // pointer was left; a click on the button still opens its pop-up under the pointer.
    void menus_de_la_liste_au_clavier_data() {
        QTest::addColumn<QString>("touche");
        QTest::newRow("A, Ajouter") << "a";
        QTest::newRow("L, Liste") << "l";
        QTest::newRow("U, Suppr.") << "u";
    }
    void menus_de_la_liste_au_clavier() {
        QFETCH(QString, touche);
        Liste_son& l = Liste_son::instance();
        l.resize(700, 400);
        cadre::placer(l, QPoint(40, 200));
        QVERIFY(devant(l));
        const struct {
            const char* touche;
            MenuItem& menu;
            Label& bouton;
        } cas[] = {{"a", l.ajout_tous, l.Label7}, {"l", l.A_Charge_liste, l.Label5}, {"u", l.efface_, l.Label6}};
        for (const auto& c : cas) {
            if (touche != QLatin1String(c.touche)) continue;
            l.ListView1.setFocus();
            QTRY_VERIFY(l.isActiveWindow() && l.ListView1.hasFocus());
            const QPoint loin(1020, 760);
            pointeur(loin);
            taper(touche);
            QMenu* menu = menu_ouvert();
            QVERIFY(menu);
            QCOMPARE(menu, c.menu.menu());
            const QPoint sous_le_bouton = c.bouton.mapToGlobal(QPoint(0, c.bouton.height()));
            QVERIFY2((menu->pos() - sous_le_bouton).manhattanLength() <= 8,
                     qPrintable(QStringLiteral("at %1,%2, the button's foot at %3,%4")
                                    .arg(menu->x())
                                    .arg(menu->y())
                                    .arg(sous_le_bouton.x())
                                    .arg(sous_le_bouton.y())));
            if (touche == QLatin1String("a")) capture(QStringLiteral("menu_ajouter_au_clavier"));
            taper(QStringLiteral("Escape"));
            QTRY_VERIFY(!QApplication::activePopupWidget());
            // The mouse: under the pointer, on the button.
            QVERIFY(devant(l));
            const QPoint sur_le_bouton = c.bouton.mapToGlobal(QPoint(c.bouton.width() / 2, c.bouton.height() / 2));
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(sur_le_bouton.x()),
                                                          QString::number(sur_le_bouton.y()), QStringLiteral("click"),
                                                          QStringLiteral("1")});
            QVERIFY((menu = menu_ouvert()) != nullptr);
            QVERIFY2((menu->pos() - sur_le_bouton).manhattanLength() <= 8,
                     qPrintable(QStringLiteral("at %1,%2").arg(menu->x()).arg(menu->y())));
            taper(QStringLiteral("Escape"));
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }

    // The file manager opened by its key, the list shown by its key as a user does, on a
    // 1024 x 768 screen: it stands wholly on the screen, active, and above the list window
    // (its title bar and its inside are its own, not the list's); from the main window and
    // from the list window, the first time and after it was left partly below the screen's
    // edge.
    void gestionnaire_ouvert_dans_l_ecran_data() {
        QTest::addColumn<bool>("depuis_la_liste");
        QTest::addColumn<bool>("laisse_dehors");
        QTest::newRow("fenêtre principale") << false << false;
        QTest::newRow("liste") << true << false;
        QTest::newRow("laissé sous le bord de l'écran") << false << true;
    }
    void gestionnaire_ouvert_dans_l_ecran() {
        QFETCH(bool, depuis_la_liste);
        QFETCH(bool, laisse_dehors);
        Radio_FM& f = principale();
        f.a_mode_manuel.setChecked(false);
        cadre::placer(f, QPoint(0, 15));
        if (laisse_dehors) {
            ajout_fichier& a = ajout_fichier::instance();
            QVERIFY(devant(a));
            cadre::placer(a, QPoint(200, 500));
            cadre_montre(a, [](const QRect& r) { return r.top() == 500; });
            a.hide();
        }
        QVERIFY(devant(f));
        taper(QStringLiteral("l"));
        Liste_son& l = Liste_son::instance();
        QTRY_VERIFY_WITH_TIMEOUT(l.isVisible(), 10000);
        cadre_montre(l);
        if (depuis_la_liste) {
            QVERIFY(devant(l));
            l.ListView1.setFocus();
            QTRY_VERIFY(l.ListView1.hasFocus());
        } else {
            QVERIFY(devant(f));
        }
        taper(QStringLiteral("f"));
        ajout_fichier& a = ajout_fichier::instance();
        QTRY_VERIFY_WITH_TIMEOUT(a.isVisible(), 10000);
        const QRect cadre_vu = cadre_montre(a);
        capture(QStringLiteral("gestionnaire_a_l_ouverture"));
        const QRect ecran = a.screen()->availableGeometry();
        QVERIFY2(ecran.contains(cadre_vu), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                                          .arg(cadre_vu.x())
                                                          .arg(cadre_vu.y())
                                                          .arg(cadre_vu.width())
                                                          .arg(cadre_vu.height())
                                                          .arg(ecran.width())
                                                          .arg(ecran.height())));
        QTRY_VERIFY_WITH_TIMEOUT(a.isActiveWindow(), 10000);
        const QPoint titre(cadre_vu.center().x(), (cadre_vu.top() + a.geometry().top()) / 2);
        const QPoint dedans = a.geometry().center();
        QVERIFY(l.windowHandle());
        QTRY_VERIFY(fenetre_en(titre) != l.windowHandle() && fenetre_en(dedans) == a.windowHandle());
    }

    // In the quick-load boxes a key of the main window's table runs its command and is not
    // typed into the box; any other character is.
    void liste_rapide_et_touches_de_la_fenetre() {
        Radio_FM& f = principale();
        QVERIFY(devant(f));
        for (ComboBox* boite : {&f.Combo2, &f.Combo1}) {
            boite->setText(QStringLiteral("Jingles "));
            boite->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boite));
            taper(QStringLiteral("a"));  // the display menu
            QMenu* menu = menu_ouvert();
            QVERIFY(menu);
            QCOMPARE(menu, f.affiche.menu());
            taper(QStringLiteral("Escape"));
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boite));
            taper(QStringLiteral("x"));
            QTRY_COMPARE(boite->Text(), QStringLiteral("Jingles x"));
        }
    }

private:
    QTemporaryDir m_dossier;  // the file manager's folder: two files and a folder

    // The row's window in front with the keyboard, as the table says.
    QWidget* montrer(Fenetre fenetre) {
        Radio_FM& f = principale();
        f.a_mode_manuel.setChecked(false);
        cadre::placer(f, QPoint(0, 0));
        switch (fenetre) {
        case Fenetre::Principale:
            if (!devant(f)) return nullptr;
            f.Slider1.setFocus();
            return &f;
        case Fenetre::Liste: {
            cadre_montre(f);
            Liste_son& l = Liste_son::instance();
            for (const char* c : {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}) l.ListView1.AddItem(QString::fromLatin1(c));
            l.sauve_tout();
            l.a_mettre_Enabled();
            l.resize(700, 400);
            cadre::placer(l, QPoint(40, 300));
            if (!devant(l)) return nullptr;
            l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
            l.ListView1.setFocus();
            return &l;
        }
        case Fenetre::Mini: {
            // Its first activation puts it on the always-on-top layer, made again: the keys
            // must come back to it by themselves.
            mini_lecteur& m = mini_lecteur::instance();
            if (!devant(m) || !QTest::qWaitFor([&] { return fenetres::est_au_premier_plan(m); }, 5000)) return nullptr;
            return &m;
        }
        case Fenetre::Gestionnaire: {
            ajout_fichier& a = ajout_fichier::instance();
            QDir(m_dossier.path()).mkpath(QStringLiteral("sous_dossier"));
            ecrire(m_dossier, QStringLiteral("a.mp3"));
            ecrire(m_dossier, QStringLiteral("b.mp3"));
            a.Dir1.setPath(m_dossier.path());
            if (!devant(a)) return nullptr;
            a.File1.setListIndex(0);
            a.File1.setFocus();
            return &a;
        }
        }
        return nullptr;
    }

    // One row typed and checked: "" when it holds, else what went wrong.
    QString essayer(const Ligne& ligne) {
        sonavel_test::nouveau_programme();
        QWidget* fenetre = montrer(ligne.fenetre);
        if (!fenetre) return QStringLiteral("the window never came up active");
        if (ligne.preparer) ligne.preparer();
        // The focus set by the set-up, in place before the key, and the window manager's own
        // active window that one: a key typed before it hands the keyboard over goes to no
        // window (a loaded machine can take seconds), and the toolkit keeps a window active a
        // moment after the X focus has left it.
        if (!QTest::qWaitFor(
                [&] {
                    return QApplication::focusWidget() && QApplication::focusWidget()->window() == fenetre &&
                           gestionnaire_x::est_active(*fenetre);
                },
                20000))
            return QStringLiteral("the keyboard never came to the window (%1)")
                .arg(gestionnaire_x::est_active(*fenetre) ? QStringLiteral("the toolkit's focus elsewhere")
                                                          : QStringLiteral("the window manager holds another window active"));
        const QString avant = ligne.mesure ? ligne.mesure() : QString();
        int commandes = 0;
        if (ligne.commande)
            QObject::connect(ligne.commande(), &QAction::triggered, fenetre, [&commandes] { ++commandes; });
        // Every box or dialog is recorded and cancelled ("Non" to a question); every launch recorded.
        QStringList boites_vues;
        const boites::Interception garde = boites::definir_interception([&](const boites::Demande& d) {
            boites_vues << (d.texte.isEmpty() ? d.titre : d.texte);
            boites::Reponse r;
            r.annule = true;
            r.code = boites::Non;
            return r;
        });
        Lancements lancements;
        for (const QString& touche : QString::fromLatin1(ligne.touches).split(QLatin1Char(' '))) taper(touche);
        const QString attendu = QString::fromUtf8(ligne.attendu);
        const auto attendre = [](const std::function<bool()>& vrai) { return QTest::qWaitFor(vrai, 10000); };
        QString echec;
        switch (ligne.effet) {
        case Effet::Menu: {
            QMenu* menu = menu_ouvert();
            if (!menu) echec = QStringLiteral("no pop-up");
            else if (menu->title() != attendu) echec = QStringLiteral("the pop-up \"%1\"").arg(menu->title());
            if (menu) {
                taper(QStringLiteral("Escape"));
                attendre([] { return !QApplication::activePopupWidget(); });
            }
            break;
        }
        case Effet::Boite:
            if (!attendre([&] { return !boites_vues.isEmpty(); })) echec = QStringLiteral("no box");
            else if (!boites_vues[0].startsWith(attendu)) echec = QStringLiteral("the box \"%1\"").arg(boites_vues[0]);
            break;
        case Effet::Montre:
            if (!attendre([&] {
                    QWidget* w = fenetre_de_classe(attendu);
                    return w && w->isVisible();
                }))
                echec = QStringLiteral("not shown");
            break;
        case Effet::Cachee:
            if (!attendre([&] { return !fenetre->isVisible(); })) echec = QStringLiteral("still shown");
            break;
        case Effet::Commande:
            if (!attendre([&] { return commandes > 0; })) echec = QStringLiteral("the command did not run");
            break;
        case Effet::Lance:
            if (!attendre([&] {
                    for (const lancement::Demande& d : lancements.demandes())
                        if (d.cible.contains(attendu)) return true;
                    return false;
                }))
                echec = QStringLiteral("nothing started");
            break;
        case Effet::Change:
            if (!attendre([&] {
                    const QString apres = ligne.mesure();
                    return apres != avant && (attendu.isEmpty() || apres == attendu);
                }))
                echec = QStringLiteral("\"%1\" became \"%2\"").arg(avant, ligne.mesure());
            break;
        }
        // A menu a command opened is closed before the next row.
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        boites::definir_interception(garde);
        return echec;
    }
};

SONAVEL_TEST_MAIN(TestTouches)
#include "test_touches.moc"
