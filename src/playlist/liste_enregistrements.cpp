// The list file behind the playlist window: the whole-list rewrite after every edit, the
// reload after a single-record write, and the two readers of one record.
#include <QFile>
#include <QDir>
#include <QIODevice>
#include <QPointer>
#include <QScopeGuard>
#include <QBuffer>
#include <deque>
#include <iterator>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <vector>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>

#include "automation/avis.h"
#include "config/etat.h"
#include "platform/boites.h"
#include "platform/chaines.h"
#include "platform/chemins.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"
#include "playlist/volume_liste.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/err_form.h"
#include "windows/liste.h"

using namespace Radio;

namespace {
// Makes row `index` the selected, visible one; a row that does not exist leaves the selection.
QTreeWidgetItem* selectionner(ListView& vue, int32_t index) {
    if (index < 1 || index > vue.ListCount()) return nullptr;
    QTreeWidgetItem* ligne = vue.ListItem(index);
    vue.EnsureVisible(ligne);
    vue.setSelectedItem(ligne);
    return ligne;
}

const QString& notice_volume_nul() {
    static const QString texte = QStringLiteral("le niveau son est nul") + QStringLiteral("\r") +
                                 QStringLiteral("vous devez si vous utilisez des listes") +
                                 QStringLiteral("\n\r\n\r") +
                                 QStringLiteral("créés avec une version anterieure de Sonavel") + QStringLiteral("\r") +
                                 QStringLiteral("Mettez a jour vos listes (voir menu clic droit)") + QStringLiteral("\r") +
                                 QStringLiteral("- Mettre a jour les infos de la liste -");
    return texte;
}
}  // namespace

namespace {
std::atomic<quint64>& generation_ecriture() {
    static std::atomic<quint64> g{0};
    return g;
}

// A test may hold each background write this long once it has the file (a slow share):
// SONAVEL_ECRITURE_RETENUE_MS, read at each write; and this long once the new file is in place,
// before its folder's sync (a slow sync): SONAVEL_ECRITURE_RETENUE_DOSSIER_MS.
void retenue(const char* variable) {
    const int ms = qEnvironmentVariableIntValue(variable);
    if (ms > 0) QThread::msleep(ulong(ms));
}
void retenue_ecriture() { retenue("SONAVEL_ECRITURE_RETENUE_MS"); }

// The list is saved as the default list file of the program folder; its full path.
QString debut_sauvegarde(Liste_son& l) {
    programme::aller_au_dossier();
    l.nom_fichier_liste = QString::fromLatin1(fichier_liste::NomDefaut);
    chemin_liste = l.nom_fichier_liste;
    l.Text2.setText(l.nom_fichier_liste);
    return fichier_liste::chemin_complet(chemin_liste);
}

// `dans_un_tic`: the save was asked by a tick of list play (said once, in the notice window).
void ecriture_faite(Liste_son& l, const QString& chemin, const Erreur* echec, bool dans_un_tic) {
    if (!echec) {
        l.sauvegarde_en_echec = false;
        return;
    }
    // Inside a tick of list play the failure is said once, in the notice window, until a
    // save succeeds again: play goes on from the view.
    const bool deja_dit = l.sauvegarde_en_echec && dans_un_tic;
    l.sauvegarde_en_echec = true;
    if (deja_dit) return;
    // A tick's save written by a worker is said as the tick would have said it: no box.
    std::optional<avis::DansUnTic> comme_le_tic;
    if (dans_un_tic) comme_le_tic.emplace();
    fichier_liste::signaler_ecriture(chemin, *echec);
}

void fin_sauvegarde(Liste_son& l) {
    // num_enreg_courant 0 stays 0: the entry on air left the list, nothing is to be written
    // into another one.
    etat_lecture.placer_element(selectionner(l.ListView1, index_liste_en_cours()));
    l.a_mettre_Enabled();
    l.setCaption(QStringLiteral("Fichier liste ( Modification : ") + chemin_liste + QStringLiteral(" )"));
}

constexpr qsizetype TailleBloc = qsizetype(fichier_liste::EnregistrementsParBloc) * enreg_liste::Longueur;

// Blocks of a list's bytes kept from one save to the next, as many as the last save used (64 MB
// at most): the pages of fresh memory cost several times the conversion itself, and the window
// thread never pays them. The writer makes the blocks missing while it waits for the window's
// next block.
struct Reserve {
    std::mutex m;
    std::vector<QByteArray> libres;
    size_t existants = 0;  // free or in use
    size_t voulus = 0;
};
constexpr size_t BlocsReservesMax = size_t((qint64(64) << 20) / TailleBloc);
Reserve& reserve() {
    static Reserve r;
    return r;
}
void rendre_bloc(QByteArray b) {
    Reserve& r = reserve();
    const std::lock_guard<std::mutex> v(r.m);
    if (r.existants <= r.voulus)
        r.libres.push_back(std::move(b));
    else
        --r.existants;  // the list shrank: the block goes
}
// A block of the reserve, given back when its last user lets it go; none when none is free.
std::shared_ptr<QByteArray> prendre_bloc() {
    QByteArray b;
    {
        Reserve& r = reserve();
        const std::lock_guard<std::mutex> v(r.m);
        if (r.libres.empty()) return {};
        b = std::move(r.libres.back());
        r.libres.pop_back();
    }
    return std::shared_ptr<QByteArray>(new QByteArray(std::move(b)), [](QByteArray* p) {
        rendre_bloc(std::move(*p));
        delete p;
    });
}
void prevoir_blocs(int lignes) {
    Reserve& r = reserve();
    const std::lock_guard<std::mutex> v(r.m);
    r.voulus = std::min(BlocsReservesMax, size_t((qint64(lignes) * enreg_liste::Longueur + TailleBloc - 1) / TailleBloc));
    while (r.existants > r.voulus && !r.libres.empty()) {
        r.libres.pop_back();
        --r.existants;
    }
}
// Writer: one block more for the reserve when it lacks one; false when it lacks none.
bool garnir_un_bloc() {
    Reserve& r = reserve();
    {
        const std::lock_guard<std::mutex> v(r.m);
        if (r.existants >= r.voulus) return false;
        ++r.existants;
    }
    rendre_bloc(QByteArray(TailleBloc, '\0'));  // its pages made here
    return true;
}

// The view's bytes, made on the window thread block by block and written by the writer as each
// block comes: the write into the temporary file (and the disk's own work) goes on while the
// rows are still being turned into bytes. Each block is made in a block of the reserve, else
// in one buffer used again and kept in an anonymous file in memory, from which the kernel
// copies it into the temporary file; in a buffer of its own only when no such file can be
// had. Readers of the file see the whole content until it is in place.
class Copie {
public:
    explicit Copie(int lignes) { prevoir_blocs(lignes); }
    ~Copie() {
        if (m_memoire >= 0) ::close(m_memoire);
    }
    Copie(const Copie&) = delete;
    Copie& operator=(const Copie&) = delete;

    // Window thread: the place of the next block, then the block made.
    char* nouveau_bloc(qsizetype taille) {
        m_taille_bloc = taille;
        if (taille <= TailleBloc && (m_courant = prendre_bloc())) return m_courant->data();
        if (m_tampon.size() < taille) m_tampon.resize(taille);
        return m_tampon.data();
    }
    void bloc_rempli() {
        Morceau morceau;
        morceau.taille = m_taille_bloc;
        if (m_courant) {
            morceau.bloc = std::move(m_courant);
        } else if (en_memoire()) {
            morceau.debut = m_fin_memoire;
            m_fin_memoire += m_taille_bloc;
        } else {
            morceau.bloc = std::make_shared<const QByteArray>(m_tampon.constData(), m_taille_bloc);
        }
        const std::lock_guard<std::mutex> v(m_m);
        m_morceaux.push_back(std::move(morceau));
        m_prete.notify_all();
    }
    void terminer(bool complete) {
        m_courant.reset();
        const std::lock_guard<std::mutex> v(m_m);
        m_fini = true;
        m_complete = complete;
        m_prete.notify_all();
    }
    // The writer: every block as it comes; a copy left incomplete fails the write (the file
    // keeps its old content).
    void copier_dans(QIODevice& d) const {
        for (size_t i = 0;;) {
            Morceau m;
            {
                std::unique_lock<std::mutex> v(m_m);
                while (i >= m_morceaux.size() && !m_fini) {
                    v.unlock();
                    const bool garni = garnir_un_bloc();
                    v.lock();
                    if (!garni && i >= m_morceaux.size() && !m_fini) m_prete.wait(v);
                }
                if (i >= m_morceaux.size()) {
                    if (!m_complete) throw Erreur(err::ErreurEntreeSortie);
                    return;
                }
                m = m_morceaux[i++];
            }
            if (m.bloc) {
                if (d.write(m.bloc->constData(), m.taille) != m.taille) throw Erreur(err::ErreurEntreeSortie);
            } else {
                fichiers::copier_descripteur(m_memoire, m.debut, m.debut + m.taille, d);
            }
        }
    }
    QByteArray contenu() const {
        std::unique_lock<std::mutex> v(m_m);
        m_prete.wait(v, [&] { return m_fini; });
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        for (const Morceau& m : m_morceaux) {
            if (m.bloc)
                tampon.write(m.bloc->constData(), m.taille);
            else
                fichiers::copier_descripteur(m_memoire, m.debut, m.debut + m.taille, tampon);
        }
        return tampon.data();
    }

private:
    // The bytes of a block in order: in a block of memory, or in the anonymous file from debut.
    struct Morceau {
        std::shared_ptr<const QByteArray> bloc;
        qint64 debut = 0;
        qsizetype taille = 0;
    };
    // The buffer's block appended to the anonymous file (made at its first use).
    bool en_memoire() {
        if (m_memoire == -1) m_memoire = ::memfd_create("liste", MFD_CLOEXEC);
        if (m_memoire < 0) return false;
        const char* p = m_tampon.constData();
        qsizetype reste = m_taille_bloc;
        off_t position = off_t(m_fin_memoire);
        while (reste > 0) {
            const ssize_t n = ::pwrite(m_memoire, p, size_t(reste), position);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;  // memory refused: the bytes past the end are never read
            p += n;
            reste -= n;
            position += n;
        }
        return true;
    }

    mutable std::mutex m_m;
    mutable std::condition_variable m_prete;
    std::vector<Morceau> m_morceaux;
    bool m_fini = false, m_complete = false;
    int m_memoire = -1;  // written by the window thread before its part is told, read after
    // Window thread only.
    qint64 m_fin_memoire = 0;
    std::shared_ptr<QByteArray> m_courant;
    QByteArray m_tampon;
    qsizetype m_taille_bloc = 0;
};

// The view turned into bytes into `copie`, the empty cells completed on the way. The copy is
// finished whatever happens, so the writer never waits for it past this call.
void copier_la_vue(ListView& vue, Copie& copie) {
    bool complete = false;
    const auto fin = qScopeGuard([&] { copie.terminer(complete); });
    fichier_liste::completer_et_ecrire(
        vue, [&copie](qsizetype taille) { return copie.nouveau_bloc(taille); }, [&copie] { copie.bloc_rempli(); });
    complete = true;
}

// A write handed to the background writer: a save of the view (its copy), or a record written
// into a list file (`enregistrement`, run on the writer, its answer for the window thread).
// Each one is counted for the program's end (travail::ecriture_demandee) until written, failed
// or replaced by a newer save.
struct Demande {
    QPointer<Liste_son> liste;
    QString chemin;
    std::shared_ptr<const Copie> copie;
    std::function<travail::Application()> enregistrement;
    quint64 generation = 0;
    bool dans_un_tic = false;
    std::vector<std::function<void()>> apres;  // window thread, once the write is over
};

// The background writer, on a thread of its own: the writes asked, one after the other in the
// order asked. A save asked while the last one waiting is a save takes its place (its copy
// replaces the older copy, whose `apres` it takes on): the newest wins, and a burst of edits
// during a slow write costs one write more, not one per edit. A record write waits behind the
// saves asked before it.
struct Ecrivain {
    std::mutex m;
    bool actif = false;  // the writer's thread is writing or about to
    std::deque<Demande> file;
};
Ecrivain& ecrivain() {
    static Ecrivain e;
    return e;
}

struct Resultat {
    QPointer<Liste_son> liste;
    QString chemin;
    quint64 generation = 0;
    bool dans_un_tic = false;
    bool sauvegarde = false;
    std::optional<Erreur> echec;
    travail::Application reponse;
    std::vector<std::function<void()>> apres;
};

// Set once the file is in place: when nothing newer waits, the newest content is on disk.
void marquer_en_place() {
    Ecrivain& e = ecrivain();
    const std::lock_guard<std::mutex> v(e.m);
    if (e.file.empty()) travail::contenu_en_place(true);
}

// On the writer's thread: the writes waiting, until none is left. The results go back to the
// window thread together; only the newest save's result counts there.
travail::Application ecrire_en_attente() {
    std::vector<Resultat> resultats;
    for (;;) {
        Demande d;
        {
            Ecrivain& e = ecrivain();
            const std::lock_guard<std::mutex> v(e.m);
            if (e.file.empty()) {
                e.actif = false;
                break;
            }
            d = std::move(e.file.front());
            e.file.pop_front();
        }
        Resultat r{d.liste, d.chemin, d.generation, d.dans_un_tic, bool(d.copie), std::nullopt, {}, std::move(d.apres)};
        if (d.copie) {
            try {
                const std::shared_ptr<const Copie> copie = d.copie;
                fichiers::reecrire_fichier(
                    d.chemin,
                    [copie](QIODevice& sortie) {
                        retenue_ecriture();
                        copie->copier_dans(sortie);
                    },
                    fichiers::Ecrasement::SiInscriptible, [] {
                        marquer_en_place();
                        retenue("SONAVEL_ECRITURE_RETENUE_DOSSIER_MS");
                    });
            } catch (const Erreur& erreur) {
                r.echec = erreur;
            }
            fichiers::retirer_contenu(d.chemin, d.generation);
        } else {
            retenue_ecriture();
            r.reponse = d.enregistrement();
            marquer_en_place();
        }
        d.copie.reset();
        travail::ecriture_terminee();
        resultats.push_back(std::move(r));
    }
    auto partages = std::make_shared<std::vector<Resultat>>(std::move(resultats));
    return [partages] {
        for (Resultat& r : *partages) {
            if (r.reponse) r.reponse();
            if (r.sauvegarde && r.liste && generation_ecriture() == r.generation)
                ecriture_faite(*r.liste, r.chemin, r.echec ? &*r.echec : nullptr, r.dans_un_tic);
            for (auto& a : r.apres)
                if (a) a();
        }
    };
}

// Hands a write to the background writer. Never waits for a write under way.
void demander_ecriture(Demande d) {
    d.dans_un_tic = avis::dans_un_tic();
    // The program's end waits for this write from now on.
    travail::ecriture_demandee();
    bool lancer = false;
    {
        Ecrivain& e = ecrivain();
        const std::lock_guard<std::mutex> v(e.m);
        travail::contenu_en_place(false);
        if (d.copie) {
            const std::shared_ptr<const Copie> copie = d.copie;
            fichiers::annoncer_contenu(d.chemin, d.generation, [copie] { return copie->contenu(); });
        }
        if (d.copie && !e.file.empty() && e.file.back().copie && e.file.back().chemin == d.chemin) {
            // Replaced before it was written: its copy goes, what waited for it follows the newer.
            Demande& ancienne = e.file.back();
            d.apres.insert(d.apres.begin(), std::make_move_iterator(ancienne.apres.begin()),
                           std::make_move_iterator(ancienne.apres.end()));
            e.file.back() = std::move(d);
            travail::ecriture_terminee();
        } else {
            e.file.push_back(std::move(d));
        }
        lancer = !std::exchange(e.actif, true);
    }
    if (lancer) travail::lancer_ecriture([](int) { return ecrire_en_attente(); }, [](bool) {});
}

void demander_sauvegarde(Liste_son& l, const QString& chemin, std::shared_ptr<const Copie> copie,
                         std::function<void()> apres) {
    Demande d;
    d.liste = &l;
    d.chemin = chemin;
    d.copie = std::move(copie);
    d.generation = ++generation_ecriture();
    if (apres) d.apres.push_back(std::move(apres));
    demander_ecriture(std::move(d));
}
}  // namespace

void Liste_son::sauve_tout() { sauve_tout_en_fond({}); }

void Liste_son::sauve_tout_en_fond(std::function<void()> apres) {
    // Empty cells take their defaults in the view itself as the rows are turned into bytes,
    // now; the writer's thread writes them and syncs them, and the whole list replaces the
    // file at once: the old file stays whole until the new one is complete. The window never
    // waits for the disk; a failure is said once it is known.
    const QString chemin = debut_sauvegarde(*this);
    // The writer is handed the copy first: it writes each block as soon as it is made.
    auto copie = std::make_shared<Copie>(ListView1.ListCount());
    demander_sauvegarde(*this, chemin, copie, std::move(apres));
    copier_la_vue(ListView1, *copie);
    fin_sauvegarde(*this);
}

bool Liste_son::ecriture_en_attente(const QString& chemin) {
    Ecrivain& e = ecrivain();
    const std::lock_guard<std::mutex> v(e.m);
    return e.actif && !e.file.empty() && fichier_liste::chemin_complet(chemin) == e.file.back().chemin;
}

namespace {
// The first of `numeros` that holds the entry, else (when `ailleurs`) the first of 1..n that
// does; 0 when none does.
template <class Tient>
int numero_tenant(const std::vector<int>& numeros, bool ailleurs, int n, const Tient& tient) {
    for (const int numero : numeros)
        if (numero >= 1 && numero <= n && tient(numero)) return numero;
    if (ailleurs)
        for (int i = 1; i <= n; ++i)
            if (tient(i)) return i;
    return 0;
}
}  // namespace

void Liste_son::modifier_entree(std::vector<int> numeros, bool ailleurs, const QString& chemin_entree,
                                Qt::CaseSensitivity casse, std::function<void(TypeEnregListe&)> modifier,
                                std::function<void(int)> ensuite) {
    const QString cherche = rt::Trim(chemin_entree);
    // The row shown changes at once, so a save asked before the record is written carries it.
    const int ligne = numero_tenant(numeros, ailleurs, ListView1.ListCount(), [&](int i) {
        return rt::Trim(fichier_liste::entree_de_ligne(ListView1.ListItem(i)).chemin).compare(cherche, casse) == 0;
    });
    if (ligne > 0) {
        QTreeWidgetItem* item = ListView1.ListItem(ligne);
        TypeEnregListe e = fichier_liste::entree_de_ligne(item);
        modifier(e);
        const QStringList cellules = fichier_liste::cellules(e);
        for (int c = 0; c < cellules.size(); ++c) item->setText(c, cellules[c]);
    }
    // The record is written into the file of the list in hand by the writer, behind the saves
    // asked before it (the file then holds the rows shown). A view that did not show the entry
    // shows the file once it is written, unless a newer save of the rows was asked meanwhile
    // (a reload in the middle of list play would lose its rows' places for nothing).
    const bool montree = ligne > 0;
    Demande d;
    d.liste = this;
    const QString nom = chemin_liste;
    d.chemin = fichier_liste::chemin_complet(nom);
    const quint64 generation = generation_ecriture();
    QPointer<Liste_son> moi(this);
    d.enregistrement = [nom, numeros, ailleurs, cherche, casse, modifier, ensuite, moi, generation,
                        montree]() -> travail::Application {
        int trouve = 0;
        std::optional<Erreur> echec;
        try {
            const QByteArray contenu = fichier_liste::lire(nom);
            const int n = int(contenu.size() / enreg_liste::Longueur);
            const auto stocke = [&](int i) {
                return enreg_liste::decoder(contenu.mid(qsizetype(i - 1) * enreg_liste::Longueur, enreg_liste::Longueur));
            };
            trouve = n == 0 ? -1 : numero_tenant(numeros, ailleurs, n, [&](int i) {
                return rt::Trim(stocke(i).chemin).compare(cherche, casse) == 0;
            });
            if (trouve > 0) {
                TypeEnregListe e = stocke(trouve);
                modifier(e);
                fichier_liste::ecrire_enregistrement(nom, trouve, e);
            }
        } catch (const Erreur& x) {
            echec = x;
        }
        return [nom, trouve, echec, ensuite, moi, generation, montree] {
            if (!moi) return;  // the list window went (the program's end): nothing to answer
            if (echec) {
                if (echec->numero() == err::FichierIntrouvable || echec->numero() == err::CheminIntrouvable)
                    fichier_liste::signaler(*echec);
                else
                    fichier_liste::signaler_ecriture(fichier_liste::chemin_complet(nom), *echec);
                return;
            }
            if (!montree && trouve > 0 && generation_ecriture() == generation &&
                fichier_liste::chemin_complet(nom) == fichier_liste::chemin_complet(chemin_liste))
                moi->charge_liste();
            ensuite(trouve);
        };
    };
    demander_ecriture(std::move(d));
}

bool Liste_son::liste_sauvegardee() {
    if (!sauvegarde_en_echec) return true;
    MsgBox(QStringLiteral("La liste n'a pas pu être enregistrée : cette commande relirait l'ancien fichier "
                          "et les lignes affichées seraient perdues.") +
               QStringLiteral("\r") + QStringLiteral("Enregistrez d'abord la liste (Enregistrer sous)."),
           boites::Exclamation);
    return false;
}

void Liste_son::charge_liste() {
    programme::aller_au_dossier();
    if (!liste_sauvegardee()) return;
    nom_fichier_liste = chemin_liste;
    if (chemin_liste.isEmpty()) return;
    try {
        const QByteArray contenu = fichier_liste::lire(chemin_liste);
        sauvegarde_en_echec = false;
        ListView1.Clear();
        Text2.setText(chemin_liste);
        fichier_liste::ajouter_lignes(ListView1, contenu);
        Supprimer_fichier.setCaption(QStringLiteral("Supprimer le fichier ") + chemin_liste);
        selectionner(ListView1, index_liste_en_cours());
        etat_lecture.placer_element(nullptr);
    } catch (const Erreur& e) {
        etat_lecture.placer_element(nullptr);
        fichier_liste::signaler(e);
    }
}

namespace {
// Row `numero` of the view as an entry: texts trimmed and the end in lower case, as a stored
// record reads. A row the view does not have is error 63.
TypeEnregListe entree_de_la_vue(const ListView& vue, int32_t numero) {
    if (numero < 1 || numero > vue.ListCount()) throw Erreur(err::NumeroEnregistrement);
    return fichier_liste::entree_lue(fichier_liste::entree_de_ligne(vue.ListItem(numero)));
}
}  // namespace

void Liste_son::lire_enreg_destinataire() {
    etat_lecture.preparer_par_defaut();
    enreg_destinataire = entree_de_la_vue(ListView1, num_enreg_destinataire());
    const int16_t stocke = enreg_destinataire.volume;
    if (volume_nul_signale != Vrai && stocke == 0) {
        volume_nul_signale = Vrai;
        if (lecteur_en_cours >= 1 && lecteur_en_cours <= 3) {
            Radio_FM& f = Radio_FM::instance();
            for (::Slider* c : {&f.Slider, &f.Slider1, &f.Slider2}) c->setValue(0);
        }
        err_form& notice = err_form::instance();
        notice.Label1.setCaption(notice_volume_nul());
        notice.show();
    }
    enreg_destinataire.volume = volume_liste::niveau_du_pourcent(stocke);
    nom_fichier_affiche = chemins::nom_fichier(enreg_destinataire.chemin);

    if (info_entree_a_afficher == Vrai) {
        liste::instance().afficher_entree(stocke);
        info_entree_a_afficher = Faux;
    }
}

void Liste_son::lire_enreg_dragdrop() {
    enreg_dragdrop = entree_de_la_vue(ListView1, num_enreg_survol);
    enreg_dragdrop.debut_lecture = rt::CDbl(rt::format_nombre(enreg_dragdrop.debut_lecture));
}

void Liste_son::convertir_valeur_son_ecriture() {
    enreg_destinataire.volume = volume_liste::pourcent_du_niveau(enreg_destinataire.volume);
}
