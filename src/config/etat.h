/*
 * The header keeps a single list, SONAVEL_ETAT_RADIO, that is expanded three times with a
 * different one-argument macro each time. It is expanded here into extern declarations, in
 * etat.cpp into the definitions, and in reinitialiser_etat into assignments of type{}. Adding one
 * X(type, name) entry therefore declares, defines and resets the variable at once, and the three
 * can never disagree on its type. Every listed type must be default-constructible and assignable
 * from type{}. That is how each variable gets its zero start: QString and ListeIndex empty,
 * numbers 0, TypeEnregListe as its default constructor leaves it, and flags Faux. The header ends
 * by including etat_lecture.h, whose reinitialiser() is called after the list is reset.
 */
#pragma once
// The shared state of the main program (module Radio): one set of variables that every
// window, timer and procedure reads and writes directly, all zero at start.
// Flags are 16-bit integers holding -1 for true: several readers test for exactly -1.
// Record numbers and counts of list entries are 32-bit (the list files keep their own widths).
#include <QString>
#include <QVector>
#include <cstdint>

#include "playlist/TypeEnregListe.h"

// A forward declaration is enough because ElementListe is only a pointer to a row. Files that
// dereference it must include the Qt tree widget header themselves.
class QTreeWidgetItem;

using Drapeau = int16_t;
// Vrai is -1, with all bits set. Readers that test for exactly -1 and readers that only test for
// non-zero, such as `if (jingle_auto_actif)` in options.cpp, agree only when a flag holds Vrai or
// Faux. A flag set to 1 would pass the second kind of test and fail the first, so assign only
// these two constants and never a bool or 1.
constexpr Drapeau Vrai = -1;
// Faux is 0, which is also the value that value-initialisation gives an int16_t. Every flag
// therefore starts false at program start and goes back to false in reinitialiser_etat without any
// entry naming it.
constexpr Drapeau Faux = 0;

using ListeIndex = QVector<int32_t>;  // record numbers drawn at random; element i-1 is draw i
using ElementListe = QTreeWidgetItem*;  // a row of the playlist window's list view

// X(type, name) for every shared variable.
#define SONAVEL_ETAT_RADIO(X)                                                              \
    /* settings mirrors */                                                                 \
    X(int16_t, Mix)                                                                        \
    X(int16_t, Préchargement)                                                              \
    X(int16_t, Forcer_Mix_Jingles)                                                         \
    X(int16_t, valeur_max_jingles)                                                         \
    X(int16_t, Mix_audio)                                                                  \
    X(int16_t, Mix_audio_vitesse)                                                          \
    X(int16_t, Mix_audio_attenuation)                                                      \
    X(int16_t, Valeur_vitesse_timer)                                                       \
    X(QString, Nom_radio_fm)                                                               \
    X(QString, Chemin_programme)                                                           \
    X(QString, Chemin_dossier_jingles)                                                     \
    X(QString, Chemin_dernier_fichier)                                                     \
    X(QString, Chemin_editeur_audio)                                                       \
    X(QString, Chemin_fichier_aleatoire)                                                   \
    X(QString, Chemin_fichier_aleatoire1)                                                  \
    X(int16_t, Nb_fichier_aleatoire)                                                       \
    X(int16_t, Nb_fichier_aleatoire1)                                                      \
    X(QString, nom_fichier_aleatoire)                                                      \
    X(QString, nom_fichier_aleatoire1)                                                     \
    X(Drapeau, jingle_auto_actif)                                                          \
    X(Drapeau, new_auto_actif)                                                             \
    X(int16_t, Position_haut)                                                              \
    X(int16_t, Position_gauche)                                                            \
    X(int16_t, Position_haut_liste)                                                        \
    X(int16_t, Position_gauche_liste)                                                      \
    X(int16_t, Position_haut_mini_lecteur)                                                 \
    X(int16_t, Position_gauche_mini_lecteur)                                               \
    X(QString, Load_combo1)                                                                \
    X(QString, Load_combo2)                                                                \
    X(QString, chemin_logo)                                                                \
    X(QString, chemin_logo_fond)                                                           \
    X(QString, chemin_banniere)                                                            \
    X(QString, chemin_logo_liste)                                                          \
    X(QString, chemin_logo_fichier)                                                        \
    X(int32_t, coul_fenètre)                                                               \
    X(int32_t, coul_label)                                                                 \
    X(int32_t, coul_fond_liste)                                                            \
    X(int32_t, coul_texte_liste)                                                           \
    X(int32_t, coul_bouton)                                                                \
    X(int32_t, coul_text_bouton)                                                           \
    X(QString, coul_bouton_groupe_lecture)                                                 \
    X(QString, type_affichage)                                                             \
    X(QString, effet_visuel_texte)                                                         \
    X(Drapeau, effet_visuel)                                                               \
    X(Drapeau, journal_actif)                                                              \
    X(Drapeau, premier_lancement)                                                          \
    /* decks and playback */                                                               \
    X(int16_t, lecteur_en_cours)                                                           \
    X(int16_t, lecteur_superpose)                                                          \
    X(QString, chemin_lecteur1)                                                            \
    X(QString, chemin_lecteur2)                                                            \
    X(QString, chemin_lecteur3)                                                            \
    X(QString, chemin_fichier_charge)                                                      \
    X(QString, nom_fichier_affiche)                                                        \
    X(QString, extension_fichier)                                                          \
    X(double, duree_fichier)                                                               \
    X(QString, duree_texte)                                                                \
    X(QString, duree_lecteur1)                                                             \
    X(QString, duree_lecteur2)                                                             \
    X(QString, duree_lecteur3)                                                             \
    X(QString, fin_lecture_lecteur1)                                                       \
    X(QString, fin_lecture_lecteur2)                                                       \
    X(QString, fin_lecture_lecteur3)                                                       \
    X(int16_t, duree_lecteur_en_cours)                                                     \
    X(int16_t, superposition)                                                              \
    X(int16_t, prechargement_en_cours)                                                     \
    X(double, pas_avance_rapide)                                                           \
    X(double, pas_retour_rapide)                                                           \
    X(int32_t, nb_fichiers_joues)                                                          \
    X(int16_t, compteur_jingle_auto)                                                       \
    X(int16_t, compteur_new_auto)                                                          \
    X(QString, fichier_ligne_commande)                                                     \
    /* current list entry and list position */                                             \
    X(QString, chemin_liste)                                                               \
    X(TypeEnregListe, enreg_destinataire)                                                  \
    X(TypeEnregListe, enreg_dragdrop)                                                      \
    X(QString, chemin_entree_liste)                                                        \
    X(QString, dernier_chemin_liste)                                                       \
    X(QString, chemin_ecoute)                                                              \
    X(Drapeau, charge_ecoute)                                                              \
    X(Drapeau, ecoute_en_cours)                                                            \
    X(Drapeau, preecoute_active)                                                           \
    X(int16_t, duree_preecoute)                                                            \
    X(Drapeau, lecture_liste_auto)                                                         \
    X(Drapeau, ordre_aleatoire)                                                            \
    X(Drapeau, entree_tiree_au_hasard)                                                     \
    /* record numbers of the jingle and new-track draw files already drawn */               \
    X(ListeIndex, index_tires_jingle)                                                      \
    X(int32_t, nb_index_tires_jingle)                                                      \
    X(ListeIndex, index_tires_new)                                                         \
    X(int32_t, nb_index_tires_new)                                                         \
    X(Drapeau, info_entree_a_afficher)                                                     \
    X(Drapeau, erreur_chargement_liste)                                                    \
    /* the failed list load ran out of time: the file may be good, its row stays */       \
    X(Drapeau, chargement_liste_lent)                                                      \
    X(Drapeau, lecture_gestionnaire)                                                       \
    X(int16_t, mode_insertion)                                                             \
    X(Drapeau, maj_liste_en_cours)                                                         \
    X(Drapeau, maj_sans_prechargement)                                                     \
    X(Drapeau, ajout_sans_controle)                                                        \
    X(Drapeau, modif_chemin_autorisee)                                                     \
    X(QString, fichier_impression)                                                         \
    X(QString, chemin_fichier_maj)                                                         \
    X(int32_t, duree_secondes_fichier)                                                     \
    X(QString, genre_fichier)                                                              \
    /* gestures, windows and shut-down */                                                  \
    X(Drapeau, glisser_deplacer_actif)                                                     \
    X(Drapeau, glisser_fichier_en_cours)                                                   \
    X(Drapeau, glisser_liste_en_cours)                                                     \
    X(Drapeau, fichier_depose)                                                             \
    X(QString, texte_message)                                                              \
    X(int16_t, nb_fichiers_trouves)                                                        \
    X(Drapeau, fermeture_confirmee)                                                        \
    X(Drapeau, indicateur_fsauve)                                                          \
    X(Drapeau, effet_visuel_demarre)

namespace Radio {
// Each entry becomes `extern type name;` inside namespace Radio, and the matching definition comes
// from the same list in etat.cpp. The helper macro is undefined straight after use so that the
// short X parameter name leaks into no other file. etat.cpp follows the same define, expand and
// undefine pattern twice.
#define SONAVEL_DECLARE(type, name) extern type name;
// Several variables here mirror one setting. lire_config reads the setting key Mix into both
// superposition and Mix, and the options save copies superposition into Mix. Préchargement and
// prechargement_en_cours both come from the same preloading key. A change to one of a pair
// therefore has to keep the other in step. Names with accented letters, such as Préchargement,
// coul_fenètre and A_ordre_aléatoire, must be spelled exactly the same way wherever they are used.
SONAVEL_ETAT_RADIO(SONAVEL_DECLARE)
#undef SONAVEL_DECLARE

// Puts every shared variable back to its zero start (tests start from a fresh program).
void reinitialiser_etat();
}  // namespace Radio

// List play's rows (the cursor, the entry on air, the draw history, ...) have one owner.
#include "playlist/etat_lecture.h"
