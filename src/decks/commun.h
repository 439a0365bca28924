#pragma once
// Small helpers the deck procedures share.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QObject;
class Radio_FM;
struct TypeLecteur;

namespace decks {
// Rewrites the window's line separators (a carriage return; LF CR LF CR), as the procedures
// that build journal and message texts do first.
void ecrire_separateurs(Radio_FM& f);
// 1-based position of the last "/" or "\" of a path (0 when none): names of stored paths
// split at either, so lists made on another system still give their names.
int dernier_separateur(const QString& chemin);
// A new, empty graph for a deck: graphe, position and audio become its views; video stays.
void nouveau_graphe(TypeLecteur& lecteur);
// Drops the deck's views, and with them its graph (the video view too unless told not to).
void liberer(TypeLecteur& lecteur, bool avec_video = true);
// Runs `f` once, `ms` milliseconds from now, on the window thread, unless `contexte` has gone
// meanwhile. Tests on the simulated clock install their own clock (the previous one is
// returned; an empty one puts the real clock back).
using Planificateur = std::function<void(int ms, QObject* contexte, std::function<void()> f)>;
void plus_tard(int ms, QObject* contexte, std::function<void()> f);
Planificateur installer_planificateur(Planificateur p);
// How long list play's loads of a file hold the window thread: each load notes its time, and
// the chaining looks at an entry's end that much (and the sound output's start) ahead, so the
// next entry's load and start fit before that end. The longest of the last loads, 0.15 s at
// least, 0.5 s at most.
void noter_chargement(double secondes);
double avance_fin();
// The successor of an entry prepared ahead as it started: noted when ready, with the position
// of the entry on air then, and how long it has waited since, read on that entry's position. A
// prepared graph started after a wait starts its sound about that late on the sound server.
void noter_preparation(double position_en_ondes);
double attente_preparation(double position_en_ondes);
// List play hands a deck to a later entry while the entry it played may still sound through
// its overlap (entries shorter than that overlap came between): a graph that plays short of
// its end point (`fin_lecture`, "0" or none: its stream's end) leaves the deck and plays on,
// out of it, to that end, then goes. True when it did so; the deck's views are then empty. A
// deck that does not play keeps what it holds (a prepared entry).
bool laisser_finir(TypeLecteur& lecteur, const QString& fin_lecture);
// Ends every graph left to play on so (list play stopped).
void arreter_queues();
// The graphs playing on out of their decks.
int queues_en_cours();
// A duration or position in whole seconds: nearest, halves to even; error 6 past 16 bits.
int16_t secondes_entieres(double secondes);
// The length a deck started by a list run shows: the smaller of the pre-listen length and the
// file's while pre-listen is on, else the entry's end point; nothing when the flag is unset.
std::optional<QString> duree_de_liste(double duree_fichier);
// The deck's graph plays or is paused, short of the end of its stream.
bool en_cours(const TypeLecteur& lecteur);
// A 16-bit counter plus one; past 32767 it raises the overflow error.
int16_t plus_un(int16_t compteur);

// Extensions that play opens a video window for (exact, case-sensitive: the extension is the
// last three characters of the path in lower case, so "mpeg" and ".wm" stand for longer names).
bool extension_video_lecture(const QString& ext);
// Extensions whose video view the display reset drops.
bool extension_video_arret(const QString& ext);
// The status line while a deck is on air.
QString ligne_etat();
}  // namespace decks
