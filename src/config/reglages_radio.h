#pragma once
// The main program's access to the settings store (application "Sonavel V5"), and the small
// run-time services of its start-up: the program folder as the settings keep it, failing
// statements that are skipped, and the immediate end of the program.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/erreur.h"
#include "platform/reglages.h"

namespace Radio {
// The stored text of a key of application "Sonavel V5" (defaut when it is missing).
QString lire_reglage(const char* section, const char* cle, const QString& defaut = QString());
// Stores a setting the user changed (in memory at once, on disk by the store's writer); false
// when the store refused it. A refusal is said to the user (a warning naming the settings file
// and why), once per command: within a CommandeReglages only the first refusal is said. A
// write that fails on the disk later is said the same way when it fails.
bool ecrire_reglage(const char* section, const char* cle, const QString& valeur);
// The same without a word: start-up writes, and writers that report a failure themselves.
bool ecrire_reglage_discret(const char* section, const char* cle, const QString& valeur);
// The warning for a setting that could not be stored (once per command, as above).
void signaler_reglage_non_enregistre();
// One user command that stores several settings: its refusals are said once, and its values
// go to the disk in one write.
class CommandeReglages {
public:
    CommandeReglages();
    ~CommandeReglages();
    CommandeReglages(const CommandeReglages&) = delete;
    CommandeReglages& operator=(const CommandeReglages&) = delete;

private:
    reglages::Groupe m_groupe;
};
// Stores a window position in twips. A window placed beyond the 16-bit range (far right on
// a wide desktop) is stored at the nearest bound, so the next start can still read it.
bool ecrire_position(const char* cle, int twips);

// The program folder as the platform gives it: no trailing "/" (except the root "/").
QString dossier_programme();

// Runs statements that may fail, skipping each failing one and remembering the last error
// number, as a procedure that goes on past its errors does.
class ReprendreSurErreur {
public:
    template <class F>
    void operator()(F&& instruction) {
        try {
            instruction();
        } catch (const Erreur& e) {
            m_numero = e.numero();
            m_description = e.description();
        }
    }
    int Number() const { return m_numero; }
    const QString& Description() const { return m_description; }

private:
    int m_numero = 0;
    QString m_description;
};

// Ends the program: no window is unloaded and nothing more is saved, but a list or settings
// write under way on a worker is waited for first (bounded), so the newest list and settings
// are on disk; a settings write that failed and was not said yet is said on the way out.
[[noreturn]] void End();
// How long a command waits at most for its settings to reach the disk: the end's bound.
int borne_attente_ms();
// Waits for the list and settings writes asked so far before the program ends. With `servir` the window
// thread goes on meanwhile (the list on air plays on) and past a second and a half a window
// says what is awaited. One bound (a minute) holds for the whole end, however many waits it
// makes: false when it passed (a share that no longer answers), said once.
bool attendre_enregistrements(bool servir);
// The same wait when the program goes on afterwards (the session asks for the data to be kept):
// every work that ends meanwhile runs its end.
bool attendre_enregistrements_sans_fin();
// The ends the system asks for (SIGTERM, SIGHUP, SIGINT, the session's end) wait for the list
// writes too, then end the program. Called once the application exists.
void installer_fins_du_systeme();
// Tests replace the end with a function that throws (an empty function restores the real
// end); the previous one is returned.
std::function<void()> definir_fin(std::function<void()> fin);
}  // namespace Radio
