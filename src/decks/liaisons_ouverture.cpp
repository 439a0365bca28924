// The events of the open, transport and seeking controls, the quick-load lists and the deck
// menus, tied to their handlers.
#include "config/etat.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
// Skin buttons show the empty face while pressed and their own picture when released; a
// picture that cannot be loaded leaves the one shown.
void presser(Image& bouton, const QString& image_relachee) {
    bouton.MouseDown = [&bouton](int, int, float, float) {
        bouton.setPicture(Chemin_programme + QStringLiteral("bouton_vide_noir.gif"));
    };
    // The picture name is copied into the handler, since callers pass a temporary that is gone
    // once presser returns; the button itself is held by reference and must outlive its handlers.
    bouton.MouseUp = [&bouton, image_relachee](int, int, float, float) {
        bouton.setPicture(Chemin_programme + image_relachee);
    };
}
}  // namespace

// Ties the controls and menu items of decks 1 to 3 to handlers that take the deck number, then the
// controls the decks share; every table here is indexed n - 1, so entry 0 belongs to deck 1.
void Radio_FM::relier_ouverture_transport() {
    MenuItem* lect[] = {&lect1, &lect2, &lect3};
    MenuItem* lect_F[] = {&lect1_F, &lect2_F, &lect3_F};
    MenuItem* decharger[] = {&A_décharge_1, &A_décharge_2, &A_décharge_3};
    MenuItem* lire_item[] = {&lire_1, &lire_2, &lire_3};
    MenuItem* mix_item[] = {&Mix1, &Mix2, &Mix3};
    // Decks without a numbered handler of their own keep their separate member functions, picked
    // per deck and called through a member pointer.
    const Procedure pause[] = {&Radio_FM::HLBSoftBttn12_Click, &Radio_FM::HLBSoftBttn13_Click,
                               &Radio_FM::HLBSoftBttn14_Click};
    const Procedure info_garder[] = {&Radio_FM::HLBSoftBttn15_info_bulle, &Radio_FM::HLBSoftBttn16_info_bulle,
                                     &Radio_FM::HLBSoftBttn17_info_bulle};
    const Procedure lire_click[] = {&Radio_FM::lire_1_Click, &Radio_FM::lire_2_Click, &Radio_FM::lire_3_Click};
    const Procedure mix_click[] = {&Radio_FM::Mix1_Click, &Radio_FM::Mix2_Click, &Radio_FM::Mix3_Click};
    for (int n = 1; n <= 3; ++n) {
        // d is const, yet its controls take handlers and go to presser as non-const, so its
        // members refer to the window's own controls.
        const ControlesLecteur d = deck(n);
        d.ouvrir.Click = [this, n] { ouvrir_fichier(n); };
        d.ouvrir.DragDrop = [this, n] { deposer_depuis_gestionnaire(n); };
        d.ouvrir.OLEDragDrop = [this, n](const QStringList& f) { deposer_donnees(n, f); };
        presser(d.ouvrir, QStringLiteral("Open_noir.gif"));
        // The tooltip handler holds the control itself rather than d, which ends with this pass of
        // the loop.
        Image& ouvrir = d.ouvrir;
        d.ouvrir.MouseMove = [&ouvrir, n](int, int, float, float) {
            ouvrir.setToolTip(bulle_touche(QStringLiteral("Ouvrir un fichier"), BoutonLecteur::Ouvrir, n) +
                              QStringLiteral("\nChemin par défaut : ") + Chemin_dernier_fichier);
        };
        // The zap is chosen at each click, so it follows the current mode and list options; in
        // manual mode zap_choisi gives null and the click does nothing.
        d.zap.Click = [this, n] {
            if (const Procedure zap = zap_choisi(n)) (this->*zap)();
        };
        presser(d.zap, QStringLiteral("bouton_fleche_noir.gif"));
        d.stop.Click = [this, n] { arreter_lecteur(n); };
        // The init-capture copies this deck's member pointer into the handler, so the table may go
        // out of scope.
        d.pause.Click = [this, p = pause[n - 1]] { (this->*p)(); };
        d.garde_volume.Click = [this, n] { garder_volume(n); };
        d.garde_volume.MouseOver = [this, p = info_garder[n - 1]] { (this->*p)(); };
        d.retour.Click = [this, n] { reculer(n); };
        d.avance.Click = [this, n] { avancer(n); };
        d.barre.MouseDown = [this, n](int, int, float x, float) { positionner(n, x); };
        d.barre.MouseMove = [this, n](int, int, float x, float) { info_bulle_barre(n, x); };
        // false loads from the favourites box, true from the jingles box.
        lect[n - 1]->Click = [this, n] { charger_rapide(n, false); };
        lect_F[n - 1]->Click = [this, n] { charger_rapide(n, true); };
        decharger[n - 1]->Click = [this, n] { decharger_lecteur(n); };
        lire_item[n - 1]->Click = [this, p = lire_click[n - 1]] { (this->*p)(); };
        mix_item[n - 1]->Click = [this, p = mix_click[n - 1]] { (this->*p)(); };
    }
    HLBSoftBttn4.Click = [this] { HLBSoftBttn4_Click(); };
    HLBSoftBttn5.Click = [this] { HLBSoftBttn5_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    // The key comes by reference, so the handler can set it to 0 and keep it out of the box.
    Combo1.KeyPress = [this](int16_t& k) { Combo1_KeyPress(k); };
    Combo2.KeyPress = [this](int16_t& k) { Combo2_KeyPress(k); };
    Combo1.KeyUp = [this] { Combo1_KeyUp(); };
    cha.Click = [this] { cha_Click(); };
    char_F.Click = [this] { char_F_Click(); };
    lire_play.Click = [this] { lire_play_Click(); };
    liste_.Click = [this] { liste__Click(); };
    live_.Click = [this] { live__Click(); };
}
