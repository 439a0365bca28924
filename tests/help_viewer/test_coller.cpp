// A paste with nothing to paste does nothing, in the text boxes of both programs, on a real X
// server whose clipboard and selection have no owner (as on a fresh login without a clipboard
// manager): Ctrl+V and Shift+Insert typed through the X server, the middle button, and the
// toolkit's pop-up menu. A real paste still pastes. Skipped without an X display, a window
// manager and xdotool.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTextCursor>
#include <functional>

#include "help_viewer/aide_prog.h"
#include "support/cadres.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/ajout_fichier.h"

using cadres_test::cadre_montre;
using cadres_test::devant;
using cadres_test::taper;

namespace {
// Gives up what this program put on the clipboard and the selection: with no other client
// holding them, they have no owner at all.
bool sans_proprietaire() {
    QClipboard* c = QGuiApplication::clipboard();
    for (QClipboard::Mode m : {QClipboard::Clipboard, QClipboard::Selection}) {
        c->setText(QStringLiteral("x"), m);
        c->clear(m);
    }
    QApplication::processEvents();
    for (QClipboard::Mode m : {QClipboard::Clipboard, QClipboard::Selection}) {
        const QMimeData* d = c->mimeData(m);
        if (d && !d->formats().isEmpty()) return false;
    }
    return true;
}

// A click of the mouse's button in the middle of the box, as the X server gets it (the server
// takes the move before the click).
void souris(const QWidget& w, const QString& bouton) {
    const QPoint p = w.mapToGlobal(w.rect().center());
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                  QString::number(p.y()),
                                                  QStringLiteral("click"), bouton});
}

// The text with the one character typed into it taken out again.
QString sans_la_frappe(QString apres, const QString& avant) {
    int i = 0;
    while (i < avant.size() && apres[i] == avant[i]) ++i;
    return apres.remove(i, 1);
}

struct Boite {
    QWidget* fenetre;
    QWidget* champ;
    std::function<QString()> texte;
    std::function<void()> curseur_a_la_fin;
};

Boite boite(int cas) {
    if (cas == 0) {
        aide_prog& a = aide_prog::instance();
        return {&a, &a.RichTextBox1, [&a] { return a.RichTextBox1.toPlainText(); },
                [&a] { a.RichTextBox1.moveCursor(QTextCursor::End); }};
    }
    ajout_fichier& f = ajout_fichier::instance();
    QLineEdit* l = cas == 1 ? static_cast<QLineEdit*>(&f.txtv1Titre) : f.Combo2.lineEdit();
    return {&f, cas == 1 ? l : static_cast<QWidget*>(&f.Combo2), [l] { return l->text(); }, [l] { l->end(false); }};
    return {};
}
}  // namespace

class TestColler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() {
        sonavel_test::nouveau_programme();
        aide_prog::fin_programme = [] {};
    }
    void cleanup() {
        aide_prog::decharger();
        ajout_fichier::decharger();
    }

    void coller_sans_rien_a_coller_data() {
        QTest::addColumn<int>("cas");
        QTest::newRow("help text") << 0;
        QTest::newRow("tag editor title") << 1;
        QTest::newRow("tag editor genre") << 2;
    }
    void coller_sans_rien_a_coller() {
        QFETCH(int, cas);
        Repondeur r;
        if (cas == 0) r.attendre_message();  // the help viewer says its file is missing
        const Boite b = boite(cas);
        QVERIFY(devant(*b.fenetre));
        b.champ->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), b.champ);
        b.curseur_a_la_fin();
        const QString avant = b.texte();

        for (const char* touche : {"ctrl+v", "shift+Insert"}) {
            QVERIFY(sans_proprietaire());
            taper(QString::fromLatin1(touche));
        }
        QVERIFY(sans_proprietaire());
        souris(*b.champ, QStringLiteral("2"));
        // A key typed after them arrives after them: the box has handled them all (the middle
        // button moved the insertion point).
        taper(QStringLiteral("k"));
        QTRY_COMPARE(b.texte().size(), avant.size() + 1);
        QCOMPARE(sans_la_frappe(b.texte(), avant), avant);
        b.curseur_a_la_fin();
        const QString tape = b.texte();

        // The toolkit's pop-up menu offers no paste (the help text's right button is the
        // window's own menu, which has none).
        QVERIFY(sans_proprietaire());
        souris(*b.champ, QStringLiteral("3"));
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        bool coller = false;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                coller = true;
                QVERIFY(!action->isEnabled());
                action->trigger();
            }
        QCOMPARE(coller, cas != 0);
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(b.texte(), tape);

        // Something on the clipboard is pasted as before.
        b.champ->setFocus();
        b.curseur_a_la_fin();
        QGuiApplication::clipboard()->setText(QStringLiteral("collé"));
        taper(QStringLiteral("ctrl+v"));
        QTRY_COMPARE(b.texte(), tape + QStringLiteral("collé"));
        QVERIFY(sans_proprietaire());
    }
};

SONAVEL_TEST_MAIN(TestColler)
#include "test_coller.moc"
