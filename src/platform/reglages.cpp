#include "platform/reglages.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

#include "platform/erreur.h"
#include "platform/fichiers.h"
#include "platform/ini.h"
#include "platform/travail.h"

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

// A value set and not yet on disk.
struct Modif {
    QString section;
    QString cle;
    QString valeur;
    quint64 numero = 0;
    bool dit = false;  // its failure is said (Echec::Dit)
};

// The advice for each kind of refusal.
const char* const ConseilEcriture = "Rendez ce dossier inscriptible ou libérez de la place";
const char* const ConseilLecture = "Réparez ce fichier ou retirez-le";
const char* const ConseilDossier = "Retirez ou renommez ce fichier pour laisser la place au dossier";
const char* const ConseilVerrou = "Fermez l'autre programme";

struct Refus {
    QString raison;
    QString conseil;
};

struct Magasin {
    std::mutex verrou;  // everything below: the window thread and the writer share it
    std::condition_variable reveil;     // the writer has work
    std::condition_variable ecrit;      // a round of the writer is over
    QString chemin;
    bool charge = false;
    Empreinte empreinte;
    QByteArray disque;        // the file's content as last read or written
    ini::Fichier fichier;     // the file with the values not yet on disk
    QString erreur_lecture;   // why the file could not be read ("" when it could)
    std::vector<Modif> en_attente;
    quint64 prochain = 1;
    bool a_ecrire = false;    // the writer has values to write
    bool compte = false;      // a write counted for the end (travail) is asked or under way
    bool fil_lance = false;
    bool surveille = false;   // window thread: a look at the writer is due
    Refus derniere;           // the last refusal or failure
    bool echec_non_dit = false;   // a failed write of Echec::Dit values, not said yet
    quint64 dernier_echec = 0;    // the highest value number of a failed write
    quint64 attendu = 0;          // the values numbered below were awaited by attendre
    int attentes = 0;         // window thread: an attendre under way says its failures itself
    quint64 rondes = 0;       // the writer's rounds over
    std::function<void()> dire_echec;  // window thread
    int groupes = 0;          // window thread
    bool retenue = false;     // a write asked inside a group
};

// Never destroyed: the writer may still wait on it when the program's statics go.
Magasin& magasin() {
    static Magasin* m = new Magasin;
    return *m;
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

QByteArray appliquer(QByteArray contenu, const std::vector<Modif>& modifs) {
    for (const Modif& c : modifs) {
        const ini::Fichier f(contenu);
        if (const QString* v = f.valeur(c.section, c.cle); v && *v == c.valeur) continue;
        contenu = f.avec_valeur(c.section, c.cle, c.valeur);
    }
    return contenu;
}

// Why a file cannot be read, as said to the user: the file and the reason.
QString raison_lecture(const QString& chemin, const Erreur& e) {
    // The reader's own text for a file too large speaks of lists.
    const QString pourquoi = e.numero() == err::MemoireInsuffisante
                                 ? QStringLiteral("Fichier trop volumineux (") +
                                       QString::number(fichiers::TailleMaximale >> 20) + QStringLiteral(" Mo au plus)")
                                 : e.description();
    return QStringLiteral("Le fichier de réglages n'a pas pu être lu : ") + chemin + QStringLiteral(" : ") + pourquoi;
}

// Brings the cached copy up to date with the file on disk (m.verrou held).
void actualiser(Magasin& m) {
    const QString chemin = chemin_fichier();
    const Empreinte e = empreinte(chemin);
    if (m.charge && m.chemin == chemin && m.empreinte == e) return;
    m.chemin = chemin;
    m.empreinte = e;
    m.charge = true;
    m.erreur_lecture.clear();
    m.disque.clear();
    if (e.existe) {
        try {
            m.disque = fichiers::lire_fichier(chemin);
        } catch (const Erreur& err) {
            m.charge = false;  // unreadable now: try again next time
            m.erreur_lecture = raison_lecture(chemin, err);
        }
    }
    m.fichier = ini::Fichier(appliquer(m.disque, m.en_attente));
}

// The write lock both programs take: an flock on "reglages.ini.lock", which the kernel lets go
// when its holder ends, however it ends, whatever pid namespace it ran in. The file itself
// stays (removing it would let two writers lock two different files); what it holds, or held
// for an older lock, means nothing. A live holder makes a writer wait, 3 s at most.
class Verrou {
public:
    explicit Verrou(const QString& chemin) {
        const QByteArray nom = QFile::encodeName(chemin);
        fd_ = ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ >= 0) {
            cree_ = true;
        } else {
            fd_ = ::open(nom.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        }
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
    // This write made the lock file.
    bool cree() const { return cree_; }
    // A live holder kept it past the wait.
    bool tenu_ailleurs() const { return !tenu_ && erreur_ == EWOULDBLOCK; }
    // Why it was not taken when no other holder kept it: the error of the lock file's opening.
    int numero_erreur() const { return fichiers::numero_erreur_systeme(erreur_); }

private:
    int fd_ = -1;
    bool tenu_ = false;
    bool cree_ = false;
    int erreur_ = 0;
};

Refus refus(int numero, const char* conseil = ConseilEcriture) {
    return {Erreur::description_standard(numero), QString::fromUtf8(conseil)};
}

// Why a folder cannot be made: a part of its path that is a file names the fault itself.
Refus refus_dossier(const QString& dossier) {
    QString partie;
    for (const QString& nom : dossier.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        partie += QLatin1Char('/') + nom;
        struct stat st;
        if (::stat(QFile::encodeName(partie).constData(), &st) != 0) break;
        if (!S_ISDIR(st.st_mode))
            return {Erreur::description_standard(err::CheminIntrouvable) + QStringLiteral(" : ") + partie +
                        QStringLiteral(" est un fichier, pas un dossier"),
                    QString::fromUtf8(ConseilDossier)};
    }
    // The system's reason (a read-only or full disk), asked of the last folder again.
    const int e = ::mkdir(QFile::encodeName(dossier).constData(), 0755) == 0 ? 0 : errno;
    return refus(e == 0 || e == ENOENT ? err::CheminIntrouvable : fichiers::numero_erreur_systeme(e));
}

struct Resultat {
    bool ecrit = false;
    Refus echec;
    QByteArray contenu;  // what the file holds now (when written)
    Empreinte empreinte;
};

// One write of the writer: the values onto the file as it is on disk now, under the lock.
// A write that leaves no settings file takes away the folders and lock file it made.
Resultat ecrire_sur_disque(const QString& chemin, const std::vector<Modif>& modifs) {
    Resultat r;
    const QString dossier = QFileInfo(chemin).absolutePath();
    QStringList faits;  // the folders this write made, deepest last
    for (QString d = dossier; !d.isEmpty() && d != QLatin1String("/") && !QFileInfo::exists(d);
         d = QFileInfo(d).absolutePath())
        faits.prepend(d);
    const QString nom_verrou = chemin + QLatin1String(".lock");
    bool verrou_cree = false;
    {
        if (!QDir().mkpath(dossier)) {
            r.echec = refus_dossier(dossier);
        } else {
            // Both programs write this file: take in the other's changes under the lock.
            const Verrou verrou(nom_verrou);
            verrou_cree = verrou.cree();
            if (verrou.tenu_ailleurs()) {
                r.echec = {QStringLiteral("Verrou tenu par un autre programme : ") + nom_verrou,
                           QString::fromUtf8(ConseilVerrou)};
            } else if (!verrou.tenu()) {
                r.echec = refus(verrou.numero_erreur());
            } else {
                QByteArray disque;
                bool lu = true;
                try {
                    if (QFileInfo::exists(chemin)) disque = fichiers::lire_fichier(chemin);
                } catch (const Erreur& e) {
                    lu = false;  // never replace a file that could not be read
                    r.echec = {raison_lecture(chemin, e), QString::fromUtf8(ConseilLecture)};
                }
                if (lu) {
                    const QByteArray contenu = appliquer(disque, modifs);
                    try {
                        if (contenu != disque || !QFileInfo::exists(chemin)) fichiers::reecrire_fichier(chemin, contenu);
                        r.ecrit = true;
                        r.contenu = contenu;
                        r.empreinte = empreinte(chemin);
                    } catch (const Erreur& e) {
                        r.echec = {e.description(), QString::fromUtf8(ConseilEcriture)};
                    }
                }
                // Nothing written and no file: the lock file this write made goes (while held).
                if (!r.ecrit && verrou_cree && !QFileInfo::exists(chemin))
                    ::unlink(QFile::encodeName(nom_verrou).constData());
            }
        }
    }
    if (!r.ecrit && !QFileInfo::exists(chemin))
        for (int i = faits.size() - 1; i >= 0; --i) ::rmdir(QFile::encodeName(faits[i]).constData());
    return r;
}

// The window thread looks at the writer's rounds while a write is asked (a timer of its own:
// nothing crosses from the writer to the window thread but the store's state under its lock),
// and says a failure the writer met, unless a wait took it first.
void surveiller(Magasin& m) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || m.surveille) return;
    m.surveille = true;
    QTimer::singleShot(50, app, [] {
        Magasin& m = magasin();
        std::function<void()> dire;
        {
            std::unique_lock<std::mutex> v(m.verrou);
            m.surveille = false;
            if (m.compte) {
                surveiller(m);
                return;
            }
            if (!m.echec_non_dit || !m.dire_echec || m.attentes > 0) return;
            m.echec_non_dit = false;
            dire = m.dire_echec;
        }
        dire();
    });
}

// The writer's thread: one round per wake-up, with the newest values.
void ecrivain() {
    Magasin& m = magasin();
    std::unique_lock<std::mutex> v(m.verrou);
    for (;;) {
        m.reveil.wait(v, [&] { return m.a_ecrire; });
        m.a_ecrire = false;
        const std::vector<Modif> modifs = m.en_attente;
        const QString chemin = m.chemin;
        // Values an earlier round took leave nothing to write.
        const Resultat deja{true, {}, m.disque, m.empreinte};
        v.unlock();
        const Resultat r = modifs.empty() ? deja : ecrire_sur_disque(chemin, modifs);
        v.lock();
        // Written or refused, these values are no longer pending: a refused one is not stored,
        // as the failure says, and reads give the stored value again.
        const quint64 dernier = modifs.empty() ? 0 : modifs.back().numero;
        std::vector<Modif> reste;
        for (const Modif& c : m.en_attente)
            if (c.numero > dernier) reste.push_back(c);
        m.en_attente = std::move(reste);
        if (r.ecrit && m.chemin == chemin) {
            m.disque = r.contenu;
            m.empreinte = r.empreinte;
            m.charge = true;
            m.erreur_lecture.clear();
        }
        m.fichier = ini::Fichier(appliquer(m.disque, m.en_attente));
        if (!r.ecrit) {
            m.derniere = r.echec;
            m.dernier_echec = dernier;
            if (std::any_of(modifs.begin(), modifs.end(), [](const Modif& c) { return c.dit; })) {
                m.echec_non_dit = true;  // said by the window thread (surveiller)
            }
        }
        ++m.rondes;
        if (!m.a_ecrire && m.compte) {
            m.compte = false;
            travail::ecriture_terminee();
        }
        m.ecrit.notify_all();
    }
}

// Hands the values set to the writer (m.verrou held).
void demander(Magasin& m) {
    m.a_ecrire = true;
    if (!m.compte) {
        m.compte = true;
        travail::ecriture_demandee();
    }
    surveiller(m);
    if (!m.fil_lance) {
        m.fil_lance = true;
        std::thread(ecrivain).detach();
    }
    m.reveil.notify_one();
}
}  // namespace

QString chemin_fichier() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/Sonavel/reglages.ini");
}

QString lire(const QString& application, const QString& section, const QString& cle, const QString& defaut) {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    actualiser(m);
    const QString* valeur = m.fichier.valeur(nom_section(application, section), cle);
    return valeur ? *valeur : defaut;
}

QString derniere_erreur() {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    return m.derniere.raison;
}

QString conseil() {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    return m.derniere.conseil;
}

bool ecrire(const QString& application, const QString& section, const QString& cle, const QString& valeur,
            Echec echec) {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    if (application.contains(QLatin1Char('/')) || application.trimmed().isEmpty() || section.trimmed().isEmpty() ||
        !ini::noms_valides(nom_section(application, section), cle)) {
        m.derniere = refus(err::AppelInvalide);
        return false;
    }
    const QString s = nom_section(application, section);
    const QString c = cle.trimmed();
    actualiser(m);
    if (!m.charge) {
        // Never replace a file that could not be read: the reason is the read's.
        m.derniere = {m.erreur_lecture, QString::fromUtf8(ConseilLecture)};
        return false;
    }
    // Already on disk (no write, hence no lock), or on its way.
    if (const QString* ancienne = m.fichier.valeur(s, c); ancienne && *ancienne == valeur) return true;
    m.en_attente.push_back({s, c, valeur, m.prochain++, echec == Echec::Dit});
    m.fichier = ini::Fichier(appliquer(m.disque, m.en_attente));
    if (m.groupes > 0)
        m.retenue = true;
    else
        demander(m);
    return true;
}

Groupe::Groupe() { ++magasin().groupes; }

Groupe::~Groupe() {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    if (--m.groupes > 0 || !m.retenue) return;
    m.retenue = false;
    demander(m);
}

void ecrire_maintenant() {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    if (!m.retenue) return;
    m.retenue = false;
    demander(m);
}

bool ecriture_en_cours() {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    return m.compte;
}

bool attendre(int limite_ms, bool servir) {
    Magasin& m = magasin();
    QElapsedTimer montre;
    montre.start();
    servir = servir && QCoreApplication::instance();
    std::unique_lock<std::mutex> v(m.verrou);
    ++m.attentes;
    const auto fin = qScopeGuard([&] { --m.attentes; });  // m.verrou held whenever it runs
    if (m.retenue) {
        m.retenue = false;  // what a group holds is awaited too
        demander(m);
    }
    for (;;) {
        if (!m.compte) break;
        const qint64 reste = limite_ms - montre.elapsed();
        if (reste <= 0) {
            m.derniere = {QStringLiteral("L'écriture n'est pas terminée après ") + QString::number(limite_ms / 1000) +
                              QStringLiteral(" s (disque lent ou partage qui ne répond plus)"),
                          QString::fromUtf8(ConseilEcriture)};
            return false;
        }
        // Short slices when the window's events are served between two.
        m.ecrit.wait_for(v, std::chrono::milliseconds(std::min<qint64>(reste, servir ? 20 : 100)));
        if (servir && m.compte) {
            v.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            v.lock();
        }
    }
    // A failure of the values asked since the last wait is the caller's to say.
    m.echec_non_dit = false;
    const bool ecrit = m.dernier_echec < m.attendu || m.dernier_echec == 0;
    m.attendu = m.prochain;
    return ecrit;
}

void sur_echec(std::function<void()> dire) {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    m.dire_echec = std::move(dire);
}

QString echec_a_dire() {
    Magasin& m = magasin();
    const std::lock_guard<std::mutex> v(m.verrou);
    if (!m.echec_non_dit) return QString();
    m.echec_non_dit = false;
    return m.derniere.raison;
}
}  // namespace reglages
