// The file check: the folder and the file of every entry (or of the selected one) must still
// exist. The whole-list check takes out the entries whose file or folder is gone; the
// one-entry check reports and takes out only an entry whose folder is gone. The disk is
// asked on a worker, from a list of rows taken at the start; each answer comes back to the
// window thread and acts on its row only if that row is still in the list. The rows are
// followed by their items and a watch on the removals, not one persistent index each: Qt
// moves every persistent index below a removed row, at each removal.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <optional>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/etat.h"
#include "filemanager/commun.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/erreur.h"
#include "platform/travail.h"
#include "playlist/fichier_liste.h"
#include "playlist/travail_liste.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/fsauve.h"

using namespace Radio;
using travail_liste::index_de;
using travail_liste::ligne_de;

namespace {
// An entry's path cut into its folder (with its final separator) and its name. A path with
// no separator has no folder and is not checked.
struct Emplacement {
    bool a_dossier = false;
    QString dossier;
    QString nom;
};

int coupure(const QString& chemin);

Emplacement emplacement(const QString& chemin) {
    Emplacement e;
    const int i = coupure(chemin);
    if (i < 0) {
        e.nom = chemin;
        return e;
    }
    e.a_dossier = true;
    e.nom = chemin.mid(i + 1);
    // The folder keeps the separator its path used, so a root stays a root ("/", "c:\").
    e.dossier = chemin.left(i + 1);
    return e;
}

bool dossier_existe(const QString& dossier) {
    const QFileInfo info(dossier);
    if (!info.isDir()) return false;
    // A folder that cannot be entered or listed is there, but its files cannot be checked.
    if (!info.isExecutable() || !info.isReadable()) throw Erreur(err::PermissionRefusee);
    return true;
}

// A stat of `nom` in the folder open as `dossier` (the system then walks the name alone, not
// the whole path again), or of a whole path with AT_FDCWD. A list's paths are nearly all
// ASCII: those are copied as they are into a buffer on the stack, with no encoded copy made
// for each row.
bool stat_dans(int dossier, QStringView nom, struct stat& s) {
    char tampon[1024];
    const qsizetype n = nom.size();
    if (n < qsizetype(sizeof tampon)) {
        const char16_t* c = reinterpret_cast<const char16_t*>(nom.data());
        qsizetype i = 0;
        for (; i < n && c[i] < 0x80 && c[i] != 0; ++i) tampon[i] = char(c[i]);
        if (i == n) {
            tampon[n] = '\0';
            return ::fstatat(dossier, tampon, &s, 0) == 0;
        }
    }
    return ::fstatat(dossier, QFile::encodeName(nom.toString()).constData(), &s, 0) == 0;
}

// `chemin` is the folder followed by the name; `ouvert`, the folder open, or -1.
bool fichier_present(const QString& chemin, const QString& dossier, QStringView nom, int ouvert) {
    if (nom.isEmpty()) return false;
    // The exact name first, one stat: a large folder is listed only when the spelling differs.
    struct stat s;
    const bool trouve = ouvert >= 0 ? stat_dans(ouvert, nom, s) : stat_dans(AT_FDCWD, chemin, s);
    if (trouve && S_ISREG(s.st_mode)) return true;
    return !chemins::trouver_fichier_sans_casse(dossier, nom.toString()).isEmpty();
}

bool erreur_de_fichier(int numero) {
    switch (numero) {
    case err::PeripheriqueNonDisponible:
    case err::PermissionRefusee:
    case err::DisqueNonPret:
    case err::RenommerAutreUnite:
    case err::AccesCheminFichier:
    case err::CheminIntrouvable:
        return true;
    default:
        return false;
    }
}

enum class Constat { Present, NonTeste, DossierManquant, FichierManquant, ErreurFichier, Autre };

struct Resultat {
    Constat constat = Constat::Present;
    Emplacement e;
    int numero = 0;
    QString description;
};

// Each folder is asked once per check (a list holds many entries of one folder): 1 there,
// 0 gone, else minus the error number. The last folder asked is kept apart: rows of one
// folder usually follow each other, and it is found again without building its name.
// A folder found is kept open (at most OuvertsMax of them) so that its entries are stated by
// their names alone.
struct Dossiers {
    static constexpr int OuvertsMax = 64;
    struct Etat {
        int etat = 0;
        int ouvert = -1;
    };
    QHash<QString, Etat> etats;
    QString dernier;
    Etat etat_dernier;
    int ouverts = 0;
    Dossiers() = default;
    Dossiers(const Dossiers&) = delete;
    Dossiers& operator=(const Dossiers&) = delete;
    ~Dossiers() {
        for (const Etat& e : std::as_const(etats))
            if (e.ouvert >= 0) ::close(e.ouvert);
    }
};

// Where the folder of a path ends (the index of its last separator), -1 when it has none.
int coupure(const QString& chemin) {
    int i = chemin.size() - 1;
    while (i >= 0 && chemin[i] != QLatin1Char('/') && chemin[i] != QLatin1Char('\\')) --i;
    return i;
}

Dossiers::Etat etat_du_dossier(const QString& chemin, int coupe, Dossiers& dossiers) {
    const QStringView dossier = QStringView(chemin).left(coupe + 1);
    if (!dossiers.dernier.isEmpty() && dossier == dossiers.dernier) return dossiers.etat_dernier;
    QString d = dossier.toString();
    auto it = dossiers.etats.constFind(d);
    Dossiers::Etat etat;
    if (it != dossiers.etats.constEnd()) {
        etat = *it;
    } else {
        try {
            etat.etat = dossier_existe(d) ? 1 : 0;
        } catch (const Erreur& x) {
            etat.etat = -x.numero();
        }
        if (etat.etat == 1 && dossiers.ouverts < Dossiers::OuvertsMax) {
            etat.ouvert = ::open(QFile::encodeName(d).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (etat.ouvert >= 0) ++dossiers.ouverts;
        }
        dossiers.etats.insert(d, etat);
    }
    dossiers.dernier = std::move(d);
    dossiers.etat_dernier = etat;
    return etat;
}

// Worker thread: what the disk says of one entry. Nothing of the window here. The entry's
// folder and name are cut out only for an answer that shows them (`avec_noms`, or anything
// but a file found in place).
Resultat constater(const QString& chemin, Dossiers& dossiers, bool avec_noms = true) {
    Resultat r;
    const int coupe = coupure(chemin);
    if (coupe < 0) {
        r.constat = Constat::NonTeste;
        if (avec_noms) r.e = emplacement(chemin);
        return r;
    }
    try {
        const Dossiers::Etat etat = etat_du_dossier(chemin, coupe, dossiers);
        if (etat.etat < 0) throw Erreur(-etat.etat);
        if (etat.etat == 0)
            r.constat = Constat::DossierManquant;
        else
            r.constat = fichier_present(chemin, dossiers.dernier, QStringView(chemin).mid(coupe + 1), etat.ouvert)
                            ? Constat::Present
                            : Constat::FichierManquant;
    } catch (const Erreur& x) {
        r.numero = x.numero();
        r.description = x.description();
        r.constat = erreur_de_fichier(x.numero()) ? Constat::ErreurFichier : Constat::Autre;
    }
    if (avec_noms || r.constat != Constat::Present) r.e = emplacement(chemin);
    return r;
}

// The whole-list check asks the disk for a batch of rows at a time. The rows of a batch are
// taken in short runs by the check's own thread and by the long works' threads free then (three
// at most): the stats of a long list overlap (a busy disk, a slow share) instead of waiting one
// behind the other, and the check's thread never waits for a helper to come, only for a run
// one has under way. Each taker keeps its own folder states. The answers are then handed on
// one by one, in row order, as before.
class Constats {
public:
    explicit Constats(std::shared_ptr<const QStringList> chemins) : m_chemins(std::move(chemins)) {}

    // Worker: the answer for row i (none when asking failed), computed with its batch when i
    // starts one. `avec_noms(i)` says which rows want their names cut out for an answer.
    template <class AvecNoms>
    const std::optional<Resultat>& pour(int i, const AvecNoms& avec_noms) {
        if (!m_lot || i < m_lot->debut || i >= m_lot->debut + m_lot->n) calculer(i, avec_noms);
        return m_lot->resultats[size_t(i - m_lot->debut)];
    }

private:
    // A stop asked meanwhile waits for the batch: kept short.
    static constexpr int Lot = 1024, Suite = 64;

    struct Partage {
        std::shared_ptr<const QStringList> chemins;
        int debut = 0, n = 0;
        std::vector<bool> avec_noms;
        std::vector<std::optional<Resultat>> resultats;
        std::atomic<int> prochain{0}, faits{0};
        std::mutex m;
        std::condition_variable tous_faits;

        // Runs of rows taken until none is left.
        void prendre(Dossiers& dossiers) {
            for (int de; (de = prochain.fetch_add(Suite)) < n;) {
                const int a = std::min(n, de + Suite);
                for (int j = de; j < a; ++j) {
                    try {
                        resultats[size_t(j)] =
                            constater(rt::Trim(chemins->at(debut + j)), dossiers, avec_noms[size_t(j)]);
                    } catch (...) {
                        // A row that could not be asked answers nothing; the check goes on.
                    }
                }
                if (faits.fetch_add(a - de) + (a - de) == n) {
                    const std::lock_guard<std::mutex> v(m);
                    tous_faits.notify_all();
                }
            }
        }
        void attendre() {
            std::unique_lock<std::mutex> v(m);
            tous_faits.wait(v, [&] { return faits.load() == n; });
        }
    };

    template <class AvecNoms>
    void calculer(int debut, const AvecNoms& avec_noms) {
        auto lot = std::make_shared<Partage>();
        lot->chemins = m_chemins;
        lot->debut = debut;
        lot->n = std::min<int>(Lot, int(m_chemins->size()) - debut);
        lot->avec_noms.resize(size_t(lot->n));
        for (int j = 0; j < lot->n; ++j) lot->avec_noms[size_t(j)] = avec_noms(debut + j);
        lot->resultats.resize(size_t(lot->n));
        const int aides = std::clamp(QThread::idealThreadCount(), 1, 4) - 1;
        if (lot->n >= 2 * Suite)
            for (int k = 0; k < aides; ++k)
                if (!travail::aider([lot] {
                        Dossiers dossiers;
                        lot->prendre(dossiers);
                    }))
                    break;
        lot->prendre(m_dossiers);
        lot->attendre();
        m_lot = std::move(lot);
    }

    const std::shared_ptr<const QStringList> m_chemins;
    Dossiers m_dossiers;
    std::shared_ptr<Partage> m_lot;
};

const QString CR = QStringLiteral("\r");
const QString Supprime = CR + QStringLiteral("Elément supprimé de la liste") + CR + QStringLiteral("Continuez...");

// Rows named in one closing box; the rest are counted.
constexpr int NomsMontres = 10;
// The progress window is brought up to date at most this often: work never waits for a paint.
constexpr int IntervalleProgression_ms = 200;
// A file found in place changes nothing: only one in this many comes back, for the progress.
constexpr int PasProgression = 256;

// The main window back to its normal state, and the list window shown again.
void montrer_fenetres(Liste_son& liste) {
    Radio_FM::instance().showNormal();
    // Back with the keys in the list (hidden meanwhile, the window lost its focus control): the
    // box that follows is the list window's, and the keys come back to the list when it closes.
    liste.ListView1.setFocus();
    liste.venir_devant();
}

void fermer_progression() {
    if (!fsauve::existe()) return;
    fsauve::instance().hide();
    fsauve::decharger();
}

// The update that was to follow the check has nothing left to update.
void annuler_mise_a_jour(Liste_son& l) {
    fermer_progression();
    montrer_fenetres(l);
    gestionnaire::pointeur_defaut();
    maj_liste_en_cours = Faux;
    MsgBox(QStringLiteral("Mise a jour annulé/ aucun fichier de trouvé"), boites::Information);
    travail_liste::terminer();
}


struct Verification {
    std::vector<QTreeWidgetItem*> lignes;  // the rows at the start, in order
    // The rows that left the list since the start (their items may be gone: only compared).
    QSet<const QTreeWidgetItem*> partis;
    bool tout_parti = false;  // the view was emptied
    QPointer<QObject> ecoute;  // the watch on the view's removals
    // The rows found missing, taken out together when the check ends.
    std::vector<QTreeWidgetItem*> a_retirer;
    QElapsedTimer montre;
    bool retraits = false;
    QStringList erreurs_de_fichier;  // rows taken out because their folder could not be read
    bool erreur = false;             // another error stopped the check
    int numero = 0;
    QString description;
};

// The bar counts the rows taken at the start; the caption the rows now in the list.
void montrer_progression(const Resultat& r, int32_t fait, int32_t total, int32_t n) {
    if (!fsauve::existe()) return;
    fsauve& p = fsauve::instance();
    switch (r.constat) {
    case Constat::DossierManquant:
        p.setCaption(QStringLiteral("Dossier manquant : ") + r.e.dossier + QStringLiteral(" - ") + QString::number(n));
        break;
    case Constat::FichierManquant:
        p.setCaption(QStringLiteral("fichier manquant : ") + r.e.nom + QStringLiteral(" - ") + QString::number(n));
        break;
    case Constat::Present:
        p.setCaption(QStringLiteral("fichier Ok : ") + QString::number(n));
        break;
    default:
        break;
    }
    p.ProgressBar1.setMax(float(total));
    p.ProgressBar1.setValue(fait);
    p.Label1.setCaption(r.e.nom);
}

bool encore_la(const Verification& v, const QTreeWidgetItem* ligne) {
    return !v.tout_parti && !v.partis.contains(ligne);
}

// Window thread: one answer of the whole-list check applied to its row, if it is still there.
void appliquer(Liste_son& l, Verification& v, int i, const Resultat& r) {
    QTreeWidgetItem* ligne = v.lignes[size_t(i)];
    const int32_t n = l.ListView1.ListCount() - int32_t(v.a_retirer.size());
    const bool derniere = i + 1 == int(v.lignes.size());
    if (derniere || !v.montre.isValid() || v.montre.elapsed() >= IntervalleProgression_ms) {
        // The progress never stops the check.
        try {
            montrer_progression(r, i + 1, int32_t(v.lignes.size()), n);
        } catch (const Erreur&) {
        }
        v.montre.restart();
    }
    if (!encore_la(v, ligne)) return;  // taken out meanwhile: nothing to do
    switch (r.constat) {
    case Constat::Present:
    case Constat::NonTeste:
        return;
    case Constat::Autre:
        v.erreur = true;
        v.numero = r.numero;
        v.description = r.description;
        throw Erreur(r.numero, r.description);  // the check stops here
    case Constat::ErreurFichier:
        v.erreurs_de_fichier << QStringLiteral("Fichier ou dossier: ") + r.e.dossier + QStringLiteral(" ") + r.e.nom +
                                    QStringLiteral(" Non trouvé ");
        break;
    default:
        break;
    }
    v.a_retirer.push_back(ligne);
}

// The rows found missing out of the list, through the view's own removal (list play follows
// its rows whatever removes them), those gone meanwhile skipped. The empty cells take their
// defaults at the first removal, the row numbers a save there gave them; the list file is
// written once, after.
void retirer_manquants(Liste_son& l, Verification& v) {
    for (QTreeWidgetItem* ligne : v.a_retirer) {
        if (!encore_la(v, ligne)) continue;
        l.ListView1.RemoveItem(l.ListView1.Index(ligne));
        if (!v.retraits) fichier_liste::completer_cellules(l.ListView1);
        v.retraits = true;
    }
    v.a_retirer.clear();
}

void conclure(Liste_son& l, Verification& v, const std::function<void()>& suite);

// Window thread, once: the rows found missing taken out, the view written (on a worker), then
// the state restored, the boxes and what follows.
void finir(Liste_son& l, const std::shared_ptr<Verification>& v, const std::function<void()>& suite) {
    // Our own removals are not watched.
    delete v->ecoute.data();
    try {
        retirer_manquants(l, *v);
    } catch (const Erreur&) {
    }
    v->lignes.clear();
    v->partis.clear();
    // Whatever ended the check, the view is written once, so the file holds what is shown; the
    // check's closing boxes come once the list's writer has written it (the window is served
    // meanwhile).
    Liste_son* liste = &l;
    if (!v->erreur || v->retraits)
        l.sauve_tout_en_fond([liste, v, suite] { conclure(*liste, *v, suite); });
    else
        conclure(l, *v, suite);
}

void conclure(Liste_son& l, Verification& v, const std::function<void()>& suite) {
    if (v.erreur) {
        fermer_progression();
        montrer_fenetres(l);
        gestionnaire::pointeur_defaut();
        maj_liste_en_cours = Faux;
        if (v.numero == err::ValeurPropriete)
            MsgBox(QStringLiteral("Aucun fichier de valide !"), boites::Information);
        else
            MsgBox(v.description + QStringLiteral(" err N° ") + QString::number(v.numero), boites::Critique);
        travail_liste::terminer();
        return;
    }
    const bool vide = l.ListView1.ListCount() == 0;
    if (suite) {
        if (!v.erreurs_de_fichier.isEmpty()) {
            fermer_progression();
            gestionnaire::pointeur_defaut();
        }
    } else {
        if (fsauve::existe()) fsauve::instance().ProgressBar1.setValue(0);
        fermer_progression();
        montrer_fenetres(l);
        gestionnaire::pointeur_defaut();
    }
    if (!v.erreurs_de_fichier.isEmpty()) {
        QString texte = QStringList(v.erreurs_de_fichier.mid(0, NomsMontres)).join(CR);
        if (v.erreurs_de_fichier.size() > NomsMontres) texte += CR + QStringLiteral("...");
        MsgBox(texte + Supprime, boites::Critique);
    }
    if (suite) {
        // Inside the update the check hands back when rows remain, else cancels it.
        fermer_progression();
        if (vide)
            annuler_mise_a_jour(l);
        else
            suite();
        return;
    }
    if (vide)
        MsgBox(QStringLiteral("Aucun fichier de trouvé !"), boites::Exclamation);
    else
        MsgBox(QStringLiteral("Validation des fichiers terminé avec succés "), boites::Information);
    travail_liste::terminer();
}
}  // namespace

namespace travail_liste {
void verifier_liste(Liste_son& l, std::function<void()> suite) {
    l.volume_nul_signale = Vrai;
    Radio_FM::instance().showNormal();
    l.hide();

    if (l.sauvegarde_refusee()) {
        if (suite) {
            annuler_mise_a_jour(l);
            return;
        }
        fermer_progression();
        montrer_fenetres(l);
        gestionnaire::pointeur_defaut();
        terminer();
        return;
    }
    if (l.ListView1.ListCount() == 1) {
        // A list of one entry is checked as one entry, which may take it out.
        verifier_entree(l, [&l, suite] {
            if (!suite) {
                l.show();
                terminer();
            } else if (l.ListView1.ListCount() == 0) {
                annuler_mise_a_jour(l);
            } else {
                suite();
            }
        });
        return;
    }

    gestionnaire::pointeur_sablier();
    const int32_t n = l.ListView1.ListCount();
    auto v = std::make_shared<Verification>();
    auto chemins = std::make_shared<QStringList>();
    chemins->reserve(n);
    v->lignes.reserve(size_t(n));
    for (int32_t i = 1; i <= n; ++i) {
        QTreeWidgetItem* ligne = l.ListView1.ListItem(i);
        v->lignes.push_back(ligne);
        chemins->append(ligne->text(0));  // trimmed on the worker
    }
    // The rows that leave the list meanwhile (list play takes out a file it cannot play).
    v->ecoute = new QObject(&l.ListView1);
    ListView* vue = &l.ListView1;
    Verification* suivi = v.get();
    QObject::connect(vue->model(), &QAbstractItemModel::rowsAboutToBeRemoved, v->ecoute.data(),
                     [vue, suivi](const QModelIndex& parent, int premier, int dernier) {
                         if (parent.isValid()) return;
                         for (int r = premier; r <= dernier; ++r) suivi->partis.insert(vue->topLevelItem(r));
                     });
    QObject::connect(vue->model(), &QAbstractItemModel::modelAboutToBeReset, v->ecoute.data(),
                     [suivi] { suivi->tout_parti = true; });
    auto constats = std::make_shared<Constats>(chemins);
    Liste_son* liste = &l;
    travail::lancer(
        n,
        [constats, v, liste, n](int i) -> travail::Application {
            auto progression = [n](int j) { return j % PasProgression == 0 || j == n - 1; };
            const std::optional<Resultat>& r = constats->pour(i, progression);
            if (!r) return {};
            const bool rien = r->constat == Constat::Present || r->constat == Constat::NonTeste;
            if (rien && !progression(i)) return {};
            return [v, liste, i, r = *r] { appliquer(*liste, *v, i, r); };
        },
        [v, liste, suite](bool) { finir(*liste, v, suite); }, &l);
    fsauve& progression = fsauve::instance();
    progression.show();
    progression.ProgressBar1.setMax(float(n));
}

void verifier_entree(Liste_son& l, std::function<void()> suite) {
    gestionnaire::pointeur_sablier();
    Radio_FM& principale = Radio_FM::instance();
    QTreeWidgetItem* item = l.ListView1.SelectedItem();
    if (!item) item = l.ListView1.ListItem(1);
    const QPersistentModelIndex p = index_de(l.ListView1, l.ListView1.Index(item));
    const QString chemin = rt::Trim(item->text(0));
    principale.Text3.setText(chemin);
    const Emplacement e = emplacement(chemin);
    if (e.a_dossier) principale.Text3.setText(e.dossier);
    auto resultat = std::make_shared<Resultat>();
    Liste_son* liste = &l;
    travail::lancer(
        1,
        [chemin, resultat](int) -> travail::Application {
            Dossiers dossiers;
            Resultat r = constater(chemin, dossiers);
            return [resultat, r] { *resultat = r; };
        },
        [liste, p, resultat, suite](bool) {
            Liste_son& l = *liste;
            const Resultat& r = *resultat;
            gestionnaire::pointeur_defaut();
            // The row the answer is for, found again after each box: play may have moved it.
            auto retirer = [&] {
                if (const int32_t ligne = ligne_de(p)) {
                    l.ListView1.RemoveItem(ligne);
                    l.sauve_tout();
                }
            };
            const QString non_trouve = QStringLiteral("Fichier : ") + r.e.nom + QStringLiteral(" Non trouvé ");
            switch (r.constat) {
            case Constat::NonTeste:
                break;
            case Constat::Present:
            case Constat::FichierManquant: {
                ajout_fichier& gestionnaire = ajout_fichier::instance();
                gestionnaire.Dir1.setPath(r.e.dossier);
                gestionnaire.File1.setPath(gestionnaire.Dir1.Path());
                if (r.constat == Constat::Present)
                    MsgBox(QStringLiteral("Fichier : ") + r.e.nom + QStringLiteral(" Ok "), boites::Information);
                else
                    MsgBox(non_trouve, boites::Critique);
                break;
            }
            case Constat::DossierManquant:
                if (const int32_t ligne = ligne_de(p)) l.ListView1.setSelectedItem(l.ListView1.ListItem(ligne));
                MsgBox(QStringLiteral("Dossier : ") + r.e.dossier + QStringLiteral(" Non trouvé ") + Supprime,
                       boites::Critique);
                retirer();
                break;
            case Constat::ErreurFichier:
                if (r.numero != err::PeripheriqueNonDisponible) {
                    MsgBox(non_trouve + Supprime, boites::Critique);
                    retirer();
                    break;
                }
                MsgBox(non_trouve, boites::Critique);
                break;
            case Constat::Autre:
                MsgBox(non_trouve, boites::Critique);
                break;
            }
            if (suite)
                suite();
            else
                travail_liste::terminer();
        },
        &l);
}
}  // namespace travail_liste

void Liste_son::prechar_Click() {
    if (ListView1.ListCount() == 0) return;
    if (travail_liste::refuser_si_occupe()) return;
    travail_liste::commencer(this);
    travail_liste::verifier_liste(*this, nullptr);
}

void Liste_son::prechar_fich_Click() {
    if (ListView1.ListCount() == 0) return;
    if (travail_liste::refuser_si_occupe()) return;
    volume_nul_signale = Vrai;
    if (sauvegarde_refusee()) return;
    travail_liste::commencer(this);
    travail_liste::verifier_entree(*this, nullptr);
}
