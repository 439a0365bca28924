#include "config/reglages_radio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSessionManager>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "config/table_reglages.h"
#include "platform/boites.h"
#include "platform/form.h"
#include "platform/programme.h"
#include "platform/reglages.h"
#include "platform/travail.h"
#include "windows/fsauve.h"

namespace Radio {
namespace {
std::function<void()>& fin_choisie() {
    static std::function<void()> f;
    return f;
}
}  // namespace

QString lire_reglage(const char* section, const char* cle, const QString& defaut) {
    return reglages::lire(QString::fromUtf8(cle::Application), QString::fromUtf8(section), QString::fromUtf8(cle),
                          defaut);
}

namespace {
int commandes_en_cours = 0;  // nested CommandeReglages
bool refus_dit = false;      // the command under way has said its refusal
}  // namespace

CommandeReglages::CommandeReglages() {
    if (commandes_en_cours++ == 0) refus_dit = false;
}
CommandeReglages::~CommandeReglages() { --commandes_en_cours; }

namespace {
QString texte_non_enregistre() {
    return QStringLiteral("Réglage non enregistré : ") + reglages::chemin_fichier() + QStringLiteral("\r") +
           reglages::derniere_erreur();
}
}  // namespace

bool ecrire_reglage_discret(const char* section, const char* cle, const QString& valeur) {
    return reglages::ecrire(QString::fromUtf8(cle::Application), QString::fromUtf8(section), QString::fromUtf8(cle),
                            valeur);
}

namespace {
// A setting whose failure on the disk is said when it fails.
bool ecrire_reglage_dit(const char* section, const char* cle, const QString& valeur) {
    // Said as a refusal is, by the window thread.
    static const bool dit = [] {
        reglages::sur_echec([] { MsgBox(texte_non_enregistre(), boites::Exclamation); });
        return true;
    }();
    (void)dit;
    return reglages::ecrire(QString::fromUtf8(cle::Application), QString::fromUtf8(section), QString::fromUtf8(cle),
                            valeur, reglages::Echec::Dit);
}
}  // namespace

void signaler_reglage_non_enregistre() {
    if (commandes_en_cours > 0 && refus_dit) return;
    refus_dit = true;
    MsgBox(texte_non_enregistre(), boites::Exclamation);
}

bool ecrire_reglage(const char* section, const char* cle, const QString& valeur) {
    if (ecrire_reglage_dit(section, cle, valeur)) return true;
    signaler_reglage_non_enregistre();
    return false;
}

bool ecrire_position(const char* cle, int twips) {
    const int borne = std::clamp(twips, int(INT16_MIN), int(INT16_MAX));
    return ecrire_reglage_dit(cle::Position, cle, QString::number(borne));
}

QString dossier_programme() {
    QString d = programme::dossier();
    if (d.size() > 1 && d.endsWith(QLatin1Char('/'))) d.chop(1);
    return d;
}

namespace {
// A share that no longer answers does not hold the end for ever. The whole end, from its first
// wait to the last, waits at most this long: under the grace a desktop gives a program after
// SIGTERM. Past it the end goes on and says once that the list may not be saved (the old file
// stays whole: the write replaces it only once complete).
constexpr int BorneDeLaFin_ms = 60000;
constexpr int AvisAttente_ms = 1500;

// A test of the real program may shorten the bound (SONAVEL_BORNE_FIN_MS), to end in seconds.
int borne_de_la_fin_ms() {
    static const int ms = [] {
        const int v = qEnvironmentVariableIntValue("SONAVEL_BORNE_FIN_MS");
        return v > 0 ? v : BorneDeLaFin_ms;
    }();
    return ms;
}

}  // namespace

int borne_attente_ms() { return borne_de_la_fin_ms(); }

namespace {
// The end under way: when its first wait began, and whether its bound passed (said then).
struct FinEnCours {
    QElapsedTimer depuis;
    bool depassee = false;
};
FinEnCours& fin_en_cours() {
    static FinEnCours f;
    return f;
}

void dire(const QString& texte) {
    std::fprintf(stderr, "%s\n", texte.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Whether a list write (not only the settings') is asked or under way.
bool liste_en_cours() { return travail::ecritures_en_cours() > (reglages::ecriture_en_cours() ? 1 : 0); }

// Waits for the list and settings writes, the notice shown past a second and a half when events
// are served.
bool attendre_les_ecritures(int limite_ms, travail::Pendant pendant) {
    const bool servir = pendant != travail::Pendant::Rien;
    const QString patientez = QStringLiteral("Patientez SVP !");
    const bool fait = travail::attendre_ecritures(limite_ms, AvisAttente_ms, [&] {
        // Named by what is awaited then: a list write, or the settings alone.
        const bool liste = liste_en_cours();
        const QString titre =
            liste ? QStringLiteral("Enregistrement de la liste") : QStringLiteral("Enregistrement des réglages");
        const QString en_cours = titre + QStringLiteral(" en cours");
        dire(programme::nom() + QStringLiteral(" : ") + en_cours + QStringLiteral(" ...... ") + patientez);
        if (!servir || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        fsauve& f = fsauve::instance();
        f.setCaption(titre);
        f.Label3.setCaption(en_cours);
        f.Label1.setCaption(patientez);
        f.ProgressBar1.setValue(0);
        f.show();
        f.raise();
    }, pendant);
    if (fsauve::existe() && servir) fsauve::instance().hide();
    return fait;
}

bool attendre_les_ecritures_de_la_fin(bool servir) {
    FinEnCours& fin = fin_en_cours();
    if (!fin.depuis.isValid()) fin.depuis.start();
    if (travail::ecritures_en_cours() == 0) return true;
    // The bound is the whole end's: a later wait of the same end neither waits again nor says it again.
    if (fin.depassee) return false;
    const int reste = int(std::max<qint64>(0, borne_de_la_fin_ms() - fin.depuis.elapsed()));
    const bool fait =
        attendre_les_ecritures(reste, servir ? travail::Pendant::FinDuProgramme : travail::Pendant::Rien);
    if (!fait) {
        fin.depassee = true;
        if (reglages::ecriture_en_cours())
            dire(programme::nom() + QStringLiteral(" : les réglages n'ont pas pu être enregistrés à temps : ") +
                 reglages::chemin_fichier() + QStringLiteral(" (son écriture n'était pas terminée)."));
        // What the disk holds: the newest list already renamed into place (only its folder's
        // sync pending), or the file as it was before.
        if (liste_en_cours()) {
            if (travail::contenu_en_place())
                dire(programme::nom() + QStringLiteral(" : le fichier liste contient la nouvelle liste, mais son "
                                                       "enregistrement sur le disque n'a pas pu être confirmé à temps."));
            else
                dire(programme::nom() + QStringLiteral(" : la liste n'a pas pu être enregistrée à temps ; le fichier "
                                                       "liste garde son contenu précédent."));
        }
    }
    return fait;
}
}  // namespace

bool attendre_enregistrements(bool servir) {
    reglages::ecrire_maintenant();  // the end may come inside a command that holds its settings
    const bool fait = attendre_les_ecritures_de_la_fin(servir);
    // A settings write that failed is said while the windows are up to say it.
    if (servir && !reglages::echec_a_dire().isEmpty()) MsgBox(texte_non_enregistre(), boites::Exclamation);
    return fait;
}

bool attendre_enregistrements_sans_fin() {
    reglages::ecrire_maintenant();
    if (travail::ecritures_en_cours() == 0) return true;
    const bool fait = attendre_les_ecritures(borne_de_la_fin_ms(), travail::Pendant::ProgrammeQuiContinue);
    if (!fait)
        dire(programme::nom() + QStringLiteral(" : la liste n'est pas encore enregistrée ; son enregistrement se "
                                               "poursuit."));
    return fait;
}

void End() {
    // The list a worker is writing reaches the disk before the end. While windows are loaded
    // the list on air plays on meanwhile and the notice shows; once they are gone nothing is served.
    attendre_enregistrements(!Form::fenetres_chargees().empty());
    if (fin_choisie()) {
        // A test's end returns by throwing: the program goes on, and a later end is a new one.
        const auto reprise = qScopeGuard([] { fin_en_cours() = FinEnCours{}; });
        fin_choisie()();
    }
    // A settings write that failed on the way out, with nobody left to show a box to.
    if (const QString echec = reglages::echec_a_dire(); !echec.isEmpty())
        dire(programme::nom() + QStringLiteral(" : Réglage non enregistré : ") + reglages::chemin_fichier() +
             QStringLiteral(" : ") + echec);
    // Settings and the journal are written through at once.
    std::fflush(nullptr);
    std::_Exit(0);
}

namespace {
int g_tube_signaux[2] = {-1, -1};

void signal_de_fin(int) {
    const int garde = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_tube_signaux[1], &c, 1);
    errno = garde;
}

// On the window thread: the list on air plays on while the writes finish, then the end.
void fin_demandee_par_le_systeme() {
    attendre_enregistrements(true);
    End();
}
}  // namespace

void installer_fins_du_systeme() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_tube_signaux[0] >= 0) return;
    if (::pipe2(g_tube_signaux, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // The signal only writes a byte; the end itself runs from the event loop.
    auto* avis = new QSocketNotifier(g_tube_signaux[0], QSocketNotifier::Read, app);
    QObject::connect(avis, &QSocketNotifier::activated, app, [avis] {
        avis->setEnabled(false);
        char c;
        while (::read(g_tube_signaux[0], &c, 1) > 0) {
        }
        fin_demandee_par_le_systeme();
    });
    struct sigaction action {};
    action.sa_handler = signal_de_fin;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &action, nullptr);
#ifndef QT_NO_SESSIONMANAGER
    // The session manager asks for the data to be kept before it ends the program.
    if (auto* g = qobject_cast<QGuiApplication*>(app))
        QObject::connect(g, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) {
            // Not an end: every work goes on to its end meanwhile.
            attendre_enregistrements_sans_fin();
        });
#endif
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { attendre_enregistrements(false); });
}

std::function<void()> definir_fin(std::function<void()> fin) {
    std::function<void()> avant = std::move(fin_choisie());
    fin_choisie() = std::move(fin);
    return avant;
}
}  // namespace Radio
