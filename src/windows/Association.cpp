/*
 * A dialog that registers this program as the handler for one file extension: either one of five
 * fixed ones or an extension the user types. Clicking an option goes through choisir, which
 * enables the icon search and the apply label. Command3 borrows Radio_FM's shared file dialog to
 * fill chemin_icone. CréationAssociation_Click reads the option states, checks a typed extension,
 * and asks before replacing files that belong to another program. It then hands a
 * bureau::Association to bureau::associer. Closing or Escape only hides the dialog.
 */
#include "windows/Association.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QRegularExpression>

#include "config/etat.h"
#include "filemanager/commun.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "platform/chemins.h"
#include "platform/erreur.h"
#include "platform/programme.h"
#include "windows/Radio_FM.h"
#include "windows/commandes_fenetres.h"

using namespace Radio;

Association::Association() {
    setWindowTitle(QStringLiteral("Association de fichiers"));
    // Without mouse tracking, mouseMoveEvent would only arrive while a button is held, and the
    // hover outline on the labels would not clear as the pointer leaves them.
    setMouseTracking(true);
    // The colour theme finds the two text boxes by name.
    Text1.setObjectName(QStringLiteral("Text1"));
    Text2.setObjectName(QStringLiteral("Text2"));
    Text1.setText(QStringLiteral(".xxx"));
    Text1.setToolTip(QStringLiteral("Attention la frappe de toutes les extentions commencent par un POINT et se "
                                    "termine par trois lettres"));
    Text2.setReadOnly(true);
    Command3.setToolTip(QStringLiteral("Chercher un icone"));
    CréationAssociation.setToolTip(QStringLiteral("Appliquer"));
    Command2.setToolTip(QStringLiteral("Fermer"));
    Label1.setWordWrap(true);
    Shape1.hide();
    Shape2.hide();

    QFont titre = Label3.font();
    titre.setBold(true);
    titre.setPointSize(titre.pointSize() + 2);
    Label3.setFont(titre);
    // The grid is given this as its parent, so it becomes the dialog's layout and is deleted with
    // it; the widgets themselves are members.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(16, 12, 16, 12);
    g->addWidget(&Label3, 0, 0, 1, 2);
    g->addWidget(&Label1, 1, 0, 1, 2);
    // The left column holds the four fixed types, and the right column .dfm and then the typed
    // option above its text box.
    g->addWidget(&Option1, 2, 0);
    g->addWidget(&Option2, 3, 0);
    g->addWidget(&Option3, 4, 0);
    g->addWidget(&Option4, 5, 0);
    g->addWidget(&Option6, 2, 1);
    g->addWidget(&Option5, 3, 1);
    g->addWidget(&Text1, 4, 1);
    g->addWidget(&Command3, 6, 0, 1, 2);
    g->addWidget(&Text2, 7, 0, 1, 2);
    auto* bas = new QHBoxLayout;
    bas->addWidget(&CréationAssociation);
    bas->addStretch();
    bas->addWidget(&Command2);
    g->addLayout(bas, 8, 0, 1, 2);
    // The labels are buttons as in the file manager's dialogs: Tab reaches them, outlined,
    // and Return or Space clicks them.
    gestionnaire::labels_boutons({&Command3, &CréationAssociation, &Command2});
    for (Label* l : {&Command3, &CréationAssociation, &Command2}) l->setCursor(Qt::PointingHandCursor);
    QWidget* ordre[] = {&Option1, &Option2, &Option3, &Option4, &Option6, &Option5,
                        &Text1, &Command3, &Text2, &CréationAssociation, &Command2};
    // Each widget is linked to the one before it, starting at index 1, so the 11 widgets give 10
    // links in the listed order.
    for (size_t i = 1; i < std::size(ordre); ++i) setTabOrder(ordre[i - 1], ordre[i]);
    fenetres::montrer_focus(*this);

    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Option3.Click = [this] { Option3_Click(); };
    Option4.Click = [this] { Option4_Click(); };
    Option5.Click = [this] { Option5_Click(); };
    Option6.Click = [this] { Option6_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    CréationAssociation.Click = [this] { CréationAssociation_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    fenetres::echap(*this, [this] { Command2_Click(); });
    resize(480, 300);
}

void Association::Form_Load() {
    Label3.setCaption(QStringLiteral("Associer les fichiers liste de ") + programme::nom());
    // Option6 is not in this list and keeps whatever state it had.
    for (OptionButton* o : {&Option1, &Option2, &Option3, &Option4, &Option5}) o->setChecked(false);
}

void Association::choisir(const QString& extension) {
    // These are the only calls in this file that enable the two labels, so a new option click
    // re-enables apply after a success disabled it.
    Command3.setEnabled(true);
    CréationAssociation.setEnabled(true);
    Command3.setCaption(QStringLiteral("Chercher icone pour fichier ") + extension);
}

void Association::Option1_Click() { choisir(QStringLiteral(".mp3")); }
void Association::Option2_Click() { choisir(QStringLiteral(".wav")); }
void Association::Option3_Click() { choisir(QStringLiteral(".wma")); }
void Association::Option4_Click() { choisir(QStringLiteral(".avi")); }
void Association::Option5_Click() { choisir(QStringLiteral(".") + Text1.Text()); }
void Association::Option6_Click() { choisir(QStringLiteral(".dfm")); }

void Association::Command3_Click() {
    DialogueCommun& d = Radio_FM::instance().Dialogue1;
    d.DialogTitle = QStringLiteral("Chercher un icone pour pour cette association ");
    d.FileName.clear();
    d.Filter = QStringLiteral("fichier icone |*.ico");
    d.ShowOpen();
    // The box shows only the file name behind ".../", while chemin_icone keeps the full path for
    // the association.
    Text2.setText(QStringLiteral(".../") + chemins::nom_fichier(d.FileName));
    chemin_icone = d.FileName;
}

bool Association::extension_valide(const QString& extension) {
    // Compiled once. ".ogg" and ".xxx" match; "ogg", ".ab-c" or a dot with 11 characters do not.
    static const QRegularExpression motif(QStringLiteral("^\\.[A-Za-z0-9]{1,10}$"));
    return motif.match(extension).hasMatch();
}

void Association::CréationAssociation_Click() {
    // The last selected option in the order 1..6 names the extension.
    QString extension;
    bool tapee = false;
    // The checks run in order, so a later checked option overwrites an earlier one; if both
    // Option5 and Option6 were set, ".dfm" wins.
    if (Option1.Value()) extension = QStringLiteral(".mp3");
    if (Option2.Value()) extension = QStringLiteral(".wav");
    if (Option3.Value()) extension = QStringLiteral(".wma");
    if (Option4.Value()) extension = QStringLiteral(".avi");
    if (Option5.Value()) {
        extension = Text1.Text();
        tapee = true;
    }
    if (Option6.Value()) {
        extension = QStringLiteral(".dfm");
        // A fixed extension needs no check, so the flag set by Option5 is cleared.
        tapee = false;
    }
    if (tapee && !extension_valide(extension)) {
        MsgBox(QStringLiteral("Extension incorrecte : ") + extension + QStringLiteral("\r") +
                   QStringLiteral("Une extension commence par un POINT suivi de 1 à 10 lettres ou chiffres "
                                  "(exemple : .ogg)"),
               boites::Exclamation);
        return;
    }
    // No option checked leaves the extension empty.
    if (extension.isEmpty()) {
        MsgBox(QStringLiteral("Choisissez d'abord le type de fichier à associer"), boites::Exclamation);
        return;
    }

    bureau::Association a;
    a.extension = extension;
    a.classe = QStringLiteral("Audio - Sonavel ") + extension;
    a.nom = programme::nom();
    // Chemin_programme overrides the program's own folder when it is set; the program name is
    // joined onto either.
    a.programme = chemins::joindre(Chemin_programme.isEmpty() ? programme::dossier() : Chemin_programme, a.nom);
    a.icone = chemin_icone;
    a.icone_programme = chemins::joindre(programme::dossier(), a.nom + QStringLiteral(".png"));
    a.type_liste = QString::fromLatin1(TypeListe);
    // Any Erreur from either bureau call is shown and ends the click, so the success message and
    // the disabling below are skipped.
    try {
        // A file another program made is replaced only when the user agrees.
        for (const QString& f : bureau::fichiers_etrangers(a)) {
            if (MsgBox(QStringLiteral("Le fichier ") + f + QStringLiteral(" existe déjà et appartient à un autre "
                                                                          "programme.") +
                           QStringLiteral("\r") + QStringLiteral("Voulez-vous le remplacer ?"),
                       boites::OuiNon + boites::Critique + boites::DeuxiemeBouton) != boites::Oui)
                return;
        }
        bureau::associer(a);
    } catch (const Erreur& e) {
        MsgBox(e.description(), 0);
        return;
    }
    MsgBox(QStringLiteral("Ajout effectué avec succès !"), boites::Information);
    CréationAssociation.setEnabled(false);
}

void Association::Command2_Click() { hide(); }

void Association::closeEvent(QCloseEvent* e) {
    // The close is refused, so the window is not torn down by the system. The hide is handed to
    // evenement::utilisateur instead, the same path Escape and Fermer take.
    e->ignore();
    evenement::utilisateur([this] { Command2_Click(); });
}

void Association::survol(Label& l) { gestionnaire::survol(l); }

void Association::fin_survol() { gestionnaire::fin_survol({&Command3, &CréationAssociation, &Command2}); }

void Association::mouseMoveEvent(QMouseEvent* e) {
    // A move over the form itself, not over a label, clears the hover look on all three labels
    // before the base handling.
    fin_survol();
    Form::mouseMoveEvent(e);
}
