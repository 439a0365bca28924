#pragma once
// The per-user settings store shared by both programs: strings addressed by application,
// section and key, in one INI file under the user's config folder
// ($XDG_CONFIG_HOME/Sonavel/reglages.ini, usually ~/.config/Sonavel/reglages.ini).
//
// The file is parsed once and parsed again only when it changed on disk (the other program may
// have written it). Its form and how a write edits it are those of every profile file
// (platform/ini.h), with "[application/section]" headers: names compare without regard to
// case, values are kept exactly, a write changes only the line of the key it sets or adds one,
// and every other byte stays.
//
// A write never waits for the disk: the value is in memory at once (every read sees it) and a
// writer thread of the store's own puts it on disk. The file is replaced safely (temporary
// file + rename) under the lock both programs take, after taking in what the other program
// wrote since; a lock left by a program that ended never makes it wait. The writer writes the
// newest content: values set while it writes go in its next write, and the values of one
// Groupe go in one write. Every write asked counts as a pending write of the program
// (travail::ecriture_demandee) until it is on disk or failed, so the program's end waits for it
// within its bound. The values of a write that failed are not stored (reads give the stored
// ones again) and the failure is said on the window thread by the function given to sur_echec.
#include <QString>
#include <functional>

namespace reglages {
// The stored value, or defaut when the entry is missing (or the file cannot be read).
QString lire(const QString& application, const QString& section, const QString& cle,
             const QString& defaut = QString());
// Whether the failure of a write is said by the function given to sur_echec (a setting the user
// chose) or left to the caller (start-up writes, remembered folders, commands that wait).
enum class Echec { Tu, Dit };
// Stores the value: in memory at once, on disk by the writer. False, with nothing stored, for
// names that cannot be stored (empty, a "/" in the application, a "]" or a line end in the
// application or section, an "=" or a line end in the key, a key starting with "[", ";" or "#")
// and when the file exists but cannot be read (it is never replaced then).
bool ecrire(const QString& application, const QString& section, const QString& cle,
            const QString& valeur, Echec echec = Echec::Tu);

// The writes asked inside a group (nested groups are one) go to the writer when the outermost
// ends, as one write. Window thread.
class Groupe {
public:
    Groupe();
    ~Groupe();
    Groupe(const Groupe&) = delete;
    Groupe& operator=(const Groupe&) = delete;
};

// Hands the writes held by the groups open to the writer now (the program ends inside them).
void ecrire_maintenant();

// Waits at most limite_ms for every write asked so far; with `servir` the window thread's
// events (not the user's) are served meanwhile. True when all are on disk. False when a write of
// the values asked since the last wait failed, or the time passed: derniere_erreur says why, and
// the failure counts as said (the caller says it; sur_echec's function is not called for it).
bool attendre(int limite_ms, bool servir);
// Whether a write is asked or under way.
bool ecriture_en_cours();
// Called on the window thread for a write of Echec::Dit values that failed and that no attendre
// took: the failure is to be said (derniere_erreur says why). Without one, the failure waits
// for echec_a_dire.
void sur_echec(std::function<void()> dire);
// A failed write not said yet: its reason, now counted as said; "" when there is none.
QString echec_a_dire();

// The file of the store.
QString chemin_fichier();
// Why the last refused or failed write was refused: the system's error description, the file
// that could not be read and why, the path that is not a folder, or the lock file that another
// program held past the wait.
QString derniere_erreur();
// What the user can do about that refusal, in a sentence ending before ", puis relancez".
QString conseil();
}  // namespace reglages
