#include "support/suivi_boucle.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <optional>
#include <unistd.h>

namespace {
// The second field of a thread's schedstat: nanoseconds spent runnable on a run queue.
std::optional<qint64> attente_du_fil(QFile& f) {
    if (!f.isOpen() || !f.seek(0)) return std::nullopt;
    const QList<QByteArray> champs = f.read(128).simplified().split(' ');
    bool ok = false;
    const qint64 n = champs.size() >= 2 ? champs[1].toLongLong(&ok) : 0;
    if (!ok) return std::nullopt;
    return n;
}
}  // namespace

SuiviBoucle::SuiviBoucle(int intervalle_ms) : m_intervalle_ns(qint64(intervalle_ms) * 1000000) {
    m_horloge.start();
    m_timer.setInterval(intervalle_ms);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 maintenant = m_horloge.nsecsElapsed();
        m_plus_long_ns = std::max(m_plus_long_ns, maintenant - m_dernier_ns);
        if (maintenant - m_dernier_ns >= 2 * m_intervalle_ns) m_ecarts.append({m_dernier_ns, maintenant});
        m_dernier_ns = maintenant;
        ++m_tops;
    });
    m_timer.start();
    const pid_t fil = gettid();
    m_temoin = std::thread([this, fil] {
        QFile compte(QStringLiteral("/proc/self/task/%1/schedstat").arg(fil));
        compte.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        qint64 dernier = m_horloge.nsecsElapsed();
        while (!m_fin.load()) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(m_intervalle_ns));
            const qint64 maintenant = m_horloge.nsecsElapsed();
            const std::optional<qint64> attente = attente_du_fil(compte);
            std::lock_guard<std::mutex> v(m_verrou);
            if (maintenant - dernier >= 2 * m_intervalle_ns) m_ecarts_temoin.append({dernier, maintenant});
            if (attente) m_attentes.append({maintenant, *attente});
            dernier = maintenant;
        }
    });
}

SuiviBoucle::~SuiviBoucle() {
    m_fin = true;
    m_temoin.join();
}

double SuiviBoucle::plus_long_ecart_ms() const {
    return std::max(m_plus_long_ns, m_horloge.nsecsElapsed() - m_dernier_ns) / 1e6;
}

// A gap of the loop less what the control missed in it: from one interval after each of the
// control's late wakes' last wake to that late wake.
double SuiviBoucle::manque_temoin_ms(qint64 debut_ns, qint64 fin_ns) const {
    qint64 machine = 0;
    std::lock_guard<std::mutex> v(m_verrou);
    for (const Ecart& t : m_ecarts_temoin)
        machine += std::max<qint64>(0, std::min(fin_ns, t.fin_ns) - std::max(debut_ns, t.debut_ns + m_intervalle_ns));
    return machine / 1e6;
}

double SuiviBoucle::attente_fenetre_ms(qint64 debut_ns, qint64 fin_ns) const {
    std::lock_guard<std::mutex> v(m_verrou);
    const auto premier = std::lower_bound(m_attentes.cbegin(), m_attentes.cend(), debut_ns,
                                          [](const Attente& a, qint64 t) { return a.quand_ns < t; });
    const auto apres = std::upper_bound(m_attentes.cbegin(), m_attentes.cend(), fin_ns,
                                        [](qint64 t, const Attente& a) { return t < a.quand_ns; });
    if (premier == m_attentes.cend() || apres == m_attentes.cbegin() || std::prev(apres) <= premier) return 0;
    return (std::prev(apres)->cumul_ns - premier->cumul_ns) / 1e6;
}

// A thread that sleeps between its wakes gets a core at once beside busy loops; the window
// thread, working, gets a share of one: the machine's share of a gap is the larger of the two.
double SuiviBoucle::duree_propre_ms(qint64 debut_ns, qint64 fin_ns) const {
    return (fin_ns - debut_ns) / 1e6 - std::max(manque_temoin_ms(debut_ns, fin_ns), attente_fenetre_ms(debut_ns, fin_ns));
}

double SuiviBoucle::plus_long_ecart_propre_ms() const {
    double r = duree_propre_ms(m_dernier_ns, m_horloge.nsecsElapsed());
    for (const Ecart& e : m_ecarts) r = std::max(r, duree_propre_ms(e.debut_ns, e.fin_ns));
    // Gaps under two intervals are not kept: the timer's own jitter.
    return std::max(r, std::min(plus_long_ecart_ms(), 2 * m_intervalle_ns / 1e6));
}

double SuiviBoucle::plus_long_ecart_temoin_ms() const {
    qint64 r = 0;
    std::lock_guard<std::mutex> v(m_verrou);
    for (const Ecart& t : m_ecarts_temoin) r = std::max(r, t.fin_ns - t.debut_ns);
    return r / 1e6;
}
