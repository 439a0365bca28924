#include "config/placement.h"

#include <QRect>
#include <QWidget>

#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/form.h"
#include "platform/reglages.h"

namespace placement {
int haut(const QWidget& w) { return cadre::coin(w).y() * TwipsParPixel; }
int gauche(const QWidget& w) { return cadre::coin(w).x() * TwipsParPixel; }

void placer(QWidget& w, int haut, int gauche) {
    // The frame, as the position is saved: its top is the title bar.
    cadre::placer_dans_l_ecran(w, QPoint(gauche / TwipsParPixel, haut / TwipsParPixel));
}

void placer(QWidget& w, int haut, int gauche, const char* cle_largeur, const char* cle_hauteur) {
    bool ok_l = false, ok_h = false;
    const int largeur = Radio::lire_reglage(cle::Position, cle_largeur).toInt(&ok_l) / TwipsParPixel;
    const int hauteur = Radio::lire_reglage(cle::Position, cle_hauteur).toInt(&ok_h) / TwipsParPixel;
    if (!ok_l || !ok_h || largeur < 1 || hauteur < 1) return placer(w, haut, gauche);
    // Place and size in one request: a size the window manager has not answered yet is not
    // measured against the old place.
    cadre::poser_dans_l_ecran(w, QRect(gauche / TwipsParPixel, haut / TwipsParPixel, largeur, hauteur));
}

void sauver(const QWidget& w, const char* cle_haut, const char* cle_gauche, const char* cle_largeur,
            const char* cle_hauteur) {
    const reglages::Groupe groupe;  // one write for the window's place
    bool ecrit = Radio::ecrire_position(cle_haut, haut(w));
    ecrit = Radio::ecrire_position(cle_gauche, gauche(w)) && ecrit;
    if (cle_largeur) ecrit = Radio::ecrire_position(cle_largeur, cadre::taille(w).width() * TwipsParPixel) && ecrit;
    if (cle_hauteur) ecrit = Radio::ecrire_position(cle_hauteur, cadre::taille(w).height() * TwipsParPixel) && ecrit;
    // A place the store refused (a full disk, the lock held) is said, once per command.
    if (!ecrit) Radio::signaler_reglage_non_enregistre();
}
}  // namespace placement
