#pragma once
// Test entry point: every test runs headless, with its own settings, data and program
// folders in a temporary directory, and fakesink for sound and picture.
#include <QApplication>
#include <QTest>
#include <functional>

#include "platform/erreur.h"

class QProcess;

namespace sonavel_test {
// Sets the environment before the application object exists, and the guards that fail a
// test on a box or a launch it did not prepare for (support/repondeur.h).
void preparer_environnement();
// Makes any modal window shown while a timer's tick runs fail the test (boxes asked then are
// never shown: platform/boites.h). The test main calls it once the application exists.
void surveiller_les_ticks();
// The temporary program folder of this test run (ends with "/").
QString dossier_programme();
// The program's journal as it stands, "" when there is none.
QString journal_texte();
// The files of `chemins` that the journal records as started, in order.
QStringList pistes_du_journal(const QStringList& chemins);
// The source folder of the pictures that the build copies beside the programs.
QString dossier_images();
// Copies the files of a program folder (the programs and what they read beside themselves)
// into the folder `cible`, which exists: a test runs programs from a folder of its own.
bool copier_dossier_programmes(const QString& source, const QString& cible);
// The run-time error number that f raises, 0 when it raises none.
template <typename F>
int erreur_de(F&& f) {
    try {
        f();
    } catch (const Erreur& e) {
        return e.numero();
    }
    return 0;
}
// Puts the shared state back to zero, unloads every window and empties the program folder's
// lists and journal, so a test starts from a fresh program.
void nouveau_programme();
// Makes every start of `p` die with this test: a test killed at its time limit leaves no busy
// loop or sound server running under the tests that follow.
void finir_avec_le_test(QProcess& p);
// This process's resident memory (VmRSS), in kB; -1 when it cannot be read. For benches.
long memoire_residente_ko();
// Runs the event loop until `fini` holds (true) or `limite_ms` has passed (false), asleep
// between events: a bench's figures must not pay for a wait that spins a core.
bool attendre(const std::function<bool()>& fini, qint64 limite_ms);
// While it lives nothing happens; when it goes every visible dialog is rejected: a check that
// failed inside a modal dialog's loop leaves no dialog waiting for a user.
struct FermerLesDialogues {
    FermerLesDialogues() = default;
    FermerLesDialogues(const FermerLesDialogues&) = delete;
    FermerLesDialogues& operator=(const FermerLesDialogues&) = delete;
    ~FermerLesDialogues();
};
}  // namespace sonavel_test

#define SONAVEL_TEST_MAIN(TestObject)                        \
    int main(int argc, char** argv) {                        \
        sonavel_test::preparer_environnement();              \
        QApplication app(argc, argv);                        \
        QApplication::setApplicationName("Sonavel_V5");      \
        sonavel_test::surveiller_les_ticks();                \
        sonavel_test::nouveau_programme();                   \
        TestObject tc;                                       \
        QTEST_SET_MAIN_SOURCE_PATH                           \
        return QTest::qExec(&tc, argc, argv);                \
    }
