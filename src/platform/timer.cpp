/*
 * A precise QTimer's timeout hands declencher to evenement::utilisateur, and relancer keeps that
 * QTimer running only while the timer is enabled with an interval above 0. A file-wide count,
 * raised by every PendantUnTick, answers tick_en_cours.
 */
#include "platform/timer.h"

#include <QPointer>

#include "platform/erreur.h"
#include "platform/evenements.h"

Timer::Timer(QObject* parent, int interval_ms) : QObject(parent) {
    m_qtimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_qtimer, &QTimer::timeout, this, [this] { evenement::utilisateur([this] { declencher(); }); });
    setInterval(interval_ms);
}

void Timer::setEnabled(bool enabled) {
    // Enabling an already enabled timer leaves its running count alone.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    relancer();
}

void Timer::setInterval(int interval_ms) {
    if (interval_ms < 0 || interval_ms > 65535) throw Erreur(err::ValeurPropriete);
    m_interval = interval_ms;
    relancer();
}

void Timer::relancer() {
    if (m_enabled && m_interval > 0)
        m_qtimer.start(m_interval);  // (re)starts the count from now
    else
        m_qtimer.stop();
}

namespace {
int ticks_en_cours = 0;
}

Timer::PendantUnTick::PendantUnTick() { ++ticks_en_cours; }
Timer::PendantUnTick::~PendantUnTick() { --ticks_en_cours; }
bool Timer::tick_en_cours() { return ticks_en_cours > 0; }

void Timer::declencher() {
    if (m_dans_tick || !Tick) return;
    const PendantUnTick tick;
    // The handler may unload the window that owns this timer.
    QPointer<Timer> garde(this);
    m_dans_tick = true;
    try {
        Tick();
    } catch (...) {
        if (garde) m_dans_tick = false;
        throw;
    }
    if (garde) m_dans_tick = false;
}
