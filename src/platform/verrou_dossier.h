#pragma once
// One running program per program folder: the program writes its lists and journal beside
// itself, so a second one started from the same folder would overwrite the first one's files.
// The lock is an flock on a file in that folder, which the kernel lets go when the process
// ends, however it ends (a killed program never blocks the next start).
#include <QString>

namespace verrou_dossier {
// The folder of the running executable, with a final "/" (no QCoreApplication needed).
QString dossier_executable();
// Takes the folder's lock for the rest of the process's life; false when another process
// holds it. A folder where no lock file can be made or opened is not locked.
bool prendre(const QString& dossier, const QString& nom_programme);
}  // namespace verrou_dossier
