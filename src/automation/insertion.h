#pragma once
// Automatic insertion as list play's choosers see it. The once-a-second insertion tick may
// come after the next entry was chosen (a short entry changes over at the tick after its
// start; the sequencer may prepare the next entry in the start's own tick): each chooser
// first puts in the insertion that is due, so the inserted row is the next entry and one
// comes every N entries exactly.
namespace insertion {
// The insertion of each side that is on and whose count of files reached N goes in now,
// after the entry on air, as its tick would do it (a side at its stop row switches off).
void due_avant_le_choix();
}  // namespace insertion
