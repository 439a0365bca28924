/*
 * A dialog that renames either the file selected in ajout_fichier's list or every file of its
 * current folder. preparer_fichier or preparer_bloc must run first: each sets the texts, and
 * Label6's caption, which Label6_Click then reads to choose the mode. Both modes throw Erreur on
 * failure. signaler hides any progress window and reports source and destination, and the dialog
 * stays open for another try. On success ajout_fichier's list is refreshed, a box confirms, and
 * the dialog hides. The dialog is never closed, only hidden.
 */
#include "windows/renom.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDir>
#include <QMouseEvent>

#include "config/etat.h"
#include "filemanager/commun.h"
#include "filemanager/operations.h"
#include "filemanager/progression.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/erreur.h"
#include "platform/programme.h"
#include "windows/ajout_fichier.h"
#include "windows/commandes_fenetres.h"

using namespace Radio;
using gestionnaire::retour_ligne;
using gestionnaire::saut_paragraphe;

namespace {
// This caption is also the mode flag: Label6_Click compares it exactly, and block mode puts
// "Renommer" back when it ends.
const QString ModeBloc = QStringLiteral("Renommer par bloc");

// The new name of a file: the name typed and the old extension (after the last dot).
QString nouveau_nom(const QString& saisi, const QString& ancien) {
    // Only a dot after the first character counts as an extension. "Titre" with "chanson.mp3"
    // gives "Titre.mp3". With ".cache" (point 0) the typed name is taken as it stands.
    const int point = ancien.lastIndexOf(QLatin1Char('.'));
    return point > 0 ? saisi + ancien.mid(point) : saisi;
}

// The error path of both modes: the dialog stays open.
void signaler(const QString& source, const QString& destination, const Erreur& e) {
    ProgressionFichiers::cacher();
    gestionnaire::message(QStringLiteral("Origine      :") + source + retour_ligne + QStringLiteral("destination :") +
                              destination + saut_paragraphe + QStringLiteral(" Impossible. ") + e.description() +
                              retour_ligne + QStringLiteral(" réessayez."),
                          boites::Exclamation);
}
}  // namespace

renom::renom() {
    setCaption(QStringLiteral("Renommer un fichier ou un dossier complet"));
    Image1.setGeometry(12, 12, 48, 48);
    Image1.setStretch(true);
    Image1.setPicture(chemins::joindre(programme::dossier(), QStringLiteral("Sonavel_V5.png")));
    Label4.setGeometry(72, 8, 390, 110);
    Label4.setWordWrap(true);
    Label4.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Laid out once here and again after each prepare, because Label4's new text changes its
    // height.
    disposer();
    for (Label* l : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6}) l->setBackStyle(0);
    gestionnaire::labels_boutons({&Label5, &Label6});
    Label5.Click = [this] { Label5_Click(); };
    fenetres::echap(*this, [this] { Label5_Click(); });  // "Annuler"
    Label6.Click = [this] { Label6_Click(); };
    Text1.Click = [this] { Text1_Click(); };
    // By keys: Return in the name does what "Renommer" does; Tab goes on to the two labels.
    connect(&Text1, &QLineEdit::returnPressed, this, [this] { evenement::utilisateur([this] { Label6_Click(); }); });
    setTabOrder(&Text1, &Label6);
    setTabOrder(&Label6, &Label5);
    fenetres::montrer_focus(*this);
    setMouseTracking(true);
}

void renom::Form_Load() { afficher_dossier(); }

void renom::disposer() {
    // The instructions take the height of their text; everything else follows below them.
    Label4.setAutoSize(true);
    // With Label4 at y 8 and 110 high, its bottom is 117. max(118, 117) + 6 gives y = 124, so the
    // dialog is 470 by 250. Longer instructions push everything lower.
    const int y = std::max(118, Label4.geometry().bottom()) + 6;
    Label2.setGeometry(12, y, 450, 20);
    Label1.setGeometry(12, y + 24, 450, 20);
    Label3.setGeometry(12, y + 52, 150, 24);
    Text1.setGeometry(162, y + 52, 300, 24);
    Label6.setGeometry(232, y + 88, 130, 28);
    Label5.setGeometry(372, y + 88, 90, 28);
    setFixedSize(470, y + 126);
}

void renom::afficher_dossier() {
    gestionnaire::texte_sur_une_ligne(Label2,
                                      QStringLiteral("Dossier courant : ") + ajout_fichier::instance().Dir1.Path());
}

void renom::preparer_fichier(const QString& nom) {
    afficher_dossier();
    Label4.setCaption(QStringLiteral("Info renommer un fichier") + saut_paragraphe +
                      QStringLiteral("Inscrivez uniquement le nom (sans l'extention)") + retour_ligne +
                      QStringLiteral("l'extention est conservée"));
    setCaption(QStringLiteral("Renommer un fichier"));
    Label6.setCaption(QStringLiteral("Renommer"));
    gestionnaire::texte_sur_une_ligne(Label1, QStringLiteral("fichier : ") + nom);
    const int point = nom.lastIndexOf(QLatin1Char('.'));
    // The same dot rule as nouveau_nom: "chanson.mp3" proposes "chanson", which renames to itself
    // unless edited.
    Text1.setText(point > 0 ? nom.left(point) : nom);
    // The name proposed is selected: what the user types replaces it.
    Text1.selectAll();
    Text1.setFocus();
    disposer();
}

void renom::preparer_bloc() {
    afficher_dossier();
    Label4.setCaption(QStringLiteral("Info Renommer par bloc") + retour_ligne +
                      QStringLiteral("Si vous desirez renommer les fichiers par bloc") + retour_ligne +
                      QStringLiteral("Attention tous les fichiers du dossier sélectionné  ci dessous sont renommés") +
                      retour_ligne +
                      QStringLiteral("Il est recommandé de n'utiliser (Renommer par bloc) que pour les dossiers") +
                      retour_ligne + QStringLiteral("Ou ont étés copiés des CD") + retour_ligne +
                      QStringLiteral("Inscrivez uniquement le nom (sans l'extention) les 6 dernieres lettres sont "
                                     "conservées"));
    setCaption(QStringLiteral("Renommer tous les fichiers de ce dossier"));
    Label6.setCaption(ModeBloc);
    gestionnaire::texte_sur_une_ligne(Label1, QStringLiteral("Tous les fichiers"));
    // Block mode keeps whatever Text1 held from the last use.
    Text1.selectAll();
    Text1.setFocus();
    disposer();
}

void renom::Text1_Click() { Text1.selectAll(); }

void renom::Label5_Click() { hide(); }

void renom::closeEvent(QCloseEvent* e) {
    // The dialog stays loaded; closing it hides it as "Annuler" does.
    e->ignore();
    // Hiding keeps the dialog's widgets and text for the next prepare.
    hide();
}

void renom::mouseMoveEvent(QMouseEvent* e) {
    // A move over the form itself, not over a label, ends any hover highlight left on the two
    // label buttons.
    fin_survol();
    Form::mouseMoveEvent(e);
}

void renom::fin_survol() { gestionnaire::fin_survol({&Label5, &Label6}); }

void renom::Label6_Click() {
    // A "/" would move the file into another folder.
    if (Text1.Text().contains(QLatin1Char('/')) || Text1.Text().contains(QChar(0))) {
        MsgBox(QStringLiteral(" Le nom ne doit pas contenir de / "), boites::Critique,
               QStringLiteral("Renommer fichier impossible "));
        Text1.setFocus();
        return;
    }
    if (Label6.Caption() == ModeBloc)
        renommer_bloc();
    else
        renommer_fichier();
}

void renom::renommer_fichier() {
    ajout_fichier& a = ajout_fichier::instance();
    // Only the empty name is caught here with its own box. Other bad names are thrown as Erreur
    // below, so they go through signaler.
    if (Text1.Text().isEmpty()) {
        gestionnaire::message(QStringLiteral(" Vous devez lui donner un nouveau nom "), boites::Critique,
                              QStringLiteral("Renommer fichier impossible "));
        Text1.setFocus();
        return;
    }
    const QString ancien = a.File1.FileName();
    const QString nom = nouveau_nom(Text1.Text(), ancien);
    const QString dossier = a.Dir1.Path();
    const QString source = chemins::joindre(dossier, ancien);
    const QString destination = chemins::joindre(dossier, nom);
    try {
        // An empty old name means the list had no selected file.
        if (ancien.isEmpty() || !operations::nom_valide(nom))
            throw Erreur(err::NomFichierIncorrect,
                         Erreur::description_standard(err::NomFichierIncorrect) + QStringLiteral(" : ") + nom);
        QDir::setCurrent(dossier);
        bool remplacer = false;
        // The question comes only when another file already has the target name. Typing the old
        // base name gives destination == source: no question and no rename, but the refresh and
        // "OK" still follow.
        if (operations::existe(destination) && destination != source) {
            const int r = gestionnaire::message(
                QStringLiteral(" Attention  ce fichier existe déja ! ") + retour_ligne + QStringLiteral("< ") + nom +
                    QStringLiteral(" >") + retour_ligne + QStringLiteral("  Voulez vous continuer ? "),
                boites::OuiNon + boites::Critique + boites::DeuxiemeBouton, QStringLiteral(" Renommer un fichier ?"));
            // Answering no returns before hide(), so the dialog stays open with the name typed.
            if (r != boites::Oui) return;
            remplacer = true;
        }
        if (destination != source) operations::renommer(source, destination, remplacer);
        a.A_Rafraichir_Click();
        gestionnaire::message(QStringLiteral(" fichier renommé OK "), boites::Information);
        hide();
    } catch (const Erreur& e) {
        signaler(source, destination, e);
    }
}

void renom::renommer_bloc() {
    ajout_fichier& a = ajout_fichier::instance();
    const QString dossier = a.Dir1.Path();
    const int n = a.File1.ListCount();
    QString source, destination;
    try {
        // An empty folder renames nothing but still shows the "éffectuée" box. There is no
        // empty-name check here, so an empty Text1 gives names that begin with "_".
        if (n > 0) {
            // The list selection walks with the loop. The break at the last row keeps the index
            // from being set past the end.
            a.File1.setListIndex(0);
            ProgressionFichiers p(n);
            for (int i = 0; i < n; ++i) {
                // The list is not refreshed during the run: each row names the file as it was.
                const QString ancien = a.File1.List(i);
                source = chemins::joindre(dossier, ancien);
                // source and destination live outside the try, so the catch can report the pair
                // that failed. Files renamed before that pair stay renamed, since the loop has no
                // undo.
                destination = chemins::joindre(dossier, Text1.Text() + QLatin1Char('_') + rt::Right(ancien, 6));
                fsauve::instance().repaint();
                // A name already taken is never overwritten: that file fails.
                if (destination != source) operations::renommer(source, destination, false);
                if (i == n - 1) break;
                a.File1.setListIndex(i + 1);
            }
        }
        // The progress object lives only inside the if, so the window is hidden here explicitly,
        // on the empty path too.
        ProgressionFichiers::cacher();
        // Back to single-file mode for the next click. After an error this is skipped, so a retry
        // stays in block mode.
        Label6.setCaption(QStringLiteral("Renommer"));
        gestionnaire::pointeur_defaut();
        a.A_Rafraichir_Click();
        gestionnaire::message(QStringLiteral("Renommer par bloc : éffectuée "), boites::Information);
        hide();
    } catch (const Erreur& e) {
        // Reset on failure too, before signaler's box.
        gestionnaire::pointeur_defaut();
        signaler(source, destination, e);
    }
}
