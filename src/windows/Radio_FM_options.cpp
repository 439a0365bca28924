// The main window's Option menu and its neighbours: the file manager, the path choices made
// through it, drag and drop, the journal switches and file, the CD player, the volume mixer,
// the help viewer, the about box and the file-type association.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/etat.h"
#include "config/journal.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/erreur.h"
#include "platform/lancement.h"
#include "platform/programme.h"
#include "windows/Association.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/frmAbout.h"

using namespace Radio;

// An audio CD is opened as "cdda://" by the players that read one.
const QStringList Radio_FM::LecteursCD = {QStringLiteral("kscd"), QStringLiteral("audacious")};
const QStringList Radio_FM::LecteursMultimedia = {QStringLiteral("vlc"), QStringLiteral("totem"),
                                                  QStringLiteral("celluloid"), QStringLiteral("mpv")};
// Tried in order by a_vol_Click; when none starts, the user is told and nothing else happens.
const QStringList Radio_FM::MixeursVolume = {QStringLiteral("pavucontrol"), QStringLiteral("pavucontrol-qt")};
// Tried in this order by A_ouvre_journal_Click with the journal's path; the desktop's default
// application is tried only after all of them fail.
const QStringList Radio_FM::EditeursTexte = {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                                             QStringLiteral("kate"), QStringLiteral("kwrite"),
                                             QStringLiteral("mousepad"), QStringLiteral("pluma"),
                                             QStringLiteral("xed")};

// Binds each Option menu item to the handler of the same name plus "_Click". A_Ouvrir_CD and
// A_fermer_CD are also bound in Form_Load to the same handlers, so whichever binding runs second
// only reassigns the same call.
void Radio_FM::brancher_options() {
    A_lecteur_CD_Win.Click = [this] { A_lecteur_CD_Win_Click(); };
    a_assosiation.Click = [this] { a_assosiation_Click(); };
    A_glisser_déplacer.Click = [this] { A_glisser_déplacer_Click(); };
    Active_journal.Click = [this] { Active_journal_Click(); };
    Active_journal1.Click = [this] { Active_journal1_Click(); };
    A_desacive_J.Click = [this] { A_desacive_J_Click(); };
    A_purger_journal.Click = [this] { A_purger_journal_Click(); };
    A_ouvre_journal.Click = [this] { A_ouvre_journal_Click(); };
    A_def_jingles.Click = [this] { A_def_jingles_Click(); };
    A_def_musique.Click = [this] { A_def_musique_Click(); };
    a_editeur_audio.Click = [this] { a_editeur_audio_Click(); };
    a_vol.Click = [this] { a_vol_Click(); };
    a_pp.Click = [this] { a_pp_Click(); };
    A_Ouvrir_CD.Click = [this] { A_Ouvrir_CD_Click(); };
    A_fermer_CD.Click = [this] { A_fermer_CD_Click(); };
}

// Shows the file manager as a plain file manager, opened on the music folder. Any Erreur skips the
// rest of the block, so a missing folder leaves the manager where it was rather than bringing it
// forward.
void Radio_FM::A_gere_Click() {
    ajout_fichier& a = ajout_fichier::instance();
    try {
        // The music folder, when one is set; a folder gone since ends the command silently.
        if (!Chemin_dernier_fichier.isEmpty()) {
            const QString dossier = rt::Trim(Chemin_dernier_fichier);
            // This changes the process's current directory, so relative paths opened later resolve
            // against the music folder.
            if (!QDir::setCurrent(dossier)) throw Erreur(err::CheminIntrouvable);
            a.Dir1.setPath(dossier);
            a.Drive1.setDrive(dossier);
        }
        a.Label7.setEnabled(false);
        a.setCaption(QStringLiteral("Gestion de fichier (Click droit sur élément)"));
        a.venir_devant();
    } catch (const Erreur&) {
    }
}

// Sets up the file manager for one path choice and shows it modally. Once it closes, the chosen
// variable is written to the settings and the manager is put back to its usual "Ajout / recherche
// fichier (s)" setup. No path is checked here.
void Radio_FM::choisir_chemin(CheminChoisi choix) {
    struct Mode {
        const char* legende;
        bool liste_fichiers;
        const char* type;
        const char* cle;
        QString* chemin;
    };
    // The audio editor is a program: programs here have no extension to filter on.
    const Mode modes[] = {
        {"Définir chemin des jingles", false, "*.mp3", cle::Chemin_dossier_jingles, &Chemin_dossier_jingles},
        {"Définir chemin du dossier Musique", false, "*.mp3", cle::Chemin_dernier_fichier, &Chemin_dernier_fichier},
        {"Définir chemin de l'editeur audio", true, "*", cle::Chemin_editeur_audio, &Chemin_editeur_audio},
    };
    // The row is picked by the enumeration's value, so the rows must follow its order. For
    // example, Editeur selects the third row: file list on, filter "*", key Chemin_editeur_audio.
    const Mode& m = modes[int(choix)];

    Affiche_Fenetre_P_Click();
    ajout_fichier& a = ajout_fichier::instance();
    a.setCaption(QString::fromUtf8(m.legende));
    // Only the editor choice needs a file picked. For jingles and music the list stays off, so
    // only a folder can be chosen.
    a.File1.setEnabled(m.liste_fichiers);
    // The filter is set, its change handler is run by hand, and the box is then locked so the
    // filter cannot be changed during the choice.
    a.Combo1.setText(QString::fromUtf8(m.type));
    a.Combo1_Change();
    a.Combo1.setEnabled(false);
    // The play, next and add controls have no use while a path is being chosen, so they are hidden
    // until the modal show ends.
    for (QWidget* w : std::initializer_list<QWidget*>{&a.HLBSoftBttn1, &a.HLBSoftBttn2, &a.HLBSoftBttn3, &a.Label7})
        w->hide();
    a.Label8.setCaption(QStringLiteral("Valider"));

    a.hide();  // a window already shown takes its modality only when shown again
    // The settings write below runs only after this modal show has ended, so it sees the path the
    // user left in the variable.
    a.Show(true);

    // Whatever the variable holds now is stored, a path validated or not.
    ecrire_reglage(cle::Config, m.cle, rt::Trim(*m.chemin));

    // This undoes the set-up made before the show, in the same order, so that later uses of the
    // manager find it enabled and complete.
    a.File1.setEnabled(true);
    a.Combo1.setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&a.HLBSoftBttn1, &a.HLBSoftBttn2, &a.HLBSoftBttn3, &a.Label7})
        w->show();
    // Label6 is shown again for the music and editor choices only; the jingles choice leaves it as
    // it is.
    if (choix != CheminChoisi::Jingles) a.Label6.show();
    a.Label8.setCaption(QStringLiteral("Valider"));
    // Only the editor choice changed the filter to "*", so only that choice puts the usual "*.mp3"
    // back and reapplies it.
    if (choix == CheminChoisi::Editeur) {
        a.Combo1.setText(QStringLiteral("*.mp3"));
        a.Combo1_Change();
    }
    a.setCaption(QStringLiteral("Ajout / recherche fichier (s)"));
}

void Radio_FM::A_def_jingles_Click() { choisir_chemin(CheminChoisi::Jingles); }
void Radio_FM::A_def_musique_Click() { choisir_chemin(CheminChoisi::Musique); }
void Radio_FM::a_editeur_audio_Click() { choisir_chemin(CheminChoisi::Editeur); }

void Radio_FM::A_glisser_déplacer_Click() {
    // The item stays checked; its caption says what is in force now.
    if (glisser_deplacer_actif) {
        A_glisser_déplacer.setCaption(QStringLiteral("Ne pas autoriser sur la liste, le glisser / déplacer"));
        glisser_deplacer_actif = Faux;
    } else {
        A_glisser_déplacer.setCaption(QStringLiteral("Autoriser sur la liste, le glisser / déplacer"));
        glisser_deplacer_actif = Vrai;
    }
    // The check mark is set on every click, so only the caption and glisser_deplacer_actif show
    // which mode is in force.
    A_glisser_déplacer.setChecked(true);
}

// The three journal items work as one group: each click checks its own item and unchecks the other
// two. In Quitter__Click, A_desacive_J and Active_journal1 both make the close delete this
// session's records.
void Radio_FM::A_desacive_J_Click() {
    journal_actif = Faux;
    A_desacive_J.setChecked(true);
    Active_journal.setChecked(false);
    Active_journal1.setChecked(false);
}

// Active_journal is the only item of the three whose choice keeps the session's records after the
// program closes.
void Radio_FM::Active_journal_Click() {
    A_desacive_J.setChecked(false);
    Active_journal.setChecked(true);
    Active_journal1.setChecked(false);
    journal_actif = Vrai;
}

// Turns the journal on like Active_journal, but because this item is checked, Quitter__Click
// deletes the session's records at close.
void Radio_FM::Active_journal1_Click() {
    A_desacive_J.setChecked(false);
    Active_journal.setChecked(false);
    Active_journal1.setChecked(true);
    journal_actif = Vrai;
}

void Radio_FM::A_purger_journal_Click() {
    programme::aller_au_dossier();
    // No journal to delete: nothing to say.
    if (!QFile::remove(chemins::joindre(programme::dossier(), QString::fromUtf8(journal::Fichier)))) return;
    MsgBox(QStringLiteral("Ok journal supprimé"), boites::Information);
}

void Radio_FM::A_ouvre_journal_Click() {
    programme::aller_au_dossier();
    const QString chemin = chemins::joindre(programme::dossier(), QString::fromUtf8(journal::Fichier));
    // A missing journal and a journal nothing could open are two different troubles.
    if (!QFileInfo::exists(chemin)) {
        MsgBox(QStringLiteral("Pas de journal à ouvrir : ") + chemin + QStringLiteral(" n'existe pas"),
               boites::Information);
        return;
    }
    QStringList essayes;
    // demarrer_premier fills essayes with the editors it tried. ouvrir_et_verifier is reached only
    // when none of them started.
    if (lancement::demarrer_premier(EditeursTexte, {chemin}, {}, &essayes) || lancement::ouvrir_et_verifier(chemin)) return;
    // The desktop default is added to the list only so the message names every attempt made.
    essayes << QStringLiteral("l'application par défaut du bureau");
    MsgBox(QStringLiteral("Aucun programme n'a pu ouvrir le journal ") + chemin + saut_ligne +
               QStringLiteral("Essayés : ") + essayes.join(QStringLiteral(", ")),
           boites::Information);
}

void Radio_FM::A_lecteur_CD_Win_Click() {
    const QStringList disque = {QStringLiteral("cdda://")};
    if (lancement::demarrer_premier(LecteursCD, disque)) return;
    // This notice is shown before the second attempt, whatever that attempt's result turns out to
    // be.
    MsgBox(QStringLiteral("CDPLAYER.EXE (sous windows 95/98) est introuvable") +
               QStringLiteral("Windows Media Player sous windows XP va etre testé"),
           boites::Information);
    if (!lancement::demarrer_premier(LecteursMultimedia, disque))
        MsgBox(Erreur(err::FichierIntrouvable).description(), boites::Information);
}

void Radio_FM::a_vol_Click() {
    if (!lancement::demarrer_premier(MixeursVolume))
        MsgBox(QStringLiteral("sndvol32.exe est introuvable"), boites::Information);
}

void Radio_FM::aideprog_Click() {
    // An empty Chemin_programme falls back to the program's own folder, which also becomes the
    // current directory and the help's working directory.
    const QString dossier = Chemin_programme.isEmpty() ? programme::dossier() : Chemin_programme;
    QDir::setCurrent(dossier);
    if (!lancement::demarrer(chemins::joindre(dossier, QStringLiteral("Aide_Sonavel")), {}, dossier))
        MsgBox(QStringLiteral("L'aide est introuvable . Télécharger le sur ") +
                   QString::fromLatin1(frmAbout::AdresseTelechargement),
               boites::Exclamation);
}

void Radio_FM::a_pp_Click() { frmAbout::instance().Show(); }
// Shown with true, as the path choices show the file manager.
void Radio_FM::a_assosiation_Click() { Association::instance().Show(true); }
