#include "support/suivi_boucle.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <optional>
#include <unistd.h>

namespace {
// A field of a thread's schedstat: 0, nanoseconds spent on a core; 1, runnable on a run queue.
std::optional<qint64> champ_du_fil(QFile& f, int champ) {
    if (!f.isOpen() || !f.seek(0)) return std::nullopt;
    const QList<QByteArray> champs = f.read(128).simplified().split(' ');
    bool ok = false;
    const qint64 n = champs.size() > champ ? champs[champ].toLongLong(&ok) : 0;
    if (!ok) return std::nullopt;
    return n;
}
std::optional<qint64> attente_du_fil(QFile& f) { return champ_du_fil(f, 1); }
}  // namespace

SuiviBoucle::SuiviBoucle(int intervalle_ms, std::function<bool(const QByteArray&)> suivre)
    : m_intervalle_ns(qint64(intervalle_ms) * 1000000), m_suivre(std::move(suivre)) {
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
        QFile soi(QStringLiteral("/proc/thread-self/schedstat"));
        soi.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        qint64 dernier = m_horloge.nsecsElapsed();
        for (int reveil = 0; !m_fin.load(); ++reveil) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(m_intervalle_ns));
            const qint64 maintenant = m_horloge.nsecsElapsed();
            const std::optional<qint64> attente = attente_du_fil(compte);
            {
                std::lock_guard<std::mutex> v(m_verrou);
                if (maintenant - dernier >= 2 * m_intervalle_ns) m_ecarts_temoin.append({dernier, maintenant});
                if (attente) m_attentes.append({maintenant, *attente});
            }
            dernier = maintenant;
            // The reading's own work is not a wake the machine made it miss; its wait for a
            // core, or a stop of the whole process while it reads (a lock of the allocator or
            // of the address space, held by a thread without a core), is.
            if (m_suivre && reveil % 10 == 0) {
                const std::optional<qint64> avant = champ_du_fil(soi, 0);
                lire_les_fils();
                const std::optional<qint64> apres = champ_du_fil(soi, 0);
                if (avant && apres) dernier += *apres - *avant;
            }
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

// What a count grew by between its first and last readings inside the span.
qint64 SuiviBoucle::cumul_entre(const QVector<Attente>& attentes, qint64 debut_ns, qint64 fin_ns) {
    const auto premier = std::lower_bound(attentes.cbegin(), attentes.cend(), debut_ns,
                                          [](const Attente& a, qint64 t) { return a.quand_ns < t; });
    const auto apres = std::upper_bound(attentes.cbegin(), attentes.cend(), fin_ns,
                                        [](qint64 t, const Attente& a) { return t < a.quand_ns; });
    if (premier == attentes.cend() || apres == attentes.cbegin() || std::prev(apres) <= premier) return 0;
    return std::prev(apres)->cumul_ns - premier->cumul_ns;
}

double SuiviBoucle::attente_fenetre_ms(qint64 debut_ns, qint64 fin_ns) const {
    std::lock_guard<std::mutex> v(m_verrou);
    return cumul_entre(m_attentes, debut_ns, fin_ns) / 1e6;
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

double SuiviBoucle::attente_fils_ms(qint64 debut_ns, qint64 fin_ns) const {
    std::lock_guard<std::mutex> v(m_verrou);
    double r = 0;
    for (const Fil& f : m_fils)
        if (f.suivi) r = std::max(r, cumul_entre(f.attentes, debut_ns, fin_ns) / 1e6);
    return r;
}

QString SuiviBoucle::fils_entre(qint64 debut_ns, qint64 fin_ns, int nombre) const {
    struct Ligne {
        double attente;
        qint64 defauts;
        QString texte;
    };
    QVector<Ligne> lignes;
    {
        std::lock_guard<std::mutex> v(m_verrou);
        for (auto it = m_fils.cbegin(); it != m_fils.cend(); ++it) {
            const double attente = cumul_entre(it->attentes, debut_ns, fin_ns) / 1e6;
            const qint64 defauts = cumul_entre(it->defauts, debut_ns, fin_ns);
            lignes.append({attente, defauts,
                           QStringLiteral("%1 (%2): %3 ms waiting for a core, %4 major faults")
                               .arg(QString::fromUtf8(it->nom), QString::fromLatin1(it.key()))
                               .arg(attente, 0, 'f', 0)
                               .arg(defauts)});
        }
    }
    std::sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) { return a.attente > b.attente; });
    QStringList r;
    for (int i = 0; i < lignes.size(); ++i)
        if (i < nombre || lignes[i].defauts > 0) r << lignes[i].texte;
    return r.join(QStringLiteral("; "));
}

// A thread takes its name once it starts its work: the names are read again at each pass.
void SuiviBoucle::lire_les_fils() {
    const QString dossier = QStringLiteral("/proc/self/task/");
    for (const QString& fil : QDir(dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // "tid (name) state ..." with the major faults the tenth field after the name.
        QFile etat(dossier + fil + QStringLiteral("/stat"));
        if (!etat.open(QIODevice::ReadOnly)) continue;
        const QByteArray ligne = etat.read(1024);
        const qsizetype ouvre = ligne.indexOf('('), ferme = ligne.lastIndexOf(')');
        if (ouvre < 0 || ferme < ouvre) continue;
        const QByteArray nom = ligne.mid(ouvre + 1, ferme - ouvre - 1);
        const QList<QByteArray> champs = ligne.mid(ferme + 2).split(' ');
        const qint64 defauts = champs.size() > 9 ? champs[9].toLongLong() : 0;
        QFile compte(dossier + fil + QStringLiteral("/schedstat"));
        compte.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        const std::optional<qint64> attente = attente_du_fil(compte);
        if (!attente) continue;
        const bool suivi = m_suivre(nom);
        const qint64 maintenant = m_horloge.nsecsElapsed();
        std::lock_guard<std::mutex> v(m_verrou);
        Fil& f = m_fils[fil.toLatin1()];
        f.nom = nom;
        f.suivi = suivi;
        f.attentes.append({maintenant, *attente});
        f.defauts.append({maintenant, defauts});
    }
}
