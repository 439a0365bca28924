/*
 * Keeps list play's positions (cursor, on-air entry, record to read, two end markers, insertion
 * row, current item) and the random-draw history as persistent indexes on a playlist view's
 * top-level rows, each with a 1-based number to fall back on when no row holds it. attacher wires
 * the model's signals: before inserts, moves and layout changes relier binds bare numbers to rows;
 * before a removal avant_retrait shifts or clears what named the leaving rows; before a reset each
 * position keeps its path and rank, which the next top-level insertion matches again. tirer draws
 * among non-inserted rows not yet played, and noter_joue closes a cycle once all have played.
 * deplacer moves a row with the removal handling off, then re-points what named it.
 */
#include "playlist/etat_lecture.h"

#include <QHash>
#include <QTreeWidget>
#include <algorithm>

#include "automation/choix_entree.h"

namespace Radio {
EtatLecture etat_lecture;
}

namespace {
// Random candidates tried before the draw takes the first free row.
constexpr int TiragesMax = 64;
}  // namespace

int32_t EtatLecture::lignes() const { return m_vue ? m_vue->topLevelItemCount() : 0; }

// A number in 1..lignes() gets its row's index; any other is kept bare for relier: with 5 rows, 7
// stays 7.
EtatLecture::Ligne EtatLecture::ligne_de(int32_t numero) const {
    Ligne l;
    l.numero = numero;
    if (m_vue && numero >= 1 && numero <= lignes()) l.index = QPersistentModelIndex(m_vue->model()->index(numero - 1, 0));
    return l;
}

void EtatLecture::placer(Champ c, int32_t ligne) {
    m_champs[c] = ligne_de(ligne);
    // Placing the cursor by any path clears the lost flag, so curseur_perdu reports only a loss
    // since the last placement.
    if (c == Curseur) m_curseur_perdu = false;
}

int32_t EtatLecture::numero_de(QTreeWidgetItem* ligne) const {
    return m_vue && ligne ? m_vue->indexOfTopLevelItem(ligne) + 1 : 0;
}

void EtatLecture::placer_curseur(QTreeWidgetItem* ligne) { placer(Curseur, numero_de(ligne)); }

void EtatLecture::suivante() { placer(Curseur, choix::suivant(index_liste_en_cours(), lignes())); }

void EtatLecture::revenir_en_tete_apres_la_fin() {
    placer(Curseur, choix::boucler(index_liste_en_cours(), lignes()));
}

void EtatLecture::revenir_au_debut() { placer(Curseur, 1); }

void EtatLecture::revenir_en_ondes() { placer(Curseur, num_enreg_courant()); }

void EtatLecture::preparer_curseur() { placer(Destinataire, index_liste_en_cours()); }

void EtatLecture::preparer(QTreeWidgetItem* ligne) { placer(Destinataire, numero_de(ligne)); }

void EtatLecture::preparer_en_ondes() { placer(Destinataire, num_enreg_courant()); }

void EtatLecture::preparer_par_defaut() {
    // Only an unset destination (0) is replaced; a row already chosen stays.
    if (num_enreg_destinataire() == 0) placer(Destinataire, 1);
}

void EtatLecture::marquer_fin_au_curseur(bool jingle) {
    placer(jingle ? FinJingle : FinNew, index_liste_en_cours());
}

void EtatLecture::effacer_fins() {
    placer(FinJingle, 0);
    placer(FinNew, 0);
}

void EtatLecture::reprendre_a_la_preparee() {
    // The cursor goes one row above the prepared one: 7 gives 6, 1 gives 0; with none prepared it
    // stays.
    if (num_enreg_destinataire() >= 1) placer(Curseur, num_enreg_destinataire() - 1);
}

void EtatLecture::curseur_en_ondes(bool en_liste) {
    // Without relier first, a cursor held only as a number would pass an invalid index, which
    // noter_joue ignores.
    relier();
    m_champs[EnOndes] = m_champs[Curseur];
    if (en_liste) noter_joue(m_champs[EnOndes].index);
}

QTreeWidgetItem* EtatLecture::element_courant() const {
    const QPersistentModelIndex& i = m_champs[Element].index;
    // relier never binds Element from a number, so a removed or reset row gives null.
    return m_vue && i.isValid() ? m_vue->topLevelItem(i.row()) : nullptr;
}

void EtatLecture::placer_element(QTreeWidgetItem* ligne) {
    const int r = m_vue && ligne ? m_vue->indexOfTopLevelItem(ligne) : -1;
    m_champs[Element] = r >= 0 ? ligne_de(r + 1) : Ligne();
}

bool EtatLecture::contient(const QTreeWidgetItem* ligne) const {
    return m_vue && ligne && m_vue->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(ligne)) >= 0;
}

QVector<int32_t> EtatLecture::index_tires() const {
    QVector<int32_t> v;
    v.reserve(m_tires.size());
    for (const Ligne& t : m_tires) v.append(t.valeur());
    return v;
}

bool EtatLecture::est_inseree(const QPersistentModelIndex& i) const {
    return i.isValid() && std::any_of(m_inserees.begin(), m_inserees.end(),
                                      [&](const Inseree& r) { return r.index == i; });
}

bool EtatLecture::a_joue(const QPersistentModelIndex& i) const {
    return std::any_of(m_tires.begin(), m_tires.end(), [&](const Ligne& t) { return t.index.isValid() && t.index == i; });
}

void EtatLecture::noter_joue(const QPersistentModelIndex& i) {
    // Inserted rows are only marked played; any other is appended once, then the scan checks
    // whether the cycle is complete.
    if (!i.isValid()) return;
    relier();
    if (est_inseree(i)) {
        for (Inseree& r : m_inserees)
            if (r.index == i) r.jouee = true;
        return;
    }
    if (!a_joue(i)) {
        Ligne l;
        l.index = i;
        l.numero = i.row() + 1;
        m_tires.append(l);
    }
    // Every row of the cycle played: the next cycle opens with this one.
    const int32_t n = lignes();
    // E.g. 3 rows with history {1, 2}: row 3 on air finds every row played and the history
    // restarts as {3}.
    int32_t du_cycle = 0;
    for (int32_t r = 0; r < n; ++r) {
        const QPersistentModelIndex ligne(m_vue->model()->index(r, 0));
        if (est_inseree(ligne)) continue;
        ++du_cycle;
        if (!a_joue(ligne)) return;
    }
    // A lone non-inserted row never closes a cycle.
    if (du_cycle < 2) return;
    m_tires.clear();
    Ligne l;
    l.index = i;
    l.numero = i.row() + 1;
    m_tires.append(l);
    m_cycle_fini = true;
}

EtatLecture::Tirage EtatLecture::tirer() {
    const Tirage t = tirage();
    placer(Curseur, t.index);
    return t;
}

EtatLecture::Tirage EtatLecture::tirage() {
    Tirage t;
    relier();
    // Reports, once, a cycle closed by curseur_en_ondes since the last draw.
    t.historique_vide = std::exchange(m_cycle_fini, false);
    const int32_t n = lignes();
    if (n < 1) return t;
    // An inserted row waiting plays next.
    for (Inseree& r : m_inserees)
        if (r.index.isValid() && !r.jouee) {
            // The first waiting inserted row is taken; the history is untouched.
            r.jouee = true;
            t.index = r.index.row() + 1;
            t.inseree = true;
            return t;
        }
    // Recording the on-air row first keeps it out of the draw; it may close the cycle itself.
    noter_joue(m_champs[EnOndes].index);
    if (std::exchange(m_cycle_fini, false)) t.historique_vide = true;
    QVector<bool> libre(n, false);
    int32_t libres = 0, du_cycle = 0;
    for (int32_t r = 0; r < n; ++r) {
        const QPersistentModelIndex ligne(m_vue->model()->index(r, 0));
        if (est_inseree(ligne)) continue;
        ++du_cycle;
        if (a_joue(ligne) || ligne == m_champs[EnOndes].index) continue;
        libre[r] = true;
        ++libres;
    }
    // du_cycle > 1 keeps a lone row from restarting; afterwards the history holds at most the
    // on-air row.
    if (libres == 0 && du_cycle > 1) {
        // The rows left all played (rows went away under the history): a new cycle.
        m_tires.clear();
        noter_joue(m_champs[EnOndes].index);
        t.historique_vide = true;
        for (int32_t r = 0; r < n; ++r) {
            const QPersistentModelIndex ligne(m_vue->model()->index(r, 0));
            if (est_inseree(ligne) || ligne == m_champs[EnOndes].index || a_joue(ligne)) continue;
            libre[r] = true;
            ++libres;
        }
    }
    // With nothing free, the first non-inserted row is repeated; if every row is an inserted one,
    // row 1.
    if (libres == 0) {
        // A lone row (or only inserted rows): it repeats.
        for (int32_t r = 0; r < n; ++r)
            if (!est_inseree(QPersistentModelIndex(m_vue->model()->index(r, 0)))) {
                t.index = r + 1;
                return t;
            }
        t.index = 1;
        return t;
    }
    for (int essai = 0; essai < TiragesMax; ++essai) {
        // 0.37 with 10 rows gives row 4; a row not free (played, on air, inserted) goes into
        // rejetes.
        const int32_t candidat = int32_t(choix::aleatoire() * n) + 1;
        if (libre[candidat - 1]) {
            t.index = candidat;
            return t;
        }
        t.rejetes.append(candidat);
    }
    // After 64 misses, a scan from a random start, wrapping past the end, takes the first free
    // row; one is free, so it finds it within n steps.
    const int32_t depart = int32_t(choix::aleatoire() * n);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t candidat = (depart + k) % n + 1;
        if (libre[candidat - 1]) {
            t.index = candidat;
            return t;
        }
    }
    return t;
}

// The cursor is appended as it stands, a bare number included, with no cycle check.
void EtatLecture::noter_curseur_tire() {
    // By hand a row may be noted twice: it counts twice.
    m_tires.append(m_champs[Curseur]);
}

void EtatLecture::vider_tires() {
    m_tires.clear();
    m_cycle_fini = false;
}

void EtatLecture::marquer_inseree(QTreeWidgetItem* ligne) {
    const int r = m_vue && ligne ? m_vue->indexOfTopLevelItem(ligne) : -1;
    if (r < 0) return;
    m_inserees.append({QPersistentModelIndex(m_vue->model()->index(r, 0)), false, {}});
}

// Only fields with no valid index and a number in 1..n are bound; Element never stands as a
// number.
void EtatLecture::relier() {
    const int32_t n = lignes();
    if (n < 1) return;
    auto relier_ligne = [&](Ligne& l) {
        // An entry kept through a clear waits for its rows to come back.
        if (!l.entree.chemin.isEmpty()) return;
        if (!l.index.isValid() && l.numero >= 1 && l.numero <= n)
            l.index = QPersistentModelIndex(m_vue->model()->index(l.numero - 1, 0));
    };
    for (int c = 0; c < NbChamps; ++c)
        if (c != Element) relier_ligne(m_champs[c]);
    for (Ligne& t : m_tires) relier_ligne(t);
}

void EtatLecture::avant_retrait(int premier, int dernier) {
    relier();
    // Under deplacer nothing is shifted or dropped: deplacer re-points what named the row.
    if (m_deplacement) return;
    const auto retire = [&](const QPersistentModelIndex& i) {
        return i.isValid() && i.row() >= premier && i.row() <= dernier;
    };
    for (int c = 0; c < NbChamps; ++c) {
        Ligne& l = m_champs[c];
        if (!retire(l.index)) continue;
        if (c == Curseur) m_curseur_perdu = true;
        const bool precedente = c == Curseur || c == FinJingle || c == FinNew || c == Insertion;
        // premier is 0-based, so as a 1-based number it names the row before: removing rows 3..5
        // gives 3, removing from row 0 gives 0.
        l = precedente ? ligne_de(premier) : Ligne();
    }
    m_tires.erase(std::remove_if(m_tires.begin(), m_tires.end(), [&](const Ligne& t) { return retire(t.index); }),
                  m_tires.end());
    m_inserees.erase(std::remove_if(m_inserees.begin(), m_inserees.end(),
                                    [&](const Inseree& r) { return !r.index.isValid() || retire(r.index); }),
                     m_inserees.end());
}

namespace {
// The entry of each row: its path and its rank among the rows with that path.
QVector<QPair<QString, int32_t>> entrees_des_lignes(QTreeWidget& vue) {
    QVector<QPair<QString, int32_t>> e;
    const int n = vue.topLevelItemCount();
    e.reserve(n);
    QHash<QString, int32_t> vus;
    for (int r = 0; r < n; ++r) {
        const QString chemin = vue.topLevelItem(r)->text(0);
        // Ranks count per path in row order: paths A, B, A give (A,1), (B,1), (A,2).
        e.append({chemin, ++vus[chemin]});
    }
    return e;
}
}  // namespace

void EtatLecture::avant_remise_a_zero() {
    // The numbers stay, and each keeps its entry: the rows of a reload name the same entries,
    // even where the file put them elsewhere.
    const QVector<QPair<QString, int32_t>> entrees = m_vue ? entrees_des_lignes(*m_vue) : decltype(entrees){};
    const auto garder = [&](const QPersistentModelIndex& i, Entree& e) {
        e = i.isValid() && i.row() < entrees.size() ? Entree{entrees[i.row()].first, entrees[i.row()].second} : Entree();
    };
    for (int c = 0; c < NbChamps; ++c) {
        // Frozen before the reset invalidates the index, so valeur falls back to it; a field with
        // no row keeps an empty entry.
        m_champs[c].numero = m_champs[c].valeur();
        garder(m_champs[c].index, m_champs[c].entree);
    }
    m_champs[Element] = Ligne();
    for (Ligne& t : m_tires) {
        t.numero = t.valeur();
        garder(t.index, t.entree);
    }
    for (Inseree& r : m_inserees) garder(r.index, r.entree);
    m_entrees_a_retrouver = true;
}

void EtatLecture::apres_insertion() {
    if (!m_entrees_a_retrouver || !m_vue) return;
    // Only the first top-level insertion after a reset matches entries.
    m_entrees_a_retrouver = false;
    QHash<QPair<QString, int32_t>, int> rangees;
    const QVector<QPair<QString, int32_t>> entrees = entrees_des_lignes(*m_vue);
    for (int r = 0; r < entrees.size(); ++r) rangees.insert(entrees[r], r);
    // The row of the entry kept, or none.
    const auto retrouver = [&](Entree& e, QPersistentModelIndex& i) {
        // Lookup by (path, rank); the kept entry is cleared found or not, so relier may bind the
        // field by number afterwards. E.g. (A, 2) among reloaded rows A, A, B gives row 1, number
        // 2.
        const int r = e.chemin.isEmpty() ? -1 : rangees.value({e.chemin, e.rang}, -1);
        e = Entree();
        if (r >= 0) i = QPersistentModelIndex(m_vue->model()->index(r, 0));
        return r >= 0;
    };
    for (int c = 0; c < NbChamps; ++c) {
        Ligne& l = m_champs[c];
        // A cursor whose entry is missing is flagged lost; other fields keep their number.
        const bool avait = !l.entree.chemin.isEmpty();
        if (retrouver(l.entree, l.index))
            l.numero = l.index.row() + 1;
        else if (avait && c == Curseur)
            m_curseur_perdu = true;
    }
    // The draw's history and the inserted rows hold entries, never numbers.
    m_tires.erase(std::remove_if(m_tires.begin(), m_tires.end(),
                                 [&](Ligne& t) {
                                     const bool avait = !t.entree.chemin.isEmpty();
                                     if (retrouver(t.entree, t.index)) t.numero = t.index.row() + 1;
                                     // An element that had an entry and found no row leaves; a
                                     // bare number stays.
                                     return avait && !t.index.isValid();
                                 }),
                  m_tires.end());
    // An inserted row not found again leaves.
    m_inserees.erase(std::remove_if(m_inserees.begin(), m_inserees.end(),
                                    [&](Inseree& r) { return !retrouver(r.entree, r.index); }),
                     m_inserees.end());
    // The rest by number, as before.
    relier();
}

void EtatLecture::deplacer(QTreeWidgetItem* ligne, int vers) {
    if (!m_vue) return;
    const int de = m_vue->indexOfTopLevelItem(ligne);
    if (de < 0) return;
    const QPersistentModelIndex avant(m_vue->model()->index(de, 0));
    // Collected before the move, since taking the row out invalidates their indexes.
    QVector<Ligne*> suivent;
    for (Ligne& l : m_champs)
        if (l.index == avant) suivent.append(&l);
    for (Ligne& t : m_tires)
        if (t.index == avant) suivent.append(&t);
    QVector<Inseree*> inserees;
    for (Inseree& r : m_inserees)
        if (r.index == avant) inserees.append(&r);
    // The flag stops avant_retrait from shifting or clearing them during the take.
    m_deplacement = true;
    m_vue->takeTopLevelItem(de);
    m_vue->insertTopLevelItem(vers, ligne);
    m_deplacement = false;
    const QPersistentModelIndex apres(m_vue->model()->index(m_vue->indexOfTopLevelItem(ligne), 0));
    for (Ligne* l : suivent) {
        l->index = apres;
        l->numero = apres.row() + 1;
    }
    for (Inseree* r : inserees) r->index = apres;
}

void EtatLecture::attacher(QTreeWidget& vue) {
    // Deleting the old listener ends its connections, as it is their context; as the view's child
    // it also dies with the view.
    if (m_ecoute) delete m_ecoute.data();
    m_vue = &vue;
    auto* ecoute = new QObject(&vue);
    m_ecoute = ecoute;
    QAbstractItemModel* m = vue.model();
    const auto relier_seul = [this] { relier(); };
    QObject::connect(m, &QAbstractItemModel::rowsAboutToBeInserted, ecoute, relier_seul);
    QObject::connect(m, &QAbstractItemModel::rowsAboutToBeMoved, ecoute, relier_seul);
    QObject::connect(m, &QAbstractItemModel::layoutAboutToBeChanged, ecoute, relier_seul);
    QObject::connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, ecoute,
                     [this](const QModelIndex& parent, int premier, int dernier) {
                         // Only top-level rows are list rows; removals of child rows are ignored.
                         if (!parent.isValid()) avant_retrait(premier, dernier);
                     });
    QObject::connect(m, &QAbstractItemModel::modelAboutToBeReset, ecoute, [this] { avant_remise_a_zero(); });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, ecoute, [this](const QModelIndex& parent) {
        if (!parent.isValid()) apres_insertion();
    });
}

void EtatLecture::detacher(QTreeWidget& vue) {
    if (m_vue != &vue) return;
    // The window goes: its rows are numbers again, its item is no current entry.
    for (int c = 0; c < NbChamps; ++c) {
        // Numbers are frozen from the rows before the indexes go, so the getters give the same
        // values.
        m_champs[c].numero = m_champs[c].valeur();
        m_champs[c].index = QPersistentModelIndex();
    }
    m_champs[Element] = Ligne();
    for (Ligne& t : m_tires) {
        t.numero = t.valeur();
        t.index = QPersistentModelIndex();
    }
    for (Ligne& l : m_champs) l.entree = Entree();
    for (Ligne& t : m_tires) t.entree = Entree();
    // Inserted rows are dropped with the view, and no pending reset match remains.
    m_inserees.clear();
    m_entrees_a_retrouver = false;
    if (m_ecoute) delete m_ecoute.data();
    m_vue = nullptr;
}

void EtatLecture::reinitialiser() {
    for (Ligne& l : m_champs) l = Ligne();
    m_curseur_perdu = false;
    m_tires.clear();
    m_inserees.clear();
    m_cycle_fini = false;
    m_deplacement = false;
    m_entrees_a_retrouver = false;
}
