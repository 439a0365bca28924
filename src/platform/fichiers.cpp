#include "platform/fichiers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/erreur.h"

namespace fichiers {
namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Our temporaries are hidden and carry this marker: ".liste.dfm.sonavel~Ab3xYz". No user
// names a copy like that, so the clean-up never takes a user's "liste.dfm.save01" for ours.
constexpr char Marque[] = ".sonavel~";

constexpr int LongueurSuffixe = 6;

// The hidden name's start of the temporaries beside dossier/nom: the file's own name with the
// marker, or the bare marker when that would pass the longest name the folder allows (a
// legal long name must stay savable).
QString prefixe_provisoire(const QString& dossier, const QString& nom) {
    const QString propre = QLatin1Char('.') + nom + QLatin1String(Marque);
    const long permis = ::pathconf(QFile::encodeName(dossier).constData(), _PC_NAME_MAX);
    const qsizetype plus_long = permis > 0 ? qsizetype(permis) : qsizetype(NAME_MAX);
    return QFile::encodeName(propre).size() + LongueurSuffixe <= plus_long ? propre : QString::fromLatin1(Marque);
}

bool suffixe_aleatoire(const QString& s) {
    if (s.size() != LongueurSuffixe) return false;
    for (const QChar c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    return true;
}

QByteArray nouveau_suffixe() {
    QByteArray s(LongueurSuffixe, 'A');
    auto* g = QRandomGenerator::global();
    for (char& c : s) c = Alphabet[g->bounded(int(sizeof Alphabet - 1))];
    return s;
}

// The file a path names once every symbolic link on it is followed (the path itself when it is
// not a link). A dangling link gives its target: the save creates the file there.
QByteArray cible_des_liens(QByteArray chemin) {
    for (int n = 0; n < 40; ++n) {
        struct stat s;
        if (::lstat(chemin.constData(), &s) != 0 || !S_ISLNK(s.st_mode)) return chemin;
        QByteArray cible(4096, '\0');
        const ssize_t l = ::readlink(chemin.constData(), cible.data(), size_t(cible.size()));
        if (l <= 0 || l >= cible.size()) return chemin;
        cible.truncate(l);
        if (!cible.startsWith('/')) cible = chemin.left(chemin.lastIndexOf('/') + 1) + cible;
        chemin = cible;
    }
    return chemin;  // a loop of links: the rename fails and says so
}

void synchroniser_dossier(const QByteArray& dossier) {
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename itself reaches the disk; a refusal here changes nothing already done
    ::close(fd);
}
}  // namespace

int numero_erreur_ouverture(const QString& chemin, bool ecriture) {
    if (chemin.isEmpty()) return err::NomFichierIncorrect;
    const QFileInfo fi(chemin);
    if (!QFileInfo(fi.absolutePath()).isDir()) return err::CheminIntrouvable;
    if (fi.isDir()) return err::AccesCheminFichier;
    if (!fi.exists()) return ecriture ? err::AccesCheminFichier : err::FichierIntrouvable;
    if (ecriture ? !fi.isWritable() : !fi.isReadable()) return err::PermissionRefusee;
    return err::AccesCheminFichier;
}

int numero_erreur_ecriture(const QFileDevice& fichier) {
    return fichier.error() == QFileDevice::ResourceError ? err::DisquePlein : err::ErreurEntreeSortie;
}

int numero_erreur_systeme(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DisquePlein;
    case EACCES:
    case EPERM:
    case EROFS: return err::PermissionRefusee;
    default: return err::ErreurEntreeSortie;
    }
}

void verifier_fichier_ordinaire(const QString& chemin, qint64 plafond) {
    struct stat s;
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &s) != 0) return;
    if (S_ISDIR(s.st_mode) || !S_ISREG(s.st_mode)) throw Erreur(err::AccesCheminFichier);
    if (s.st_size > plafond) throw Erreur(err::MemoireInsuffisante, description_trop_grand());
}

namespace {
struct Annonce {
    quint64 jeton = 0;
    std::function<QByteArray()> lire;
};
std::mutex g_verrou_annonces;
std::map<QString, Annonce>& annonces() {
    static std::map<QString, Annonce> a;
    return a;
}
QString cle_annonce(const QString& chemin) { return QFileInfo(chemin).absoluteFilePath(); }
}  // namespace

void annoncer_contenu(const QString& chemin, quint64 jeton, std::function<QByteArray()> lire) {
    const std::lock_guard<std::mutex> v(g_verrou_annonces);
    annonces()[cle_annonce(chemin)] = Annonce{jeton, std::move(lire)};
}

void retirer_contenu(const QString& chemin, quint64 jeton) {
    const std::lock_guard<std::mutex> v(g_verrou_annonces);
    auto& a = annonces();
    const auto i = a.find(cle_annonce(chemin));
    if (i != a.end() && i->second.jeton == jeton) a.erase(i);
}

std::optional<QByteArray> contenu_annonce(const QString& chemin) {
    if (chemin.isEmpty()) return std::nullopt;
    std::function<QByteArray()> annonce;
    {
        const std::lock_guard<std::mutex> v(g_verrou_annonces);
        if (annonces().empty()) return std::nullopt;
        const auto i = annonces().find(cle_annonce(chemin));
        if (i == annonces().end()) return std::nullopt;
        annonce = i->second.lire;
    }
    return annonce();
}

QByteArray lire_fichier(const QString& chemin, qint64 plafond) {
    if (std::optional<QByteArray> annonce = contenu_annonce(chemin)) return *std::move(annonce);
    verifier_fichier_ordinaire(chemin, plafond);
    QFile f(chemin);
    if (chemin.isEmpty() || QFileInfo(chemin).isDir() || !f.open(QIODevice::ReadOnly))
        throw Erreur(numero_erreur_ouverture(chemin, false));
    // What the file holds, then whatever it grew by meanwhile, never past the cap: a read of
    // the cap itself would reserve that much memory first.
    QByteArray contenu = f.read(std::min(f.size(), plafond));
    while (f.error() == QFileDevice::NoError && contenu.size() <= plafond) {
        const QByteArray suite = f.read(std::min<qint64>(qint64(1) << 16, plafond + 1 - contenu.size()));
        if (suite.isEmpty()) break;
        contenu += suite;
    }
    if (f.error() != QFileDevice::NoError) throw Erreur(numero_erreur_ecriture(f));
    if (contenu.size() > plafond) throw Erreur(err::MemoireInsuffisante, description_trop_grand());
    return contenu;
}

bool synchroniser(QFileDevice& fichier) {
    return fichier.flush() && ::fsync(fichier.handle()) == 0;
}

void supprimer_provisoires(const QString& dossier, const QString& prefixe) {
    QDir d(dossier);
    const qint64 limite = QDateTime::currentSecsSinceEpoch() - 60;  // a write under way keeps its file fresh
    const QStringList noms =
        d.entryList({prefixe + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& nom : noms) {
        // The name filter ignores case: only our own spelling of the prefix counts.
        if (!nom.startsWith(prefixe) || !suffixe_aleatoire(nom.mid(prefixe.size()))) continue;
        const QByteArray c = QFile::encodeName(d.filePath(nom));
        struct stat s;
        if (::lstat(c.constData(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::geteuid() ||
            s.st_mtime > limite)
            continue;
        ::unlink(c.constData());
    }
}

void supprimer_provisoires(const QString& chemin) {
    const QFileInfo fi(QFile::decodeName(cible_des_liens(QFile::encodeName(QFileInfo(chemin).absoluteFilePath()))));
    supprimer_provisoires(fi.absolutePath(), prefixe_provisoire(fi.absolutePath(), fi.fileName()));
}

namespace {
// The temporary file as a device: every byte written goes to the disk in full (a full disk
// may accept part of a write without an error) and the first refusal is kept.
class Provisoire : public QIODevice {
public:
    explicit Provisoire(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int erreur() const { return m_erreur; }
    // Bytes [debut, taille) of the file `source` appended, every one of them, or the error
    // kept (a shorter source is an I/O error: a copy cut anywhere is never a shorter file).
    void copier_de(int source, off_t debut, off_t taille) {
        if (m_erreur) return;
        off_t position = debut;
        while (position < taille) {
            const ssize_t n = ::copy_file_range(source, &position, m_fd, nullptr, size_t(taille - position), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                copier_par_bloc(source, position, taille);
                return;
            }
            if (n <= 0) {
                m_erreur = n < 0 ? errno : EIO;
                return;
            }
            m_ecrits += n;
        }
        lancer_vers_le_disque();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* p, qint64 taille) override {
        if (m_erreur) return -1;
        size_t reste = size_t(taille);
        while (reste > 0) {
            const ssize_t n = ::write(m_fd, p, reste);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_erreur = n < 0 ? errno : ENOSPC;
                return -1;
            }
            p += n;
            reste -= size_t(n);
            m_ecrits += n;
        }
        lancer_vers_le_disque();
        return taille;
    }

private:
    // Where the kernel does not copy between these two files: through one buffer.
    void copier_par_bloc(int source, off_t position, off_t taille) {
        QByteArray bloc(1 << 20, Qt::Uninitialized);
        while (position < taille && !m_erreur) {
            const ssize_t n = ::pread(source, bloc.data(), size_t(std::min<off_t>(bloc.size(), taille - position)), position);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_erreur = n < 0 ? errno : EIO;
                return;
            }
            if (writeData(bloc.constData(), n) != n) return;
            position += n;
        }
    }
    // A long file goes to the disk as it is written, not all at the final sync: the disk works
    // while the rest is still coming, and the sync then waits for the last part only. Asked,
    // never waited for.
    void lancer_vers_le_disque() {
        constexpr off_t Pas = off_t(1) << 20;
        if (m_ecrits - m_lances < Pas) return;
        ::sync_file_range(m_fd, m_lances, m_ecrits - m_lances, SYNC_FILE_RANGE_WRITE);
        m_lances = m_ecrits;
    }
    int m_fd;
    int m_erreur = 0;
    off_t m_ecrits = 0, m_lances = 0;  // bytes written, bytes sent towards the disk
};

// What a Provisoire refused, as the caller's error.
void verifier_sortie(const Provisoire& sortie) {
    if (sortie.erreur()) throw Erreur(numero_erreur_systeme(sortie.erreur()));
}

void ecrire_surement(const QString& chemin, const std::function<void(QIODevice&)>& ecrire, Ecrasement ecrasement,
                     const std::function<void()>& en_place) {
    if (chemin.isEmpty() || QFileInfo(chemin).isDir()) throw Erreur(numero_erreur_ouverture(chemin, true));
    // Through a link the file written is its target, beside which the temporary goes; the link stays.
    const QByteArray final = cible_des_liens(QFile::encodeName(QFileInfo(chemin).absoluteFilePath()));
    const QFileInfo fi(QFile::decodeName(final));
    if (!QFileInfo(fi.absolutePath()).isDir()) throw Erreur(err::CheminIntrouvable);

    struct stat ancien;
    const bool existe = ::stat(final.constData(), &ancien) == 0;
    // A file the user made read-only is refused as an open for writing would refuse it (the
    // mode bits count even for the superuser), unless the user has just agreed to replace it.
    if (existe && ecrasement == Ecrasement::SiInscriptible &&
        ((ancien.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(final.constData(), W_OK) != 0))
        throw Erreur(err::PermissionRefusee);

    const QString prefixe = prefixe_provisoire(fi.absolutePath(), fi.fileName());
    supprimer_provisoires(fi.absolutePath(), prefixe);
    const QByteArray debut = QFile::encodeName(fi.absolutePath() + QLatin1Char('/') + prefixe);
    QByteArray provisoire;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; ++essai) {
        provisoire = debut + nouveau_suffixe();
        fd = ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int code = errno;
        if (code == ENOSPC || code == EDQUOT) throw Erreur(err::DisquePlein);
        // A folder the system will not write in (read-only, not ours): said as such.
        if (code == EACCES || code == EPERM || code == EROFS) throw Erreur(err::PermissionRefusee);
        const int n = numero_erreur_ouverture(fi.absoluteFilePath(), true);
        // The file itself may be writable while its folder is not: the temporary file fails.
        throw Erreur(n == err::AccesCheminFichier && existe ? err::PermissionRefusee : n);
    }
    auto echouer = [&](int code) {
        ::close(fd);
        ::unlink(provisoire.constData());
        throw Erreur(numero_erreur_systeme(code));
    };
    if (existe) ::fchmod(fd, ancien.st_mode & 07777);

    // Written straight into the temporary file: a writer that fails half-way leaves only the
    // temporary, which goes, and the content is never held twice.
    {
        Provisoire sortie(fd);
        try {
            ecrire(sortie);
        } catch (...) {
            // A writer stopped by a refused write: the disk's own reason (full) is the error.
            if (sortie.erreur()) echouer(sortie.erreur());
            ::close(fd);
            ::unlink(provisoire.constData());
            throw;
        }
        if (sortie.erreur()) echouer(sortie.erreur());
    }
    if (::fsync(fd) != 0) echouer(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(provisoire.constData());
        throw Erreur(numero_erreur_systeme(code));
    }
    if (::rename(provisoire.constData(), final.constData()) != 0) {
        ::unlink(provisoire.constData());
        throw Erreur(err::AccesCheminFichier);
    }
    if (en_place) en_place();
    synchroniser_dossier(QFile::encodeName(fi.absolutePath()));
}
}  // namespace

void reecrire_fichier(const QString& chemin, const std::function<void(QIODevice&)>& ecrire, Ecrasement ecrasement,
                      const std::function<void()>& en_place) {
    ecrire_surement(chemin, ecrire, ecrasement, en_place);
}

void ecrire_dans_descripteur(int fd, const std::function<void(QIODevice&)>& ecrire) {
    Provisoire sortie(fd);
    ecrire(sortie);
    verifier_sortie(sortie);
}

void copier_descripteur(int fd, QIODevice& d) {
    struct stat s;
    if (::fstat(fd, &s) != 0) throw Erreur(numero_erreur_systeme(errno));
    copier_descripteur(fd, 0, s.st_size, d);
}

void copier_descripteur(int fd, qint64 debut, qint64 fin, QIODevice& d) {
    // Into the safe write's temporary file: copied by the kernel, without passing through a
    // buffer of ours.
    if (auto* provisoire = dynamic_cast<Provisoire*>(&d)) {
        provisoire->copier_de(fd, off_t(debut), off_t(fin));
        verifier_sortie(*provisoire);
        return;
    }
    QByteArray bloc(1 << 20, Qt::Uninitialized);
    off_t position = off_t(debut);
    while (position < fin) {
        const ssize_t n = ::pread(fd, bloc.data(), size_t(std::min<qint64>(bloc.size(), fin - position)), position);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Erreur(numero_erreur_systeme(errno));
        if (n == 0) break;
        if (d.write(bloc.constData(), n) != n) throw Erreur(err::ErreurEntreeSortie);
        position += n;
    }
    if (position != fin) throw Erreur(err::ErreurEntreeSortie);
}

void reecrire_fichier(const QString& chemin, const QByteArray& contenu, Ecrasement ecrasement) {
    ecrire_surement(chemin, [&contenu](QIODevice& d) { d.write(contenu); }, ecrasement, {});
}

QString description_trop_grand() {
    return QStringLiteral("Fichier trop volumineux pour une liste (") + QString::number(TailleMaximale >> 20) +
           QStringLiteral(" Mo au plus)");
}
}  // namespace fichiers
