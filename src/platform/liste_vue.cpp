/*
 * Adapts QTreeWidget to 1-based row and column numbers and to handlers that run only for user
 * actions. Rows are LigneVue items whose cached bytes are dropped by any setData. Clicks, column
 * clicks and key moves reach the handlers through evenement::utilisateur. The methods that change
 * rows from code emit no signal the handlers are connected to. glisser and mouseMoveEvent share
 * m_glisse so that the move which started a drag is not handled again afterwards.
 */
#include "platform/liste_vue.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstring>

#include "platform/erreur.h"

void LigneVue::setData(int colonne, int role, const QVariant& valeur) {
    // Cleared before the base call, so a change of any role, not only the text, drops the bytes.
    m_octets.clear();
    QTreeWidgetItem::setData(colonne, role, valeur);
}

QTreeWidgetItem* LigneVue::clone() const {
    // The children as the toolkit copies them, each of them a row of this kind.
    auto* copie = new LigneVue(*this);
    // Each child is copied by its own clone(), so LigneVue children stay LigneVue rows.
    for (int i = 0; i < childCount(); ++i) copie->addChild(child(i)->clone());
    return copie;
}

void LigneVue::garder_octets(const char* octets, qsizetype taille) {
    // The block of the last time is used again when it fits: a row is kept once, then rewritten.
    if (m_octets.size() != taille) m_octets = QByteArray(taille, Qt::Uninitialized);
    std::memcpy(m_octets.data(), octets, size_t(taille));
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent), Couleurs(this, couleur::FondFenetre, couleur::TexteFenetre) {
    setSortingEnabled(false);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Header sections count from 0: a click on the first column gives ColumnClick(1).
        if (ColumnClick) evenement::utilisateur([&] { ColumnClick(c + 1); });
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (ItemClick) evenement::utilisateur([&] { ItemClick(item); });
    });
}

void ListView::ajouter_colonne(const QString& titre, int largeur) {
    const int n = columnCount();
    setColumnCount(n + 1);
    headerItem()->setText(n, titre);
    setColumnWidth(n, largeur);
}

QTreeWidgetItem* ListView::ListItem(int index) const {
    if (index < 1 || index > topLevelItemCount()) throw Erreur(35600, QStringLiteral("Index hors limites"));
    return topLevelItem(index - 1);
}

QTreeWidgetItem* ListView::AddItem(const QString& texte, int index) {
    // Index 0 appends. Otherwise 1..ListCount()+1 inserts before that row: with 3 rows, index 2
    // inserts before row 2 and index 4 appends.
    if (index < 0 || index > topLevelItemCount() + 1) throw Erreur(35600, QStringLiteral("Index hors limites"));
    auto* item = new LigneVue(QStringList{texte});
    if (index == 0)
        addTopLevelItem(item);
    else
        insertTopLevelItem(index - 1, item);
    return item;
}

void ListView::RemoveItem(int index) { delete ListItem(index); }

void ListView::Clear() { clear(); }

int ListView::Index(const QTreeWidgetItem* item) const {
    // A row that is not top-level in this list gives -1 from indexOfTopLevelItem, so the result is
    // 0.
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

QString ListView::SubItem(const QTreeWidgetItem* item, int i) { return item->text(i); }

void ListView::setSubItem(QTreeWidgetItem* item, int i, const QString& texte) { item->setText(i, texte); }

void ListView::setSelectedItem(QTreeWidgetItem* item) {
    setCurrentItem(item);
    if (item) item->setSelected(true);
}

void ListView::couleurs_changees() {
    appliquer_couleur_fond(viewport(), BackColor());
    appliquer_couleur_fond(this, BackColor());
    appliquer_couleur_texte(this, ForeColor());
}

Qt::DropAction ListView::glisser(QMimeData* donnees, Qt::DropActions actions) {
    auto* glisse = new QDrag(viewport());
    glisse->setMimeData(donnees);
    const Qt::DropAction action = glisse->exec(actions);
    // The release ended the drag and never reaches the view: left pressed, it would take the
    // next press as part of a selection drag and emit no click.
    setState(NoState);
    m_glisse = true;
    return action;
}

void ListView::mousePressEvent(QMouseEvent* e) {
    // Cleared so that a flag left from an earlier drag cannot swallow a later move.
    m_glisse = false;
    QTreeWidget::mousePressEvent(e);
    evenement::souris(MouseDown, e);
}

void ListView::mouseMoveEvent(QMouseEvent* e) {
    // The move that started a drag ends with it: its buttons are no longer down.
    if (m_glisse) {
        m_glisse = false;
        return;
    }
    QTreeWidget::mouseMoveEvent(e);
}

void ListView::mouseReleaseEvent(QMouseEvent* e) {
    QTreeWidget::mouseReleaseEvent(e);
    evenement::souris(MouseUp, e);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTreeWidget::mouseDoubleClickEvent(e);
    evenement::utilisateur(DblClick);
}

void ListView::keyPressEvent(QKeyEvent* e) {
    QTreeWidgetItem* avant = currentItem();
    QTreeWidget::keyPressEvent(e);
    QTreeWidgetItem* apres = currentItem();
    // ItemClick runs only when the key made a different row current. A key that leaves the row
    // unchanged, or empties the list, runs nothing.
    if (apres && apres != avant && ItemClick) evenement::utilisateur([&] { ItemClick(apres); });
}
