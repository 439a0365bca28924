#pragma once
// What list play has to say while one of its ticks runs (the sequencer, the chaining, the
// supervision, the fades, the insertions): never a modal box, which would hold that tick and
// let the other timers run on half-done state, but the non-modal notice window and, while it
// is on, the journal. The tick finishes its state change and the list goes on. Any box asked
// during a tick comes here (the main window makes `signaler` the boxes' notice).
#include <QString>

#include "platform/timer.h"

namespace avis {
// Held by each list-play tick's handler for its run, also when a command or a test runs it
// without its timer.
using DansUnTic = Timer::PendantUnTick;
inline bool dans_un_tic() { return Timer::tick_en_cours(); }
// The notice window shows the text (and the journal gets it while on).
void signaler(const QString& texte);
// The notice window shows the text, below the notice it shows already when `a_la_suite`;
// nothing goes to the journal (the journal's own failure is said this way).
void afficher(const QString& texte, bool a_la_suite = false);
}  // namespace avis
