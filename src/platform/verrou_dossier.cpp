#include "platform/verrou_dossier.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verrou_dossier {
namespace {
QString chemin_verrou(const QString& dossier, const QString& nom_programme) {
    return dossier + nom_programme + QStringLiteral(".verrou");
}

// The holder's socket: a short name (a folder's path can pass the socket path limit), one per
// lock file and user.
QString nom_appel(const QString& dossier, const QString& nom_programme) {
    const QByteArray cle = QFile::encodeName(chemin_verrou(dossier, nom_programme));
    return nom_programme + QLatin1Char('-') +
           QString::fromLatin1(QCryptographicHash::hash(cle, QCryptographicHash::Sha1).toHex().left(16)) +
           QLatin1Char('-') + QString::number(::getuid());
}
}  // namespace

QString dossier_executable() {
    QString d = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
    return d;
}

bool prendre(const QString& dossier, const QString& nom_programme) {
    const QByteArray chemin = QFile::encodeName(chemin_verrou(dossier, nom_programme));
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

void ecouter_appels(const QString& dossier, const QString& nom_programme, QObject* parent,
                    std::function<void()> appel) {
    const QString nom = nom_appel(dossier, nom_programme);
    // The lock is ours: a socket left under this name is a killed holder's.
    QLocalServer::removeServer(nom);
    auto* serveur = new QLocalServer(parent);
    serveur->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(serveur, &QLocalServer::newConnection, serveur, [serveur, appel] {
        while (QLocalSocket* s = serveur->nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
            appel();
        }
    });
    serveur->listen(nom);
}

bool appeler(const QString& dossier, const QString& nom_programme) {
    QLocalSocket s;
    s.connectToServer(nom_appel(dossier, nom_programme));
    if (!s.waitForConnected(2000)) return false;
    // The holder hangs up once it has taken the call.
    return s.waitForDisconnected(2000) || s.state() == QLocalSocket::UnconnectedState;
}
}  // namespace verrou_dossier
