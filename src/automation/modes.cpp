// The mode switches: automatic, manual and predefined modes, deck mix and list mix, preload,
// the two play orders and the fade options. There is no mode variable: a mode is what these
// handlers leave in the menus, option buttons, flags and timers that the ticks read.

#include "config/etat.h"
#include "filemanager/commun.h"
#include "platform/boites.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "platform/programme.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"

using namespace Radio;

namespace {
// Picture of the pressed mode button: the automatic handler puts it on Image12 and clears Image13,
// and the predefined handler does the reverse, so only one of the two shows it.
const QString BoutonPresse = QStringLiteral("bouton_noir_petitdoux.jpg");

// The playlist window's pre-listen and zapping menus, off outside the predefined mode.
void sans_preecoute(Liste_son& l) {
    // Pre-listen is unchecked before it is hidden, and zapping is unchecked but stays visible; the
    // predefined handler shows pre-listen again and checks zapping.
    l.A_precoute.setChecked(false);
    l.A_precoute.setVisible(false);
    l.A_a_zapping.setChecked(false);
}

// The log line ends with the current time and is written unless logging is Faux. It is then
// cleared so the shared field keeps no stale text.
void journal_ordre(Radio_FM& f, const QString& texte) {
    f.ligne_journal = f.saut_ligne + texte + rt::Time();
    if (journal_actif != Faux) f.journal();
    f.ligne_journal.clear();
}
}  // namespace

// True only when list mix is ticked, the chaining timer Timer4 runs, and at least one of the three
// decks has a graph in the playing state. Before the main window exists the answer is false and
// the window is not touched.
bool gestionnaire::liste_en_ondes() {
    if (!Radio_FM::existe()) return false;
    Radio_FM& f = Radio_FM::instance();
    if (!f.coche3.Value() || !f.Timer4.Enabled()) return false;
    for (int n = 1; n <= 3; ++n) {
        const TypeLecteur& d = f.deck(n).lecteur;
        // A deck with a null graph counts as not playing, and GetState is asked only of a built
        // graph.
        if (!d.graphe.estNul() && d.graphe.GetState(0) == etat_graphe::EnLecture) return true;
    }
    return false;
}

// Each menu, option and timer event is bound to its handler here. Timer8 and Timer9 lead to the
// jingle and new-track insertion ticks.
void Radio_FM::brancher_modes() {
    a_mode_auto.Click = [this] { a_mode_auto_Click(); };
    a_mode_manuel.Click = [this] { a_mode_manuel_Click(); };
    a_mode_predefini.Click = [this] { a_mode_predefini_Click(); };
    coche2.GotFocus = [this] { coche2_GotFocus(); };
    coche3.Click = [this] { coche3_Click(); };
    coche4.Click = [this] { coche4_Click(); };
    coche4.MouseMove = [this](int, int, float, float) { coche4_MouseMove(); };
    A_ordre_aléatoire.Click = [this] { A_ordre_aléatoire_Click(); };
    A_ordre_continue.Click = [this] { A_ordre_continue_Click(); };
    Active_audio.Click = [this] { Active_audio_Click(); };
    Active_audio_jingles.Click = [this] { Active_audio_jingles_Click(); };
    Active_audio_zapping.Click = [this] { Active_audio_zapping_Click(); };
    Désactive_audio.Click = [this] { Désactive_audio_Click(); };
    Afficher_C_aleatoire.Click = [this] { Afficher_C_aleatoire_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer4.Tick = [this] { Timer4_Timer(); };
    Timer8.Tick = [this] { Timer8_Timer(); };
    Timer9.Tick = [this] { Timer9_Timer(); };
}

// Selecting Option1, continuous play, makes the playlist window refuse any insertion side switched
// to On. Timer4 stops, so liste_en_ondes reports false from here on.
void Radio_FM::a_mode_auto_Click() {
    ordre_aleatoire = Faux;
    lecture_liste_auto = Faux;
    a_mode_auto.setChecked(true);
    a_mode_manuel.setChecked(false);
    a_mode_predefini.setEnabled(true);
    a_mode_predefini.setChecked(false);
    Liste_son& l = Liste_son::instance();
    sans_preecoute(l);
    l.Option1.setValue(true);
    coche2.setCaption(QStringLiteral("Mixer les titres"));
    for (QWidget* w : std::initializer_list<QWidget*>{&HLBSoftBttn6, &HLBSoftBttn7, &HLBSoftBttn8, &Image13})
        w->setEnabled(true);
    Timer4.setEnabled(false);
    // Timer2 takes its interval from the speed value before it is started two lines below.
    Timer2.setInterval(Valeur_vitesse_timer);
    Image12.setPicture(Chemin_programme + BoutonPresse);
    Image13.setPicture(QString());
    Timer1.setEnabled(true);
    Timer2.setEnabled(true);
}

void Radio_FM::a_mode_manuel_Click() {
    // All three decks must hold a path. Otherwise a box explains why and no flag, menu or timer
    // changes.
    if (chemin_lecteur1.isEmpty() || chemin_lecteur2.isEmpty() || chemin_lecteur3.isEmpty()) {
        MsgBox(QStringLiteral("les trois lecteurs doivent etre chargés") + saut_ligne +
                   QStringLiteral("avant de passer en mode manuel "),
               boites::Exclamation);
        return;
    }
    a_mode_manuel.setChecked(true);
    a_mode_auto.setChecked(false);
    a_mode_predefini.setChecked(false);
    sans_preecoute(Liste_son::instance());
    ordre_aleatoire = Faux;
    lecture_liste_auto = Faux;
    // With deck mix ticked, the insertion ticks find hors_liste true and insert nothing while
    // manual mode lasts.
    coche2.setValue(true);
    coche2.setCaption(QStringLiteral("Mix Manuel"));
    // The deck-mix handler checks the automatic mode: manual mode has the last word.
    a_mode_manuel.setChecked(true);
    a_mode_auto.setChecked(false);
    a_mode_predefini.setChecked(false);
    for (int n = 1; n <= 3; ++n) {
        deck(n).ouvrir.setEnabled(true);
        deck(n).lire.setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{&HLBSoftBttn6, &HLBSoftBttn7, &HLBSoftBttn8, &Image13})
        w->setEnabled(false);
    Timer4.setEnabled(false);
    Timer2.setEnabled(false);
    // Zero names no deck as the current one; list play sets it to 1 when it starts.
    lecteur_en_cours = 0;
}

// The audio menus are reset through Active_audio_Click rather than by hand, so the four choices
// stay exclusive.
void Radio_FM::a_mode_predefini_Click() {
    lecture_liste_auto = Vrai;
    ordre_aleatoire = Faux;
    Text1.setText(QString::number(superposition));
    Active_audio_Click();
    // The chaining tick runs and the deck-mix tick stops, which leaves the list in charge of
    // changing entries.
    Timer4.setEnabled(true);
    Timer2.setEnabled(false);
    Timer1.setEnabled(true);
    Active_audio.setEnabled(true);
    Image12.setPicture(QString());
    a_mode_auto.setChecked(false);
    a_mode_manuel.setChecked(false);
    a_mode_predefini.setChecked(true);
    Liste_son& l = Liste_son::instance();
    l.A_a_zapping.setChecked(true);
    l.A_precoute.setVisible(true);
    coche3.setValue(true);
    // Option4 is selected rather than Option1, so insertion sides can still be switched on from
    // the playlist window.
    l.Option4.setValue(true);
    l.Label3.setCaption(QStringLiteral("( - - )"));
    Image13.setPicture(Chemin_programme + BoutonPresse);
}

// Deck-to-deck mix: the supervision tick hands over from deck to deck.
void Radio_FM::coche2_Click() {
    // The whole overlap text is selected, so typing replaces it.
    Text1.setSelection(0, Text1.text().size());
    Liste_son& l = Liste_son::instance();
    sans_preecoute(l);
    Active_audio.setChecked(false);
    l.Option1.setValue(true);
    for (OptionButton* o : {&l.Option2, &l.Option3, &l.Option4}) o->setValue(false);
    a_mode_predefini.setChecked(false);
    a_mode_auto.setChecked(true);
    a_mode_manuel.setChecked(false);
    lecture_liste_auto = Faux;
    Timer4.setEnabled(false);
    Timer1.setEnabled(true);
    Timer2.setEnabled(true);
    Timer2.setInterval(Valeur_vitesse_timer);
    Timer3.setEnabled(true);
    Label7.setCaption(QStringLiteral("- - ") + Nom_radio_fm + QStringLiteral(" - -"));
    // The play cursor goes back to the start of the list, so a later Play starts from the
    // beginning rather than from the old entry.
    etat_lecture.revenir_au_debut();
    Active_audio.setEnabled(false);
    // List play is over, whatever ended it (a failure's stop too): Play starts it again.
    l.Image1.setEnabled(true);
    l.hide();
    setCaption(Nom_radio_fm + QStringLiteral(" ( Mix lecteur )"));
}

void Radio_FM::coche2_GotFocus() { Label7.setCaption(QStringLiteral("- - ") + Nom_radio_fm + QStringLiteral(" - -")); }

// List mix: the sequencer prepares each next entry, the chaining tick starts it.
void Radio_FM::coche3_Click() {
    try {
        setCaption(Nom_radio_fm + QStringLiteral(" ( Mix liste )"));
        // An empty overlap field becomes 2 before conversion. Any error raised in the steps below
        // ends in the box that points to the options and the decimal separator.
        if (Text1.text().isEmpty()) Text1.setText(QStringLiteral("2"));
        superposition = rt::CInt(Text1.text());
        Timer2.setEnabled(false);
        Timer1.setEnabled(true);
        Timer2.setInterval(Valeur_vitesse_timer);
        a_mode_predefini.setChecked(true);
        a_mode_auto.setChecked(false);
        a_mode_manuel.setChecked(false);
        Active_audio.setEnabled(true);
        Active_audio_zapping.setEnabled(true);
        Text1.setText(QString::number(superposition));
        // File-manager play is cleared, so the insertion ticks no longer skip on its account.
        lecture_gestionnaire = Faux;
        // The file manager's buttons that take deck 1 go off (a window shown later finds them off).
        if (ajout_fichier::existe()) ajout_fichier::instance().suivre_la_liste();
        coche4.setValue(1);
        affiche_tout_Click();
    } catch (const Erreur& e) {
        const QString& cr = saut_ligne;
        MsgBox(QStringLiteral("Une erreur est apparue !") + cr + programme::nom() + QStringLiteral(" - ") + e.description() +
                   QStringLiteral(" - ") + QString::number(e.numero()) + double_saut +
                   QStringLiteral("C'est peut etre la premiere exécution du programme") + cr +
                   QStringLiteral("Vérifier et entrez toutes les valeurs dans le menu options du programme.") + cr +
                   QStringLiteral("Vérifier également vos paramètres régionaux si erreur type incompatible") + cr +
                   QStringLiteral("La séparation des décimales pour les nombres doit ètre un point") + cr +
                   QStringLiteral("Essayer a nouveau !"),
               boites::Exclamation);
    }
}

void Radio_FM::coche4_Click() {
    // A value of 0 stops Timer1 and sets the preload to 0 seconds. A value of 1 runs Timer1 and
    // takes the Préchargement setting, and any other value changes nothing.
    if (coche4.Value() == 0) {
        Timer1.setEnabled(false);
        prechargement_en_cours = 0;
    } else if (coche4.Value() == 1) {
        Timer1.setEnabled(true);
        prechargement_en_cours = Préchargement;
    }
}

void Radio_FM::coche4_MouseMove() {
    // With a preload of 5 the tip reads "Préchargement (5 s avant le mix) ".
    coche4.setToolTip(QStringLiteral("Préchargement (") + QString::number(prechargement_en_cours) +
                      QStringLiteral(" s avant le mix) "));
}

void Radio_FM::A_ordre_aléatoire_Click() {
    ordre_aleatoire = Vrai;
    A_ordre_continue.setChecked(false);
    A_ordre_aléatoire.setChecked(true);
    Form_options& o = Form_options::instance();
    // Both insertion checkboxes in the options are locked while random order runs, so basculer
    // keeps reading the values they had when this handler ran.
    o.Check1.setEnabled(false);
    o.Check2.setEnabled(false);
    // Option2 is selected, not Option1, so the playlist window allows a side to be switched to On.
    Liste_son::instance().Option2.setValue(true);
    journal_ordre(*this, QStringLiteral(" Démmarage mode lecture aléatoire a "));
}

// The options' automatic insertions stay as random order left them.
void Radio_FM::A_ordre_continue_Click() {
    ordre_aleatoire = Faux;
    A_ordre_continue.setChecked(true);
    A_ordre_aléatoire.setChecked(false);
    // Option1 is what basculer reads to refuse a new On. A side that is already On is not switched
    // off here and keeps its timer.
    Liste_son::instance().Option1.setValue(true);
    journal_ordre(*this, QStringLiteral("Démmarage mode lecture continue a "));
}

void Radio_FM::Active_audio_Click() {
    // The four audio choices act as one group: each handler checks its own item and unchecks the
    // others.
    Active_audio.setChecked(true);
    Active_audio_jingles.setChecked(false);
    Active_audio_zapping.setChecked(false);
    Désactive_audio.setChecked(false);
}

void Radio_FM::Active_audio_jingles_Click() {
    Active_audio.setChecked(false);
    Active_audio_jingles.setChecked(true);
    Active_audio_zapping.setChecked(false);
    Désactive_audio.setChecked(false);
}

void Radio_FM::Active_audio_zapping_Click() {
    Active_audio.setChecked(false);
    Active_audio_jingles.setChecked(false);
    Active_audio_zapping.setChecked(true);
    Désactive_audio.setChecked(false);
}

// The play-over choice is left as it stands.
void Radio_FM::Désactive_audio_Click() {
    Active_audio.setChecked(false);
    Active_audio_zapping.setChecked(false);
    Désactive_audio.setChecked(true);
    // Turning play-over off also ends automatic list reading and stops the deck-mix tick Timer2.
    lecture_liste_auto = Faux;
    Timer2.setEnabled(false);
}

// The automatic mode button of the main window.
void Radio_FM::Image12_Click() {
    a_mode_predefini.setChecked(false);
    a_mode_manuel.setChecked(false);
    a_mode_auto.setChecked(true);
    // The chaining timer and both insertion timers stop. The insertion sides' On/Off flags are
    // left as they were, so only their ticks cease.
    Timer4.setEnabled(false);
    Timer8.setEnabled(false);
    Timer9.setEnabled(false);
    Timer3.setEnabled(true);
    ordre_aleatoire = Faux;
}
