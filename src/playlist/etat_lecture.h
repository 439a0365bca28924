#pragma once
// The one owner of list play's state: the cursor (index_liste_en_cours), the entry on air
// (num_enreg_courant), the record to read (num_enreg_destinataire), the end markers of the
// automatic insertions (index_fin_jingle_auto, index_fin_new_auto), the row in hand
// (ligne_insertion), the current item (element_courant) and the random-draw history
// (index_tires). Each names a row of the playlist view by identity (a persistent index), so
// whatever code edits the view (delete, drag, add, drop, sort, the chaining's removals, an
// insertion), the numbers read are those of the same entries. Nobody else stores them: code
// that moves one asks this object.
//
// A number that names no row (0, past the end, or no view yet) is kept as a plain number; it
// names its row again at the next edit. Through a clear of the view (a reload: a saved volume,
// the properties dialog, a zap's cut) each keeps its entry, the path and which of the rows
// with that path it was: the rows put back name the same entries, and the random draw's
// history and the inserted rows stay on theirs. One whose entry is not among them falls back
// to its number; a history element or an inserted row whose entry is gone leaves.
// When the row of one of them leaves the list:
// - the cursor, the insertion markers and the row in hand name the row before it (0 for the
//   first): list order goes on with the entry that followed, an add goes where it was;
// - num_enreg_courant and num_enreg_destinataire become 0 (nothing to write to);
// - element_courant becomes null (it never dangles);
// - a drawn row leaves the history.
//
// The random order: every row that list play can read plays once before any row plays
// again. The history holds the rows that went on air in the run (in either order, so a
// change to random order goes on with the rows not played yet); the rows put in by the
// automatic insertion are not part of the cycle: one not yet played is the next entry, and
// none is ever drawn or recorded.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QVector>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

class EtatLecture {
public:
    // ---- Reading: the row numbers (1-based) as they are now.
    int32_t index_liste_en_cours() const { return valeur(Curseur); }
    int32_t num_enreg_courant() const { return valeur(EnOndes); }
    int32_t num_enreg_destinataire() const { return valeur(Destinataire); }
    int32_t index_fin_jingle_auto() const { return valeur(FinJingle); }
    int32_t index_fin_new_auto() const { return valeur(FinNew); }
    int32_t ligne_insertion() const { return valeur(Insertion); }
    QTreeWidgetItem* element_courant() const;
    // The history of the list's random order, oldest first.
    QVector<int32_t> index_tires() const;
    int32_t nb_index_tires() const { return int32_t(m_tires.size()); }
    // Whether an item is a row of the list now.
    bool contient(const QTreeWidgetItem* ligne) const;

    // ---- What list play does. Every mover of list play asks for one of these; the numbered
    // setters below are for a state given from outside (a quick list's record, a test's
    // starting point).
    // The row after the cursor goes under it; past the last row, the first.
    void suivante();
    // A cursor one past the last row names the first (a search wraps before it reads a row).
    void revenir_en_tete_apres_la_fin();
    // List play starts over from the first row.
    void revenir_au_debut();
    // The row chosen (by the user, or the first of a run) goes under the cursor; null: none.
    void placer_curseur(QTreeWidgetItem* ligne);
    // The cursor goes back to the entry on air (a listen on the decks leaves the list there).
    void revenir_en_ondes();
    // The cursor's row is the one to read and load.
    void preparer_curseur();
    // A row of the view is the one to read (its record is copied, moved, edited or loaded).
    void preparer(QTreeWidgetItem* ligne);
    // The entry on air is the one to read (its record takes a zap's cut).
    void preparer_en_ondes();
    // No row to read yet: the first.
    void preparer_par_defaut();
    // The sequencer prepared a row ahead of its turn, in list order: the cursor stands on the
    // row before it, so that the chaining's next row is that one and an insertion goes in front
    // of it.
    void reprendre_a_la_preparee();
    // The entry at the cursor goes on air; in list play (`en_liste`) it counts as played in
    // the random order's cycle.
    void curseur_en_ondes(bool en_liste);
    void placer_element(QTreeWidgetItem* ligne);
    // An automatic insertion's end marker on the cursor's row (a jingle, or a news file).
    void marquer_fin_au_curseur(bool jingle);
    // The end markers of both insertions cleared (a stop, a fresh start).
    void effacer_fins();

    // ---- A state given by number.
    void placer_curseur(int32_t ligne) { placer(Curseur, ligne); }
    void placer_en_ondes(int32_t ligne) { placer(EnOndes, ligne); }
    // Also the record number a quick list reads in its own file.
    void preparer(int32_t ligne) { placer(Destinataire, ligne); }
    void marquer_fin_jingle(int32_t ligne) { placer(FinJingle, ligne); }
    void marquer_fin_new(int32_t ligne) { placer(FinNew, ligne); }
    void placer_insertion(int32_t ligne) { placer(Insertion, ligne); }

    // ---- The random order.
    struct Tirage {
        int32_t index = 0;              // the row drawn (0: the list is empty)
        QVector<int32_t> rejetes;       // candidates drawn again because they had played
        bool historique_vide = false;   // a cycle ended since the last draw
        bool inseree = false;           // an inserted row waiting to play, not a draw
    };
    // The next row at random goes under the cursor: an inserted row waiting to play, else a
    // row of the list that has not played in this cycle (the cycle ends, down to the entry on
    // air, once every row played). A lone row repeats.
    Tirage tirer();
    // The cursor's row left the list (deleted, or not in a reloaded file) since the cursor was
    // last placed: in random order the row drawn is gone, and the next entry is drawn again.
    bool curseur_perdu() const { return m_curseur_perdu; }
    // The cursor's row added to the history by hand (the monitor's manual load).
    void noter_curseur_tire();
    void vider_tires();
    // A row put in by the automatic insertion: it plays next in random order and never
    // counts as a row of the cycle.
    void marquer_inseree(QTreeWidgetItem* ligne);

    // Moves a row of the view to row `vers` (0-based, counted once the row is out): what
    // named it names it there.
    void deplacer(QTreeWidgetItem* ligne, int vers);

    // The playlist's view; its end leaves the numbers as they were.
    void attacher(QTreeWidget& vue);
    void detacher(QTreeWidget& vue);
    // Everything back to zero (a fresh program).
    void reinitialiser();

private:
    enum Champ { Curseur, EnOndes, Destinataire, FinJingle, FinNew, Insertion, Element, NbChamps };
    // An entry through a clear: its path, and its rank among the rows with that path (1: the
    // first); no path when it names nothing to find again.
    struct Entree {
        QString chemin;
        int32_t rang = 0;
    };
    struct Ligne {
        QPersistentModelIndex index;
        int32_t numero = 0;  // when no row holds it
        Entree entree;       // while a clear's rows are to come back
        int32_t valeur() const { return index.isValid() ? index.row() + 1 : numero; }
    };
    struct Inseree {
        QPersistentModelIndex index;
        bool jouee = false;
        Entree entree;
    };
    int32_t valeur(Champ c) const { return m_champs[c].valeur(); }
    void placer(Champ c, int32_t ligne);
    Ligne ligne_de(int32_t numero) const;
    int32_t numero_de(QTreeWidgetItem* ligne) const;
    Tirage tirage();
    int32_t lignes() const;
    bool est_inseree(const QPersistentModelIndex& i) const;
    bool a_joue(const QPersistentModelIndex& i) const;
    void noter_joue(const QPersistentModelIndex& i);
    // Numbers kept while no row held them name their rows again.
    void relier();
    void avant_retrait(int premier, int dernier);
    void avant_remise_a_zero();
    // The rows of a reload came: what the clear kept names its entry again.
    void apres_insertion();

    QPointer<QTreeWidget> m_vue;
    QPointer<QObject> m_ecoute;  // the connections to the view's model
    Ligne m_champs[NbChamps];
    QVector<Ligne> m_tires;
    QVector<Inseree> m_inserees;
    bool m_cycle_fini = false;
    bool m_deplacement = false;
    bool m_entrees_a_retrouver = false;
    bool m_curseur_perdu = false;
};

namespace Radio {
extern EtatLecture etat_lecture;

// The names of list play's state, read from their owner.
inline int32_t index_liste_en_cours() { return etat_lecture.index_liste_en_cours(); }
inline int32_t num_enreg_courant() { return etat_lecture.num_enreg_courant(); }
inline int32_t num_enreg_destinataire() { return etat_lecture.num_enreg_destinataire(); }
inline int32_t index_fin_jingle_auto() { return etat_lecture.index_fin_jingle_auto(); }
inline int32_t index_fin_new_auto() { return etat_lecture.index_fin_new_auto(); }
inline int32_t ligne_insertion() { return etat_lecture.ligne_insertion(); }
inline QTreeWidgetItem* element_courant() { return etat_lecture.element_courant(); }
inline QVector<int32_t> index_tires() { return etat_lecture.index_tires(); }
inline int32_t nb_index_tires() { return etat_lecture.nb_index_tires(); }
}  // namespace Radio
