/*
 * Drives real windows under an X window manager. cadre_montre shows a window and polls its frame
 * until it is framed, placed and still; devant and sans_gestionnaire_de_fenetres build on it.
 * focus_visible counts amber pixels in a grab around a control. taper and capture go through
 * xdotool and a screen grab. The sans_* functions return an empty string when the tests can run
 * here, or else the reason to skip them.
 */
#include "support/cadres.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/form.h"

namespace cadres_test {
// QProcess::execute blocks until xdotool exits; the exit code is ignored here, so only
// sans_clavier_x reports a missing tool.
void taper(const QString& touche) { QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), touche}); }

QString sans_clavier_x() {
    // Only exit code 0 counts as available; QProcess::execute returns -2 when the program cannot
    // start, which gives the reason.
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) == 0 ? QString()
                                                                                         : QStringLiteral("needs xdotool");
}

QRect cadre_montre(QWidget& w, const std::function<bool(const QRect&)>& attendu) {
    w.show();
    // An empty rectangle means the window was never exposed within 30 s.
    if (!QTest::qWaitForWindowExposed(&w, 30000)) return {};
    QRect vu;
    QElapsedTimer immobile;
    QElapsedTimer limite;
    // Generous: a loaded machine's window manager can take seconds (the program waits 10 s).
    limite.start();
    while (!limite.hasExpired(30000)) {
        QTest::qWait(20);
        const QRect r = w.frameGeometry();
        // The first pass and any change of the frame restart the stillness timer, so the 500 ms
        // are counted from the last move.
        if (r != vu || !immobile.isValid()) {
            vu = r;
            immobile.start();
            continue;
        }
        // The window counts as framed when its frame geometry differs from its client geometry and
        // the frame's top-left equals cadre::coin(w).
        const bool encadre = r != w.geometry() && cadre::coin(w) == r.topLeft();
        if (encadre && immobile.hasExpired(500) && (!attendu || attendu(r))) return r;
    }
    // On timeout the current frame is returned anyway, so callers compare it rather than relying
    // on success.
    return w.frameGeometry();
}

bool devant(QWidget& w) {
    // Waits for the frame to settle first, so that raising and activating apply to the placed
    // window.
    cadre_montre(w);
    w.raise();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, 10000);
}

bool focus_visible(QWidget& fenetre, const QWidget& c) {
    // The grabbed area is the control's rectangle in window coordinates, grown by 3 px on each
    // side and clipped to the window.
    const QRect autour = QRect(c.mapTo(&fenetre, QPoint(0, 0)), c.size()).adjusted(-3, -3, 3, 3) & fenetre.rect();
    const QImage vue = fenetre.grab(autour).toImage();
    int ambre = 0;
    for (int y = 0; y < vue.height(); ++y)
        for (int x = 0; x < vue.width(); ++x) {
            const QColor p = vue.pixelColor(x, y);
            if (p.red() > 220 && p.green() > 140 && p.green() < 200 && p.blue() < 60) ++ambre;
        }
    // Needs more amber pixels than 2·(width + height), roughly one pixel line along the control's
    // perimeter.
    return ambre > 2 * (c.width() + c.height());
}

QString sans_gestionnaire_de_fenetres() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X display (QT_QPA_PLATFORM=xcb)");
    QWidget essai;
    essai.resize(100, 100);
    // Without a window manager the frame geometry stays equal to the widget geometry, and that
    // equality is how the missing frame is detected.
    if (cadre_montre(essai) == essai.geometry()) return QStringLiteral("needs a window manager that frames windows");
    return QString();
}

void capture(const QString& nom) {
    const QString dossier = qEnvironmentVariable("SONAVEL_CAPTURES");
    if (dossier.isEmpty()) return;
    QDir().mkpath(dossier);
    QTest::qWait(300);  // drawn
    // grabWindow(0) grabs the whole root window of the primary screen, so the frames of all
    // windows are included.
    QGuiApplication::primaryScreen()->grabWindow(0).save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
}

QString sans_touches_reelles() {
    const QString manque = sans_gestionnaire_de_fenetres();
    // The window-manager reason is reported first; xdotool is checked only when that one passes.
    return manque.isEmpty() ? sans_clavier_x() : manque;
}
}  // namespace cadres_test
