/*
 * Print window: the menu items are grouped into three menus on a menu bar held inside the window,
 * and the rich text box fills the space below it. Form_Resize runs after each resize so that the
 * bar keeps its own height at the top. Esc reaches Form_KeyPress(27) both when the window has the
 * focus, through keyPressEvent, and when the text box has it, through the event filter. F10 opens
 * the bar's first menu.
 */
#include "windows/impression.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

impression::impression() {
    setWindowTitle(QStringLiteral("Impression"));
    Text2.hide();
    fichier.ajouter(imprime_moteur);
    fichier.ajouter(enregistre);
    fichier.ajouter_separateur();  // barre1
    fichier.ajouter(quit);
    imprim_.ajouter(imp_page);
    imprim_.ajouter(imp_select);
    menu_text.ajouter(tout);
    menu_text.ajouter(dat);
    menu_text.ajouter(ajout_img);
    menu_text.ajouter(ajout_pol);
    menu_text.ajouter(ajout_coul);
    m_barre = new QMenuBar(this);
    // A non-native bar stays a child of the window, so the geometry that Form_Resize sets holds it
    // at the top.
    m_barre->setNativeMenuBar(false);
    ajouter_menu(m_barre, fichier);
    ajouter_menu(m_barre, imprim_);
    ajouter_menu(m_barre, menu_text);

    imprime_moteur.Click = [this] { imprime_moteur_Click(); };
    enregistre.Click = [this] { enregistre_Click(); };
    quit.Click = [this] { quit_Click(); };
    imp_page.Click = [this] { imp_page_Click(); };
    imp_select.Click = [this] { imp_select_Click(); };
    tout.Click = [this] { tout_Click(); };
    dat.Click = [this] { dat_Click(); };
    ajout_img.Click = [this] { ajout_img_Click(); };
    ajout_pol.Click = [this] { ajout_pol_Click(); };
    ajout_coul.Click = [this] { ajout_coul_Click(); };
    RichTextBox1.MouseUp = [this](int b, int s, float x, float y) { RichTextBox1_MouseUp(b, s, x, y); };
    // F10 opens the menu bar's first menu, as Alt then Down does; Left and Right walk the bar.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    // Making the first action active opens its menu; a bar with no menus does nothing.
    QObject::connect(f10, &QShortcut::activated, this, [this] {
        if (!m_barre->actions().isEmpty()) m_barre->setActiveAction(m_barre->actions().first());
    });
    // Key preview: Esc reaches the window while the text has the focus.
    RichTextBox1.installEventFilter(this);
    resize(640, 480);
}

// The bar keeps its preferred height and the text box gets the rest: with a 24-pixel bar and a
// 480-pixel window, the text is 456 high. qMax keeps the height at 0 when the window is shorter
// than the bar.
void impression::Form_Resize() {
    const int haut = m_barre->sizeHint().height();
    m_barre->setGeometry(0, 0, width(), haut);
    RichTextBox1.setGeometry(0, haut, width(), qMax(0, height() - haut));
}

void impression::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    Form_Resize();
}

// 27 is Esc's character code, the value Form_KeyPress receives for it.
void impression::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return;
    }
    Form::keyPressEvent(e);
}

// Returning true keeps Esc from the text box once the window has handled it.
bool impression::eventFilter(QObject* objet, QEvent* e) {
    if (objet == &RichTextBox1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return true;
    }
    return Form::eventFilter(objet, e);
}
