// The play controls of the playlist window: zap, stop, pause, the entry on air, the main window
// in full, help, the list's zapping mode, loading the selected entry on a deck, the row
// double-click, and listening and pre-listening from the list. The enabled state of Image1
// (play), Image2 (zap) and Image3 (stop) carries the run state of the list.
#include <QApplication>
#include <QTime>

#include "config/Radio.h"
#include "config/etat.h"
#include "decks/commun.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "platform/lancement.h"
#include "platform/programme.h"
#include "platform/selon_numero.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
const QString ZappingAutorise = QStringLiteral("Zapping autorisé");
const QString BoutonPresse = QStringLiteral("bouton_noir_petitdoux.jpg");

// The hourglass over the playlist window while a row loads.
struct Sablier {
    // Holds the wait cursor on the given window for the guard's lifetime, so every exit restores
    // the cursor, including a return or a caught error.
    explicit Sablier(QWidget& w) : fenetre(w) { fenetre.setCursor(Qt::WaitCursor); }
    ~Sablier() { fenetre.unsetCursor(); }
    QWidget& fenetre;
};
}  // namespace

// Zap button. The label says "Zapping suspendue !" while a zap runs, and goes back to
// ZappingAutorise when no deck is on air.
void Liste_son::Image2_Click() {
    Radio_FM& f = Radio_FM::instance();
    try {
        const bool sans_fondu = f.Désactive_audio.Checked();
        // For example, with Désactive_audio unchecked and Option3 set, the zap goes through the
        // list: Image2 stays disabled until the chaining's change-over enables it again.
        const bool par_liste = !sans_fondu && (Option2.Value() || Option3.Value() || Option4.Value());
        if (!sans_fondu) Label12.setCaption(QStringLiteral("Zapping suspendue !"));
        // No deck from 1 to 3 is on air, so there is nothing to zap. This also overwrites the
        // "suspendue" text just set.
        if (lecteur_en_cours < 1 || lecteur_en_cours > 3) {
            Image2.setEnabled(true);
            Label12.setCaption(ZappingAutorise);
            return;
        }
        if (par_liste) {
            Image2.setEnabled(false);
            appeler_selon(lecteur_en_cours, f, &Radio_FM::zap11, &Radio_FM::zap12, &Radio_FM::zap13);
        } else {
            Image2.setEnabled(true);
            appeler_selon(lecteur_en_cours, f, &Radio_FM::zap1, &Radio_FM::zap2, &Radio_FM::zap3);
            // With audio mixing turned off, the direct zap is followed by the no-demix step.
            if (f.Désactive_audio.Checked()) f.Pas_demix_audio();
        }
    } catch (const Erreur&) {
    }
}

// Toggles automatic list play. Turning it off hands the timing to Timer2 at Valeur_vitesse_timer
// and stops Timer4, the chaining tick. Turning it on does the reverse, so Timer2 and Timer4 never
// run together from here. A value of lecture_liste_auto other than Vrai or Faux changes nothing.
void Liste_son::A_a_zapping_Click() {
    Radio_FM& f = Radio_FM::instance();
    if (lecture_liste_auto == Vrai) {
        lecture_liste_auto = Faux;
        f.Timer2.setEnabled(true);
        f.Timer1.setEnabled(true);
        f.Timer4.setEnabled(false);
        f.Timer2.setInterval(Valeur_vitesse_timer);
        Option1.setValue(true);
        A_precoute.setChecked(false);
        A_precoute.setVisible(false);
        A_a_zapping.setChecked(false);
        f.Active_audio.setEnabled(false);
        f.a_mode_predefini.setChecked(false);
        f.a_mode_auto.setChecked(true);
        f.a_mode_manuel.setChecked(false);
    } else if (lecture_liste_auto == Faux) {
        lecture_liste_auto = Vrai;
        // Automatic play restarts with a one-second overlap; Option3 makes the zap button zap
        // through the list.
        superposition = 1;
        f.Text1.setText(QStringLiteral("1"));
        f.Active_audio_Click();
        f.Timer4.setEnabled(true);
        f.Timer1.setEnabled(true);
        f.Timer2.setEnabled(false);
        Option3.setValue(true);
        f.Active_audio.setEnabled(true);
        f.a_mode_auto.setChecked(false);
        f.a_mode_manuel.setChecked(false);
        A_a_zapping.setChecked(true);
        A_precoute.setVisible(true);
        f.a_mode_predefini.setChecked(true);
    }
}

// Stop button. It writes the journal line first, then presses the stop button of the deck on air.
// With no deck on air it only re-enables the three play controls.
void Liste_son::Image3_Click() {
    Radio_FM& f = Radio_FM::instance();
    try {
        ligne_journal = QStringLiteral("\r Arrét lecture liste a ") + rt::Time();
        if (journal_actif != Faux) journal();
        ligne_journal.clear();
        const int n = lecteur_en_cours;
        switch (n) {
        case 1: f.HLBSoftBttn9_Click(); break;
        case 2: f.HLBSoftBttn10_Click(); break;
        case 3: f.HLBSoftBttn11_Click(); break;
        default:
            Image1.setEnabled(true);
            Image2.setEnabled(true);
            Image3.setEnabled(true);
            return;
        }
        // A short entry hands over with no fade: the deck before it in the ring may still play
        // its overlap, and list play ends with it too, as a fade's end stops its outgoing deck.
        // A jingle mixed over by hand is the operator's own.
        const int precedent = lecteur_precedent(n);
        if (f.drapeau_mix_special(precedent) == 0 && decks::en_cours(f.deck(precedent).lecteur))
            f.arreter_lecteur(precedent);
        decks::arreter_queues();
        // With no deck on air, the chaining tick stops at its deck check and pause shows "Aucun
        // lecteur en cours".
        lecteur_en_cours = 0;
        Image1.setEnabled(true);
        Image2.setEnabled(true);
        Label3.setCaption(QStringLiteral("Liste"));
        Label12.setCaption(ZappingAutorise);
        // The per-row actions are re-enabled only when the list has at least one row.
        if (ListView1.ListCount() >= 1) a_mettre_Enabled();
    } catch (const Erreur&) {
    }
}

// Points the play state at the current record's row, then scrolls to that row and selects it.
void Liste_son::Image4_Click() {
    try {
        etat_lecture.placer_element(ListView1.ListItem(num_enreg_courant()));
        ListView1.EnsureVisible(element_courant());
        ListView1.setSelectedItem(element_courant());
    } catch (const Erreur&) {
    }
}

// Shows the main window in full: it clears the four partial-display menu checks, checks
// affiche_tout, restores a minimized or maximized window, then shows and activates it.
void Liste_son::Image5_Click() {
    Radio_FM& f = Radio_FM::instance();
    try {
        charger_image_fond(f, chemin_logo_fond);
        for (MenuItem* m : {&f.affiche_toujour, &f.Affiche_Fenetre_P, &f.Affiche_Fenetre_L, &f.Affiche_barre})
            m->setChecked(false);
        f.affiche_tout.setChecked(true);
        if (f.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) f.setWindowState(Qt::WindowNoState);
        f.show();
        f.activer();
    } catch (const Erreur&) {
    }
}

void Liste_son::Image7_Click() {
    programme::aller_au_dossier();
    // Help is started from the program folder, which is also its working folder; a failed start
    // shows an exclamation box.
    if (!lancement::demarrer(programme::dossier() + QStringLiteral("Aide_Sonavel"), {}, programme::dossier()))
        MsgBox(QStringLiteral("L'aide est introuvable"), boites::Exclamation);
}

void Liste_son::Mettre_en_pause() {
    Radio_FM& f = Radio_FM::instance();
    // Presses the pause button of the deck on air; values outside 0 to 3 are ignored.
    switch (lecteur_en_cours) {
    case 0: MsgBox(QStringLiteral("Aucun lecteur en cours"), boites::Information); break;
    case 1: f.HLBSoftBttn12_Click(); break;
    case 2: f.HLBSoftBttn13_Click(); break;
    case 3: f.HLBSoftBttn14_Click(); break;
    default: break;
    }
}

// ---- Loading the selected entry on a deck (the list pop-up).
void Liste_son::charger_sur_lecteur(int n) {
    Radio_FM& f = Radio_FM::instance();
    try {
        etat_lecture.preparer(ListView1.SelectedItem());
        // An empty path after preparing the selected row leaves the deck untouched.
        if (chemin_liste.isEmpty()) return;
        lire_enreg_destinataire();
        chemin_entree_liste = enreg_destinataire.chemin;
        ControlesLecteur d = f.deck(n);
        d.chemin = rt::Trim(enreg_destinataire.chemin);
        f.charger_liste(n);
        // If another deck is on air, the loaded deck's zap and play buttons are disabled and
        // mix_special keeps its state. For example, with deck 2 on air, loading on deck 1 disables
        // both of deck 1's buttons. Loading on the deck on air, or with none on air, enables all
        // three.
        const bool autre_a_l_antenne = lecteur_en_cours >= 1 && lecteur_en_cours <= 3 && lecteur_en_cours != n;
        d.zap.setEnabled(!autre_a_l_antenne);
        d.lire.setEnabled(!autre_a_l_antenne);
        if (!autre_a_l_antenne) d.mix_special.setEnabled(true);
    } catch (const Erreur&) {
    }
}

// The menu clicks reach charger_sur_lecteur through these one-line wrappers.
void Liste_son::Charg1_son() { charger_sur_lecteur(1); }
void Liste_son::charg2_son() { charger_sur_lecteur(2); }
void Liste_son::Charg3_son() { charger_sur_lecteur(3); }
void Liste_son::char1_Click() { Charg1_son(); }
void Liste_son::char2_Click() { charg2_son(); }
void Liste_son::char3_Click() { Charg3_son(); }

// Only frees and sets the main window's coche2; it stops no timer and clears no path, unlike the
// main window's stoppe_liste.
void Liste_son::stoppe_liste() {
    Radio_FM& f = Radio_FM::instance();
    f.coche2.setValue(true);
    f.coche2.setEnabled(true);
}

void Liste_son::ListView1_DblClick() {
    if (ListView1.ListCount() == 0) return;
    glisser_liste_en_cours = Faux;
    // A disabled play button means the list is running, so a double-click then loads nothing.
    if (!Image1.isEnabled()) return;
    // Refused while the "don't save" option is on; the message asks the operator to save the list
    // first.
    if (a_Ne_pas_Sauve.Checked()) {
        ligne_journal = QStringLiteral("Traitement impossible avec l'option\rNe pas sauver les modifications dans le "
                                       "fichier par défaut\n\r\n\rSauvegarder cette liste");
        MsgBox(ligne_journal, boites::Information);
        return;
    }
    Radio_FM& f = Radio_FM::instance();
    Sablier sablier(*this);
    try {
        f.coche3.setValue(true);
        f.Image12.setPicture(QString());
        f.Image13.setPicture(Chemin_programme + BoutonPresse);
        f.Command3.setEnabled(true);
        etat_lecture.placer_curseur(ListView1.SelectedItem());
        // Outside a listen, the cursor row is marked as not on air before it is prepared.
        if (ecoute_en_cours == Faux) etat_lecture.curseur_en_ondes(false);
        etat_lecture.preparer_curseur();
        // An empty path after preparing the cursor goes to Label8_Click instead of loading.
        if (chemin_liste.isEmpty()) {
            Label8_Click();
            return;
        }
        Image1.setEnabled(true);
        lire_enreg_destinataire();
        chemin_entree_liste = rt::Trim(enreg_destinataire.chemin);
        Text2.setText(chemin_entree_liste);
        recup_nom_du_fichier();
        f.charge_1_list();
        f.Choix_mix();
        Image1.setEnabled(true);
    } catch (const Erreur& e) {
        switch (e.numero()) {
        // For these error codes, the last-file folder goes back to the program folder and the
        // description is shown. The codes in the next case are dropped silently; any other code is
        // shown with its number.
        case 68: case 70: case 71: case 74: case 75: case 76: case int(0x80040111):
            Chemin_dernier_fichier = Chemin_programme;
            MsgBox(e.description(), boites::Critique);
            break;
        case 5: case 91: case 32755: break;
        default:
            MsgBox(QStringLiteral("Erreur ") + QString::number(e.numero()) + QStringLiteral(" ") + e.description(),
                   boites::Critique);
        }
    }
}

// ---- Listening and pre-listening.
void Liste_son::A_ecoute_Click() {
    Radio_FM& f = Radio_FM::instance();
    try {
        // While both flags are Vrai, the loads take the listened file. The chaining's reuse check
        // also refuses a deck loaded ahead.
        ecoute_en_cours = Vrai;
        charge_ecoute = Vrai;
        Image3.setEnabled(true);
        Image2.setEnabled(true);
        Image1.setEnabled(true);
        lire_enreg_destinataire();
        chemin_ecoute = rt::Trim(enreg_destinataire.chemin);
        // The deck before the one on air in the ring takes the entry, mixed in over it.
        struct Ecoute {
            void (Radio_FM::*charge)();
            void (Radio_FM::*lance)();
        };
        const Ecoute ecoutes[] = {{&Radio_FM::charge_3_list, &Radio_FM::HLBSoftBttn7_Click},
                                  {&Radio_FM::charge_1_list, &Radio_FM::HLBSoftBttn8_Click},
                                  {&Radio_FM::charge_2_list, &Radio_FM::HLBSoftBttn6_Click}};
        if (lecteur_en_cours >= 1 && lecteur_en_cours <= 3) {
            // The table is indexed by the deck on air minus one. Deck 1 on air loads and starts
            // deck 3, deck 2 loads deck 1, and deck 3 loads deck 2.
            const Ecoute& e = ecoutes[lecteur_en_cours - 1];
            (f.*e.charge)();
            (f.*e.lance)();
            Image4_Click();
            etat_lecture.revenir_en_ondes();
        } else {
            // With no deck on air, the list is stopped, then started again from the play button.
            Image3_Click();
            Image1.setEnabled(false);
            Image1_Click();
        }
        ecoute_en_cours = Faux;
        charge_ecoute = Faux;
        f.Timer4.setEnabled(true);
        show();
        // The flag is set directly, without A_a_zapping_Click's timer switch; Timer4 is already
        // enabled just above.
        lecture_liste_auto = Vrai;
    } catch (const Erreur&) {
    }
    // A failed listen must not leave the next loads taking the listened file.
    ecoute_en_cours = Faux;
    charge_ecoute = Faux;
}

void Liste_son::A_precoute_Click() {
    Radio_FM& f = Radio_FM::instance();
    // Each call resets the length to 60 and selects list zapping, whether pre-listen is being
    // turned on or off.
    duree_preecoute = 60;
    Option3.setValue(true);
    if (preecoute_active == Vrai) {
        // Turning it off forces both the overlap and Mix to 1. Turning it on below copies Mix into
        // the overlap instead.
        preecoute_active = Faux;
        A_precoute.setChecked(false);
        superposition = 1;
        f.Text1.setText(QStringLiteral("1"));
        Mix = 1;
    } else {
        preecoute_active = Vrai;
        superposition = Mix;
        f.Text1.setText(QString::number(superposition));
        A_precoute.setChecked(true);
    }
    const QString invite = QStringLiteral("Pour une lecture réduite des fichier\r"
                                          "Entrez la nouvelle valeur pour cette session\r"
                                          "voir parametre régionaux si erreur Type incompatible\r"
                                          "Remplacer la virgule par un point dans séparation des décimales"
                                          "\n\r\n\rExemple en secondes (minimun)\r30");
    try {
        // The length is asked on every call, even when pre-listen is being turned off.
        const QString reponse = InputBox(invite, QStringLiteral("Lecture pré-écoute"), QString::number(duree_preecoute));
        // The answer is read as a double and then rounded to 16 bits.
        duree_preecoute = rt::CInt(rt::CDbl(reponse));
    } catch (const Erreur&) {
        // Cancelled, not a number, or past 16 bits: pre-listen is off, silently.
        preecoute_active = Faux;
        A_precoute.setChecked(false);
        return;
    }
    // A length up to valeur_max_jingles is raised just past it. For example, with 10 the answer 5
    // becomes 11, so a pre-listened entry never falls in the jingle band of Choix_mix or
    // choix::bascule.
    if (duree_preecoute <= valeur_max_jingles || duree_preecoute == 0) duree_preecoute = int16_t(valeur_max_jingles + 1);
}

void Liste_son::A_ecoute_option_Click() { Form_options::instance().Show(); }

// ---- The picture buttons: the pressed picture while the button is held down, none after.
void Liste_son::brancher_boutons_lecture() {
    struct Bouton {
        Image& image;
        const char* presse;
    };
    const Bouton boutons[] = {{Image1, "b1noir.jpg"}, {Image2, "b2noir.jpg"}, {Image3, "b3noir.jpg"},
                              {Image4, "b4noir.jpg"}, {Image5, "b5noir.jpg"}, {Image6, "b6noir.jpg"},
                              {Image7, "b7noir.jpg"}, {Image8, "bouton_noir_grosdoux.jpg"}};
    for (const Bouton& b : boutons) {
        // The lambdas capture the widget pointer and a copy of the file name, because the local
        // array ends with this function.
        Image* image = &b.image;
        const QString presse = QString::fromUtf8(b.presse);
        image->MouseDown = [image, presse](int, int, float, float) { image->setPicture(Chemin_programme + presse); };
        image->MouseUp = [image](int, int, float, float) {
            image->setPicture(QString());
            image->update();
        };
    }
    // On hover, Image4's tooltip shows the current record number, read again on each mouse move.
    Image4.MouseMove = [this](int, int, float, float) {
        Image4.setToolTip(QStringLiteral("Position en cours N° ") + QString::number(num_enreg_courant()));
    };
}
