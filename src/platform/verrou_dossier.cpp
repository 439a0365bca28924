#include "platform/verrou_dossier.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verrou_dossier {

QString dossier_executable() {
    QString d = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
    return d;
}

bool prendre(const QString& dossier, const QString& nom_programme) {
    const QByteArray chemin = QFile::encodeName(dossier + nom_programme + QStringLiteral(".verrou"));
    // Close-on-exec: a program started from this one must not keep the lock after it ends.
    int fd = ::open(chemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);  // a read-only folder
    if (fd < 0) return true;
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) return true;  // the descriptor stays open, and the lock held, until the process ends
    const bool occupe = errno == EWOULDBLOCK;
    ::close(fd);
    return !occupe;
}
}  // namespace verrou_dossier
