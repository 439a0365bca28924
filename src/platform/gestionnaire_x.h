#pragma once
// What the X window manager itself holds of our windows (its properties on the root window and
// on each window), for the few places where the toolkit's own view can lag behind it. Without
// an X display every query answers nothing and every request does nothing.
#include <QWidget>
#include <optional>

namespace gestionnaire_x {
// The window the window manager holds active (_NET_ACTIVE_WINDOW), 0 when it names none.
std::optional<WId> fenetre_active();
// The X window that stands for the widget's window now. A flag change (staying on top) makes
// the toolkit's window again under a new X id, and QWidget::winId() still gives the old one.
WId identifiant(const QWidget& fenetre);
// Whether the window manager holds the window active.
bool est_active(const QWidget& fenetre);
// For 2 s, the toolkit is told what the window manager shows: while the window manager holds
// the window active and the toolkit holds no active window (a busy window manager hands the
// focus back while a closed window's focus-out is still on its way, and a window made again for
// a flag is not always heard of), the window is the toolkit's active one and keys reach it.
// Nothing is asked of the window manager. The watch ends as soon as another of our windows is
// active, or, unless `attendre` (the window was just asked for and may not be active yet), as
// soon as the window manager holds any other window active: a window opened meanwhile never
// ends up under this one.
void rendre_le_clavier(QWidget& fenetre, bool attendre);
// Whether the window manager shows the window in the task bar (its WM_STATE is Iconic).
std::optional<bool> reduite(const QWidget& fenetre);
// For `duree_ms` from now, the window is kept in the task bar: each time the window manager
// shows it again (a closing splash or message can hand it the focus and restore it, without
// the toolkit always knowing), it is asked to minimize it again. Ends early when the window
// is hidden or gone.
void garder_reduite(QWidget& fenetre, int duree_ms);
}  // namespace gestionnaire_x
