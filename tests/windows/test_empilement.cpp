// Windows and boxes under a real window manager: a key that opens a box runs its command once
// when the box is answered from the keyboard, a window opened by a command stands above the
// window it was opened from, a dialog is back on top when a box it opened closes, and the
// program's end keeps the place of every window shown. The stacking order is the window
// manager's own (_NET_CLIENT_LIST_STACKING). Skipped without an X display and a window manager
// (ctest runs it on tools/affichage.sh's display with openbox).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "config/etat.h"
#include "config/placement.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/boites.h"
#include "platform/lancement.h"
#include "support/cadres.h"
#include "support/configuration.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/liste.h"
#include "windows/mini_lecteur.h"

using namespace Radio;
using cadres_test::cadre_montre;
using cadres_test::capture;
using cadres_test::taper;

namespace {
// The client windows from bottom to top, as the window manager stacks them.
QList<WId> pile() {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    p.waitForFinished(5000);
    QList<WId> ids;
    const QString sortie = QString::fromLatin1(p.readAllStandardOutput());
    for (QString mot : sortie.mid(sortie.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(','))) {
        bool ok = false;
        const WId id = mot.trimmed().toULongLong(&ok, 16);
        if (ok) ids << id;
    }
    return ids;
}

// The window the window manager holds active.
WId active() {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    p.waitForFinished(5000);
    const QString sortie = QString::fromLatin1(p.readAllStandardOutput());
    return sortie.mid(sortie.indexOf(QLatin1Char('#')) + 1).trimmed().toULongLong(nullptr, 16);
}

// True when the window manager stacks `dessus` above `dessous`.
bool au_dessus(WId dessus, WId dessous) {
    const QList<WId> p = pile();
    const qsizetype a = p.indexOf(dessus), b = p.indexOf(dessous);
    return a >= 0 && b >= 0 && a > b;
}
bool au_dessus(const QWidget& dessus, const QWidget& dessous) { return au_dessus(dessus.winId(), dessous.winId()); }

// The first visible window of another process, 0 while it shows none.
WId fenetre_du_processus(qint64 pid) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                        QString::number(pid)});
    p.waitForFinished(5000);
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed().toULongLong();
}

// While it lives, the real boxes show (no responder) and each one is answered by `touche`,
// typed on the keyboard once the box is active, as a user answers it.
class ReponsesAuClavier {
public:
    explicit ReponsesAuClavier(const QString& touche) : m_garde(boites::definir_interception({})) {
        m_minuterie.setInterval(20);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this, touche] {
            QWidget* boite = QApplication::activeModalWidget();
            if (!boite || boite == m_vue) return;
            if (!boite->isActiveWindow()) return;  // the user answers the box he sees in front
            m_vue = boite;
            if (auto* m = qobject_cast<QMessageBox*>(boite)) textes << m->text();
            else textes << boite->windowTitle();
            // A box that keeps coming back would never end the test: the third goes by code.
            if (textes.size() > 2) {
                static_cast<QDialog*>(boite)->reject();
                return;
            }
            taper(touche);
        });
        m_minuterie.start();
    }
    ~ReponsesAuClavier() { boites::definir_interception(m_garde); }
    QStringList textes;

private:
    boites::Interception m_garde;
    QTimer m_minuterie;
    QPointer<QWidget> m_vue;
};

Radio_FM& principale() {
    Radio_FM& f = Radio_FM::instance();
    Chemin_programme = sonavel_test::dossier_images() + QLatin1Char('/');
    return f;
}
}  // namespace

class TestEmpilement : public QObject {
    Q_OBJECT
    QTemporaryDir m_programmes;  // the help viewer runs from a folder of its own

private slots:
    void initTestCase() {
        const QString manque = cadres_test::sans_gestionnaire_de_fenetres();
        if (!manque.isEmpty()) QSKIP(qPrintable(manque));
        if (QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-version")}) != 0) QSKIP("needs xprop");
        QVERIFY(sonavel_test::copier_dossier_programmes(QStringLiteral(SONAVEL_DOSSIER_PROGRAMMES), m_programmes.path()));
    }
    void init() { sonavel_test::nouveau_programme(); }

    // A key of the main window that opens a box, the box answered from the keyboard: the
    // command runs once. The control that has the focus lets the key go on up to the window,
    // and the box's answering key arrives while the command still runs.
    void une_touche_une_boite_data() {
        QTest::addColumn<QString>("touche");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("manuel");
        QTest::addColumn<QString>("texte");
        const QString fermer = QStringLiteral("Confirmer la fermeture de ");
        QTest::newRow("Esc, Non par Entrée") << "Escape" << "Return" << false << fermer;
        QTest::newRow("Esc, Non par espace") << "Escape" << "space" << false << fermer;
        QTest::newRow("Esc, Non par Esc") << "Escape" << "Escape" << false << fermer;
        QTest::newRow("Q") << "Q" << "Return" << false << fermer;
        QTest::newRow("q") << "q" << "Escape" << false << fermer;
        QTest::newRow("z") << "z" << "Return" << false << QStringLiteral("Aucune lecture en cours");
        QTest::newRow("Z") << "Z" << "space" << false << QStringLiteral("Aucune lecture en cours");
        QTest::newRow("p") << "p" << "Return" << false << QStringLiteral("Aucun lecteur en cours");
        QTest::newRow("P") << "P" << "Escape" << false << QStringLiteral("Aucun lecteur en cours");
        QTest::newRow("L, mode manuel") << "L" << "Return" << true << QStringLiteral("Vous ètes en mode manuel");
    }
    void une_touche_une_boite() {
        QFETCH(QString, touche);
        QFETCH(QString, reponse);
        QFETCH(bool, manuel);
        QFETCH(QString, texte);
        if (const QString manque = cadres_test::sans_clavier_x(); !manque.isEmpty()) QSKIP(qPrintable(manque));
        Radio_FM& f = principale();
        f.a_mode_manuel.setChecked(manuel);
        cadre_montre(f);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Slider1.setFocus();  // a control that leaves these keys to the window
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&f.Slider1));
        ReponsesAuClavier r{reponse};
        taper(touche);
        // The box comes, is answered, and the window is back in front: any second box of the
        // same press has come and gone by then.
        QTRY_VERIFY_WITH_TIMEOUT(!r.textes.isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && f.isActiveWindow(), 10000);
        QCOMPARE(r.textes.size(), 1);
        QVERIFY2(r.textes[0].startsWith(texte), qPrintable(r.textes[0]));
        QVERIFY(f.isVisible());  // "Non": the program goes on
    }

    // A box answered from the keyboard, then at once F1: the real help viewer comes up active,
    // above the main window, and stays so (the keyboard given back after the box must not
    // bring the main window back over it).
    void aide_au_dessus_apres_une_boite() {
        if (const QString manque = cadres_test::sans_clavier_x(); !manque.isEmpty()) QSKIP(qPrintable(manque));
        Radio_FM& f = principale();
        cadre_montre(f);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QProcess aide;
        aide.setProcessChannelMode(QProcess::ForwardedChannels);
        const lancement::Interception garde = lancement::definir_interception([&](const lancement::Demande& d) {
            if (!d.cible.endsWith(QLatin1String("/Aide_Sonavel")) || aide.state() != QProcess::NotRunning) return false;
            aide.setWorkingDirectory(m_programmes.path());
            aide.start(m_programmes.filePath(QStringLiteral("Aide_Sonavel")), d.arguments);
            return true;
        });
        const auto fin = qScopeGuard([&] {
            lancement::definir_interception(garde);
            aide.kill();
            aide.waitForFinished(5000);
        });
        QElapsedTimer depuis_la_boite;
        {
            ReponsesAuClavier r{QStringLiteral("Escape")};
            taper(QStringLiteral("z"));
            QTRY_VERIFY_WITH_TIMEOUT(!r.textes.isEmpty() && !QApplication::activeModalWidget(), 10000);
            depuis_la_boite.start();
            QVERIFY2(r.textes[0].startsWith(QLatin1String("Aucune lecture en cours")), qPrintable(r.textes[0]));
        }
        // The user presses F1 as soon as the main window shows active again.
        QTRY_VERIFY_WITH_TIMEOUT(active() == f.winId() && f.isActiveWindow(), 10000);
        taper(QStringLiteral("F1"));
        QTRY_VERIFY_WITH_TIMEOUT(aide.state() == QProcess::Running, 10000);
        WId fenetre_aide = 0;
        QTRY_VERIFY_WITH_TIMEOUT((fenetre_aide = fenetre_du_processus(aide.processId())) != 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(active() == fenetre_aide && au_dessus(fenetre_aide, f.winId()), 10000);
        // Until well past the time the keyboard is watched after a box.
        do {
            QTest::qWait(100);
            QVERIFY2(active() == fenetre_aide, "the help viewer is no longer the active window");
            QVERIFY2(au_dessus(fenetre_aide, f.winId()), "the main window came back over the help viewer");
        } while (!depuis_la_boite.hasExpired(3000));
        // The toolkit follows: it hears of the focus-out only when its event loop runs (the checks
        // above hold it on a loaded machine), and lets a focus-out stand 400 ms before it ends
        // its active window.
        QTRY_VERIFY_WITH_TIMEOUT(!f.isActiveWindow(), 10000);
        capture(QStringLiteral("aide_apres_une_boite"));
    }

    // The list window open under the main window, asked for from the main window by a key
    // (the "Afficher tout" and list-only shortcuts, the list key) or picked in its display
    // menu with the mouse: it comes up active, above the main window, and the next key goes
    // to it (Esc closes it rather than asking to quit). From a hidden list window, the same.
    void liste_demandee_devient_active_data() {
        QTest::addColumn<QString>("touche");  // empty: "Afficher tout" clicked in the menu
        QTest::addColumn<bool>("cachee");
        QTest::newRow("Ctrl+T") << "ctrl+t" << false;
        QTest::newRow("l") << "l" << false;
        QTest::newRow("Afficher tout, souris") << "" << false;
        QTest::newRow("l, liste cachée") << "l" << true;
        QTest::newRow("Ctrl+L, la liste seule") << "ctrl+l" << false;
    }
    void liste_demandee_devient_active() {
        QFETCH(QString, touche);
        QFETCH(bool, cachee);
        if (const QString manque = cadres_test::sans_clavier_x(); !manque.isEmpty()) QSKIP(qPrintable(manque));
        Radio_FM& f = principale();
        f.a_mode_manuel.setChecked(false);
        placement::placer(f, 100, 100);
        cadre_montre(f);
        Liste_son& l = Liste_son::instance();
        cadre_montre(l);
        if (cachee) l.hide();
        QVERIFY(cadres_test::devant(f));
        QTRY_VERIFY_WITH_TIMEOUT(active() == f.winId(), 10000);
        if (touche.isEmpty()) {
            const auto cliquer = [](const QPoint& p) {
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                              QString::number(p.y()), QStringLiteral("click"),
                                                              QStringLiteral("1")});
            };
            cliquer(f.Label15.mapToGlobal(f.Label15.rect().center()));  // "Affichage"
            QMenu* menu = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr, 10000);
            QVERIFY(menu->actions().contains(f.affiche_tout.action()));
            QTest::qWait(200);  // the menu under the pointer takes clicks once shown
            cliquer(menu->mapToGlobal(menu->actionGeometry(f.affiche_tout.action()).center()));
        } else {
            taper(touche);
        }
        const bool seule = touche == QLatin1String("ctrl+l");  // the main window goes to the task bar
        QTRY_VERIFY_WITH_TIMEOUT(
            l.isVisible() && active() == l.winId() && l.isActiveWindow() && (seule || au_dessus(l, f)), 10000);
        if (touche == QLatin1String("l") && !cachee) capture(QStringLiteral("liste_demandee_active"));
        Repondeur aucune_boite;  // a box (the main window's quit question) fails the test
        taper(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(!l.isVisible(), 10000);
        QVERIFY(f.isVisible());
    }

    // The list-play monitor opened from the main window's list menu stands above the docked
    // list window, its buttons in sight.
    void historique_au_dessus_de_la_liste() {
        Radio_FM& f = principale();
        placement::placer(f, 100, 100);
        cadre_montre(f);
        Liste_son& l = Liste_son::instance();
        l.Form_KeyPress('<');
        if (l.liste_agrandie == Vrai) l.Form_KeyPress('<');  // docked
        cadre_montre(l);
        l.raise();
        QTRY_VERIFY(au_dessus(l, f) || !l.geometry().intersects(f.geometry()));
        f.Afficher_C_aleatoire.choisir();
        liste& h = liste::instance();
        cadre_montre(h);
        QTRY_VERIFY_WITH_TIMEOUT(active() == h.winId() && au_dessus(h, l), 10000);
        capture(QStringLiteral("historique_sur_liste_ancree"));
    }

    // The options dialog's "Fichier" opens the file dialog; chosen or cancelled, the options
    // dialog is back above the list window whose dialog it borrowed, and has the keyboard
    // focus, the list window shown or hidden.
    void options_au_dessus_apres_fichier_data() {
        QTest::addColumn<bool>("choisir");
        QTest::addColumn<bool>("liste_cachee");
        QTest::newRow("annulé") << false << false;
        QTest::newRow("choisi") << true << false;
        QTest::newRow("annulé, liste cachée") << false << true;
        QTest::newRow("choisi, liste cachée") << true << true;
    }
    void options_au_dessus_apres_fichier() {
        QFETCH(bool, choisir);
        QFETCH(bool, liste_cachee);
        Radio_FM& f = principale();
        cadre_montre(f);
        Liste_son& l = Liste_son::instance();
        cadre_montre(l);
        if (liste_cachee) l.hide();
        Chemin_programme = sonavel_test::dossier_programme();
        QFile jingles(Chemin_programme + QStringLiteral("jingles.dfm"));
        QVERIFY(jingles.open(QIODevice::WriteOnly));
        jingles.close();
        Form_options& o = Form_options::instance();
        o.Show();
        cadre_montre(o);
        if (!liste_cachee) QTRY_VERIFY_WITH_TIMEOUT(au_dessus(o, l), 10000);

        const boites::Interception garde = boites::definir_interception({});
        bool vu = false;
        QElapsedTimer depuis;
        QTimer t;
        t.setInterval(50);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            if (vu) {
                // Never left waiting: a dialog that did not take the answer fails the test below.
                if (depuis.elapsed() > 10000) d->reject();
                return;
            }
            if (!d->isActiveWindow()) return;
            vu = true;
            depuis.start();
            auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (choisir && nom) {
                nom->setFocus();
                QTest::keyClicks(nom, jingles.fileName());
                QTest::keyClick(nom, Qt::Key_Return);
            } else {
                QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
            }
        });
        t.start();
        QTest::mouseClick(&o.Command1, Qt::LeftButton);
        t.stop();
        boites::definir_interception(garde);
        QVERIFY(vu);
        QCOMPARE(o.Text2.Text(), choisir ? jingles.fileName() : QStringLiteral("-"));
        // Once the window manager has settled on the active window, the dialog is it, on top.
        QTRY_VERIFY_WITH_TIMEOUT(active() == o.winId() && (liste_cachee || au_dessus(o, l)), 10000);
        // The keys go to the dialog: the toolkit's focus is in it, and stays there.
        QTRY_VERIFY_WITH_TIMEOUT(o.isActiveWindow() && QApplication::focusWidget() &&
                                     QApplication::focusWidget()->window() == &o,
                                 10000);
        QTest::qWait(500);
        QVERIFY(o.isActiveWindow() && QApplication::focusWidget() && QApplication::focusWidget()->window() == &o);
        QVERIFY(!l.isActiveWindow());
        capture(choisir ? QStringLiteral("options_apres_fichier_choisi") : QStringLiteral("options_apres_fichier_annule"));
        o.hide();
    }

    // The radio-name box, cancelled from the keyboard, leaves the name as it was; it is wide
    // enough for its whole title.
    void nom_de_radio_annule() {
        Radio_FM& f = principale();
        Nom_radio_fm = QStringLiteral("Radio Nord");
        f.setCaption(Nom_radio_fm);
        cadre_montre(f);
        const boites::Interception garde = boites::definir_interception({});
        QString titre;
        int largeur = 0;
        QTimer t;
        t.setInterval(50);
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget* b = QApplication::activeModalWidget();
            if (!b || !titre.isEmpty() || !b->isActiveWindow()) return;
            titre = b->windowTitle();
            largeur = b->width();
            QTest::keyClick(b->windowHandle(), Qt::Key_Escape);
        });
        t.start();
        f.nom_radio.choisir();
        t.stop();
        boites::definir_interception(garde);
        QCOMPARE(titre, QStringLiteral(" Nom de votre Radio "));
        QCOMPARE(Nom_radio_fm, QStringLiteral("Radio Nord"));
        QCOMPARE(f.Caption(), QStringLiteral("Radio Nord"));
        QCOMPARE(lire_reglage(cle::Config, cle::Nom_radio_fm), QString());
        // The title bar holds the title beside the window manager's buttons.
        QVERIFY2(largeur >= QFontMetrics(QApplication::font()).horizontalAdvance(titre.trimmed()) + 120,
                 qPrintable(QString::number(largeur)));
    }

    // The program ended with the list window and the mini player shown: each keeps the place
    // where it stands, as its own "Fermer" keeps it.
    void fin_garde_la_place_de_chaque_fenetre() {
        Radio_FM& f = principale();
        cadre_montre(f);
        Liste_son& l = Liste_son::instance();
        cadre_montre(l);
        l.move(260, 180);  // where the user put them
        const QRect liste = cadre_montre(l);
        mini_lecteur& m = mini_lecteur::instance();
        cadre_montre(m);
        m.move(600, 90);
        const QRect mini = cadre_montre(m);
        {
            sonavel_test::FinInterceptee fin;
            Repondeur r;
            r.attendre_message(boites::Oui);
            QVERIFY(sonavel_test::termine([&] { f.Quitter__Click(); }));
        }
        const auto gardee = [](const char* haut, const char* gauche) {
            return QPoint(lire_reglage(cle::Position, gauche).toInt() / TwipsParPixel,
                          lire_reglage(cle::Position, haut).toInt() / TwipsParPixel);
        };
        QCOMPARE(gardee(cle::Position_haut_liste, cle::Position_gauche_liste), liste.topLeft());
        QCOMPARE(gardee(cle::Position_haut_mini_lecteur, cle::Position_gauche_mini_lecteur), mini.topLeft());
    }
};

SONAVEL_TEST_MAIN(TestEmpilement)
#include "test_empilement.moc"
