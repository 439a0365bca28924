/*
 * Runs a private PulseAudio server with two null outputs, one for the program and one for a
 * control tone, and records each output's monitor into a raw file with parec. The constructor
 * starts the server and polls it with pactl until it answers. enregistrer then starts the control
 * tone and both recorders and waits until the control is heard. The test reads samples from the
 * growing files while the recorders run, and arreter_enregistrement or the destructor stops
 * everything. Each child process gets an environment that points its home, runtime and state
 * folders into the temporary folder.
 */
#include "support/serveur_son.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

#include "support/sonavel_test.h"

namespace {
constexpr const char* Sortie = "sonavel_test";
constexpr const char* SortieTemoin = "sonavel_temoin";

QVector<int16_t> lire(const QString& fichier) {
    QFile f(fichier);
    QVector<int16_t> r;
    // A missing or unreadable file gives no samples.
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QByteArray o = f.readAll();
    // Samples are 16-bit little-endian, and an odd trailing byte from a file still being written
    // is left out: bytes 0x10 0xFF give 0xFF10, read as -240.
    r.resize(o.size() / 2);
    for (int i = 0; i < r.size(); ++i)
        r[i] = int16_t(uint16_t(uint8_t(o[2 * i])) | uint16_t(uint8_t(o[2 * i + 1])) << 8);
    return r;
}

QProcessEnvironment environnement(const QString& dossier) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Everything the server and its clients keep goes to the test's folder.
    e.insert(QStringLiteral("HOME"), dossier);
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier + QStringLiteral("/config"));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier + QStringLiteral("/run"));
    e.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dossier + QStringLiteral("/run"));
    e.insert(QStringLiteral("PULSE_STATE_PATH"), dossier + QStringLiteral("/etat"));
    // With these removed, nothing inherited points the server or its clients at the user's own
    // session.
    e.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    e.remove(QStringLiteral("PULSE_SERVER"));
    return e;
}
}  // namespace

ServeurSon::ServeurSon() {
    const QString d = m_dossier.path();
    for (const char* s : {"config", "run", "etat"}) QDir(d).mkpath(QLatin1String(s));
    // All four processes go to finir_avec_le_test before any of them starts.
    for (QProcess* p : {&m_serveur, &m_enregistreur, &m_temoin, &m_enregistreur_temoin}) sonavel_test::finir_avec_le_test(*p);
    m_serveur.setProcessEnvironment(environnement(d));
    m_serveur.setProcessChannelMode(QProcess::MergedChannels);
    m_serveur.setStandardOutputFile(d + QStringLiteral("/serveur.log"));
    // -n skips the default startup script, so only the three modules listed load: the two null
    // outputs and a socket in the test folder open to anonymous clients.
    m_serveur.start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("--system=false"), QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                     QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                     QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
                     QStringLiteral("-L"),
                     QStringLiteral("module-null-sink sink_name=%1 rate=44100 channels=2").arg(QLatin1String(Sortie)),
                     QStringLiteral("-L"),
                     QStringLiteral("module-null-sink sink_name=%1 rate=44100 channels=2").arg(QLatin1String(SortieTemoin)),
                     QStringLiteral("-L"),
                     QStringLiteral("module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(d)});
    // On failure m_erreur is set and m_pret stays false; callers check pret().
    if (!m_serveur.waitForStarted(10000)) {
        m_erreur = QStringLiteral("pulseaudio did not start: ") + m_serveur.errorString();
        return;
    }
    // Ready once a client is answered (a slow machine may take seconds).
    QElapsedTimer t;
    t.start();
    // Polls every 100 ms for up to 60 s, with 10 s for each pactl try, and gives up early if the
    // server exits.
    while (t.elapsed() < 60000 && m_serveur.state() == QProcess::Running) {
        QProcess info;
        info.setProcessEnvironment(environnement(d));
        info.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + adresse(), QStringLiteral("info")});
        if (info.waitForFinished(10000) && info.exitCode() == 0) {
            m_pret = true;
            return;
        }
        QThread::msleep(100);
    }
    QFile log(d + QStringLiteral("/serveur.log"));
    log.open(QIODevice::ReadOnly);
    // The server's log, with stdout and stderr merged, becomes the error text.
    m_erreur = QStringLiteral("the sound server does not answer: ") + QString::fromLocal8Bit(log.readAll());
}

ServeurSon::~ServeurSon() {
    // Recorders and control stop first, then the server; terminate gets 10 s before kill.
    arreter_enregistrement();
    if (m_serveur.state() != QProcess::NotRunning) {
        m_serveur.terminate();
        if (!m_serveur.waitForFinished(10000)) m_serveur.kill();
        m_serveur.waitForFinished(5000);
    }
}

// Matches the socket path given to module-native-protocol-unix.
QString ServeurSon::adresse() const { return QStringLiteral("unix:") + m_dossier.path() + QStringLiteral("/native"); }
QString ServeurSon::fichier_son() const { return m_dossier.path() + QStringLiteral("/sortie.raw"); }
QString ServeurSon::fichier_temoin() const { return m_dossier.path() + QStringLiteral("/temoin.raw"); }

QString ServeurSon::sink() const {
    return QStringLiteral("pulsesink server=%1 device=%2").arg(adresse(), QLatin1String(Sortie));
}

bool ServeurSon::demarrer_enregistreur(QProcess& p, const QString& sortie, const QString& fichier) {
    p.setProcessEnvironment(environnement(m_dossier.path()));
    // Truncate makes each enregistrer start from empty files, so earlier samples do not shift the
    // offset.
    p.setStandardOutputFile(fichier, QIODevice::Truncate);
    // Records the null output's monitor as mono 16-bit at Frequence; the 50 ms latency sets how
    // much arrives at a time.
    p.start(QStringLiteral("parec"),
            {QStringLiteral("--server=") + adresse(), QStringLiteral("--device=%1.monitor").arg(sortie),
             QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Frequence), QStringLiteral("--channels=1"),
             QStringLiteral("--latency-msec=50")});
    return p.waitForStarted(10000);
}

bool ServeurSon::enregistrer() {
    // The control plays from before the recordings start to after they end.
    m_temoin.setProcessEnvironment(environnement(m_dossier.path()));
    m_temoin.setProcessChannelMode(QProcess::MergedChannels);
    m_temoin.setStandardOutputFile(m_dossier.path() + QStringLiteral("/temoin.log"));
    // The control is a live 1000 Hz sine at half scale played into its own null output, started
    // before the recorders so that it covers their whole span.
    m_temoin.start(QStringLiteral("gst-launch-1.0"),
                   {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("is-live=true"),
                    QStringLiteral("wave=sine"), QStringLiteral("freq=%1").arg(FrequenceTemoin), QStringLiteral("volume=0.5"),
                    QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("audioresample"),
                    QStringLiteral("!"), QStringLiteral("pulsesink"), QStringLiteral("server=") + adresse(),
                    QStringLiteral("device=%1").arg(QLatin1String(SortieTemoin))});
    // Reset here, so a failed start leaves temoin_a_tenu false.
    m_temoin_a_tenu = false;
    if (!m_temoin.waitForStarted(10000)) return false;
    if (!demarrer_enregistreur(m_enregistreur, QLatin1String(Sortie), fichier_son()) ||
        !demarrer_enregistreur(m_enregistreur_temoin, QLatin1String(SortieTemoin), fichier_temoin()))
        return false;
    // Both recordings run once their first samples are in their files, and the control sounds.
    QElapsedTimer t;
    t.start();
    bool en_cours = false;
    // Gives up after 30 s, or as soon as any of the three processes has exited.
    while (t.elapsed() < 30000 && m_enregistreur.state() == QProcess::Running &&
           m_enregistreur_temoin.state() == QProcess::Running && m_temoin.state() == QProcess::Running) {
        if (!en_cours && QFile(fichier_son()).size() > 0 && QFile(fichier_temoin()).size() > 0) {
            en_cours = true;
            // Both sizes at one moment: the recordings' common time.
            const qint64 son = QFile(fichier_son()).size() / 2;
            // Offset in samples at the first moment both files hold data: 1600 bytes of output
            // (800 samples) and 600 of control (300) make the control's sample 0 output sample
            // 500.
            m_decalage = son - QFile(fichier_temoin()).size() / 2;
        }
        if (en_cours) {
            const QVector<int16_t> e = echantillons_temoin();
            // The half-scale sine peaks near 16384, so a sample beyond ±8000 shows the control is
            // really playing and not just the null output's silence.
            if (std::any_of(e.begin(), e.end(), [](int16_t v) { return v > 8000 || v < -8000; })) return true;
        }
        QThread::msleep(20);
    }
    return false;
}

QVector<int16_t> ServeurSon::echantillons() const { return lire(fichier_son()); }
QVector<int16_t> ServeurSon::echantillons_temoin() const { return lire(fichier_temoin()); }

void ServeurSon::arreter_enregistrement() {
    // Measured only while the main recorder still runs, so a second call does not overwrite the
    // result with false.
    if (m_enregistreur.state() != QProcess::NotRunning) m_temoin_a_tenu = m_temoin.state() == QProcess::Running;
    // The recorders stop before the control, so the control outlives them.
    for (QProcess* p : {&m_enregistreur, &m_enregistreur_temoin, &m_temoin}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(10000)) p->kill();
        p->waitForFinished(5000);
    }
}
