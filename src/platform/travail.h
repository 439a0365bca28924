#pragma once
// Long work without a nested event loop. The slow part of each step (stat a file, measure it,
// read a folder) runs on a worker thread, the steps one after the other; what a step found is
// applied on the window thread as an event, in step order. The window thread never waits on
// the disk, so the list on air goes on between two applications. The works have a thread pool
// of their own: the toolkit's shared one stays free for the window thread's pictures.
//
//   auto t = travail::lancer(n,
//       [chemins](int i) -> travail::Application {   // worker thread: no widget here
//           const bool existe = QFileInfo::exists(chemins[i]);
//           return [i, existe] { ... };               // window thread: find the row again
//       },
//       [](bool complet) { ... });                    // window thread, once, always
//
// `fin` runs once whatever happens: every step applied (complet), or the work stopped by
// arreter(), by an Erreur thrown while a step was applied, or by its owner's destruction.
// What the closures hold is released on the window thread: the worker hands its reference to
// the work back with the last batch. A step's result crosses threads by value (row numbers,
// texts), never as a window object.
#include <QObject>
#include <functional>
#include <memory>

namespace travail {
using Application = std::function<void()>;
using Etape = std::function<Application(int index)>;
// A step of a work whose number of steps is known only as it goes: it sets `dernier` on its
// last step.
using EtapeOuverte = std::function<Application(int index, bool& dernier)>;
using Fin = std::function<void(bool complet)>;

class Travail {
public:
    virtual ~Travail() = default;
    // Asks the work to stop: no step starts after the one running; `fin(false)` follows.
    virtual void arreter() = 0;
    virtual bool fini() const = 0;
};

// Starts a work of `etapes` steps (0 is allowed: `fin(true)` comes as an event). Steps 0 ..
// etapes - 1 run on one worker in order. A step that throws applies nothing. When `proprietaire`
// is given, its destruction stops the work and `fin` is not run any more (nothing is left to
// restore).
std::shared_ptr<Travail> lancer(int etapes, Etape etape, Fin fin, QObject* proprietaire = nullptr);
// The same on the writes' own thread (one): a save never waits behind a long work holding
// every thread of the long works' pool, and the writes run one after the other.
std::shared_ptr<Travail> lancer_ecriture(Etape etape, Fin fin);
// The same, for steps 0, 1, ... until one sets `dernier` (its own application is the last).
std::shared_ptr<Travail> lancer_jusqu_au_bout(EtapeOuverte etape, Fin fin, QObject* proprietaire = nullptr);

// Runs `tache` on a thread of the long works' pool if one is free now (false otherwise): for a
// step shared among threads, whose own thread never waits for a helper to come.
bool aider(std::function<void()> tache);

// Number of works started and not yet ended (their `fin` not yet run).
int en_cours();

// Writes asked of a worker that the program's end must wait for (a list saved in the
// background): asked on the window thread, over on the worker once written, failed or given
// up for a newer one.
void ecriture_demandee();
void ecriture_terminee();
int ecritures_en_cours();
// Whether the newest content asked of the writes is already in its file (renamed into place;
// only the folder's sync may be pending): set false as a write is asked, true by the writer.
void contenu_en_place(bool en_place);
bool contenu_en_place();
// How the window thread spends a wait for the writes.
enum class Pendant {
    Rien,                // it only waits (the windows are gone, or the event loop is over)
    FinDuProgramme,      // its events (not the user's) served, so list play goes on; a work that
                         // ends then runs no `fin` (the program is ending: a closing box would hold it)
    ProgrammeQuiContinue // its events served and every work's end run: the program goes on after
};
// Waits at most limite_ms for the writes asked so far; `longue` runs once past avis_ms. True
// when none is left.
bool attendre_ecritures(int limite_ms, int avis_ms, const std::function<void()>& longue, Pendant pendant);
}  // namespace travail
