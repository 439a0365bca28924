// The keyboard and the dialogs where a user expects them, on the real windows under a window
// manager, keys typed through the X server: Esc in each dialog does what its Cancel or Close
// button does; the file manager is walked by Tab in reading order with the focus in sight,
// opens a folder by Return in the folder list and goes to the folder typed in the path box;
// the list window's "Couleur Fond" asks the colour dialog first, and its Cancel changes
// nothing. The list's row pop-up opens under the current row by the menu key and acts on that
// row; the status line's count follows the rows; the deck buttons outside the key table have
// keys; a deck opened and played by keys in "Mix liste" is named by its own file; a tooltip wider than the screen shows inside it. The list window is walked by Tab, its
// play order chosen by arrows and Space; the association dialog is applied and closed by
// keys; F10 opens the print window's menus; no Ctrl or Alt chord reaches a list key table.
// Skipped without an X display, a window manager and xdotool.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "config/etat.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/controles.h"
#include "platform/fichiers.h"
#include "platform/gestionnaire_x.h"
#include "platform/reglages.h"
#include "support/cadres.h"
#include "support/fixtures.h"
#include "support/liste_exemple.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Association.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/err_form.h"
#include "windows/frmAbout.h"
#include "windows/impression.h"
#include "windows/infoplus.h"
#include "windows/liste.h"
#include "windows/mini_lecteur.h"
#include "windows/renom.h"

using namespace Radio;
using cadres_test::cadre_montre;
using cadres_test::capture;
using cadres_test::devant;
using cadres_test::focus_visible;
using cadres_test::taper;

namespace {
QByteArray reglages_sur_disque() {
    QFile f(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Sonavel/reglages.ini")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The control of the window that holds the widget (a combo box for its field); a control on
// a plain panel of the window (the file manager's deck buttons) is its own.
QWidget* controle(QWidget* w, const QWidget& fenetre) {
    const auto panneau = [](const QWidget* p) { return p->metaObject() == &QWidget::staticMetaObject; };
    while (w && w->parentWidget() && w->parentWidget() != &fenetre && !panneau(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// Down through the open pop-up to `action`, then Return, as on the keyboard.
void choisir_au_clavier(QMenu& menu, QAction* action) {
    for (int i = 0; i < 60 && menu.activeAction() != action; ++i) {
        QAction* avant = menu.activeAction();
        taper(QStringLiteral("Down"));
        QTRY_VERIFY(menu.activeAction() != avant);
    }
    QCOMPARE(menu.activeAction(), action);
    taper(QStringLiteral("Return"));
}

// The pop-up menu open now, once it shows (null when none came).
QMenu* menu_ouvert() {
    QMenu* menu = nullptr;
    const bool vu =
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 10000);
    return vu ? menu : nullptr;
}

// The real pointer moved to `p` (global), and clicked with `bouton` when given.
void pointeur(const QPoint& p, int bouton = 0) {
    QStringList args{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    if (bouton) args << QStringLiteral("click") << QString::number(bouton);
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// The list window in front with these rows, saved, the list's commands enabled, the keys in
// the list.
Liste_son& liste_au_clavier(const QStringList& chemins) {
    Liste_son& l = Liste_son::instance();
    for (const QString& c : chemins) l.ListView1.AddItem(c);
    l.sauve_tout();
    l.a_mettre_Enabled();
    l.resize(900, 500);
    if (!devant(l)) return l;
    l.ListView1.setFocus();
    // The callers check the focus.
    (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == &l.ListView1; }, 10000);
    return l;
}

// The focus on `c` of `fenetre` as the keys leave it, the control outlined ("" when so).
QString focus_montre(QWidget& fenetre, QWidget* c) {
    if (!QTest::qWaitFor([&] { return controle(QApplication::focusWidget(), fenetre) == c; }, 5000)) {
        QWidget* w = QApplication::focusWidget();
        return QStringLiteral("the focus on %1, not %2")
            .arg(w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() : QStringLiteral("nothing"),
                 QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName());
    }
    QTest::qWait(50);  // drawn
    return focus_visible(fenetre, *c) ? QString() : QStringLiteral("no outline around ") + c->objectName();
}

// The list window's rows at full volume (a row of volume 0 is said when it is read).
void au_volume_plein(Liste_son& l) {
    for (int i = 1; i <= l.ListView1.ListCount(); ++i) l.ListView1.ListItem(i)->setText(4, QStringLiteral("100"));
    l.sauve_tout();
}

// The tooltip on the screen, if one shows.
QLabel* bulle_montree() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

QStringList chemins_de(const Liste_son& l) {
    QStringList r;
    for (int i = 1; i <= l.ListView1.ListCount(); ++i) r << l.ListView1.ListItem(i)->text(0);
    return r;
}

// While it lives, the real colour dialog shows (no responder) and `repondre` answers it once it
// is in front.
class DialogueCouleur {
public:
    explicit DialogueCouleur(std::function<void(QColorDialog&)> repondre)
        : m_garde(boites::definir_interception({})) {
        m_minuterie.setInterval(50);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this, repondre] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!d || d == vu || !d->isActiveWindow()) return;
            vu = d;
            ++vus;
            repondre(*d);
        });
        m_minuterie.start();
    }
    ~DialogueCouleur() { boites::definir_interception(m_garde); }
    QPointer<QColorDialog> vu;
    int vus = 0;  // the dialog goes with the command that showed it

private:
    boites::Interception m_garde;
    QTimer m_minuterie;
};
}  // namespace

class TestClavier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() { sonavel_test::nouveau_programme(); }

    // Esc closes each dialog as its Cancel or Close button does, whichever control has the
    // focus; nothing is stored.
    void echap_dans_chaque_dialogue_data() {
        QTest::addColumn<QString>("nom");
        for (const char* n : {"Form_options", "frmAbout", "infoplus", "Association", "renom"}) QTest::newRow(n) << n;
    }
    void echap_dans_chaque_dialogue() {
        QFETCH(QString, nom);
        Radio::ecrire_reglage(cle::Config, cle::Mix_audio, QStringLiteral("13"));
        QWidget* d = nullptr;
        if (nom == QLatin1String("Form_options")) {
            Form_options& o = Form_options::instance();
            d = &o;
            o.Show();
        } else if (nom == QLatin1String("frmAbout")) {
            d = &frmAbout::instance();
        } else if (nom == QLatin1String("infoplus")) {
            d = &infoplus::instance();
        } else if (nom == QLatin1String("Association")) {
            d = &Association::instance();
        } else {
            renom& r = renom::instance();
            r.preparer_bloc();
            d = &r;
        }
        QVERIFY(devant(*d));
        // A field of the dialog holds the focus when there is one: Esc comes through it.
        if (auto* champ = d->findChild<TextBox*>(); champ && champ->isVisible() && champ->isEnabled()) {
            champ->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(champ));
        }
        const QByteArray avant = reglages_sur_disque();
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 10000);
        QCOMPARE(reglages_sur_disque(), avant);
    }

    // "Couleur Fond" chosen from the list window's Look menu: the colour dialog comes first;
    // cancelled by Esc the window keeps its colour, chosen the window takes it. The command
    // stores nothing.
    void couleur_fond_par_le_dialogue() {
        Liste_son& l = Liste_son::instance();
        l.resize(900, 500);
        QVERIFY(devant(l));
        const QColor avant = l.palette().color(l.backgroundRole());
        const QColor choisie(0x33, 0x66, 0x99);
        const auto commande = [&] {
            QTest::mouseClick(&l.Image6, Qt::LeftButton);  // "Look"
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Couleur Fond")) action = a;
            QVERIFY(action);
            choisir_au_clavier(*menu, action);
        };
        const QByteArray reglages = reglages_sur_disque();
        {
            DialogueCouleur d([&](QColorDialog& c) {
                c.setCurrentColor(choisie);  // a colour picked, then the dialog cancelled
                capture(QStringLiteral("couleur_fond_dialogue"));
                taper(QStringLiteral("Escape"));
            });
            commande();
            QTRY_VERIFY_WITH_TIMEOUT(d.vus == 1 && !QApplication::activeModalWidget(), 10000);
        }
        QCOMPARE(l.palette().color(l.backgroundRole()), avant);
        {
            DialogueCouleur d([&](QColorDialog& c) {
                c.setCurrentColor(choisie);
                taper(QStringLiteral("Return"));
            });
            commande();
            QTRY_VERIFY_WITH_TIMEOUT(d.vus == 1 && !QApplication::activeModalWidget(), 10000);
        }
        QCOMPARE(l.palette().color(l.backgroundRole()), choisie);
        QTest::qWait(200);
        capture(QStringLiteral("couleur_fond_choisie"));
        QCOMPARE(reglages_sur_disque(), reglages);
    }

    // The list's row pop-up without the mouse: the menu key or Shift+F10 opens it under the row
    // the keys made current, and its command acts on that row; the right button still opens
    // it under the pointer on the row clicked.
    void menu_de_ligne_au_clavier_data() {
        QTest::addColumn<QString>("touche");  // empty: the right button on the row
        QTest::newRow("Menu") << "Menu";
        QTest::newRow("Maj+F10") << "shift+F10";
        QTest::newRow("clic droit") << "";
    }
    void menu_de_ligne_au_clavier() {
        QFETCH(QString, touche);
        Liste_son& l = liste_au_clavier({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
        QVERIFY(l.isActiveWindow() && l.ListView1.hasFocus());
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        const QRect ligne2 = l.ListView1.visualItemRect(l.ListView1.ListItem(2));
        if (touche.isEmpty()) {
            pointeur(l.ListView1.viewport()->mapToGlobal(ligne2.center()), 3);
        } else {
            taper(QStringLiteral("Down"));
            QTRY_COMPARE(l.ListView1.Index(l.ListView1.SelectedItem()), 2);
            taper(touche);
        }
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        QCOMPARE(menu, l.Load_Pl.menu());
        // At the row (the pointer), moved up only as far as the screen asks for a menu this tall.
        const QPoint attendu = touche.isEmpty() ? QCursor::pos() : l.ListView1.viewport()->mapToGlobal(ligne2.bottomLeft());
        const QRect place = menu->geometry();
        QVERIFY2(qAbs(place.left() - attendu.x()) <= 4 && place.top() <= attendu.y() && place.bottom() + 4 >= attendu.y(),
                 qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                .arg(place.left())
                                .arg(place.top())
                                .arg(attendu.x())
                                .arg(attendu.y())));
        if (touche == QLatin1String("Menu")) capture(QStringLiteral("menu_de_ligne_au_clavier"));
        choisir_au_clavier(*menu, l.supprime.action());
        QTRY_COMPARE(chemins_de(l), QStringList({"/m/a.mp3", "/m/c.mp3"}));
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The status line's count is true as soon as the rows change: a row added after a key
    // showed the count of an empty list, the rows a whole-list check took out (the check
    // picked in the row pop-up by keys).
    void compte_suit_les_lignes() {
        QTemporaryDir dossier;
        const QString a = dossier.filePath(QStringLiteral("a.mp3")), b = dossier.filePath(QStringLiteral("b.mp3"));
        for (const QString& f : {a, b}) {
            QFile fichier(f);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
        }
        Liste_son& l = liste_au_clavier({});
        QVERIFY(l.isActiveWindow() && l.ListView1.hasFocus());
        taper(QStringLiteral("x"));  // in neither key table: the count shows
        QTRY_COMPARE(l.Label1.Caption(), QStringLiteral("Nb de morceaux : 0 (0)"));
        l.ListView1.AddItem(a);
        QTRY_VERIFY_WITH_TIMEOUT(l.Label1.Caption().startsWith(QStringLiteral("Nb de morceaux : 1 (")), 5000);

        l.ListView1.AddItem(dossier.filePath(QStringLiteral("manquant.mp3")));
        l.ListView1.AddItem(b);
        l.sauve_tout();
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        taper(QStringLiteral("x"));
        QTRY_COMPARE(l.Label1.Caption(), QStringLiteral("Nb de morceaux : 3 (1)"));
        Repondeur r;
        r.attendre_message();  // the check's end
        taper(QStringLiteral("Menu"));
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        choisir_au_clavier(*menu, l.prechar.action());
        QTRY_COMPARE_WITH_TIMEOUT(r.messages().size(), 1, 30000);
        QVERIFY2(r.messages()[0].texte.startsWith(QStringLiteral("Validation des fichiers")),
                 qPrintable(r.messages()[0].texte));
        QCOMPARE(chemins_de(l), QStringList({a, b}));
        QTRY_VERIFY_WITH_TIMEOUT(l.Label1.Caption().startsWith(QStringLiteral("Nb de morceaux : 2 (")), 5000);
    }

    // The deck buttons the key table leaves out (open, stop and forward of each deck) have keys
    // of the main window, said in their tooltips: a key runs what a click runs, and nothing
    // while its button is disabled; a click still does.
    void boutons_des_lecteurs_au_clavier() {
        Radio_FM& f = Radio_FM::instance();
        QVERIFY(devant(f));
        struct Cas {
            const char* touche;
            const char* dans_la_bulle;
            QWidget* bouton;
            Gestion* clic;
        };
        const Cas cas[] = {
            {"ctrl+F5", "(Ctrl+F5)", &f.Command1, &f.Command1.Click},
            {"ctrl+F6", "(Ctrl+F6)", &f.Command2, &f.Command2.Click},
            {"ctrl+F7", "(Ctrl+F7)", &f.Command7, &f.Command7.Click},
            {"shift+F5", "(Maj+F5)", &f.HLBSoftBttn9, &f.HLBSoftBttn9.Click},
            {"shift+F6", "(Maj+F6)", &f.HLBSoftBttn10, &f.HLBSoftBttn10.Click},
            {"shift+F7", "(Maj+F7)", &f.HLBSoftBttn11, &f.HLBSoftBttn11.Click},
            {"ctrl+shift+F5", "(Ctrl+Maj+F5)", &f.ReyCommand1, &f.ReyCommand1.Click},
            {"ctrl+shift+F6", "(Ctrl+Maj+F6)", &f.ReyCommand2, &f.ReyCommand2.Click},
            {"ctrl+shift+F7", "(Ctrl+Maj+F7)", &f.ReyCommand3, &f.ReyCommand3.Click},
        };
        QStringList vus;
        for (const Cas& c : cas) *c.clic = [&vus, nom = c.bouton->objectName() + QLatin1String(c.touche)] { vus << nom; };
        for (const Cas& c : cas) {
            QVERIFY2(c.bouton->toolTip().contains(QLatin1String(c.dans_la_bulle)), qPrintable(c.bouton->toolTip()));
            taper(QString::fromLatin1(c.touche));
            QTRY_COMPARE(vus.size(), int(&c - cas) + 1);
            QCOMPARE(vus.last(), c.bouton->objectName() + QLatin1String(c.touche));
        }
        // Disabled: nothing; the key typed after it is taken, so this one was too.
        f.HLBSoftBttn10.setEnabled(false);
        taper(QStringLiteral("shift+F6"));
        taper(QStringLiteral("shift+F5"));
        QTRY_COMPARE(vus.size(), 10);
        QCOMPARE(vus.last(), f.HLBSoftBttn9.objectName() + QLatin1String("shift+F5"));
        f.HLBSoftBttn10.setEnabled(true);
        // The mouse.
        pointeur(f.ReyCommand2.mapToGlobal(f.ReyCommand2.rect().center()), 1);
        QTRY_COMPARE(vus.size(), 11);
        QCOMPARE(vus.last(), f.ReyCommand2.objectName() + QLatin1String("ctrl+shift+F6"));
        pointeur(QPoint(0, 0));
    }

    // "Mix liste", the list's last entry left in hand by list play: a file the operator opens
    // on deck 1 by Ctrl+F5 (the dialog answered) and plays by F5 is named by its own name on
    // the deck, the main window, the list window and the mini player.
    void lecteur_ouvert_en_mix_liste_nomme_son_fichier() {
        QTemporaryDir dossier;
        const QString entree = dossier.filePath(QStringLiteral("derniere_entree.mp3"));
        const QString chanson = dossier.filePath(QStringLiteral("Chanson.mp3"));
        QVERIFY(QFile::copy(fixtures::mp3(20), entree));
        QVERIFY(QFile::copy(fixtures::mp3(20), chanson));
        Liste_son& l = liste_au_clavier({entree});
        Radio::chemin_entree_liste = entree;
        Radio::Chemin_dernier_fichier = dossier.path() + QLatin1Char('/');
        Radio_FM& f = Radio_FM::instance();
        QVERIFY(devant(f));
        pointeur(f.coche3.mapToGlobal(f.coche3.rect().center()), 1);
        QTRY_VERIFY(f.coche3.Value() && !f.coche2.Value());
        {
            Repondeur r;
            r.attendre_fichier(chanson);
            QVERIFY(devant(f));
            taper(QStringLiteral("ctrl+F5"));
            QTRY_COMPARE(Radio::chemin_lecteur1, chanson);
        }
        QVERIFY(devant(f));
        taper(QStringLiteral("F5"));
        QTRY_VERIFY_WITH_TIMEOUT(!f.lecteur1.graphe.estNul() && f.lecteur1.graphe.GetState(0) == etat_graphe::EnLecture,
                                 10000);
        capture(QStringLiteral("lecteur_ouvert_en_mix_liste"));
        QCOMPARE(f.Label2.Caption(), QStringLiteral(" - Chanson"));
        QVERIFY2(f.Caption().endsWith(QStringLiteral(" : Chanson")), qPrintable(f.Caption()));
        QCOMPARE(l.Label2.Caption(), QStringLiteral("Chanson"));
        QCOMPARE(mini_lecteur::instance().Caption(), QStringLiteral("Chanson"));
        pointeur(QPoint(0, 0));
    }

    // A tooltip wider than the screen (the list window's radio name of 254 letters without a
    // space, whole in its tooltip) shows broken into lines inside the screen, every letter
    // in it, when the pointer rests on the name.
    void bulle_dans_l_ecran() {
        Liste_son& l = Liste_son::instance();
        l.resize(700, 500);
        QVERIFY(devant(l));
        const QString nom = QStringLiteral("RadioNordSudEstOuest").repeated(13).left(254);
        l.Label24.setCaption(nom);
        QCOMPARE(l.Label24.toolTip(), nom);
        pointeur(l.Label24.mapToGlobal(QPoint(20, l.Label24.height() / 2)));
        QLabel* bulle = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bulle = bulle_montree()) != nullptr, 10000);
        capture(QStringLiteral("bulle_nom_long"));
        const QRect ecran = l.screen()->geometry();
        QVERIFY2(ecran.contains(bulle->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px wide at x %2").arg(bulle->frameGeometry().width()).arg(bulle->x())));
        QVERIFY(bulle->text().contains(QLatin1Char('\n')));
        QCOMPARE(bulle->text().remove(QLatin1Char('\n')), nom);
        pointeur(QPoint(0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!bulle_montree(), 10000);
    }

    // The list window by keys: Tab walks it in reading order from the list and back, each
    // control outlined, and leaves the list's own keys working; a label reached by Tab answers
    // Return. Shift+Tab from the list reaches the play orders, Space chooses the one that has
    // the focus and the arrows the next ones, as clicks do.
    void ordre_de_lecture_au_clavier() {
        // Files that play: list play, once on, prepares them and goes on waiting.
        const QStringList fichiers = {fixtures::wav(20), fixtures::wav(21), fixtures::wav(22)};
        Liste_son& l = liste_au_clavier(fichiers);
        au_volume_plein(l);
        QVERIFY(l.isActiveWindow() && l.ListView1.hasFocus());
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        for (OptionButton* o : {&l.Option1, &l.Option2, &l.Option3, &l.Option4}) o->setObjectName(o->Caption());
        // The play order is one stop, its chosen button (the first reached while none is).
        QWidget* choisi = nullptr;
        for (OptionButton* o : {&l.Option1, &l.Option2, &l.Option3, &l.Option4})
            if (o->isChecked()) choisi = o;
        l.Label5.setObjectName(QStringLiteral("Label5"));
        l.Combo1.setObjectName(QStringLiteral("Combo1"));
        std::vector<QWidget*> ordre = {&l.Label5, &l.Label6, &l.Label7, &l.Label8, &l.Label9, &l.Combo1};
        ordre.push_back(choisi ? choisi : &l.Option1);
        ordre.push_back(&l.ListView1);
        QStringList echecs;
        for (QWidget* c : ordre) {
            taper(QStringLiteral("Tab"));
            if (const QString e = focus_montre(l, c); !e.isEmpty()) echecs << e;
            if (c == &l.Label7) capture(QStringLiteral("liste_tab_ajouter"));
        }
        QCOMPARE(echecs.join(QLatin1Char('\n')), QString());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(l.ListView1.ListCount(), 3);
        // Back in the list: its keys are the list's again.
        taper(QStringLiteral("Down"));
        QTRY_COMPARE(l.ListView1.Index(l.ListView1.SelectedItem()), 2);
        taper(QStringLiteral("Delete"));
        QTRY_COMPARE(chemins_de(l), QStringList({fichiers[0], fichiers[2]}));
        // A label reached by Tab is a button: Return opens its pop-up under it.
        taper(QStringLiteral("Tab"));
        QCOMPARE(focus_montre(l, &l.Label5), QString());
        taper(QStringLiteral("Return"));
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        QCOMPARE(menu, l.A_Charge_liste.menu());
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        taper(QStringLiteral("shift+Tab"));
        QCOMPARE(focus_montre(l, &l.ListView1), QString());

        // The play orders, none chosen yet (the stop is then the button last focused): an
        // arrow moves the focus only, Space chooses; from a chosen order, an arrow chooses the
        // next one.
        const auto mode = [] { return liste::instance().Label8.Caption(); };
        for (OptionButton* o : {&l.Option1, &l.Option2, &l.Option3, &l.Option4}) o->setValue(false);
        taper(QStringLiteral("shift+Tab"));
        QCOMPARE(focus_montre(l, &l.Option1), QString());
        taper(QStringLiteral("Right"));
        QCOMPARE(focus_montre(l, &l.Option2), QString());
        QVERIFY(!l.Option2.Value());
        struct Cas {
            const char* touche;
            OptionButton* bouton;
            const char* mode;
        };
        for (const Cas& c : {Cas{"space", &l.Option2, "Lecture aléatoire"}, Cas{"Right", &l.Option3, "Lecture durée définie"},
                             Cas{"Right", &l.Option4, "Lecture durée piste"}, Cas{"Left", &l.Option3, "Lecture durée définie"}}) {
            taper(QString::fromLatin1(c.touche));
            QTRY_VERIFY(c.bouton->Value());
            QCOMPARE(mode(), QString::fromUtf8(c.mode));
            QCOMPARE(lecture_liste_auto, Vrai);
            QCOMPARE(ordre_aleatoire, c.bouton == &l.Option2 ? Vrai : Faux);
            QCOMPARE(focus_montre(l, c.bouton), QString());
        }
        capture(QStringLiteral("liste_ordre_au_clavier"));
        // Back to the list, the order kept.
        taper(QStringLiteral("Tab"));
        QCOMPARE(focus_montre(l, &l.ListView1), QString());
        QVERIFY(l.isVisible() && l.Option3.Value());
    }

    // The association dialog by keys alone: Tab reaches every control, outlined, "Appliquer"
    // and "Annuler / Fermer" among them; Return on "Appliquer" applies (here: asks for a type
    // first), Space on "Annuler / Fermer" closes.
    void association_au_clavier() {
        Association& a = Association::instance();
        QVERIFY(devant(a));
        a.Option1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&a.Option1));
        const std::vector<QWidget*> ordre = {&a.Text1, &a.Command3, &a.Text2, &a.CréationAssociation, &a.Command2};
        QStringList echecs;
        for (QWidget* c : ordre) {
            taper(QStringLiteral("Tab"));
            if (const QString e = focus_montre(a, c); !e.isEmpty()) echecs << e;
        }
        QCOMPARE(echecs.join(QLatin1Char('\n')), QString());
        capture(QStringLiteral("association_fermer_au_clavier"));
        taper(QStringLiteral("shift+Tab"));
        QCOMPARE(focus_montre(a, &a.CréationAssociation), QString());
        {
            Repondeur r;
            r.attendre_message();
            taper(QStringLiteral("Return"));
            QTRY_COMPARE(r.messages().size(), 1);
            QCOMPARE(r.messages()[0].texte, QStringLiteral("Choisissez d'abord le type de fichier à associer"));
        }
        QVERIFY(a.isVisible());
        taper(QStringLiteral("Tab"));
        QCOMPARE(focus_montre(a, &a.Command2), QString());
        taper(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(!a.isVisible(), 10000);
    }

    // F10 in the print window opens its menu bar's first menu, whichever control has the
    // focus; the arrows walk the bar.
    void menus_de_l_impression_par_f10() {
        QTemporaryDir dossier;
        const QString liste_dfm = dossier.filePath(QStringLiteral("soir.dfm"));
        Liste_son& l = Liste_son::instance();
        fichiers::reecrire_fichier(liste_dfm, sonavel_test::liste_exemple(2));
        fichier_impression = liste_dfm;
        {
            Repondeur r;
            r.attendre_message();
            l.A_imprime_Click();
        }
        impression& p = impression::instance();
        QVERIFY(devant(p));
        p.RichTextBox1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&p.RichTextBox1));
        taper(QStringLiteral("F10"));
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Fichier"));
        capture(QStringLiteral("impression_f10"));
        taper(QStringLiteral("Right"));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) &&
                    qobject_cast<QMenu*>(QApplication::activePopupWidget())->title() == QStringLiteral("Imprimer"));
        taper(QStringLiteral("Escape"));
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(p.RichTextBox1.toPlainText().count(QStringLiteral(".mp3")), 2);  // the text unchanged
    }

    // Every Ctrl+letter and Alt+letter typed in the list window, the list holding the keys and
    // then a play order: none reaches a key table (no list play, no pop-up, no box, no row
    // gone, the status line untouched), but the list's Ctrl+C, Ctrl+V, Ctrl+X; Ctrl+M shows
    // the mini player as on the main window. A Tab after each chord is the mark that it has
    // been handled.
    void accords_hors_des_tables_data() {
        QTest::addColumn<QString>("prise");  // what holds the keys
        QTest::newRow("liste") << "liste";
        QTest::newRow("ordre") << "ordre";
    }
    void accords_hors_des_tables() {
        QFETCH(QString, prise);
        QStringList lignes;
        for (int i = 0; i < 7; ++i) lignes << fixtures::wav(20 + i);
        Liste_son& l = liste_au_clavier(lignes);
        au_volume_plein(l);
        QVERIFY(l.isActiveWindow() && l.ListView1.hasFocus());
        {
            // Chosen without its command: list play stays off.
            const QSignalBlocker sans_commande(l.Option3);
            l.Option3.setChecked(true);
        }
        QVERIFY(l.Image1.isEnabled());
        QWidget* cible = prise == QLatin1String("liste") ? static_cast<QWidget*>(&l.ListView1) : &l.Option3;
        QStringList boites_vues;
        const boites::Interception garde = boites::definir_interception([&](const boites::Demande& d) {
            boites_vues << (d.texte.isEmpty() ? d.titre : d.texte);
            boites::Reponse r;
            r.annule = true;
            r.code = boites::Non;
            return r;
        });
        QStringList echecs;
        QStringList attendues = lignes;
        for (const char* modificateur : {"ctrl", "alt"}) {
            for (char c = 'a'; c <= 'z'; ++c) {
                if (c == 'm' && QLatin1String(modificateur) == QLatin1String("ctrl")) continue;  // below
                const QString accord = QStringLiteral("%1+%2").arg(QLatin1String(modificateur)).arg(QLatin1Char(c));
                l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
                cible->setFocus();
                if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == cible && l.isActiveWindow(); }, 10000)) {
                    QWidget* active = QApplication::activeWindow();
                    echecs << accord + QStringLiteral(": the keys never came back (%1 active)")
                                           .arg(active ? QString::fromLatin1(active->metaObject()->className()) + QLatin1Char(' ') +
                                                             active->windowTitle()
                                                       : QStringLiteral("no window"));
                    break;
                }
                l.Label1.setCaption(QStringLiteral("-"));
                taper(accord);
                taper(QStringLiteral("Tab"));
                if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != cible || QApplication::activePopupWidget(); }, 10000))
                    echecs << accord + QStringLiteral(": the Tab after it never came");
                const bool compte = prise == QLatin1String("liste") && (c == 'c' || c == 'v' || c == 'x') &&
                                    QLatin1String(modificateur) == QLatin1String("ctrl");
                if (compte) {
                    // The list's own: the row copied, pasted (one more), cut (one less).
                    const int n = int(attendues.size()) + (c == 'v' ? 1 : c == 'x' ? -1 : 0);
                    if (!QTest::qWaitFor([&] { return l.ListView1.ListCount() == n; }, 10000))
                        echecs << accord + QStringLiteral(": %1 rows, not %2").arg(l.ListView1.ListCount()).arg(n);
                    attendues = chemins_de(l);
                }
                QStringList vu;
                if (QWidget* p = QApplication::activePopupWidget()) {
                    vu << QStringLiteral("a pop-up");
                    p->close();
                }
                if (!boites_vues.isEmpty()) vu << QStringLiteral("the box \"%1\"").arg(boites_vues.join(QStringLiteral("\", \"")));
                boites_vues.clear();
                if (chemins_de(l) != attendues) vu << QStringLiteral("the rows %1").arg(chemins_de(l).join(QLatin1Char(',')));
                if (!compte && l.Label1.Caption() != QLatin1String("-")) vu << QStringLiteral("the status line \"%1\"").arg(l.Label1.Caption());
                if (!l.Image1.isEnabled()) vu << QStringLiteral("list play started");
                if (mini_lecteur::existe() && mini_lecteur::instance().isVisible()) vu << QStringLiteral("the mini player");
                if (!l.isVisible()) vu << QStringLiteral("the window hidden");
                if (err_form::existe() && err_form::instance().isVisible()) {
                    vu << QStringLiteral("the notice \"%1\"").arg(err_form::instance().Label1.Caption());
                    err_form::instance().hide();
                }
                if (!vu.isEmpty()) echecs << accord + QStringLiteral(": ") + vu.join(QStringLiteral(", "));
                if (!l.isVisible() || (mini_lecteur::existe() && mini_lecteur::instance().isVisible())) {
                    if (mini_lecteur::existe()) mini_lecteur::instance().hide();
                    if (!devant(l)) break;
                }
                if (chemins_de(l) != attendues) {
                    l.ListView1.Clear();
                    for (const QString& r : attendues) l.ListView1.AddItem(r);
                    l.sauve_tout();
                }
            }
        }
        // Ctrl+M: the mini player, and nothing of Return.
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        QVERIFY(l.isVisible() || devant(l));
        cible->setFocus();
        QVERIFY2(QTest::qWaitFor([&] { return QApplication::focusWidget() == cible && l.isActiveWindow(); }, 10000),
                 qPrintable(echecs.join(QLatin1Char('\n'))));
        taper(QStringLiteral("ctrl+m"));
        if (!QTest::qWaitFor([] { return mini_lecteur::existe() && mini_lecteur::instance().isVisible(); }, 10000))
            echecs << QStringLiteral("ctrl+m: no mini player");
        QTest::qWait(200);
        if (!boites_vues.isEmpty()) echecs << QStringLiteral("ctrl+m: the box \"%1\"").arg(boites_vues.join(QStringLiteral("\", \"")));
        if (!l.Image1.isEnabled()) echecs << QStringLiteral("ctrl+m: list play started");
        boites::definir_interception(garde);
        QCOMPARE(echecs.join(QLatin1Char('\n')), QString());
    }

    // The file manager by keyboard alone: Tab reaches every control in reading order, each
    // outlined as it takes the focus, and comes back to the first; Return in the folder list
    // opens the line's folder; Return in the path box goes to the folder typed there, and
    // says so when there is none.
    void gestionnaire_au_clavier() {
        QTemporaryDir racine;
        QVERIFY(QDir(racine.path()).mkpath(QStringLiteral("alpha")));
        QVERIFY(QDir(racine.path()).mkpath(QStringLiteral("beta")));
        QFile chanson(racine.filePath(QStringLiteral("beta/chanson.mp3")));
        QVERIFY(chanson.open(QIODevice::WriteOnly));
        chanson.close();
        ajout_fichier& a = ajout_fichier::instance();
        a.Dir1.setPath(racine.path());
        QVERIFY(devant(a));
        const std::vector<QWidget*> ordre = {
            &a.Drive1, &a.Dir1, &a.Combo1, &a.File1, &a.Text1, &a.Label10, &a.Label7, &a.Label8, &a.Label9, &a.Label6,
            &a.Command1, &a.Command2, &a.txtv1Titre, &a.Command7, &a.txtv1Artiste, &a.Command10, &a.Command8,
            &a.txtv1Album, &a.Command9, &a.txtv1Annee, &a.Command13, &a.txtv1Piste, &a.txtv1Commentaire, &a.Command11,
            &a.Command12, &a.Combo2, &a.cmdv1v2, &a.Command4, &a.txtmasque, &a.Command6, &a.Drive1};
        a.Drive1.setFocus();
        QTRY_COMPARE(controle(QApplication::focusWidget(), a), static_cast<QWidget*>(&a.Drive1));
        QStringList sans_focus_visible;
        for (size_t i = 1; i < ordre.size(); ++i) {
            taper(QStringLiteral("Tab"));
            QTRY_COMPARE_WITH_TIMEOUT(controle(QApplication::focusWidget(), a), ordre[i], 5000);
            QTest::qWait(50);  // drawn
            if (!focus_visible(a, *ordre[i])) sans_focus_visible << ordre[i]->objectName() + QString::number(i);
            if (i == 1) capture(QStringLiteral("gestionnaire_focus_dossiers"));
        }
        QCOMPARE(sans_focus_visible, QStringList());

        // Return on a line of the folder list.
        a.Dir1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&a.Dir1));
        const QString beta = QDir(racine.path()).filePath(QStringLiteral("beta"));
        for (int i = 0; i < 20 && a.Dir1.List(a.Dir1.ListIndex()) != beta; ++i) {
            const int avant = a.Dir1.currentRow();
            taper(QStringLiteral("Down"));
            QTRY_VERIFY(a.Dir1.currentRow() != avant || avant == a.Dir1.count() - 1);
        }
        QCOMPARE(a.Dir1.List(a.Dir1.ListIndex()), beta);
        taper(QStringLiteral("Return"));
        QTRY_COMPARE(a.Dir1.Path(), beta);
        QTRY_COMPARE(a.File1.count(), 1);
        QCOMPARE(a.Text1.Text(), beta);

        // A folder typed in the path box, then one that does not exist.
        const QString alpha = QDir(racine.path()).filePath(QStringLiteral("alpha"));
        a.Text1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&a.Text1));
        a.Text1.selectAll();
        QTest::keyClicks(&a.Text1, alpha);
        taper(QStringLiteral("Return"));
        QTRY_COMPARE(a.Dir1.Path(), alpha);
        QCOMPARE(a.File1.count(), 0);
        Repondeur r;
        r.attendre_message();
        a.Text1.selectAll();
        QTest::keyClicks(&a.Text1, racine.filePath(QStringLiteral("nulle_part")));
        taper(QStringLiteral("Return"));
        QTRY_COMPARE(r.messages().size(), 1);
        QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral("Dossier introuvable")));
        QCOMPARE(a.Dir1.Path(), alpha);
        QCOMPARE(a.Text1.Text(), alpha);
    }
};

SONAVEL_TEST_MAIN(TestClavier)
#include "test_clavier.moc"
