#pragma once
// Window positions kept in the settings store ("Position", in twips). A window's position is
// that of its frame, the outer corner the window manager draws, as the commands that put a
// window in a corner or the middle of the screen use it: saved and restored the same way, a
// window stays put over restarts, and a place at the screen's top edge keeps the title bar on it.
class QWidget;

namespace placement {
// The frame's top and left, in twips.
int haut(const QWidget& w);
int gauche(const QWidget& w);
// Puts the frame at top and left (twips). A place or size that does not fit the screen is
// brought inside it.
void placer(QWidget& w, int haut, int gauche);
// The same with the frame size stored under the two keys of section "Position" (twips); the
// window's own size when the store has none.
void placer(QWidget& w, int haut, int gauche, const char* cle_largeur, const char* cle_hauteur);
// Writes the frame's top and left under the two keys of section "Position", and its width
// and height under the two others when given. A refused write is said to the user.
void sauver(const QWidget& w, const char* cle_haut, const char* cle_gauche, const char* cle_largeur = nullptr,
            const char* cle_hauteur = nullptr);
}  // namespace placement
