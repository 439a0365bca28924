// The decks' play buttons, and the handlers of the playback controls.
#include "config/etat.h"
#include "platform/erreur.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

using namespace Radio;

// Each deck's play button hands its deck number to the shared handlers (Command3 is deck 1,
// Command4 deck 2, Command6 deck 3), so a change to play or to its tooltip goes in commande_play
// or info_bulle_play only.
void Radio_FM::Command3_Click() { commande_play(1); }
void Radio_FM::Command4_Click() { commande_play(2); }
void Radio_FM::Command6_Click() { commande_play(3); }
void Radio_FM::Command3_MouseMove() { info_bulle_play(1); }
void Radio_FM::Command4_MouseMove() { info_bulle_play(2); }
void Radio_FM::Command6_MouseMove() { info_bulle_play(3); }

namespace {
// Chemin_programme keeps the program folder with its trailing "/", so the picture's file name is
// appended to it as it stands.
void image_bouton(Image& bouton, const char* nom) {
    // A picture that cannot be loaded leaves the old one.
    bouton.setPicture(Chemin_programme + QLatin1String(nom));
}
}  // namespace

// Pressing shows the empty button picture and releasing brings the play picture back, a pressed
// look only; the play itself starts from the Click handlers.
void Radio_FM::Command3_MouseDown() { image_bouton(Command3, "bouton_vide_noir.gif"); }
void Radio_FM::Command4_MouseDown() { image_bouton(Command4, "bouton_vide_noir.gif"); }
void Radio_FM::Command6_MouseDown() { image_bouton(Command6, "bouton_vide_noir.gif"); }
void Radio_FM::Command3_MouseUp() { image_bouton(Command3, "tplay_noir.gif"); }
void Radio_FM::Command4_MouseUp() { image_bouton(Command4, "tplay_noir.gif"); }
void Radio_FM::Command6_MouseUp() { image_bouton(Command6, "tplay_noir.gif"); }

// Any error from the mode switch, the end marks or jouer is swallowed, and the steps done before
// it stay done.
void Radio_FM::commande_play(int n) {
    try {
        // With an empty playlist the window goes back to deck-to-deck mix first.
        if (Liste_son::instance().ListView1.ListCount() == 0) {
            // The box's value is set and its click handler is then called directly, so the switch
            // to deck-to-deck mix runs before the deck starts.
            coche2.setValue(true);
            coche2_Click();
        }
        // Both end-mark checks run before jouer, so the deck starts with its marks already placed:
        // an index of 0 from index_fin_jingle_auto marks with true, and one from
        // index_fin_new_auto marks with false.
        if (index_fin_jingle_auto() == 0) etat_lecture.marquer_fin_au_curseur(true);
        if (index_fin_new_auto() == 0) etat_lecture.marquer_fin_au_curseur(false);
        jouer(n);
    } catch (const Erreur&) {
    }
}

void Radio_FM::info_bulle_play(int n) {
    // A bar value above 0 gives "Lecture de : " and the path, 0 gives "Chargé : " and the path; a
    // negative value leaves the old tooltip.
    ControlesLecteur d = deck(n);
    const int valeur = d.barre.Value();
    if (valeur > 0)
        d.lire.setToolTip(QStringLiteral("Lecture de : ") + d.chemin);
    else if (valeur == 0)
        d.lire.setToolTip(QStringLiteral("Chargé : ") + d.chemin);
}

// Until this runs, none of these controls has a handler. The mouse lambdas take and ignore
// whatever arguments the event passes.
void Radio_FM::brancher_lecture() {
    Timer2.Tick = [this] { Timer2_Timer(); };
    Timer3.Tick = [this] { Timer3_Timer(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command3.MouseDown = [this](auto&&...) { Command3_MouseDown(); };
    Command4.MouseDown = [this](auto&&...) { Command4_MouseDown(); };
    Command6.MouseDown = [this](auto&&...) { Command6_MouseDown(); };
    Command3.MouseUp = [this](auto&&...) { Command3_MouseUp(); };
    Command4.MouseUp = [this](auto&&...) { Command4_MouseUp(); };
    Command6.MouseUp = [this](auto&&...) { Command6_MouseUp(); };
    Command3.MouseMove = [this](auto&&...) { Command3_MouseMove(); };
    Command4.MouseMove = [this](auto&&...) { Command4_MouseMove(); };
    Command6.MouseMove = [this](auto&&...) { Command6_MouseMove(); };
    HLBSoftBttn8.Click = [this] { HLBSoftBttn8_Click(); };
    HLBSoftBttn6.Click = [this] { HLBSoftBttn6_Click(); };
    HLBSoftBttn7.Click = [this] { HLBSoftBttn7_Click(); };
    HLBSoftBttn8.MouseOver = [this] { HLBSoftBttn8_info_bulle(); };
    HLBSoftBttn6.MouseOver = [this] { HLBSoftBttn6_info_bulle(); };
    HLBSoftBttn7.MouseOver = [this] { HLBSoftBttn7_info_bulle(); };
    coche2.Click = [this] { coche2_Click(); };
}
