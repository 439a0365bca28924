/*
 * Dialog that copies either the file manager's selected file, under the name typed in Text2, or
 * every file listed there, into the folder picked with Drive1 and Dir1. The source always comes
 * from the ajout_fichier instance (its Dir1 and File1), and the caption of Command5 is the mode:
 * preparer_tout sets it to ModeMultiple and hides Text2, while preparer_fichier and etat_initial
 * set "Copier" and show Text2. Closing or cancelling only hides the window, so its fields stay for
 * the next showing. A finished single copy resets the dialog with etat_initial, and a multiple
 * copy sets the current folder back to the program's folder.
 */
#include "windows/copie.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QMouseEvent>

#include "config/etat.h"
#include "filemanager/commun.h"
#include "filemanager/operations.h"
#include "filemanager/progression.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/erreur.h"
#include "platform/programme.h"
#include "windows/ajout_fichier.h"
#include "windows/commandes_fenetres.h"

using namespace Radio;
using gestionnaire::retour_ligne;
using gestionnaire::saut_paragraphe;

namespace {
// This text is both the caption and the mode marker: Command5_Click compares the caption with it,
// and the progress legend starts with it, so changing it changes both.
const QString ModeMultiple = QStringLiteral("Copie multiple");

// The overwrite question shared by both modes, with `quoi` on a line of its own.
QString question_ecraser(const QString& quoi) {
    return QStringLiteral(" Attention  ce fichier existe déja ! Vous allez ECRASER ") + retour_ligne + quoi +
           retour_ligne + QStringLiteral("  Voulez vous continuer ? ");
}
}  // namespace

// Absolute layout in a fixed 460×400 window. The children belong to the window, not to Frame1, so
// their places add the frame's corner.
copie::copie() {
    setCaption(QStringLiteral("Copie de fichier"));
    setFixedSize(460, 400);
    Frame1.setGeometry(8, 8, 444, 384);
    // Inside the frame: its corner (8, 8) and these places within it.
    const QPoint f = Frame1.pos();
    // With f = (8, 8), Text1 sits at (20, 32) in the window, and the buttons' row at y = 364.
    Text1.setGeometry(QRect(f + QPoint(12, 24), QSize(420, 24)));
    Text1.setReadOnly(true);
    Drive1.setGeometry(QRect(f + QPoint(12, 54), QSize(200, 26)));
    Dir1.setGeometry(QRect(f + QPoint(12, 86), QSize(420, 200)));
    Label5.setGeometry(QRect(f + QPoint(12, 292), QSize(420, 36)));
    Label5.setWordWrap(true);
    Text2.setGeometry(QRect(f + QPoint(12, 330), QSize(420, 24)));
    Command5.setGeometry(QRect(f + QPoint(222, 356), QSize(100, 24)));
    Command1.setGeometry(QRect(f + QPoint(332, 356), QSize(100, 24)));
    for (Label* l : {&Command1, &Command5, &Label5}) l->setBackStyle(0);
    gestionnaire::labels_boutons({&Command1, &Command5});
    Command1.Click = [this] { Command1_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    // By keys: Tab walks the fields, then "Copier" and "Annuler/Fermer"; Return in the name
    // does what "Copier" does; Esc what "Annuler/Fermer" does.
    for (QWidget* w : std::initializer_list<QWidget*>{&Text1, &Drive1, &Dir1, &Text2}) w->setFocusPolicy(Qt::StrongFocus);
    const std::initializer_list<QWidget*> ordre{&Text1, &Drive1, &Dir1, &Text2, &Command5, &Command1};
    // Links each widget to the next and stops before the last: the six widgets give five
    // setTabOrder calls, from Text1 to Command1.
    for (auto w = ordre.begin(); w + 1 != ordre.end(); ++w) setTabOrder(*w, *(w + 1));
    // Goes through evenement::utilisateur, the same path the Esc shortcut uses, before running the
    // copy.
    connect(&Text2, &QLineEdit::returnPressed, this, [this] { evenement::utilisateur([this] { Command5_Click(); }); });
    fenetres::echap(*this, [this] { Command1_Click(); });
    fenetres::montrer_focus(*this);
    Dir1.Change = [this] { Dir1_Change(); };
    Drive1.Change = [this] { Drive1_Change(); };
    // Mouse tracking sends MouseMove with no button held, so moving over the frame or the bare
    // window can reset the labels' hover colour.
    Frame1.setMouseTracking(true);
    Frame1.installEventFilter(this);
    setMouseTracking(true);
    // The filter passes Dir1's events to gestionnaire::entree_dans_dossiers, which may consume
    // them.
    Dir1.installEventFilter(this);
}

void copie::Form_Load() { Text1.setText(Dir1.Path()); }

// If setPath throws, Dir1 stays on its previous folder, and Drive1 and Text1 still follow whatever
// path Dir1 then holds.
void copie::etat_initial() {
    Command5.setCaption(QStringLiteral("Copier"));
    Text2.setVisible(true);
    Text2.setText(QString());
    Label5.setCaption(instruction());
    try {
        Dir1.setPath(QDir::currentPath());
    } catch (const Erreur&) {
    }
    gestionnaire::montrer_volume(Drive1, Dir1.Path());
    Text1.setText(Dir1.Path());
}

// Dir1 is not moved, so the single-file mode opens on the last folder used.
void copie::preparer_fichier(const QString& nom) {
    Command5.setCaption(QStringLiteral("Copier"));
    Text2.setVisible(true);
    Text2.setText(nom);
    Label5.setCaption(instruction());
}

// Text2 is hidden because each copy keeps its listed name. A folder that cannot be opened leaves
// Dir1 where it was.
void copie::preparer_tout(const QString& dossier, const QString& volume) {
    Command5.setCaption(ModeMultiple);
    Text2.setVisible(false);
    Label5.setCaption(QStringLiteral("Sélectionner disque/dossier"));
    try {
        Dir1.setPath(dossier);
    } catch (const Erreur&) {
    }
    gestionnaire::montrer_volume(Drive1, volume);
}

void copie::Dir1_Change() { Text1.setText(Dir1.Path()); }

void copie::Drive1_Change() { gestionnaire::changer_volume(Drive1, Dir1, 0, 0); }

void copie::Command1_Click() { hide(); }

// Ignoring the close stops Qt from closing the window; Command1_Click hides it instead.
void copie::closeEvent(QCloseEvent* e) {
    e->ignore();
    Command1_Click();
}

// An event consumed by entree_dans_dossiers returns true and never reaches Dir1; all other events
// go on to Form.
bool copie::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == &Frame1 && evenement->type() == QEvent::MouseMove) fin_survol();
    if (objet == &Dir1 && gestionnaire::entree_dans_dossiers(Dir1, evenement)) return true;
    return Form::eventFilter(objet, evenement);
}

// The pointer on the window's free area, or on a text passing it on: the labels lose their
// hover colour, as over the frame.
void copie::mouseMoveEvent(QMouseEvent* e) {
    fin_survol();
    Form::mouseMoveEvent(e);
}

void copie::fin_survol() { gestionnaire::fin_survol({&Command1, &Command5}); }

// The mode is read from the caption at click time, so the last preparer_* call decides it.
void copie::Command5_Click() {
    if (Command5.Caption() == ModeMultiple)
        copier_tout();
    else
        copier_fichier();
}

// Source is the file manager's folder plus its selected file name, and destination is Dir1 plus
// Text2. Each Erreur thrown from here down lands in the catch, which resets the pointer and shows
// both paths.
void copie::copier_fichier() {
    ajout_fichier& a = ajout_fichier::instance();
    const QString nom = Text2.Text();
    const QString source = chemins::joindre(a.Dir1.Path(), a.File1.FileName());
    const QString destination = chemins::joindre(Dir1.Path(), nom);
    try {
        // An empty selection or a name that nom_valide rejects throws before the folder changes or
        // any file is touched.
        if (a.File1.FileName().isEmpty() || !operations::nom_valide(nom))
            throw Erreur(err::NomFichierIncorrect,
                         Erreur::description_standard(err::NomFichierIncorrect) + QStringLiteral(" : ") + nom);
        QDir::setCurrent(Dir1.Path());
        // A file copied onto itself would be emptied: refused before any question.
        if (operations::meme_fichier(source, destination)) {
            MsgBox(QStringLiteral(" La source et la destination sont le même fichier ") + retour_ligne +
                       QStringLiteral("< ") + nom + QStringLiteral(" >"),
                   boites::Exclamation, QStringLiteral(" Copie de fichier ?"));
            return;
        }
        bool remplacer = false;
        // The question's second button is the default. Any answer other than Oui returns without
        // copying, and only Oui sets remplacer, which is passed on to operations::copier.
        if (operations::existe(destination)) {
            const int r = gestionnaire::message(question_ecraser(QStringLiteral("< ") + nom + QStringLiteral(" >")),
                                                boites::OuiNon + boites::Critique + boites::DeuxiemeBouton,
                                                QStringLiteral(" Copie de fichier ?"));
            if (r != boites::Oui) return;
            remplacer = true;
        }
        // The hourglass stays on during the copy; if the copy throws, the catch puts the default
        // pointer back.
        gestionnaire::pointeur_sablier();
        operations::copier(source, destination, remplacer);
        a.A_Rafraichir_Click();
        gestionnaire::pointeur_defaut();
        gestionnaire::message(QStringLiteral(" Copie fichier :") + destination + QStringLiteral(" éffectué "),
                              boites::Information);
        // The next opening starts as a fresh dialog.
        hide();
        // Runs after hide, so the cleared name and the current folder are ready for the next
        // opening.
        etat_initial();
    } catch (const Erreur& e) {
        gestionnaire::pointeur_defaut();
        gestionnaire::message(QStringLiteral("Origine : ") + source + retour_ligne + QStringLiteral("destination : ") +
                                  destination + retour_ligne + QStringLiteral("Impossible. ") + retour_ligne +
                                  QStringLiteral("réessayez. ") + saut_paragraphe + e.description(),
                              boites::Critique);
    }
}

void copie::copier_tout() {
    ajout_fichier& a = ajout_fichier::instance();
    // Destinations are built by plain concatenation (cible + nom), so both folder paths carry
    // their separator.
    const QString source = chemins::avec_separateur(a.Dir1.Path());
    const QString cible = chemins::avec_separateur(Dir1.Path());
    const int n = a.File1.ListCount();
    if (n == 0) {
        MsgBox(QStringLiteral("Aucun fichier a copier"), boites::Exclamation,
               QStringLiteral(" Copie mutiple de fichier ?"));
        return;
    }
    // Every file would be copied onto itself.
    if (operations::meme_fichier(a.Dir1.Path(), Dir1.Path())) {
        MsgBox(QStringLiteral(" La source et la destination sont le même dossier ") + retour_ligne + cible,
               boites::Exclamation, QStringLiteral(" Copie mutiple de fichier ?"));
        return;
    }
    try {
        gestionnaire::pointeur_sablier();
        // The file manager's selection follows the copy. With n = 3: copy 0, select 1, advance to
        // 1; copy 1, select 2, advance to 2; copy 2 and break, so the index never passes the last
        // row.
        a.File1.setListIndex(0);
        ProgressionFichiers p(n);
        for (int i = 0; i < n; ++i) {
            const QString nom = a.File1.List(i);
            p.legende(ModeMultiple + QStringLiteral(" en cours"));
            fsauve::instance().Label3.setCaption(nom);
            const QString destination = cible + nom;
            // Each existing file gets its own question; any answer but Oui skips only that file,
            // and the loop goes on.
            if (operations::existe(destination)) {
                const int r = gestionnaire::message(question_ecraser(destination + QLatin1Char(' ') + nom),
                                                    boites::OuiNon + boites::Critique + boites::DeuxiemeBouton,
                                                    QStringLiteral(" Copie mutiple de fichier ?"));
                if (r == boites::Oui) operations::copier(source + nom, destination, true);
            } else {
                operations::copier(source + nom, destination, false);
            }
            if (i == n - 1) break;
            a.File1.setListIndex(i + 1);
            p.avancer(i + 1);
        }
        // Success hides the progress with cacher, while the catch below uses decharger.
        ProgressionFichiers::cacher();
        gestionnaire::pointeur_defaut();
        a.A_Rafraichir_Click();
        gestionnaire::message(QStringLiteral(" Copie multiple éffectuée sous ") + cible, boites::Information);
        hide();
        // Both the success path and the catch set the current folder back to the program's folder.
        QDir::setCurrent(programme::dossier());
    } catch (const Erreur& e) {
        gestionnaire::pointeur_defaut();
        gestionnaire::message(
            QStringLiteral(" Impossible pour l'instant! réessayez. ") + saut_paragraphe + e.description(),
            boites::Critique);
        ProgressionFichiers::decharger();
        QDir::setCurrent(programme::dossier());
    }
}
