/*
 * Queries and nudges the X11 window manager through the xcb connection Qt already holds. The
 * active window is read from the root's _NET_ACTIVE_WINDOW, and a window's minimized state from
 * its WM_STATE, both through propriete. rendre_le_clavier and garder_reduite each start a 100 ms
 * timer owned by the application that rechecks the window until its tick budget runs out, then
 * deletes itself. Without an X11 connection every function answers nothing or does nothing. Atoms
 * are interned once, on the first call.
 */
#include "platform/gestionnaire_x.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace gestionnaire_x {
namespace {
xcb_connection_t* connexion() {
    // Null on a platform other than X11, or before the application exists; callers then give up.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    // A failed request gives no reply, and the atom falls back to XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

xcb_window_t racine(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The first 32-bit value of a property, when it is there and of that type.
std::optional<uint32_t> propriete(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) {
    // Asks for one 32-bit unit at offset 0; a missing property, another type or a shorter value
    // leaves v empty.
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, nom, type, 0, 1), nullptr);
    std::optional<uint32_t> v;
    if (p && p->type == type && p->format == 32 && xcb_get_property_value_length(p) >= 4)
        v = *static_cast<const uint32_t*>(xcb_get_property_value(p));
    free(p);
    return v;
}

constexpr uint32_t IconicState = 3;  // ICCCM
}  // namespace

std::optional<WId> fenetre_active() {
    xcb_connection_t* c = connexion();
    if (!c) return std::nullopt;
    static const xcb_atom_t active = atome(c, "_NET_ACTIVE_WINDOW");
    // A missing property reads as 0, no window active, which differs from the nullopt of no
    // connection.
    return WId(propriete(c, racine(c), active, XCB_ATOM_WINDOW).value_or(0));
}

WId identifiant(const QWidget& fenetre) {
    const QWidget* w = fenetre.window();
    return w->windowHandle() ? w->windowHandle()->winId() : w->winId();
}

bool est_active(const QWidget& fenetre) {
    // A window not yet created has no X id worth comparing, and asking winId would create one.
    return fenetre.window()->testAttribute(Qt::WA_WState_Created) && fenetre_active() == identifiant(fenetre);
}

void rendre_le_clavier(QWidget& fenetre, bool attendre) {
    if (!fenetre_active()) return;
    QPointer<QWidget> garde(&fenetre);
    auto* veille = new QTimer(qApp);
    // 20 ticks of 100 ms: the 20th tick only ends the watch, about 2 s after the start.
    auto restants = std::make_shared<int>(20);
    veille->setInterval(100);
    QObject::connect(veille, &QTimer::timeout, veille, [veille, garde, restants, attendre] {
        const auto fin = [veille] { veille->deleteLater(); };
        if (!garde || !garde->isVisible() || --*restants <= 0 || QApplication::activeModalWidget()) return fin();
        const std::optional<WId> active = fenetre_active();
        QWidget* notre = QApplication::activeWindow();
        const WId id = identifiant(*garde);
        if (!active || (notre && notre != garde)) return fin();
        // Another window is active: keep polling when attendre, else stop. An active id of 0 falls
        // through and keeps waiting.
        if (*active != 0 && *active != id) return attendre ? void() : fin();
        // X already gave this window the focus but Qt has not noticed; telling Qt sends the keys
        // there.
        if (!notre && *active == id) QApplication::setActiveWindow(garde);
    });
    veille->start();
}

std::optional<bool> reduite(const QWidget& fenetre) {
    xcb_connection_t* c = connexion();
    if (!c || !fenetre.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    static const xcb_atom_t etat = atome(c, "WM_STATE");
    const std::optional<uint32_t> v = propriete(c, xcb_window_t(identifiant(fenetre)), etat, etat);
    if (!v) return std::nullopt;  // not managed (yet)
    return *v == IconicState;
}

void garder_reduite(QWidget& fenetre, int duree_ms) {
    xcb_connection_t* c = connexion();
    if (!c) return;
    QPointer<QWidget> garde(&fenetre);
    auto* veille = new QTimer(qApp);
    // For example, 1000 ms gives 10 ticks, and the 10th only stops the timer.
    auto restants = std::make_shared<int>(std::max(1, duree_ms / 100));
    veille->setInterval(100);
    QObject::connect(veille, &QTimer::timeout, veille, [veille, garde, restants, c] {
        if (!garde || !garde->isVisible() || --*restants <= 0) {
            veille->deleteLater();
            return;
        }
        // An unmanaged or unknown state counts as minimized, so nothing is asked.
        if (reduite(*garde).value_or(true)) return;
        if (!garde->isMinimized()) {
            garde->showMinimized();
            return;
        }
        // The toolkit believes it minimized already and would ask nothing: the request
        // (ICCCM WM_CHANGE_STATE) goes to the window manager directly.
        static const xcb_atom_t changer = atome(c, "WM_CHANGE_STATE");
        xcb_client_message_event_t m;
        std::memset(&m, 0, sizeof m);
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = xcb_window_t(identifiant(*garde));
        m.type = changer;
        m.data.data32[0] = IconicState;
        // Sent to the root with the substructure masks, so that the window manager receives it.
        xcb_send_event(c, 0, racine(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c);
    });
    veille->start();
}
}  // namespace gestionnaire_x
