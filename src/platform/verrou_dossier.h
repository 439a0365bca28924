#pragma once
// One running program per program folder: the program writes its lists and journal beside
// itself, so a second one started from the same folder would overwrite the first one's files.
// The lock is an flock on a file in that folder, which the kernel lets go when the process
// ends, however it ends (a killed program never blocks the next start).
#include <QString>
#include <functional>

class QObject;

namespace verrou_dossier {
// The folder of the running executable, with a final "/" (no QCoreApplication needed).
QString dossier_executable();
// Takes the folder's lock for the rest of the process's life; false when another process
// holds it. A folder where no lock file can be made or opened is not locked.
bool prendre(const QString& dossier, const QString& nom_programme);

// The holder of a lock answers the calls of later starts: `appel` runs in its event loop for
// each one, while `parent` lives.
void ecouter_appels(const QString& dossier, const QString& nom_programme, QObject* parent,
                    std::function<void()> appel);
// A later start calls the holder; false when no holder answered within a short time.
bool appeler(const QString& dossier, const QString& nom_programme);
}  // namespace verrou_dossier
