/*
 * Builds a throttled test disk. The constructor sizes an image file, attaches it to a loop device,
 * formats it ext4 and mounts it in a temporary folder; the first failure is recorded in m_raison.
 * brider remounts the disk to drop cached data, creates a blkio control group for this process and
 * writes a read limit keyed by the loop device's major:minor numbers. The destructor moves the
 * process back to the root group, removes the group, unmounts lazily and detaches the loop device.
 * EcritureRetenue sets the write-delay variable and detects a write by a hidden temporary file.
 */
#include "support/disque_lent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
const QString RacineBlkio = QStringLiteral("/sys/fs/cgroup/blkio");

bool ecrire(const QString& fichier, const QByteArray& texte) {
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Success needs every byte written and the flush to succeed; a cgroup file that rejects the
    // value makes the write fail, so this returns false.
    return f.write(texte) == texte.size() && f.flush();
}
}  // namespace

bool DisqueLentReel::lancer(const QString& programme, const QStringList& arguments, QString* sortie) {
    QProcess p;
    p.start(programme, arguments);
    // A timeout after 60 s, a crash or a non-zero exit all count as failure; the reason keeps the
    // command line and its standard error.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_raison = programme + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" : ") +
                   QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    // Trimmed so that losetup's trailing newline does not end up in the device path.
    if (sortie) *sortie = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

DisqueLentReel::DisqueLentReel(int mega_octets) {
    // Each early return leaves m_raison set, so pret() is false and brider then does nothing.
    if (::geteuid() != 0) {
        m_raison = QStringLiteral("a slow disk needs root (loop device, mount, blkio)");
        return;
    }
    if (!QFile::exists(RacineBlkio + QStringLiteral("/blkio.throttle.read_bps_device"))) {
        m_raison = QStringLiteral("no blkio controller at ") + RacineBlkio;
        return;
    }
    const QString image = m_travail.filePath(QStringLiteral("disque.img"));
    {
        QFile f(image);
        // qint64(mega_octets) << 20 gives bytes; for example, the default 96 gives 100663296.
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(mega_octets) << 20)) {
            m_raison = QStringLiteral("cannot make the disk image");
            return;
        }
    }
    // -f picks the first free loop device and --show prints its path into m_boucle; from then on
    // the destructor detaches it even if a later step fails.
    if (!lancer(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &m_boucle)) return;
    if (!lancer(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), m_boucle})) return;
    if (::mount(QFile::encodeName(m_boucle).constData(), QFile::encodeName(m_point.path()).constData(), "ext4", 0,
                nullptr) != 0) {
        m_raison = QStringLiteral("cannot mount ") + m_boucle;
        return;
    }
    // m_monte tells brider's remount and the destructor that the file system is mounted.
    m_monte = true;
}

bool DisqueLentReel::brider(int64_t octets_par_seconde) {
    if (!pret()) return false;
    const QByteArray point = QFile::encodeName(m_point.path());
    ::sync();
    if (::umount2(point.constData(), 0) != 0 ||
        ::mount(QFile::encodeName(m_boucle).constData(), point.constData(), "ext4", 0, nullptr) != 0) {
        // The disk is left unmounted here: m_monte is cleared so the destructor skips the unmount,
        // and m_raison makes pret() false.
        m_raison = QStringLiteral("cannot mount the slow disk again");
        m_monte = false;
        return false;
    }
    struct stat s {};
    if (::stat(QFile::encodeName(m_boucle).constData(), &s) != 0) return false;
    // blkio names a device as "major:minor"; for example, loop major 7, minor 0 gives "7:0".
    const QByteArray appareil = QByteArray::number(major(s.st_rdev)) + ':' + QByteArray::number(minor(s.st_rdev));
    // The group is created once per object, named after the process id, and reused by later calls.
    if (m_groupe.isEmpty()) {
        m_groupe = RacineBlkio + QStringLiteral("/sonavel_test_") + QString::number(::getpid());
        if (!QDir().mkpath(m_groupe)) {
            m_raison = QStringLiteral("cannot make the control group ") + m_groupe;
            m_groupe.clear();
            return false;
        }
    }
    // The limit line is "major:minor bytes". Writing the pid into cgroup.procs moves the whole
    // process, every thread included, into the group, so all its reads from this device are
    // throttled from then on.
    if (!ecrire(m_groupe + QStringLiteral("/blkio.throttle.read_bps_device"),
                appareil + ' ' + QByteArray::number(octets_par_seconde)) ||
        !ecrire(m_groupe + QStringLiteral("/cgroup.procs"), QByteArray::number(::getpid()))) {
        m_raison = QStringLiteral("cannot limit reads in ") + m_groupe;
        return false;
    }
    return true;
}

DisqueLentReel::~DisqueLentReel() {
    if (!m_groupe.isEmpty()) {
        // The process must leave the group before rmdir can remove it, because a cgroup with
        // members cannot be removed.
        ecrire(RacineBlkio + QStringLiteral("/cgroup.procs"), QByteArray::number(::getpid()));
        QDir().rmdir(m_groupe);
    }
    // MNT_DETACH unmounts lazily, so files still open on the disk do not make the unmount fail.
    if (m_monte) ::umount2(QFile::encodeName(m_point.path()).constData(), MNT_DETACH);
    if (!m_boucle.isEmpty()) {
        QProcess p;
        // The loop device is detached only after the unmount, and only when losetup had attached
        // one.
        p.start(QStringLiteral("losetup"), {QStringLiteral("-d"), m_boucle});
        p.waitForFinished(30000);
    }
}

// The same variable is shared by every instance: a nested one overwrites it, and any destructor
// removes it outright.
EcritureRetenue::EcritureRetenue(int ms) { qputenv("SONAVEL_ECRITURE_RETENUE_MS", QByteArray::number(ms)); }

EcritureRetenue::~EcritureRetenue() { qunsetenv("SONAVEL_ECRITURE_RETENUE_MS"); }

bool EcritureRetenue::ecriture_en_cours(const QString& fichier) {
    const QFileInfo f(fichier);
    // A write under way shows as a hidden file in the same folder named "." + the file name + "."
    // + anything, for example ".liste.dfm.tmp" for liste.dfm.
    const QStringList provisoires =
        f.dir().entryList({QLatin1Char('.') + f.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    return !provisoires.isEmpty();
}
