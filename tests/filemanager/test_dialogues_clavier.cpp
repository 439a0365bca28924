// The file manager's modeless dialogs reached by keys on a real display, under a window
// manager, keys typed through the X server: a command chosen in the file menu by the menu key
// opens its dialog in front with the keyboard, so the keys go on in it (the name, Return; or
// Esc). Skipped without an X display, a window manager and xdotool.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "support/cadres.h"
#include "support/fixtures.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/ajout_fichier.h"
#include "windows/copie.h"
#include "windows/renom.h"

using cadres_test::devant;
using cadres_test::taper;

class TestDialoguesClavier : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() { sonavel_test::nouveau_programme(); }

    void dialogue_ouvert_par_les_touches_data() {
        QTest::addColumn<QString>("commande");  // the menu item, by the beginning of its caption
        QTest::addColumn<QString>("fin");       // the last key: "Return" acts, "Escape" closes
        QTest::addColumn<QStringList>("apres");  // the folder's files afterwards
        QTest::newRow("copie, Retour") << "Copier le fichier" << "Return" << QStringList{"Piste01.mp3", "copie.mp3"};
        QTest::newRow("copie, Échap") << "Copier le fichier" << "Escape" << QStringList{"Piste01.mp3"};
        QTest::newRow("bloc, Retour") << "Renommer par bloc" << "Return" << QStringList{"Album_01.mp3"};
        QTest::newRow("bloc, Échap") << "Renommer par bloc" << "Escape" << QStringList{"Piste01.mp3"};
    }
    void dialogue_ouvert_par_les_touches() {
        QFETCH(QString, commande);
        QFETCH(QString, fin);
        QFETCH(QStringList, apres);
        QTemporaryDir racine;
        const QString dossier = QDir(racine.path()).canonicalPath();
        QVERIFY(QFile::copy(fixtures::mp3(1), dossier + QStringLiteral("/Piste01.mp3")));
        ajout_fichier& a = ajout_fichier::instance();
        a.Dir1.setPath(dossier);
        a.File1.setListIndex(0);
        QVERIFY(devant(a));
        a.File1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &a.File1);
        taper(QStringLiteral("Menu"));
        QMenu* menu = a.A_menu.menu();
        QTRY_VERIFY(menu->isVisible());
        for (int i = 0; i < 20 && !(menu->activeAction() && menu->activeAction()->text().startsWith(commande)); ++i) {
            QAction* avant = menu->activeAction();
            taper(QStringLiteral("Down"));
            QTRY_VERIFY(menu->activeAction() != avant);
        }
        QVERIFY(menu->activeAction()->text().startsWith(commande));
        taper(QStringLiteral("Return"));
        const bool bloc = commande.startsWith(QStringLiteral("Renommer"));
        QWidget* d = bloc ? static_cast<QWidget*>(&renom::instance()) : &copie::instance();
        TextBox& nom = bloc ? renom::instance().Text1 : copie::instance().Text2;
        // In front with the keyboard: the keys typed next go to it.
        QTRY_VERIFY_WITH_TIMEOUT(d->isActiveWindow(), 10000);
        if (!bloc) copie::instance().Dir1.setPath(dossier);
        nom.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &nom);
        nom.setText(bloc ? QStringLiteral("Album") : QStringLiteral("copie.mp3"));
        Repondeur r;
        if (fin == QStringLiteral("Return")) r.attendre_message();
        taper(fin);
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 10000);
        QCOMPARE(QDir(dossier).entryList(QDir::Files, QDir::Name), apres);
        a.hide();
    }
};

SONAVEL_TEST_MAIN(TestDialoguesClavier)
#include "test_dialogues_clavier.moc"
