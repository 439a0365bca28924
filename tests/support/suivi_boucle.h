#pragma once
// Watches the window thread's event loop while it lives: a timer ticking every few
// milliseconds, its ticks counted and the longest time between two of them (or between the
// last one and now) kept. A loop that stops turning shows as few ticks and a long gap.
// Beside it a control thread wakes at the same rate: what it misses is the machine's (the
// process or its core taken), which plus_long_ecart_propre_ms() leaves out of the loop's gaps.
//
//   SuiviBoucle suivi;
//   liste.a_mettre_a_jour_liste_Click();
//   QVERIFY(suivi.tops() > 0);
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QTimer>
#include <QVector>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class SuiviBoucle {
public:
    // With `suivre`, the control also reads, every tenth wake, the run-queue wait of the
    // process's threads whose name (as the kernel holds it, 15 characters at most) it accepts.
    explicit SuiviBoucle(int intervalle_ms = 5, std::function<bool(const QByteArray& nom)> suivre = {});
    ~SuiviBoucle();
    SuiviBoucle(const SuiviBoucle&) = delete;
    SuiviBoucle& operator=(const SuiviBoucle&) = delete;
    int tops() const { return m_tops; }
    // Milliseconds, the gap still open up to now included.
    double plus_long_ecart_ms() const;
    // The same, each gap less the machine's share of it: the time the control thread missed
    // in it or the window thread waited for a core in it, the larger.
    double plus_long_ecart_propre_ms() const;
    // The control thread's longest gap, for the failure messages.
    double plus_long_ecart_temoin_ms() const;
    // The watch's clock, and what the control missed between two of its readings: the share of
    // a span the machine took.
    qint64 maintenant_ns() const { return m_horloge.nsecsElapsed(); }
    double manque_temoin_ms(qint64 debut_ns, qint64 fin_ns) const;
    // How long the window thread (the one that made the watch) was ready to run and waited for
    // a core between two of the watch's readings, from the kernel's count read at each of the
    // control's wakes: the machine's share of that thread's work. Only the readings inside the
    // span count, so it never says more than the thread waited. 0 without the kernel's count.
    double attente_fenetre_ms(qint64 debut_ns, qint64 fin_ns) const;
    // A span of the window thread's work between two readings, less the machine's share of it
    // (the larger of the two above).
    double duree_propre_ms(qint64 debut_ns, qint64 fin_ns) const;
    // The longest wait for a core of one of the threads `suivre` accepted, read the same way.
    double attente_fils_ms(qint64 debut_ns, qint64 fin_ns) const;
    // With `suivre`, every thread of the process between two readings, for a failure's trace:
    // the `nombre` that waited longest for a core and those that waited on the disk for a page
    // (major faults), each with its wait and its faults.
    QString fils_entre(qint64 debut_ns, qint64 fin_ns, int nombre) const;

private:
    struct Ecart {
        qint64 debut_ns, fin_ns;
    };
    qint64 m_intervalle_ns;
    QTimer m_timer;
    QElapsedTimer m_horloge;
    qint64 m_dernier_ns = 0;
    qint64 m_plus_long_ns = 0;
    int m_tops = 0;
    QVector<Ecart> m_ecarts;  // the loop's gaps of two intervals or more
    mutable std::mutex m_verrou;
    QVector<Ecart> m_ecarts_temoin;  // the control's, under m_verrou
    struct Attente {
        qint64 quand_ns, cumul_ns;
    };
    QVector<Attente> m_attentes;  // the window thread's run-queue wait so far, under m_verrou
    std::function<bool(const QByteArray&)> m_suivre;
    struct Fil {
        QByteArray nom;
        bool suivi = false;
        QVector<Attente> attentes;
        QVector<Attente> defauts;  // the count of major page faults so far, in cumul_ns
    };
    QHash<QByteArray, Fil> m_fils;  // by thread id, under m_verrou
    static qint64 cumul_entre(const QVector<Attente>& attentes, qint64 debut_ns, qint64 fin_ns);
    void lire_les_fils();
    std::atomic<bool> m_fin{false};
    std::thread m_temoin;
};
