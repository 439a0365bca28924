#include "platform/reglages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/ini.h"

namespace reglages {
namespace {
// What identifies one version of the file on disk: a safe rewrite gives a new inode.
struct Empreinte {
    bool existe = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t taille = 0;
    qint64 mtime_ns = 0;
    bool operator==(const Empreinte& o) const {
        return existe == o.existe && dev == o.dev && ino == o.ino && taille == o.taille && mtime_ns == o.mtime_ns;
    }
};

struct Magasin {
    QString chemin;
    bool charge = false;
    Empreinte empreinte;
    ini::Fichier fichier;
};

Magasin& magasin() {
    static Magasin m;
    return m;
}

QString nom_section(const QString& application, const QString& section) {
    return application.trimmed() + QLatin1Char('/') + section.trimmed();
}

Empreinte empreinte(const QString& chemin) {
    Empreinte e;
    struct stat st;
    if (::stat(QFile::encodeName(chemin).constData(), &st) == 0) {
        e.existe = true;
        e.dev = st.st_dev;
        e.ino = st.st_ino;
        e.taille = st.st_size;
        e.mtime_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return e;
}

// Brings the cached copy up to date with the file on disk.
void actualiser(Magasin& m) {
    const QString chemin = chemin_fichier();
    const Empreinte e = empreinte(chemin);
    if (m.charge && m.chemin == chemin && m.empreinte == e) return;
    m.chemin = chemin;
    m.empreinte = e;
    m.charge = true;
    QByteArray contenu;
    if (e.existe) {
        try {
            contenu = fichiers::lire_fichier(chemin);
        } catch (const Erreur&) {
            m.charge = false;  // unreadable now: try again next time
        }
    }
    m.fichier = ini::Fichier(contenu);
}

const QString* trouver(const Magasin& m, const QString& application, const QString& section,
                      const QString& cle) {
    return m.fichier.valeur(nom_section(application, section), cle);
}

// The write lock both programs take: an flock on "reglages.ini.lock", which the kernel lets go
// when its holder ends, however it ends, whatever pid namespace it ran in. The file itself
// stays (removing it would let two writers lock two different files); what it holds, or held
// for an older lock, means nothing. A live holder makes a writer wait, 3 s at most.
class Verrou {
public:
    explicit Verrou(const QString& chemin) {
        const QByteArray nom = QFile::encodeName(chemin);
        fd_ = ::open(nom.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            erreur_ = errno;
            fd_ = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);  // a lock file that is not ours to write
            if (fd_ < 0) return;
        }
        QElapsedTimer t;
        t.start();
        for (int pause_ms = 1;; pause_ms = qMin(pause_ms * 2, 50)) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                tenu_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                erreur_ = errno;
                return;
            }
            if (t.elapsed() >= 3000) {
                erreur_ = EWOULDBLOCK;
                return;
            }
            ::usleep(pause_ms * 1000);
        }
    }
    ~Verrou() {
        if (fd_ >= 0) ::close(fd_);  // lets the lock go
    }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    bool tenu() const { return tenu_; }
    // A live holder kept it past the wait.
    bool tenu_ailleurs() const { return !tenu_ && erreur_ == EWOULDBLOCK; }
    // Why it was not taken when no other holder kept it: the error of the lock file's opening.
    int numero_erreur() const { return fichiers::numero_erreur_systeme(erreur_); }

private:
    int fd_ = -1;
    bool tenu_ = false;
    int erreur_ = 0;
};
}  // namespace

QString chemin_fichier() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/Sonavel/reglages.ini");
}

QString lire(const QString& application, const QString& section, const QString& cle, const QString& defaut) {
    Magasin& m = magasin();
    actualiser(m);
    const QString* v = trouver(m, application, section, cle);
    return v ? *v : defaut;
}

namespace {
QString& erreur_ecriture() {
    static QString e;
    return e;
}
bool refuser(int numero) {
    erreur_ecriture() = Erreur::description_standard(numero);
    return false;
}
}  // namespace

QString derniere_erreur() { return erreur_ecriture(); }

bool ecrire(const QString& application, const QString& section, const QString& cle, const QString& valeur) {
    if (application.contains(QLatin1Char('/')) || application.trimmed().isEmpty() || section.trimmed().isEmpty() ||
        !ini::noms_valides(nom_section(application, section), cle))
        return refuser(err::AppelInvalide);
    const QString c = cle.trimmed();
    // A value already stored as asked needs no write, hence no lock: a rewrite replaces the
    // file at once, so what is read here is one whole version of it.
    Magasin& m = magasin();
    actualiser(m);
    if (const QString* v = trouver(m, application, section, c); m.charge && v && *v == valeur) return true;
    const QString chemin = chemin_fichier();
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier)) {
        // The system's reason (a read-only or full disk), asked of the last folder again.
        const int e = ::mkdir(QFile::encodeName(dossier).constData(), 0755) == 0 ? 0 : errno;
        return refuser(e == 0 || e == ENOENT ? err::CheminIntrouvable : fichiers::numero_erreur_systeme(e));
    }
    // Both programs write this file: take in the other's changes under the lock.
    const QString nom_verrou = chemin + QLatin1String(".lock");
    const Verrou verrou(nom_verrou);
    if (verrou.tenu_ailleurs()) {
        erreur_ecriture() = QStringLiteral("Verrou tenu par un autre programme : ") + nom_verrou;
        return false;
    }
    if (!verrou.tenu()) return refuser(verrou.numero_erreur());
    actualiser(m);
    if (!m.charge) return refuser(err::PermissionRefusee);  // never replace a file that could not be read
    if (const QString* v = trouver(m, application, section, c); v && *v == valeur) return true;
    const QByteArray contenu = m.fichier.avec_valeur(nom_section(application, section), c, valeur);
    try {
        fichiers::reecrire_fichier(chemin, contenu);
    } catch (const Erreur& e) {
        erreur_ecriture() = e.description();
        return false;
    }
    m.fichier = ini::Fichier(contenu);
    m.empreinte = empreinte(chemin);
    return true;
}
}  // namespace reglages
