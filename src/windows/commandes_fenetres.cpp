#include "windows/commandes_fenetres.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include "platform/evenements.h"
#include "platform/form.h"

namespace fenetres {
void premier_plan(QWidget& fenetre, bool dessus) {
    if (est_au_premier_plan(fenetre) == dessus) return;
    const bool visible = fenetre.isVisible();
    // Changing a flag hides the window; showing it again must not steal the focus nor move
    // it by its frame.
    const QPoint coin = cadre::coin(fenetre);
    const bool sans_activation = fenetre.testAttribute(Qt::WA_ShowWithoutActivating);
    fenetre.setAttribute(Qt::WA_ShowWithoutActivating, true);
    fenetre.setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    if (visible) {
        cadre::placer(fenetre, coin);
        fenetre.show();
    }
    if (visible && dessus) fenetre.raise();
    fenetre.setAttribute(Qt::WA_ShowWithoutActivating, sans_activation);
}

bool est_au_premier_plan(const QWidget& fenetre) { return fenetre.windowFlags() & Qt::WindowStaysOnTopHint; }

void minimiser(QWidget& fenetre) {
    fenetre.setWindowState((fenetre.windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

void etat_normal(QWidget& fenetre) {
    fenetre.setWindowState(fenetre.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

QSize ecran_twips() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return (ecran ? ecran->geometry().size() : QSize()) * TwipsParPixel;
}

namespace {
// An outline drawn over the window around the control that has the focus; the pointer goes
// through it.
class CadreFocus : public QWidget {
public:
    explicit CadreFocus(QWidget& fenetre) : QWidget(&fenetre), m_fenetre(fenetre) {
        setObjectName(QStringLiteral("cadre_focus"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) { suivre(maintenant); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Amber over a dark line: seen on the dark pictures and on the light fields alike.
        QPainter p(this);
        p.setPen(QPen(QColor(0xFF, 0xB0, 0x00), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
        p.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }

    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == m_controle && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) placer();
        return false;
    }

private:
    void suivre(QWidget* w) {
        if (m_controle) m_controle->removeEventFilter(this);
        m_controle = nullptr;
        if (!w || w == &m_fenetre || w->window() != &m_fenetre) return hide();
        // The control itself, not the part of it that took the focus (a combo box's field); a
        // control laid on a plain panel of the window (the list window's band) is its own.
        const auto panneau = [](const QWidget* p) { return p->metaObject() == &QWidget::staticMetaObject; };
        while (w->parentWidget() != &m_fenetre && !panneau(w->parentWidget())) w = w->parentWidget();
        m_controle = w;
        // A control laid out again (the list window's layouts) keeps its outline.
        w->installEventFilter(this);
        placer();
        show();
        raise();
    }
    // Around the control, inside the window: a control along the window's edge (the list) keeps
    // its outline on every side.
    void placer() {
        if (!m_controle) return;
        const QRect r = QRect(m_controle->mapTo(&m_fenetre, QPoint(0, 0)), m_controle->size()).adjusted(-3, -3, 3, 3);
        setGeometry(r & m_fenetre.rect());
    }
    QWidget& m_fenetre;
    QPointer<QWidget> m_controle;
};
}  // namespace

void montrer_focus(QWidget& fenetre) { new CadreFocus(fenetre); }

void echap(QWidget& dialogue, std::function<void()> fermer) {
    // A shortcut of the window: it comes whichever control has the focus, and a control that
    // takes Esc itself (an open list of a combo box) keeps it.
    auto* raccourci = new QShortcut(QKeySequence(Qt::Key_Escape), &dialogue);
    raccourci->setContext(Qt::WindowShortcut);
    QObject::connect(raccourci, &QShortcut::activated, &dialogue,
                     [fermer = std::move(fermer)] { evenement::utilisateur(fermer); });
}
}  // namespace fenetres

ApercuClavier::ApercuClavier(QWidget& fenetre, Gestion gestion)
    : QObject(&fenetre), m_fenetre(fenetre), m_gestion(std::move(gestion)) {
    qApp->installEventFilter(this);
}

bool ApercuClavier::eventFilter(QObject* objet, QEvent* e) {
    // Every new key sends its shortcut check first, and every press ends with a release. Keys
    // typed while the handler runs (the answer to a box it opened, and that key's release) are
    // not the next key: the press taken goes on up to the parents once the handler returns.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease) && !m_en_cours) m_prise = nullptr;
    if (e->type() != QEvent::KeyPress || !objet->isWidgetType() || e == m_prise) return false;
    auto* w = static_cast<QWidget*>(objet);
    if (w->window() != &m_fenetre) return false;
    // A key goes to the control that has the focus, then up to its parents: take it once,
    // where it arrives first.
    QWidget* cible = QApplication::focusWidget();
    if (!cible || cible->window() != &m_fenetre) cible = &m_fenetre;
    if (w != cible) return false;
    auto* touche = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers m = touche->modifiers();
    const bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
    if (ctrl != alt) return false;  // Ctrl+Alt is AltGr on some systems: it types characters
    const int code = evenement::code_caractere(touche);
    if (!code) return false;
    bool avaler = false;
    m_prise = e;
    ++m_en_cours;
    evenement::utilisateur([&] { avaler = m_gestion(code); });
    --m_en_cours;
    m_prise = e;
    return avaler;
}
