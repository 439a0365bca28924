#include "platform/travail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRunnable>
#include <QScopeGuard>
#include <QThreadPool>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/erreur.h"

// The toolkit hands a work to its worker and a batch back to the window thread under its own
// locks, which ThreadSanitizer cannot see in a toolkit built without it: the two handoffs are
// told to it here (nothing in other builds).
#if defined(__SANITIZE_THREAD__)
#define SONAVEL_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SONAVEL_TSAN 1
#endif
#endif
#ifdef SONAVEL_TSAN
#include <sanitizer/tsan_interface.h>
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace travail {
namespace {
inline void remis(void* p) {
#ifdef SONAVEL_TSAN
    __tsan_release(p);
#else
    (void)p;
#endif
}
inline void recu(void* p) {
#ifdef SONAVEL_TSAN
    __tsan_acquire(p);
#else
    (void)p;
#endif
}
// The event made on a worker is read by the window thread's event filters before it reaches
// us: its making is kept out of the sanitizer's record (its content is handed over above).
template <class F>
auto hors_du_releve(F&& f) {
#ifdef SONAVEL_TSAN
    __tsan_ignore_thread_begin();
    auto r = f();
    __tsan_ignore_thread_end();
    return r;
#else
    return f();
#endif
}

std::atomic<int> g_en_cours{0};
bool g_fin_du_programme = false;  // window thread only: the end waits for the writes

// The writes asked of workers and not yet over, and the wait for them at the end.
std::mutex g_verrou_ecritures;
std::condition_variable g_ecritures_finies;
int g_ecritures = 0;

// The long works' own threads. The toolkit's shared pool also scales and converts pictures
// for the window thread, which then waits for a free thread: never behind a long work.
QThreadPool& fils() {
    static QThreadPool pool;
    return pool;
}
// The writes' own thread: never taken by a long work.
QThreadPool& fil_ecriture() {
    static QThreadPool pool;
    static const bool une = (pool.setMaxThreadCount(1), true);
    (void)une;
    return pool;
}
std::atomic<bool> g_contenu_en_place{true};

// Applications are handed to the window thread in small batches: one event per batch keeps
// a walk of thousands of tiny steps from flooding the event queue, and the batch is sent at
// least every few hundredths of a second so progress shows.
constexpr auto kLotMax = std::chrono::milliseconds(30);
constexpr int kLotTaille = 256;

// A batch of applications as an event of the window thread.
class Lot final : public QEvent {
public:
    explicit Lot(std::function<void()> appliquer) : QEvent(type()), m_appliquer(std::move(appliquer)) {}
    static QEvent::Type type() {
        static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    void appliquer() const { m_appliquer(); }

private:
    const std::function<void()> m_appliquer;
};

class Receveur final : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override {
        if (e->type() != Lot::type()) return QObject::event(e);
        recu(e);
        static_cast<Lot*>(e)->appliquer();
        return true;
    }
};

// The batches' receiver, made on the window thread by the first work started there.
QObject& receveur() {
    static QPointer<Receveur> r;
    if (!r) r = new Receveur(QCoreApplication::instance());
    return *r;
}

class TravailFil final : public Travail, public std::enable_shared_from_this<TravailFil> {
public:
    TravailFil(EtapeOuverte etape, Fin fin, QObject* proprietaire, QThreadPool& pool)
        : m_etape(std::move(etape)), m_fin(std::move(fin)), m_proprietaire(proprietaire),
          m_a_proprietaire(proprietaire != nullptr), m_pool(pool) {}

    void arreter() override { m_arret = true; }
    bool fini() const override { return m_fini; }

    void demarrer() {
        ++g_en_cours;
        m_receveur = &receveur();
        auto* lancement = new Lancement(shared_from_this());
        remis(lancement);
        m_pool.start(lancement);
    }

private:
    // The worker's run. Its reference to the work goes back to the window thread with the
    // last batch: what the work's closures hold (made on the window thread) is released there,
    // never here.
    class Lancement final : public QRunnable {
    public:
        explicit Lancement(std::shared_ptr<TravailFil> travail) : m_travail(std::move(travail)) {}
        void run() override {
            recu(this);
            TravailFil* t = m_travail.get();
            t->travailler(std::move(m_travail));
        }

    private:
        std::shared_ptr<TravailFil> m_travail;
    };

    void travailler(std::shared_ptr<TravailFil> moi) {
        QVector<Application> lot;
        auto depuis = std::chrono::steady_clock::now();
        bool dernier = false;
        for (int i = 0; !dernier && !m_arret; ++i) {
            Application a;
            try {
                a = m_etape(i, dernier);
            } catch (...) {
                // A step that failed applies nothing; the work goes on.
            }
            if (a) lot.push_back(std::move(a));
            const auto maintenant = std::chrono::steady_clock::now();
            if (lot.size() >= kLotTaille || (!lot.isEmpty() && maintenant - depuis >= kLotMax)) {
                envoyer(shared_from_this(), std::move(lot), false);
                lot = {};
                depuis = maintenant;
            }
        }
        envoyer(std::move(moi), std::move(lot), true);
    }

    // Runs on the window thread, in the order sent. The batch and its reference to the work go
    // in an event the window thread deletes once it has run (a queued call of a closure may
    // free the closure on the sending thread when the receiver was quicker).
    static void envoyer(std::shared_ptr<TravailFil> moi, QVector<Application> lot, bool dernier) {
        QObject* vers = moi->m_receveur;
        auto appliquer = [moi = std::move(moi), lot = std::move(lot), dernier] {
            if (moi->m_fini) return;
            if ((moi->m_a_proprietaire && !moi->m_proprietaire) || g_fin_du_programme) {
                moi->terminer(false, false);
                return;
            }
            for (const Application& a : lot) {
                if (moi->m_arret) break;
                try {
                    a();
                } catch (const Erreur&) {
                    moi->m_arret = true;
                }
            }
            if (dernier || moi->m_arret) moi->terminer(!moi->m_arret, true);
        };
        Lot* evenement = hors_du_releve([&] { return new Lot(std::move(appliquer)); });
        remis(evenement);
        QCoreApplication::postEvent(vers, evenement);
    }

    void terminer(bool complet, bool avec_fin) {
        if (m_fini) return;
        m_fini = true;
        m_arret = true;
        --g_en_cours;
        if (avec_fin && m_fin) m_fin(complet);
    }

    const EtapeOuverte m_etape;
    const Fin m_fin;
    QPointer<QObject> m_proprietaire;
    const bool m_a_proprietaire;
    std::atomic<bool> m_arret{false};
    bool m_fini = false;  // window thread only
    QObject* m_receveur = nullptr;  // set before the worker starts
    QThreadPool& m_pool;
};
}  // namespace

namespace {
std::shared_ptr<Travail> demarrer(EtapeOuverte etape, Fin fin, QObject* proprietaire, QThreadPool& pool) {
    auto t = std::make_shared<TravailFil>(std::move(etape), std::move(fin), proprietaire, pool);
    t->demarrer();
    return t;
}

EtapeOuverte en_etapes(int etapes, Etape etape) {
    const int n = qMax(0, etapes);
    return [n, etape = std::move(etape)](int i, bool& dernier) -> Application {
        dernier = i + 1 >= n;
        return n == 0 ? Application() : etape(i);
    };
}
}  // namespace

std::shared_ptr<Travail> lancer_jusqu_au_bout(EtapeOuverte etape, Fin fin, QObject* proprietaire) {
    return demarrer(std::move(etape), std::move(fin), proprietaire, fils());
}

std::shared_ptr<Travail> lancer(int etapes, Etape etape, Fin fin, QObject* proprietaire) {
    return demarrer(en_etapes(etapes, std::move(etape)), std::move(fin), proprietaire, fils());
}

std::shared_ptr<Travail> lancer_ecriture(Etape etape, Fin fin) {
    return demarrer(en_etapes(1, std::move(etape)), std::move(fin), nullptr, fil_ecriture());
}

namespace {
class Aide final : public QRunnable {
public:
    explicit Aide(std::function<void()> tache) : m_tache(std::move(tache)) {}
    void run() override {
        recu(this);
        m_tache();
    }

private:
    const std::function<void()> m_tache;
};
}  // namespace

bool aider(std::function<void()> tache) {
    auto* aide = new Aide(std::move(tache));
    remis(aide);
    if (fils().tryStart(aide)) return true;
    delete aide;
    return false;
}

void contenu_en_place(bool en_place) { g_contenu_en_place = en_place; }
bool contenu_en_place() { return g_contenu_en_place.load(); }

int en_cours() { return g_en_cours.load(); }

void ecriture_demandee() {
    const std::lock_guard<std::mutex> v(g_verrou_ecritures);
    ++g_ecritures;
}

void ecriture_terminee() {
    {
        const std::lock_guard<std::mutex> v(g_verrou_ecritures);
        --g_ecritures;
    }
    g_ecritures_finies.notify_all();
}

int ecritures_en_cours() {
    const std::lock_guard<std::mutex> v(g_verrou_ecritures);
    return g_ecritures;
}

bool attendre_ecritures(int limite_ms, int avis_ms, const std::function<void()>& longue, Pendant pendant) {
    QElapsedTimer montre;
    montre.start();
    bool averti = false;
    const bool servir = pendant != Pendant::Rien;
    // Only an end that really ends the program drops the works' ends.
    const bool avant =
        std::exchange(g_fin_du_programme, g_fin_du_programme || pendant == Pendant::FinDuProgramme);
    const auto retablir = qScopeGuard([avant] { g_fin_du_programme = avant; });
    for (;;) {
        {
            std::unique_lock<std::mutex> v(g_verrou_ecritures);
            const qint64 reste = limite_ms - montre.elapsed();
            if (g_ecritures == 0) return true;
            if (reste <= 0) return false;
            // Short slices: the window's events are served between two, and the notice comes on time.
            const auto tranche = std::chrono::milliseconds(std::min<qint64>(reste, servir ? 20 : 100));
            if (g_ecritures_finies.wait_for(v, tranche, [] { return g_ecritures == 0; })) return true;
        }
        if (!averti && longue && montre.elapsed() >= avis_ms) {
            averti = true;
            longue();
        }
        if (servir) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
}
}  // namespace travail
