// The keyboard lands in the window a key command shows, on the real windows under a window
// manager, keys typed through the X server: the window manager holds that window active
// (_NET_ACTIVE_WINDOW) and the next key acts there. The mini player shown by its keys, the main
// window made again by Ctrl+F after Ctrl+P, the file manager already open brought back by "F",
// the list after a box of the list window; and the control with the keys is outlined in the
// list window and the options dialog. Skipped without an X display, a window manager and
// xdotool.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <typeinfo>

#include "config/etat.h"
#include "platform/boites.h"
#include "platform/controles.h"
#include "platform/gestionnaire_x.h"
#include "support/cadres.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/commandes_fenetres.h"
#include "windows/mini_lecteur.h"

using cadres_test::devant;
using cadres_test::focus_visible;
using cadres_test::taper;

namespace {
// The window manager holds `w` active and the toolkit gives it the keys, within 10 s.
bool active(QWidget& w) {
    // The window handle's id: a window made again for a flag has a new one.
    return QTest::qWaitFor(
        [&] { return w.isVisible() && gestionnaire_x::fenetre_active() == w.windowHandle()->winId() && w.isActiveWindow(); },
        10000);
}
QString decrire_active() {
    const WId id = gestionnaire_x::fenetre_active().value_or(0);
    QString nom = QStringLiteral("none");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() && w->windowHandle()->winId() == id) nom = QString::fromLatin1(typeid(*w).name());
    QWidget* w = QApplication::activeWindow();
    return QStringLiteral("active: 0x%1 \"%2\", the toolkit's: \"%3\"")
        .arg(id, 0, 16)
        .arg(nom, w ? QString::fromLatin1(typeid(*w).name()) : QStringLiteral("none"));
}

Radio_FM& principale() {
    Radio_FM& f = Radio_FM::instance();
    Radio::Chemin_programme = sonavel_test::dossier_images() + QLatin1Char('/');
    return f;
}

// The pop-up menu open now, once it shows (null when none came).
QMenu* menu_ouvert() {
    QMenu* menu = nullptr;
    const bool vu =
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 10000);
    return vu ? menu : nullptr;
}

// Down through the open pop-up to `action`, then Return, as on the keyboard.
bool choisir_au_clavier(QMenu& menu, QAction* action) {
    for (int i = 0; i < 60 && menu.activeAction() != action; ++i) {
        QAction* avant = menu.activeAction();
        taper(QStringLiteral("Down"));
        if (!QTest::qWaitFor([&] { return menu.activeAction() != avant; }, 5000)) return false;
    }
    if (menu.activeAction() != action) return false;
    taper(QStringLiteral("Return"));
    return true;
}

// While it lives, the real boxes show and each is answered by Return on the keyboard once it
// is the active window, as a user answers the box he sees.
class BoitesAuClavier {
public:
    BoitesAuClavier() : m_garde(boites::definir_interception({})) {
        m_minuterie.setInterval(20);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            QWidget* boite = QApplication::activeModalWidget();
            if (!boite || boite == m_vue || !boite->isActiveWindow()) return;
            m_vue = boite;
            textes << boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            taper(QStringLiteral("Return"));
        });
        m_minuterie.start();
    }
    ~BoitesAuClavier() { boites::definir_interception(m_garde); }
    QStringList textes;

private:
    boites::Interception m_garde;
    QTimer m_minuterie;
    QPointer<QWidget> m_vue;
};
}  // namespace

class TestFenetreActive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() { sonavel_test::nouveau_programme(); }

    // Ctrl+M, "m" and "I" in the main window: the mini player is the active window, and its
    // "L" brings the list back.
    void mini_lecteur_par_les_touches_data() {
        QTest::addColumn<QString>("touche");
        QTest::newRow("Ctrl+M") << "ctrl+m";
        QTest::newRow("m") << "m";
        QTest::newRow("I") << "shift+i";
    }
    void mini_lecteur_par_les_touches() {
        QFETCH(QString, touche);
        Radio_FM& f = principale();
        QVERIFY(devant(f));
        taper(touche);
        QTRY_VERIFY_WITH_TIMEOUT(mini_lecteur::existe() && mini_lecteur::instance().isVisible(), 10000);
        mini_lecteur& m = mini_lecteur::instance();
        QVERIFY2(active(m), qPrintable(decrire_active()));
        taper(QStringLiteral("l"));
        QTRY_VERIFY_WITH_TIMEOUT(!m.isVisible(), 10000);
        QVERIFY2(active(Liste_son::instance()), qPrintable(decrire_active()));
    }

    // Ctrl+P (the main window on top, the list window shown), Esc, then Ctrl+F (the main window
    // alone, made again off the top layer): the main window has the keys, its "a" opens the
    // display menu.
    void fenetre_principale_refaite() {
        Radio_FM& f = principale();
        QVERIFY(devant(f));
        taper(QStringLiteral("ctrl+p"));
        QTRY_VERIFY_WITH_TIMEOUT(fenetres::est_au_premier_plan(f) && Liste_son::instance().isVisible(), 10000);
        QTest::qWait(300);
        // The list window has the keys: its Esc hides it, the main window has them back.
        QVERIFY2(active(Liste_son::instance()), qPrintable(decrire_active()));
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!Liste_son::instance().isVisible(), 10000);
        QVERIFY2(active(f), qPrintable(decrire_active()));
        taper(QStringLiteral("ctrl+f"));
        QTRY_VERIFY_WITH_TIMEOUT(!fenetres::est_au_premier_plan(f), 10000);
        QVERIFY2(active(f), qPrintable(decrire_active()));
        taper(QStringLiteral("a"));
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        QCOMPARE(menu, f.affiche.menu());
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // "F" in the main window with the file manager already open behind it: the file manager
    // has the keys, Tab moves its own focus.
    void gestionnaire_deja_ouvert() {
        Radio_FM& f = principale();
        ajout_fichier& a = ajout_fichier::instance();
        QVERIFY(devant(a));
        a.Dir1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&a.Dir1));
        QVERIFY(devant(f));
        taper(QStringLiteral("f"));
        QVERIFY2(active(a), qPrintable(decrire_active()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&a.Dir1));
        taper(QStringLiteral("Tab"));
        QTRY_VERIFY(QApplication::focusWidget() != &a.Dir1);
        QCOMPARE(QApplication::focusWidget()->window(), static_cast<QWidget*>(&a));
    }

    // The whole-list check chosen in the row pop-up by keys, its closing box answered by
    // Return: the list window is active, the list has the keys (Down moves the row) and its
    // outline shows.
    void liste_apres_la_boite_de_verification() {
        QTemporaryDir dossier;
        QStringList chemins;
        for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) {
            QFile fichier(dossier.filePath(QLatin1String(n)));
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            chemins << fichier.fileName();
        }
        principale();
        Liste_son& l = Liste_son::instance();
        for (const QString& c : chemins) l.ListView1.AddItem(c);
        l.sauve_tout();
        l.a_mettre_Enabled();
        l.resize(900, 500);
        QVERIFY(devant(l));
        l.ListView1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&l.ListView1));
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        BoitesAuClavier b;
        taper(QStringLiteral("Menu"));
        QMenu* menu = menu_ouvert();
        QVERIFY(menu);
        QVERIFY(choisir_au_clavier(*menu, l.prechar.action()));
        QTRY_COMPARE_WITH_TIMEOUT(b.textes.size(), 1, 30000);
        QVERIFY2(b.textes[0].startsWith(QStringLiteral("Validation des fichiers")), qPrintable(b.textes[0]));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QVERIFY2(active(l), qPrintable(decrire_active()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&l.ListView1));
        QTRY_VERIFY(focus_visible(l, l.ListView1));
        taper(QStringLiteral("Down"));
        QTRY_COMPARE(l.ListView1.Index(l.ListView1.SelectedItem()), 2);
    }

    // Every control of the options dialog that Tab reaches is outlined as it takes the keys.
    void focus_en_vue_dans_les_options() {
        principale();
        Form_options& o = Form_options::instance();
        o.Show();
        QVERIFY(devant(o));
        QWidget* premier = nullptr;
        QStringList sans_focus_visible;
        for (int i = 0; i < 40; ++i) {
            QWidget* avant = QApplication::focusWidget();
            taper(QStringLiteral("Tab"));
            QTRY_VERIFY(QApplication::focusWidget() != avant);
            QWidget* c = QApplication::focusWidget();
            while (c->parentWidget() != &o) c = c->parentWidget();
            if (c == premier) break;
            if (!premier) premier = c;
            QTest::qWait(50);  // drawn
            if (!focus_visible(o, *c)) sans_focus_visible << c->objectName() + QString::number(i);
        }
        QCOMPARE(sans_focus_visible, QStringList());
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY(!o.isVisible());
    }
};

SONAVEL_TEST_MAIN(TestFenetreActive)
#include "test_fenetre_active.moc"
