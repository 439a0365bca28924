#pragma once
// Windows under a real window manager, for the tests that read frames and the screen.
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace cadres_test {
// Shows the window and waits as the program does: framed, no place asked for still waiting
// for the frame, and the frame standing still for 500 ms; with `attendu`, also where the test
// asked for it (the window manager answers a framed window's move in its own time). Returns
// the frame.
QRect cadre_montre(QWidget& w, const std::function<bool(const QRect&)>& attendu = {});
// Shows the window in front, with the keyboard; false when it never became active.
bool devant(QWidget& w);
// Whether the focus outline is drawn around the control `c` of `fenetre` (amber along its edge).
bool focus_visible(QWidget& fenetre, const QWidget& c);
// Why these tests cannot run here (no X display, no window manager framing windows), or "".
QString sans_gestionnaire_de_fenetres();
// A key typed on the keyboard as the X server gets it (XTEST, through xdotool): it goes to the
// window that has the focus, through the window manager and the toolkit as a user's key does.
void taper(const QString& touche);
// Why keys cannot be typed that way here (no xdotool), or "".
QString sans_clavier_x();
// Why real keys on framed windows cannot be tested here (either of the two above), or "".
QString sans_touches_reelles();
// With SONAVEL_CAPTURES naming a folder, the whole screen as the user sees it, frames included,
// saved there as NOM.png.
void capture(const QString& nom);
}  // namespace cadres_test
