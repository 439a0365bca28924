#pragma once
// What the X window manager itself holds of our windows (its properties on the root window and
// on each window), for the few places where the toolkit's own view can lag behind it. Without
// an X display every query answers nothing and every request does nothing.
#include <QWidget>
#include <optional>

namespace gestionnaire_x {
// The window the window manager holds active (_NET_ACTIVE_WINDOW), 0 when it names none.
std::optional<WId> fenetre_active();
// Whether the window manager shows the window in the task bar (its WM_STATE is Iconic).
std::optional<bool> reduite(const QWidget& fenetre);
// For `duree_ms` from now, the window is kept in the task bar: each time the window manager
// shows it again (a closing splash or message can hand it the focus and restore it, without
// the toolkit always knowing), it is asked to minimize it again. Ends early when the window
// is hidden or gone.
void garder_reduite(QWidget& fenetre, int duree_ms);
}  // namespace gestionnaire_x
