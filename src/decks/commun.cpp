/*
 * Holds the small services the deck procedures share: a new or dropped graph for a deck, a delayed
 * call on the window thread whose clock tests can replace, timings for list chaining, and graphs
 * left to play out after their deck is reused. laisser_finir moves a playing graph into a Queues
 * object owned by the main window and asks plus_tard to release it when its remaining time is up;
 * arreter_queues releases them all at once. File-scope state: the queue holder, the scheduler, a
 * ring of the last four load times and the position noted at preparation.
 */
#include "decks/commun.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "config/etat.h"
#include "platform/chaines.h"
#include "platform/conversions.h"
#include "platform/erreur.h"
#include "windows/Radio_FM.h"

namespace {
// Owned by the main window: the graphs left playing go with it, before the media layer does.
class Queues : public QObject {
public:
    using QObject::QObject;
    // Shared owners keep a graph alive once the deck's views have let go; lacher is the only place
    // an entry leaves, apart from the holder being deleted.
    std::vector<std::shared_ptr<GrapheFiltres>> graphes;
};
// A QPointer reads null once the owner has deleted the holder, so later calls see no queue rather
// than a dangling one.
QPointer<Queues>& queues() {
    static QPointer<Queues> q;
    return q;
}
Queues* queues(QObject* proprietaire) {
    QPointer<Queues>& q = queues();
    // A holder under another owner is deleted along with its graphs, which are not stopped, and a
    // new holder is made under the owner asked for.
    if (q && q->parent() != proprietaire) delete q.data();
    if (!q) q = new Queues(proprietaire);
    return q;
}
// The graph is looked up by address, so a timed release that comes after arreter_queues finds
// nothing and does nothing. The copy garde keeps the graph alive through Stop after the erase.
void lacher(Queues& q, const GrapheFiltres* g) {
    auto it = std::find_if(q.graphes.begin(), q.graphes.end(), [g](const auto& p) { return p.get() == g; });
    if (it == q.graphes.end()) return;
    const std::shared_ptr<GrapheFiltres> garde = *it;
    q.graphes.erase(it);
    try {
        garde->Stop();
    } catch (const Erreur&) {
        // Released all the same.
    }
}
}  // namespace

namespace decks {
namespace {
Planificateur& planificateur() {
    static Planificateur p;
    return p;
}
}  // namespace

void plus_tard(int ms, QObject* contexte, std::function<void()> f) {
    // With no scheduler installed, QTimer::singleShot with a context drops the call if contexte is
    // destroyed first.
    if (planificateur())
        planificateur()(ms, contexte, std::move(f));
    else
        QTimer::singleShot(ms, contexte, std::move(f));
}

Planificateur installer_planificateur(Planificateur p) {
    Planificateur avant = std::move(planificateur());
    planificateur() = std::move(p);
    return avant;
}

namespace {
// The last four load times in seconds, filled in turn from prochain_chargement; slots not yet
// written stay 0.
double chargements[4] = {0, 0, 0, 0};
int prochain_chargement = 0;
double preparation = 0;
}  // namespace

void noter_chargement(double secondes) {
    chargements[prochain_chargement] = secondes;
    prochain_chargement = (prochain_chargement + 1) % 4;
}

// Loads of 0.12 and 0.3 s give 0.35; no loads give 0.05, raised to 0.15; a 0.6 s load gives 0.5.
double avance_fin() {
    const double plus_long = *std::max_element(std::begin(chargements), std::end(chargements));
    return std::clamp(plus_long + 0.05, 0.15, 0.5);
}

void noter_preparation(double position_en_ondes) { preparation = position_en_ondes; }

// Noted at 12.4 s and read at 12.9 s, the wait is 0.5 s.
double attente_preparation(double position_en_ondes) { return position_en_ondes - preparation; }

bool laisser_finir(TypeLecteur& lecteur, const QString& fin_lecture) {
    if (lecteur.graphe.estNul() || lecteur.position.estNul()) return false;
    double reste = 0;
    try {
        if (lecteur.graphe.GetState(0) != etat_graphe::EnLecture) return false;
        const double duree = lecteur.position.Duration();
        double fin = 0;
        try {
            // An end point that is not a number leaves fin at 0: the stream's end. One past the
            // stream is cut to it (300 on a 240 s file gives 240).
            fin = rt::CDbl(fin_lecture);
        } catch (const Erreur&) {
            // No end point: the stream's end.
        }
        const double bout = fin > 0 ? std::min(fin, duree) : duree;
        reste = bout - lecteur.position.CurrentPosition();
    } catch (const Erreur&) {
        return false;
    }
    // With 20 ms or less left, or on any error above, the graph stays on the deck and the result
    // is false.
    if (reste <= 0.02) return false;
    Queues* q = queues(&Radio_FM::instance());
    const std::shared_ptr<GrapheFiltres> g = lecteur.graphe.objet();
    q->graphes.push_back(g);
    const GrapheFiltres* nom = g.get();
    // The release waits the remaining time rounded up (1.2341 s gives 1235 ms). The lambda keeps
    // the bare address, not an owner, and dies with q.
    plus_tard(int(std::ceil(reste * 1000)), q, [q, nom] { lacher(*q, nom); });
    // The deck's views, video included, are dropped here; only the queue's copy keeps the graph
    // playing.
    liberer(lecteur);
    return true;
}

void arreter_queues() {
    Queues* q = queues();
    if (!q) return;
    while (!q->graphes.empty()) lacher(*q, q->graphes.back().get());
}

int queues_en_cours() {
    Queues* q = queues();
    return q ? int(q->graphes.size()) : 0;
}

void ecrire_separateurs(Radio_FM& f) {
    f.saut_ligne = QStringLiteral("\r");
    f.double_saut = QStringLiteral("\n\r\n\r");
}

int dernier_separateur(const QString& chemin) {
    return std::max(rt::InStrRev(chemin, QStringLiteral("/")), rt::InStrRev(chemin, QStringLiteral("\\")));
}

void nouveau_graphe(TypeLecteur& lecteur) {
    lecteur.graphe = FilgraphManager::creer();
    lecteur.position = lecteur.graphe;
    lecteur.audio = lecteur.graphe;
}

void liberer(TypeLecteur& lecteur, bool avec_video) {
    lecteur.graphe = nullptr;
    lecteur.position = nullptr;
    lecteur.audio = nullptr;
    if (avec_video) lecteur.video = nullptr;
}

// rt::CInt gives the rounding and the overflow error described in the header.
int16_t secondes_entieres(double secondes) { return rt::CInt(secondes); }

// A pre-listen flag that is neither Vrai nor Faux gives no value.
std::optional<QString> duree_de_liste(double duree_fichier) {
    if (Radio::preecoute_active == Vrai) {
        const int16_t secondes = rt::CInt(duree_fichier);
        return QString::number(secondes <= Radio::duree_preecoute ? secondes : Radio::duree_preecoute);
    }
    if (Radio::preecoute_active == Faux) return Radio::enreg_destinataire.fin_lecture;
    return std::nullopt;
}

// The sum goes through double and CInt, so 32767 plus one raises the overflow error instead of
// wrapping.
int16_t plus_un(int16_t compteur) { return rt::CInt(double(compteur) + 1.0); }

bool en_cours(const TypeLecteur& lecteur) {
    if (lecteur.graphe.estNul() || lecteur.position.estNul()) return false;
    try {
        // A paused graph counts as in progress; null views or an error from the graph give false.
        return lecteur.graphe.GetState(0) != etat_graphe::Arrete &&
               lecteur.position.CurrentPosition() < lecteur.position.Duration();
    } catch (const Erreur&) {
        return false;
    }
}

bool extension_video_lecture(const QString& ext) {
    return ext == QLatin1String("mpeg") || ext == QLatin1String("avi") || ext == QLatin1String("mpg") ||
           ext == QLatin1String("wmv") || ext == QLatin1String(".wm");
}

bool extension_video_arret(const QString& ext) {
    return ext == QLatin1String("mpeg") || ext == QLatin1String("avi") || ext == QLatin1String("mpg");
}

QString ligne_etat() { return QStringLiteral("- - ") + Radio::Nom_radio_fm + QStringLiteral(" - -"); }
}  // namespace decks
