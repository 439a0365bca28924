/*
 * Gives the file manager windows shared helpers: a busy cursor, duration text, row insertion into
 * a ListView, message texts with capped lists, and captions fitted to a menu or label width. It
 * also styles action labels and their hover colour, handles Enter in a folder list, and switches
 * drives with a return to the old one on failure. pointeur_sablier pushes at most one override
 * cursor and pointeur_defaut pops them all, so one call of each frames a long task. montrer_volume
 * sets a drive with its Change handler detached, while changer_volume is the reaction to a real
 * change.
 */
#include "filemanager/commun.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStorageInfo>
#include <utility>

#include "config/Radio.h"
#include "config/etat.h"
#include "platform/boites.h"
#include "platform/controles.h"
#include "platform/erreur.h"
#include "platform/listes_fichiers.h"
#include "platform/liste_vue.h"

namespace gestionnaire {
void pointeur_sablier() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Pops every override cursor, including any pushed outside pointeur_sablier.
void pointeur_defaut() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool pointeur_occupe() { return QApplication::overrideCursor() != nullptr; }

// Negative values count as 0. For example, 3725 gives "01:02:05". Hours do not wrap: 90000 gives
// "25:00:00", and more than 99 hours gives three digits.
QString texte_duree(int64_t secondes) {
    if (secondes < 0) secondes = 0;
    auto deux = [](int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return deux(secondes / 3600) + QLatin1Char(':') + deux(secondes / 60 % 60) + QLatin1Char(':') +
           deux(secondes % 60);
}
int inserer_lignes(ListView& vue, const QList<QTreeWidgetItem*>& lignes, int ligne) {
    const int n = vue.ListCount();
    // ligne counts from 1. Any value below 1 or past n+1 means append: with n = 4, ligne 0 becomes
    // 5 and the items go in at index 4.
    if (ligne < 1 || ligne > n + 1) ligne = n + 1;
    // An empty batch leaves the view untouched but still returns the normalised row.
    if (lignes.isEmpty()) return ligne;
    vue.insertTopLevelItems(ligne - 1, lignes);
    return ligne;
}

QString texte_omis(const QString& titre, const QStringList& lignes) {
    // A box stays readable: a search from the root may meet hundreds of closed folders.
    constexpr int Montres = 12;
    QString t = titre;
    // Twelve lines at most. With 15, twelve are shown followed by "... (+3)".
    for (int i = 0; i < lignes.size() && i < Montres; ++i) t += retour_ligne + lignes[i];
    if (lignes.size() > Montres) t += retour_ligne + QStringLiteral("... (+%1)").arg(lignes.size() - Montres);
    return t;
}

void legende_avec_nom(MenuItem& item, const QString& debut, const QString& nom) {
    // About forty-five characters of a common font: the menu keeps to a part of any screen.
    constexpr int LargeurNom = 300;
    const QFontMetrics fm(QApplication::font("QMenu"));
    const QString court = fm.elidedText(nom, Qt::ElideMiddle, LargeurNom);
    item.setCaption(debut + court);
    // The tooltip and status tip carry the full text only when the name was shortened; otherwise
    // they are cleared.
    const QString entier = court == nom ? QString() : debut + nom;
    item.action()->setToolTip(entier);
    item.action()->setStatusTip(entier);
}

int message(const QString& texte, int style, const QString& titre) {
    // texte_message holds the text only while the box is open and is cleared once it closes.
    Radio::texte_message = texte;
    const int reponse = MsgBox(Radio::texte_message, style, titre);
    Radio::texte_message.clear();
    return reponse;
}

void survol(Label& l) {
    try {
        // The addition is done in 64 bits before narrowing to 32. Any Erreur is swallowed and the
        // colour stays.
        l.setForeColor(int32_t(int64_t(Radio::coul_label) + 18000));
    } catch (const Erreur&) {
    }
}

void fin_survol(std::initializer_list<Label*> labels) {
    // The action labels lie on the window colour: the default look's readable text there.
    for (Label* l : labels) l->setForeColor(Radio::texte_lisible(Radio::coul_label, Radio::coul_fenètre));
}

// Consumes only Return or Enter with a folder row selected; every other event returns false. The
// path change goes to evenement::utilisateur instead of running inline.
bool entree_dans_dossiers(DirListBox& dossiers, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress) return false;
    const int touche = static_cast<QKeyEvent*>(evenement)->key();
    if ((touche != Qt::Key_Return && touche != Qt::Key_Enter) || dossiers.currentRow() < 0) return false;
    evenement::utilisateur([&dossiers] { dossiers.setPath(dossiers.List(dossiers.ListIndex())); });
    return true;
}

void labels_boutons(std::initializer_list<Label*> labels) {
    for (Label* l : labels) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setBouton(true);
        // The hover handler recolours its label through survol; fin_survol restores it.
        l->MouseMove = [l](int, int, float, float) { survol(*l); };
    }
}

void texte_sur_une_ligne(Label& l, const QString& texte) {
    l.setCaption(texte);
    l.setToolTip(QString());
    // When the full text fits, the caption stays whole with no tooltip.
    if (l.sizeHint().width() <= l.width()) return;
    const QFontMetrics fm(l.font());
    // What the label adds to its text's width (margins, indent) stays out of the room.
    int place = l.width() - (l.sizeHint().width() - fm.horizontalAdvance(l.text()));
    // Starts from the room left for the text itself and shrinks it by 2 pixels until the label
    // fits or the room reaches zero. The full text becomes the tooltip.
    do {
        l.setCaption(fm.elidedText(texte, Qt::ElideMiddle, place));
        place -= 2;
    } while (l.sizeHint().width() > l.width() && place > 0);
    l.setToolTip(texte);
}

void montrer_volume(DriveListBox& lecteurs, const QString& chemin) {
    // The Change handler is detached while the drive is set, so this selection runs no change
    // handling. It is put back even when setDrive throws.
    Gestion changement = std::exchange(lecteurs.Change, Gestion());
    try {
        lecteurs.setDrive(chemin);
    } catch (const Erreur&) {
    }
    lecteurs.Change = std::move(changement);
}

void changer_volume(DriveListBox& lecteurs, DirListBox& dossiers, int style_entree, int style_absent) {
    const QString ancien = QStorageInfo(QDir::currentPath()).rootPath();
    const QString nouveau = lecteurs.Drive();
    auto revenir = [&] {
        try {
            lecteurs.setDrive(ancien);
        } catch (const Erreur&) {
        }
    };
    try {
        const QStorageInfo volume(nouveau);
        // Checks in order: the entry is a directory, the volume is valid and ready, and the
        // directory is readable and executable. Each failure has its own error number below.
        if (!QFileInfo(nouveau).isDir()) throw Erreur(err::PeripheriqueNonDisponible);
        if (!volume.isValid() || !volume.isReady()) throw Erreur(err::DisqueNonPret);
        const QFileInfo info(nouveau);
        if (!info.isReadable() || !info.isExecutable()) throw Erreur(err::AppelInvalide);
        // A caller that shows a folder then names its volume has already chosen the folder:
        // the volume's root replaces only a folder that lies on another volume.
        const QString dossier = dossiers.Path();
        // For example, if the folder list shows a folder inside the chosen volume, the current
        // directory becomes that folder. Otherwise it becomes the volume's root, and the list
        // moves there too.
        const bool sur_ce_volume = !dossier.isEmpty() && lecteurs.entree_contenant(dossier) == lecteurs.ListIndex();
        if (!QDir::setCurrent(sur_ce_volume ? dossier : nouveau)) throw Erreur(err::AppelInvalide);
        if (!sur_ce_volume) dossiers.setPath(nouveau);
    } catch (const Erreur& e) {
        switch (e.numero()) {
        case err::AppelInvalide:
            MsgBox(QStringLiteral(" Aucun changement de lecteur n'a été effectué "), style_entree);
            revenir();
            break;
        case err::PeripheriqueNonDisponible:
            MsgBox(QStringLiteral(" Ce lecteur n'est pas disponible. ") + QStringLiteral(" .. Ou Insérer une disquette '"),
                   style_absent);
            revenir();
            break;
        case err::DisqueNonPret:
            MsgBox(QStringLiteral(" Lecteur non valide ") + QStringLiteral(" .. Ou Insérer une disquette '"),
                   boites::Critique, QStringLiteral(" Erreur disque "));
            revenir();
            break;
        // Any other error number shows nothing and keeps the new drive entry.
        default:
            break;
        }
    }
}
}  // namespace gestionnaire
