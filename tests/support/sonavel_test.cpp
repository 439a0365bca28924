#include "support/sonavel_test.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "config/etat.h"
#include "platform/form.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "support/repondeur.h"

#include <sys/prctl.h>
#include <csignal>
#include <unistd.h>

namespace sonavel_test {
namespace {
QTemporaryDir& racine() {
    static QTemporaryDir dir;
    return dir;
}
void definir_si_absent(const char* nom, const QByteArray& valeur) {
    if (!qEnvironmentVariableIsSet(nom)) qputenv(nom, valeur);
}
}  // namespace

void preparer_environnement() {
    const QString r = racine().path();
    for (const char* sous : {"config", "data", "cache", "programme"}) QDir(r).mkpath(sous);
    // Each test run gets its own settings store and desktop data, always.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(r + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(r + "/data"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(r + "/cache"));
    // A test that needs a real display uses X when there is one, and skips on offscreen.
    if (qEnvironmentVariableIsSet("SONAVEL_TEST_AFFICHAGE"))
        qputenv("QT_QPA_PLATFORM", qgetenv("DISPLAY").isEmpty() ? "offscreen" : "xcb");
    definir_si_absent("QT_QPA_PLATFORM", "offscreen");
    definir_si_absent("SONAVEL_AUDIO_SINK", "fakesink");
    definir_si_absent("SONAVEL_VIDEO_SINK", "fakesink");
    programme::definir_dossier(r + "/programme/");
    // No test ever waits at a box or starts a real program.
    installer_gardes();
}

QString dossier_programme() { return programme::dossier(); }

QString journal_texte() {
    QFile j(dossier_programme() + QStringLiteral("journal.doc"));
    return j.open(QIODevice::ReadOnly) ? QString::fromUtf8(j.readAll()) : QString();
}

QStringList pistes_du_journal(const QStringList& chemins) {
    QStringList r;
    for (const QString& ligne : journal_texte().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        for (const QString& c : chemins) {
            // The path whole: "a.mp3" is not "a.mp3.mp3". The list's start names no row.
            const QString cle = QStringLiteral(" Lecture de ") + c;
            const int i = ligne.indexOf(cle);
            if (i >= 0 && (i + cle.size() == ligne.size() || ligne.mid(i + cle.size()).startsWith(QStringLiteral(" (")))) r << c;
        }
    return r;
}

QString dossier_images() { return QStringLiteral(SONAVEL_ASSET_DIR); }

bool copier_dossier_programmes(const QString& source, const QString& cible) {
    const QDir d(source);
    const QStringList fichiers = d.entryList(QDir::Files);
    if (fichiers.isEmpty()) return false;
    for (const QString& f : fichiers)
        if (!QFile::copy(d.filePath(f), QDir(cible).filePath(f))) return false;
    return true;
}

void nouveau_programme() {
    // The list's writer finishes what the last test asked: a save still on its way would land
    // over this test's files.
    travail::attendre_ecritures(120000, 0, {}, travail::Pendant::Rien);
    Form::decharger_tout();
    Radio::reinitialiser_etat();
    QDir dir(dossier_programme());
    for (const QString& f : dir.entryList(QDir::Files)) dir.remove(f);
    programme::aller_au_dossier();
}

void finir_avec_le_test(QProcess& p) {
    const pid_t test = ::getpid();
    p.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have gone before the line above.
        if (::getppid() != test) ::_exit(1);
    });
}

long memoire_residente_ko() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:")) return ligne.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool attendre(const std::function<bool()>& fini, qint64 limite_ms) {
    QElapsedTimer t;
    t.start();
    // processEvents with a time limit never sleeps; without one it sleeps until an event,
    // and this timer makes one often enough to look at the condition and the limit.
    QTimer reveil;
    reveil.start(20);
    while (!fini()) {
        if (t.elapsed() > limite_ms) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

FermerLesDialogues::~FermerLesDialogues() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
}
}  // namespace sonavel_test
