// The file manager's file and folder commands, its rename and copy dialogs, in temporary
// folder trees: the files on disk afterwards, the questions and their answers, the refusals.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "config/etat.h"
#include "filemanager/commun.h"
#include "platform/boites.h"
#include "platform/programme.h"
#include "support/petit_disque.h"
#include "support/fixtures.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/ajout_fichier.h"
#include "windows/copie.h"
#include "windows/fsauve.h"
#include "windows/renom.h"

using namespace Radio;

namespace {
// Opens with WriteOnly, which creates the file or truncates an existing one. If the open fails,
// QVERIFY records the failure and returns from this helper only, so the calling test carries on
// with the file missing.
void ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}
// A file that cannot be opened reads as the marker "<absent>" rather than as empty bytes. Expected
// contents can therefore tell a missing destination apart from an empty one, as the "nom vide"
// copy case does.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}
// Everything in a folder, hidden names and folders included, by name.
QStringList contenu(const QString& dossier) {
    // The names sort case-sensitively, so ".cache" comes before "a.mp3" and "Nouveau_dossier"
    // before "a.mp3". The expected lists in the cases below follow that order, not the order on
    // disk.
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
void lecture_seule(const QString& chemin) {
    // Replaces every permission bit with the three read bits, which drops all write and execute
    // bits for owner, group and others. The "protégé" and "un fichier protégé" cases use this to
    // make one file refuse to go.
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// A key typed where the keyboard focus is, as a user types it.
void taper(int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // The key goes to whichever widget has the focus at that moment, so the keys follow the focus
    // as it moves. The int parameter lets data tables carry keys as plain ints.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), m);
}
// Tab until the focus is on `cible` (at most 20 times); the controls the focus went through.
QList<QWidget*> tab_jusqu_a(QWidget* cible) {
    // The list starts with the control focused before any Tab, so n presses give n+1 entries. If
    // `cible` is never reached, the loop stops after 20 presses and the caller's focus comparison
    // fails.
    QList<QWidget*> vus{QApplication::focusWidget()};
    for (int i = 0; i < 20 && QApplication::focusWidget() != cible; ++i) {
        taper(Qt::Key_Tab);
        vus << QApplication::focusWidget();
    }
    return vus;
}
// The window's focus outline is shown around the control.
bool entoure(QWidget& fenetre, const QWidget& c) {
    // True only if a child named "cadre_focus" exists, is visible, and its geometry contains the
    // whole of the control's rectangle mapped into the window's coordinates. A frame that only
    // partly covers the control does not count.
    const auto* cadre = fenetre.findChild<QWidget*>(QStringLiteral("cadre_focus"));
    return cadre && cadre->isVisible() && cadre->geometry().contains(QRect(c.mapTo(&fenetre, QPoint()), c.size()));
}
// With SONAVEL_CAPTURES naming a folder, the window as it is now, saved there as NOM.png.
void capturer(QWidget& fenetre, const QString& nom) {
    // Captures are optional. With the variable unset or empty nothing is saved, and the test does
    // not wait.
    const QString dossier = qEnvironmentVariable("SONAVEL_CAPTURES");
    if (dossier.isEmpty()) return;
    QTest::qWait(50);  // drawn
    // The file name is the caller's name plus ".png". For example, a label captioned "Renommer" in
    // the rename dialog gives "renom_focus_Renommer.png".
    fenetre.grab().save(QDir(dossier).filePath(nom + QStringLiteral(".png")));
}
// The pop-up menu's item whose caption begins so becomes the active one, by Down.
bool descendre_jusqu_a(QMenu* menu, const QString& debut) {
    // Presses nothing when the wanted item is already active, and gives up after 20 Down presses.
    // The final check is the return value, so the caller's QVERIFY fails if the item was never
    // reached.
    const auto dessus = [&] { return menu->activeAction() && menu->activeAction()->text().startsWith(debut); };
    for (int i = 0; i < 20 && !dessus(); ++i) QTest::keyClick(menu, Qt::Key_Down);
    return dessus();
}
}  // namespace

// Each test gets a new program state and a new temporary tree: init builds it and cleanup removes
// it. The file manager, rename, copy and progress windows are reached through their instance()
// accessors. The modal Repondeur, created just before a command, supplies the answers to the
// questions the command asks.
class TestOperations : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_racine;
    QString m_dossier;  // the folder the file manager shows
    QStringList m_legendes;  // the progress window's captions, in order

    // Joins with '/' onto the canonical shown folder, so the paths built here match the ones the
    // file manager reports.
    QString chemin(const QString& nom) const { return m_dossier + QLatin1Char('/') + nom; }
    // The folder shown holds these files, each containing its own name.
    ajout_fichier& montrer(const QStringList& noms, const QString& motif = QStringLiteral("*.mp3")) {
        // Each file's content is its own name, which lets later checks tell which file ended up
        // where after a rename or a copy. The files are written before the refresh so that the
        // list shows them.
        for (const QString& n : noms) ecrire(chemin(n), n.toUtf8());
        ajout_fichier& a = ajout_fichier::instance();
        a.Combo1.setText(motif);
        a.Combo1_Change();
        a.Dir1.setPath(m_dossier);
        a.File1.Refresh();
        return a;
    }
    static void choisir(ajout_fichier& a, const QString& nom) {
        const QList<QListWidgetItem*> t = a.File1.findItems(nom, Qt::MatchExactly);
        // An exact match selects that row. No match, including the empty name used by the "rien de
        // choisi" case, sets index -1, which leaves no file selected.
        a.File1.setListIndex(t.isEmpty() ? -1 : a.File1.row(t[0]));
    }
    // The file menu opened by the menu key on `fichier`, chosen in the file list; null if it did not open.
    static QMenu* menu_du_fichier_par_les_touches(ajout_fichier& a, const QString& fichier) {
        // The selection is made before the window is shown, and the list gets the focus so the
        // menu key reaches it. qWaitFor polls for up to its default five seconds for the menu to
        // appear; null means it never did.
        choisir(a, fichier);
        a.show();
        if (!QTest::qWaitForWindowActive(&a)) return nullptr;
        a.File1.setFocus();
        QTest::keyClick(&a.File1, Qt::Key_Menu);
        QMenu* menu = a.A_menu.menu();
        return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
    void suivre_la_progression() {
        // Clears the captions from any earlier run, then appends every title the progress window
        // takes. The test can then compare the whole sequence of dotted captions afterwards.
        m_legendes.clear();
        connect(&fsauve::instance(), &QWidget::windowTitleChanged, this, [this](const QString& t) { m_legendes << t; });
    }

private slots:
    void init() {
        // Resets the program state before each test so that windows and settings left by the
        // previous one do not leak in.
        sonavel_test::nouveau_programme();
        // Assigning a new QTemporaryDir destroys the previous one, which by default removes its
        // folder.
        m_racine = std::make_unique<QTemporaryDir>();
        // The system's temporary folder of this test: the backup of "delete all" goes there.
        qputenv("TMPDIR", QFile::encodeName(m_racine->filePath(QStringLiteral("tmp"))));
        // TMPDIR only names the folder. It is created here, because a missing temporary folder
        // would make the "delete all" backup fail for a reason no case means to test.
        QDir().mkpath(m_racine->filePath(QStringLiteral("tmp")));
        // canonicalPath resolves any link in the temporary path, so that comparisons with the
        // paths the file manager builds match character for character. It must run after the
        // folder exists, because canonicalPath gives an empty string for a missing path.
        m_dossier = QDir(m_racine->path()).canonicalPath() + QStringLiteral("/musique");
        QDir().mkpath(m_dossier);
    }
    void cleanup() {
        // Resets the program state first, before the tree the windows pointed into is removed.
        sonavel_test::nouveau_programme();
        // Read-only files and folders must not stop the cleaning.
        QDir(m_racine->path()).removeRecursively();
        // Unsets TMPDIR so the next test's init sets it again to its own tree.
        qunsetenv("TMPDIR");
    }

    void supprimer_un_fichier_data() {
        // An empty selection means no file is chosen. `titres` lists the titles of every box in
        // order, and `reste` says whether a.mp3 survives.
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("protege");
        QTest::addColumn<int>("reponse");  // 0: no question expected
        QTest::addColumn<QStringList>("titres");
        QTest::addColumn<bool>("reste");
        QTest::newRow("rien de choisi") << "" << false << 0 << QStringList{" Suppréssion Fichier impossible "} << true;
        QTest::newRow("non") << "a.mp3" << false << int(boites::Non) << QStringList{" Suppréssion Fichier ?"} << true;
        QTest::newRow("oui") << "a.mp3" << false << int(boites::Oui) << QStringList{" Suppréssion Fichier ?"} << false;
        // The read-only file still gets the question; answering Oui then brings the refusal as a
        // second box, and the file stays.
        QTest::newRow("protégé") << "a.mp3" << true << int(boites::Oui)
                                 << QStringList{" Suppréssion Fichier ?", " Suppréssion Fichier impossible "} << true;
    }
    void supprimer_un_fichier() {
        QFETCH(QString, selection);
        QFETCH(bool, protege);
        QFETCH(int, reponse);
        QFETCH(QStringList, titres);
        QFETCH(bool, reste);
        ajout_fichier& a = montrer({"a.mp3", "b.mp3"});
        if (protege) lecture_seule(chemin("a.mp3"));
        choisir(a, selection);
        Repondeur r;
        // The first box, the question, gets the answer. The loop then adds one unanswered
        // expectation for each further title. For "protégé", reponse is Oui and there are 2
        // titles, so one answered and one more; for "rien de choisi", reponse is 0 and there is 1
        // title, so one.
        if (reponse) r.attendre_message(reponse);
        for (int i = reponse ? 1 : 0; i < titres.size(); ++i) r.attendre_message();
        a.A_supprime_Click();
        QStringList vus;
        for (const auto& b : r.messages()) vus << b.titre;
        QCOMPARE(vus, titres);
        if (reponse) {
            // The question box's style value and its exact text, including the "\n\r\n\r" line
            // breaks, are what the command passes to the box.
            QCOMPARE(r.messages()[0].style, 276);
            QCOMPARE(r.messages()[0].texte,
                     QStringLiteral(" Vous allez supprimer le fichier :  a.mp3\n\r\n\rVoulez vous continuer ? "));
        }
        QCOMPARE(QFile::exists(chemin("a.mp3")), reste);
        QVERIFY(QFile::exists(chemin("b.mp3")));
        // The list is refreshed by the command itself: 2 rows while a.mp3 stays, 1 row after it
        // goes.
        QCOMPARE(a.File1.ListCount(), reste ? 2 : 1);
    }

    void supprimer_tout_data() {
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("protege");
        QTest::addColumn<bool>("sauvegarde_bloquee");
        // The answer to the confirmation question; 0 when no question is expected because no file
        // matches.
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QStringList>("restants");
        QTest::addColumn<QStringList>("sauves");
        QTest::addColumn<QString>("dernier");  // start of the last message
        const QStringList tous{"a.mp3", "b.mp3", "c.mp3", "notes.txt"};
        // Only the files matching "*.mp3" are backed up and deleted, so notes.txt stays. The
        // backup holds the three mp3 files with their contents.
        QTest::newRow("tout") << "*.mp3" << "" << false << int(boites::Oui) << QStringList{"notes.txt"}
                              << QStringList{"a.mp3", "b.mp3", "c.mp3"} << "Suppréssion éffectuée...! dans dossier temporaire...";
        QTest::newRow("réponse non") << "*.mp3" << "" << false << int(boites::Non) << tous << QStringList{}
                                     << "Vous ètes sur le point";
        QTest::newRow("rien ne correspond") << "*.wma" << "" << false << 0 << tous << QStringList{}
                                            << "\rAucun fichier a supprimer";
        // a.mp3 is gone while both b.mp3 and c.mp3 stay. The run therefore stops at the read-only
        // b.mp3, even though the backup already holds all three files.
        QTest::newRow("un fichier protégé") << "*.mp3" << "b.mp3" << false << int(boites::Oui)
                                            << QStringList{"b.mp3", "c.mp3", "notes.txt"}
                                            << QStringList{"a.mp3", "b.mp3", "c.mp3"}
                                            << "Suppression impossible de certains fichiers";
        // When the backup folder cannot be made, nothing is deleted at all and the last box
        // reports the refusal.
        QTest::newRow("sauvegarde impossible") << "*.mp3" << "" << true << int(boites::Oui) << tous << QStringList{}
                                               << "Suppression impossible de certains fichiers";
    }
    void supprimer_tout() {
        QFETCH(QString, motif);
        QFETCH(QString, protege);
        QFETCH(bool, sauvegarde_bloquee);
        QFETCH(int, reponse);
        QFETCH(QStringList, restants);
        QFETCH(QStringList, sauves);
        QFETCH(QString, dernier);
        ajout_fichier& a = montrer({"a.mp3", "b.mp3", "c.mp3", "notes.txt"}, motif);
        if (!protege.isEmpty()) lecture_seule(chemin(protege));
        // A link planted at the old fixed name must take nothing anywhere.
        const QString tmp = m_racine->filePath(QStringLiteral("tmp"));
        QDir(m_racine->path()).mkpath(QStringLiteral("ailleurs"));
        // The link points at "ailleurs" under the test root. After the command, "ailleurs" must
        // still be empty, which shows the backup did not follow the link.
        QFile::link(m_racine->filePath(QStringLiteral("ailleurs")), tmp + QStringLiteral("/Sonavel_sauvegarde"));
        if (sauvegarde_bloquee) {  // no folder can be made where the temporary folder should be
            // The real folder is moved aside and a plain file takes its name, so TMPDIR names a
            // file. No folder can be created inside it.
            QDir(m_racine->path()).rename(QStringLiteral("tmp"), QStringLiteral("tmp_"));
            ecrire(tmp, "un fichier à la place du dossier");
        }
        suivre_la_progression();
        Repondeur r;
        // One expectation per box each row produces. "tout" (Oui, one file left) gives three:
        // question, result, then another naming the backup. "un fichier protégé" and "sauvegarde
        // impossible" (Oui) give two. "réponse non" gives the question alone. "rien ne correspond"
        // gives one box with no answer.
        if (reponse) r.attendre_message(reponse);
        if (reponse == boites::Oui) r.attendre_message();
        if (reponse == boites::Oui && restants.size() == 1) r.attendre_message();
        if (!reponse) r.attendre_message();
        a.A_supprime_tout_Click();
        if (sauvegarde_bloquee) {
            // Puts the real folder back under its name, so the search for the backup below looks
            // in the right place.
            QFile::remove(tmp);
            QDir(m_racine->path()).rename(QStringLiteral("tmp_"), QStringLiteral("tmp"));
        }
        const QStringList faites =
            QDir(tmp).entryList({QStringLiteral("Sonavel_sauvegarde_*")}, QDir::Dirs | QDir::NoSymLinks);
        // Exactly one backup folder exists only when the answer was Oui and a folder could be
        // made. Every other row must leave none.
        QCOMPARE(faites.size(), (sauvegarde_bloquee || !reponse || reponse != boites::Oui) ? 0 : 1);
        const QString sauvegarde = faites.isEmpty() ? QString() : QDir(tmp).filePath(faites[0]);
        if (!sauvegarde.isEmpty()) {
            // In QFileDevice's flag values, 0x0077 covers the group and other bits. The backup
            // folder must grant nothing to anyone but its owner.
            QCOMPARE(QFileInfo(sauvegarde).permissions() & 0x0077, QFileDevice::Permissions());
            // The backup path contains no link, so its canonical form is itself.
            QCOMPARE(QFileInfo(sauvegarde).canonicalFilePath(), sauvegarde);
        }
        // The planted link is removed first. The check that follows then reads the folder it
        // pointed to, not the link.
        QFile::remove(tmp + QStringLiteral("/Sonavel_sauvegarde"));
        QCOMPARE(contenu(m_racine->filePath(QStringLiteral("ailleurs"))), QStringList());

        QCOMPARE(contenu(m_dossier), restants);
        if (!sauvegarde.isEmpty()) QCOMPARE(contenu(sauvegarde), sauves);
        // Each backed-up file must hold its own name, the content montrer wrote, so the backup is
        // a true copy of what was deleted.
        for (const QString& s : sauves) QCOMPARE(lire(sauvegarde + QLatin1Char('/') + s), s.toUtf8());
        QVERIFY(r.messages().last().texte.startsWith(dernier));
        if (reponse) {
            QCOMPARE(r.messages()[0].style, 276);
            QCOMPARE(r.messages()[0].texte, QStringLiteral("Vous ètes sur le point de SUPPRIMER TOUS les FICHIERS  ") + motif +
                                                QStringLiteral("\rdu dossier : ") + m_dossier +
                                                QStringLiteral("\n\r\n\rVoulez vous continuer ? "));
        }
        // Both refusal rows end with the same box style and title. The progress window is never
        // created, because the refusal comes before any run starts.
        if (dernier.startsWith(QStringLiteral("Suppression impossible"))) {
            QCOMPARE(r.messages().last().style, 272);
            QCOMPARE(r.messages().last().titre, QStringLiteral(" Suppréssion Fichier ?"));
            QVERIFY(!fsauve::existe());
        }
        // With no file matching "*.wma", the file manager's pattern box is expected to show "*.*"
        // afterwards.
        if (!reponse) QCOMPARE(a.Combo1.Text(), QStringLiteral("*.*"));
        // Only the "tout" row leaves a single file, so only a full success reaches these checks.
        if (restants.size() == 1) {
            // Both runs, with the dots; the messages name the real backup folder.
            QCOMPARE(m_legendes, (QStringList{"Copie de secours en cours.", "Copie de secours en cours..",
                                              "Copie de secours en cours....", "Suppréssion en cours.",
                                              "Suppréssion en cours..", "Suppréssion en cours...."}));
            QCOMPARE(r.messages()[1].texte, QStringLiteral("Suppréssion éffectuée..une copie de secours se trouve ") + sauvegarde);
            QVERIFY(r.messages()[2].texte.endsWith(sauvegarde));
            // The result box's style value, as distinct from the question's.
            QCOMPARE(r.messages()[1].style, 64);
            // The progress window was created for the two runs but is hidden once they end.
            QVERIFY(fsauve::existe() && !fsauve::instance().isVisible());
            // The current folder is back on the program folder; programme::dossier() carries a
            // trailing slash, hence the '/' added here.
            QCOMPARE(QDir::currentPath() + QLatin1Char('/'), programme::dossier());
        }
        // The busy pointer must not be left on after any path through the command, including
        // refusals.
        QVERIFY(!gestionnaire::pointeur_occupe());
        if (!sauvegarde.isEmpty()) QDir(sauvegarde).removeRecursively();  // the next case starts with none
    }

    // The rename dialog for one file, as the file manager's command fills it.
    void renommer_un_fichier_data() {
        // The file picked in the list, and the name typed in the dialog, without extension.
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("pris");  // Nouveau.<ext> already there
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ouvert");
        // The extension of the original is kept whatever its length: "Titre.flac" plus "Nouveau"
        // gives "Nouveau.flac".
        QTest::newRow("mp3") << "Titre.mp3" << "Nouveau" << false << 0 << QStringList{"Nouveau.mp3"}
                             << " fichier renommé OK " << false;
        QTest::newRow("extension longue") << "Titre.flac" << "Nouveau" << false << 0 << QStringList{"Nouveau.flac"}
                                          << " fichier renommé OK " << false;
        // Refusing to replace leaves both files and keeps the dialog open for another name.
        QTest::newRow("nom pris, non") << "Titre.mp3" << "Nouveau" << true << int(boites::Non)
                                       << QStringList{"Nouveau.mp3", "Titre.mp3"} << " Attention  ce fichier existe déja ! "
                                       << true;
        QTest::newRow("nom pris, oui") << "Titre.mp3" << "Nouveau" << true << int(boites::Oui)
                                       << QStringList{"Nouveau.mp3"} << " fichier renommé OK " << false;
        QTest::newRow("vide") << "Titre.mp3" << "" << false << 0 << QStringList{"Titre.mp3"}
                              << " Vous devez lui donner un nouveau nom " << true;
        // A name containing '/' is refused before any file is touched, so "../Nouveau" cannot move
        // the file out of the folder.
        QTest::newRow("barre oblique") << "Titre.mp3" << "../Nouveau" << false << 0 << QStringList{"Titre.mp3"}
                                       << " Le nom ne doit pas contenir de / " << true;
    }
    void renommer_un_fichier() {
        QFETCH(QString, fichier);
        QFETCH(QString, saisie);
        QFETCH(bool, pris);
        QFETCH(int, reponse);
        QFETCH(QStringList, apres);
        QFETCH(QString, message);
        QFETCH(bool, ouvert);
        ajout_fichier& a = montrer({fichier}, QStringLiteral("*.*"));
        // Everything from the last dot on: ".mp3" or ".flac". This lets the taken name be built
        // with the same extension as the file being renamed.
        const QString ext = fichier.mid(fichier.lastIndexOf(QLatin1Char('.')));
        if (pris) ecrire(chemin(QStringLiteral("Nouveau") + ext), "ancien");
        // The list is read again so that it also shows the Nouveau file written just above.
        a.File1.Refresh();
        choisir(a, fichier);
        renom& d = renom::instance();
        // The dialog is filled for this file without the file manager's command. The name box
        // shows the name without its extension, "Titre", and the action label reads "Renommer".
        d.preparer_fichier(fichier);
        QCOMPARE(d.Text1.Text(), QStringLiteral("Titre"));
        QCOMPARE(d.Label6.Caption(), QStringLiteral("Renommer"));
        d.show();
        d.Text1.setText(saisie);
        Repondeur r;
        // Oui gets the question plus the result. Non gets the question alone, because the dialog
        // stays open without a further box. Rows with no question get a single box, either the
        // result or the refusal.
        if (reponse) r.attendre_message(reponse);
        if (reponse != boites::Non) r.attendre_message();
        d.Label6_Click();
        QCOMPARE(contenu(m_dossier), apres);
        QVERIFY(r.messages().last().texte.startsWith(message));
        QCOMPARE(d.isVisible(), ouvert);
        // The renamed file keeps its content; a replaced one is gone.
        if (!ouvert) QCOMPARE(lire(chemin(QStringLiteral("Nouveau") + ext)), fichier.toUtf8());
        // The question about replacing an existing file uses the same style value as the other
        // yes/no questions in this file.
        if (reponse) QCOMPARE(r.messages()[0].style, 276);
    }

    // Through the file manager's command: the dialog opens modally and renames.
    void renommer_par_la_commande() {
        // One box is expected: the result of the rename made inside the dialog.
        ajout_fichier& a = montrer({"Titre.mp3"});
        choisir(a, QStringLiteral("Titre.mp3"));
        Repondeur r;
        r.attendre_message();
        // A zero timer runs once the event loop turns. Here that is inside the dialog's modal loop
        // started by A_Renome_Click, which is how the dialog is checked and finished while the
        // click is still running.
        QTimer::singleShot(0, [] {
            renom& d = renom::instance();
            QVERIFY(d.isVisible());
            QCOMPARE(d.Caption(), QStringLiteral("Renommer un fichier"));
            QCOMPARE(d.Label1.Caption(), QStringLiteral("fichier : Titre.mp3"));
            d.Text1.setText(QStringLiteral("Autre"));
            d.Label6_Click();
        });
        // Returns only after Label6_Click in the timer has closed the dialog.
        a.A_Renome_Click();
        QCOMPARE(contenu(m_dossier), QStringList{"Autre.mp3"});
        // The list is refreshed under the new name.
        QCOMPARE(a.File1.List(0), QStringLiteral("Autre.mp3"));
        // With nothing selected the dialog does not open.
        a.File1.setListIndex(-1);
        // No timer is queued this time. The check that follows relies on the dialog never opening
        // when no file is selected.
        a.A_Renome_Click();
        QVERIFY(!renom::instance().isVisible());
    }

    // The file commands by keys alone: a file chosen by Down, the menu key, the copy command
    // chosen in the menu by Down and Return; then Delete. Each names the file the keys chose.
    void commandes_par_les_touches() {
        ajout_fichier& a = montrer({"a.mp3", "b.mp3", "c.mp3"});
        // Files a click measures without a word.
        for (const char* n : {"a.mp3", "b.mp3", "c.mp3"})
            QVERIFY(QFile::remove(chemin(QLatin1String(n))) && QFile::copy(fixtures::mp3(1), chemin(QLatin1String(n))));
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        // A click on the first row selects a.mp3 and gives the list the focus. Down then moves the
        // selection to b.mp3, so every command below must name b.mp3.
        QTest::mouseClick(a.File1.viewport(), Qt::LeftButton, {}, a.File1.visualItemRect(a.File1.item(0)).center());
        QTest::keyClick(&a.File1, Qt::Key_Down);
        QCOMPARE(a.File1.FileName(), QStringLiteral("b.mp3"));
        QTest::keyClick(&a.File1, Qt::Key_Menu);
        QMenu* menu = a.A_menu.menu();
        QTRY_VERIFY(menu->isVisible());
        const auto sur_la_copie = [menu] {
            return menu->activeAction() && menu->activeAction()->text().startsWith(QStringLiteral("Copier le fichier"));
        };
        // At most 20 Down presses to reach the copy item. Its caption carries the selected file's
        // name, which the next comparison checks in full.
        for (int i = 0; i < 20 && !sur_la_copie(); ++i) QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction()->text(), QStringLiteral("Copier le fichier - b.mp3"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(copie::existe() && copie::instance().isVisible());
        QCOMPARE(copie::instance().Text2.Text(), QStringLiteral("b.mp3"));
        // Hidden rather than finished, so nothing is copied before the Delete key is tried.
        copie::instance().hide();

        Repondeur r;
        // Exactly one box, the delete question answered Oui. The count check below shows the
        // Delete key raises no other box.
        r.attendre_message(boites::Oui);
        QTest::keyClick(&a.File1, Qt::Key_Delete);
        QCOMPARE(r.messages().size(), 1);
        QVERIFY2(r.messages()[0].texte.contains(QStringLiteral("b.mp3")), qPrintable(r.messages()[0].texte));
        QCOMPARE(contenu(m_dossier), (QStringList{"a.mp3", "c.mp3"}));
        a.hide();
    }

    // The rename dialog finished by keys (Return, keypad Enter, Tab to "Renommer" then Space or
    // Return) or by a click; "Annuler" reached by Tab, and Esc, rename nothing. The dialog opens
    // from the file menu by the menu key, with the proposed name selected.
    void renommer_par_les_touches_data() {
        // Keys after the new name is typed. Tab once reaches "Renommer", Tab twice reaches
        // "Annuler"; 0 stands for a mouse click on "Renommer".
        QTest::addColumn<QList<int>>("touches");  // after the name typed; 0: a click on "Renommer"
        QTest::addColumn<bool>("renomme");
        const int pave = int(Qt::Key_Enter);
        QTest::newRow("Retour") << QList<int>{Qt::Key_Return} << true;
        QTest::newRow("Entrée du pavé") << QList<int>{pave} << true;
        QTest::newRow("Tab, Espace") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << true;
        QTest::newRow("Tab, Retour") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << true;
        QTest::newRow("Tab, Tab, Espace: Annuler") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << false;
        QTest::newRow("Échap") << QList<int>{Qt::Key_Escape} << false;
        QTest::newRow("clic") << QList<int>{0} << true;
    }
    void renommer_par_les_touches() {
        QFETCH(QList<int>, touches);
        QFETCH(bool, renomme);
        ajout_fichier& a = montrer({"Titre.mp3"});
        // Opens the file menu by the menu key with Titre.mp3 selected; null if the menu never
        // showed.
        QMenu* menu = menu_du_fichier_par_les_touches(a, QStringLiteral("Titre.mp3"));
        QVERIFY(menu);
        QVERIFY(descendre_jusqu_a(menu, QStringLiteral("Renommer le fichier")));
        Repondeur r;
        // Only a rename that happens raises a box, so cancelling rows expect none.
        if (renomme) r.attendre_message();
        bool reste_ouvert = false;
        QStringList focus_sans_cadre;
        // Runs inside the dialog's event loop. QTRY_VERIFY failing here returns from this lambda
        // only, and the dialog is then closed by the timer body below.
        const auto agir = [&] {
            renom& d = renom::instance();
            QTRY_VERIFY(d.isVisible() && QApplication::focusWidget() == &d.Text1);
            // Ctrl+A selects the whole proposed name, so the typed "Nouveau" replaces it and does
            // not append to it.
            taper(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(&d.Text1, QStringLiteral("Nouveau"));
            for (int k : touches) {
                if (k == 0) {
                    QTest::mouseClick(&d.Label6, Qt::LeftButton);
                    continue;
                }
                // Keypad Enter only counts as the keypad key with KeypadModifier; without it,
                // Qt::Key_Enter would not be the same key the user presses.
                taper(k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                // A label that takes the focus shows the outline.
                auto* l = qobject_cast<Label*>(QApplication::focusWidget());
                // After each key, a label that now has the focus must be outlined by the focus
                // frame. Labels without the frame are collected by caption, and the list must end
                // empty.
                if (l && d.isVisible() && !entoure(d, *l)) focus_sans_cadre << l->Caption();
                if (l && d.isVisible()) capturer(d, QStringLiteral("renom_focus_") + l->Caption());
            }
        };
        QTimer::singleShot(0, [&] {
            agir();
            // A dialog the keys did not close would hold the test in its modal loop.
            renom& d = renom::instance();
            // Waits up to 2 s for the keys to close the dialog. If it is still open, that is
            // recorded and the dialog is hidden so the modal loop ends and the test can go on.
            reste_ouvert = !QTest::qWaitFor([&] { return !d.isVisible(); }, 2000);
            d.hide();
        });
        // Return on the menu item opens the rename dialog, and this call returns only after the
        // timer body has let the dialog close.
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!reste_ouvert);
        QCOMPARE(focus_sans_cadre, QStringList());
        QCOMPARE(contenu(m_dossier), QStringList{renomme ? "Nouveau.mp3" : "Titre.mp3"});
        if (renomme) QCOMPARE(r.messages()[0].texte, QStringLiteral(" fichier renommé OK "));
        a.hide();
    }

    // Renaming by block from the menu by keys: the common name typed, then Return.
    void renommer_par_bloc_par_les_touches() {
        ajout_fichier& a = montrer({"Piste01.mp3", "Piste02.mp3"});
        // Opens the file menu by keys with Piste01.mp3 selected, as a user would.
        QMenu* menu = menu_du_fichier_par_les_touches(a, QStringLiteral("Piste01.mp3"));
        QVERIFY(menu);
        QVERIFY(descendre_jusqu_a(menu, QStringLiteral("Renommer par bloc")));
        // This keyClick returns with the dialog open, unlike the single-file rename, so the dialog
        // is driven directly here without a timer.
        QTest::keyClick(menu, Qt::Key_Return);
        renom& d = renom::instance();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTRY_COMPARE(QApplication::focusWidget(), &d.Text1);
        // The name left from the last use is selected: what is typed replaces it.
        QCOMPARE(d.Text1.selectedText(), d.Text1.Text());
        QTest::keyClicks(&d.Text1, QStringLiteral("Album"));
        Repondeur r;
        // One box, the result of the block rename.
        r.attendre_message();
        taper(Qt::Key_Return);
        // Each file keeps its number: "Piste01.mp3" becomes "Album_01.mp3" and "Piste02.mp3"
        // becomes "Album_02.mp3".
        QCOMPARE(contenu(m_dossier), (QStringList{"Album_01.mp3", "Album_02.mp3"}));
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Renommer par bloc : éffectuée "));
        QVERIFY(!d.isVisible());
        a.hide();
    }

    // The copy dialog by keys: Tab walks the path, the drive, the folders, the name, "Copier"
    // and "Annuler/Fermer" (each outlined) and comes back; Return in the name or on "Copier"
    // copies, as does a click; "Annuler/Fermer" by keys and Esc close it and copy nothing.
    void copier_par_les_touches_data() {
        QTest::addColumn<QString>("mode");     // "un" (the selected file) or "tout"
        QTest::addColumn<QString>("controle");  // where Tab leads the focus: "nom", "Copier", "Annuler";
                                                // "souris": no key
        QTest::addColumn<int>("touche");        // 0: a click on "Copier"
        // The names expected in the destination afterwards, in contenu order; empty when nothing
        // is copied.
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("Retour dans le nom") << "un" << "nom" << int(Qt::Key_Return) << QStringList{"copie.mp3"};
        // Keypad Enter in the name copies just as Return does.
        QTest::newRow("Entrée du pavé dans le nom") << "un" << "nom" << int(Qt::Key_Enter) << QStringList{"copie.mp3"};
        QTest::newRow("Espace sur Copier") << "un" << "Copier" << int(Qt::Key_Space) << QStringList{"copie.mp3"};
        QTest::newRow("Retour sur Annuler/Fermer") << "un" << "Annuler" << int(Qt::Key_Return) << QStringList{};
        QTest::newRow("Échap") << "un" << "nom" << int(Qt::Key_Escape) << QStringList{};
        QTest::newRow("clic sur Copier") << "un" << "souris" << 0 << QStringList{"copie.mp3"};
        // In "tout" mode both mp3 files are copied under their own names. The destination is
        // empty, so no replace question comes.
        QTest::newRow("tout, Retour sur Copie multiple") << "tout" << "Copier" << int(Qt::Key_Return)
                                                        << QStringList{"a.mp3", "b.mp3"};
    }
    void copier_par_les_touches() {
        QFETCH(QString, mode);
        QFETCH(QString, controle);
        QFETCH(int, touche);
        QFETCH(QStringList, copies);
        ajout_fichier& a = montrer({"a.mp3", "b.mp3"});
        // The destination lies outside the shown folder, so a copy can never land beside its
        // source.
        const QString dest = m_racine->filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        choisir(a, QStringLiteral("a.mp3"));
        // Opens the copy dialog in the multiple mode or the single one. Both calls return with the
        // dialog shown, so the test goes on driving it.
        if (mode == QStringLiteral("tout"))
            a.A_deplace_tout_Click();
        else
            a.A_deplace_Click();
        copie& c = copie::instance();
        // Setting the folder list also sets the path box Text1, as copier_un_fichier checks.
        c.Dir1.setPath(dest);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        // The round of Tabs starts from the path box, the first control in the order the "Annuler"
        // rows check.
        c.Text1.setFocus();
        // "souris" also maps to Command5, the "Copier" button, but it is never tabbed to; it is
        // only clicked.
        QWidget* cible = controle == QStringLiteral("nom") ? static_cast<QWidget*>(&c.Text2)
                         : controle == QStringLiteral("Annuler") ? &c.Command1 : &c.Command5;
        if (controle != QStringLiteral("souris")) {
            const QList<QWidget*> vus = tab_jusqu_a(cible);
            QCOMPARE(QApplication::focusWidget(), cible);
            QVERIFY(entoure(c, *cible));
            capturer(c, QStringLiteral("copie_focus_") + mode + QLatin1Char('_') + controle);
            if (controle == QStringLiteral("Annuler")) {
                // The whole round, and back to the start.
                QCOMPARE(vus, (QList<QWidget*>{&c.Text1, &c.Drive1, &c.Dir1, &c.Text2, &c.Command5, &c.Command1}));
                taper(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), &c.Text1);
                tab_jusqu_a(cible);
            }
        }
        if (controle == QStringLiteral("nom")) {
            // Reached by Tab, the name is selected: what is typed replaces it.
            QTest::keyClicks(&c.Text2, QStringLiteral("copie.mp3"));
            QCOMPARE(c.Text2.Text(), QStringLiteral("copie.mp3"));
        } else if (mode == QStringLiteral("un")) {
            // Without tabbing into the name, the name is set directly so the single copy has a
            // target name.
            c.Text2.setText(QStringLiteral("copie.mp3"));
        }
        Repondeur r;
        // Only a copy raises a box; Esc and Annuler/Fermer raise none.
        if (!copies.isEmpty()) r.attendre_message();
        if (touche == 0)
            QTest::mouseClick(&c.Command5, Qt::LeftButton);
        else
            taper(touche, touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(contenu(dest), copies);
        // Every row ends with the dialog closed: a copy closes it as much as Annuler/Fermer and
        // Esc do.
        QCOMPARE(c.isVisible(), false);
        if (!copies.isEmpty()) QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral(" Copie")));
        // Copying never touches the source folder.
        QCOMPARE(contenu(m_dossier), (QStringList{"a.mp3", "b.mp3"}));
    }

    // Return on a line of the copy dialog's folder list opens that folder.
    void dossier_de_la_copie_par_les_touches() {
        ajout_fichier& a = montrer({"a.mp3"});
        // The subfolder is made after montrer, so it exists when the copy dialog lists the shown
        // folder.
        QDir().mkpath(m_dossier + QStringLiteral("/sous"));
        choisir(a, QStringLiteral("a.mp3"));
        a.A_deplace_Click();
        copie& c = copie::instance();
        c.Dir1.setPath(m_dossier);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        c.Dir1.setFocus();
        // Down at most 20 times, stopping early if there is no current line or once the current
        // line ends with "sous".
        for (int i = 0; i < 20 && c.Dir1.currentItem() && !c.Dir1.currentItem()->text().endsWith(QStringLiteral("sous")); ++i)
            taper(Qt::Key_Down);
        // Return on the line opens the folder. Both the folder list and the path box must follow,
        // and the dialog must stay open.
        taper(Qt::Key_Return);
        QCOMPARE(c.Dir1.Path(), m_dossier + QStringLiteral("/sous"));
        QCOMPARE(c.Text1.Text(), m_dossier + QStringLiteral("/sous"));
        QVERIFY(c.isVisible());
        taper(Qt::Key_Escape);
        QVERIFY(!c.isVisible());
    }

    // The folder menu by the menu key or Shift+F10 in the folder list, under the current
    // folder's line, as by the right button under the pointer; an item chosen by keys runs.
    void menu_des_dossiers_par_les_touches_data() {
        // The key that opens the menu, or 0 for a right click at the centre of the current
        // folder's line.
        QTest::addColumn<int>("touche");  // 0: the right button
        QTest::addColumn<int>("modificateurs");
        QTest::newRow("touche menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Maj+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("bouton droit") << 0 << 0;
    }
    void menu_des_dossiers_par_les_touches() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        ajout_fichier& a = montrer({"a.mp3"});
        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        a.Dir1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &a.Dir1);
        QMenu* menu = a.a_dossier.menu();
        // The rectangle of the current folder's line, in viewport coordinates. The click goes to
        // its centre, and the menu opened by a key must appear at its bottom-left corner, mapped
        // to the screen.
        const QRect ligne = a.Dir1.visualItemRect(a.Dir1.currentItem());
        if (touche == 0) {
            QTest::mouseClick(a.Dir1.viewport(), Qt::RightButton, {}, ligne.center());
        } else {
            taper(touche, Qt::KeyboardModifiers(modificateurs));
            QTRY_VERIFY(menu->isVisible());
            // Checked only for keys: a right click places the menu at the pointer instead.
            QCOMPARE(menu->pos(), a.Dir1.viewport()->mapToGlobal(ligne.bottomLeft()));
        }
        QTRY_VERIFY(menu->isVisible());
        // Only the folder menu opens; the file menu stays closed.
        QVERIFY(!a.A_menu.menu()->isVisible());
        QVERIFY(descendre_jusqu_a(menu, QStringLiteral("Créer un dossier")));
        Repondeur r;
        // The input box that asks for the folder's name is answered with "Nouveau_dossier".
        r.attendre_saisie(QStringLiteral("Nouveau_dossier"));
        QTest::keyClick(menu, Qt::Key_Return);
        // The new folder sorts before "a.mp3" because 'N' comes before 'a'.
        QCOMPARE(contenu(m_dossier), (QStringList{"Nouveau_dossier", "a.mp3"}));
        // Esc closes the file manager, as "Fermer" does.
        a.Dir1.setFocus();
        taper(Qt::Key_Escape);
        QVERIFY(!a.isVisible());
    }

    // A file name too long for the screen is cut in the middle in the file menu's items, whole
    // in their tooltips; the menu stays on the screen and the command still takes the file.
    void nom_long_dans_le_menu_des_fichiers() {
        // 75 'a', "-milieu-" of 8, 67 'z' and ".mp3" of 4 make 154 characters, too long for a menu
        // item.
        const QString nom = QString(75, QLatin1Char('a')) + QStringLiteral("-milieu-") + QString(67, QLatin1Char('z')) +
                            QStringLiteral(".mp3");
        QCOMPARE(nom.size(), 154);
        ajout_fichier& a = montrer({nom});
        QMenu* menu = menu_du_fichier_par_les_touches(a, nom);
        QVERIFY(menu);
        const QString copier = a.A_deplace.Caption();
        // The caption keeps the start and the end of the name and replaces the middle with an
        // ellipsis.
        QVERIFY2(copier.startsWith(QStringLiteral("Copier le fichier - aaa")) && copier.contains(QStringLiteral("…")) &&
                     copier.endsWith(QStringLiteral("zzz.mp3")),
                 qPrintable(copier));
        // The tooltips carry the whole name, so nothing is lost by the cut.
        QCOMPARE(a.A_deplace.action()->toolTip(), QStringLiteral("Copier le fichier - ") + nom);
        QCOMPARE(a.A_supprime.action()->toolTip(), QStringLiteral("Supprimer le fichier - ") + nom);
        const QRect ecran = menu->screen()->availableGeometry();
        // The menu must be no wider than three quarters of the screen's available width and lie
        // wholly inside it. The message shows both widths if it does not.
        QVERIFY2(menu->width() <= ecran.width() * 3 / 4 && ecran.contains(menu->geometry()),
                 qPrintable(QStringLiteral("%1 px in %2 px").arg(menu->width()).arg(ecran.width())));
        QVERIFY(descendre_jusqu_a(menu, QStringLiteral("Copier le fichier")));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(copie::existe() && copie::instance().isVisible());
        // The copy command takes the full name, not the cut caption.
        QCOMPARE(copie::instance().Text2.Text(), nom);
        copie::instance().hide();
        a.hide();
    }

    void renommer_par_bloc_data() {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<QString>("message");
        // Each file keeps its digits after the common name, so Piste01 and Piste02 become Album_01
        // and Album_02.
        QTest::newRow("pistes") << QStringList{"Piste01.mp3", "Piste02.mp3"} << QStringList{"Album_01.mp3", "Album_02.mp3"}
                                << "Renommer par bloc : éffectuée ";
        // Autre01 goes first and takes Album_01.mp3; Piste01 then fails and stays.
        QTest::newRow("collision") << QStringList{"Autre01.mp3", "Piste01.mp3", "Piste02.mp3"}
                                   << QStringList{"Album_01.mp3", "Piste01.mp3", "Piste02.mp3"} << "Origine      :";
    }
    void renommer_par_bloc() {
        QFETCH(QStringList, avant);
        QFETCH(QStringList, apres);
        QFETCH(QString, message);
        ajout_fichier& a = montrer(avant);
        Repondeur r;
        // One box: the result, or the failure in the collision case.
        r.attendre_message();
        // Returns with the dialog open in its block mode, so it is filled and confirmed directly.
        a.A_renommer_bloc_Click();
        renom& d = renom::instance();
        QVERIFY(d.isVisible());
        QCOMPARE(d.Caption(), QStringLiteral("Renommer tous les fichiers de ce dossier"));
        d.Text1.setText(QStringLiteral("Album"));
        d.Label6_Click();
        QCOMPARE(contenu(m_dossier), apres);
        // Album_01.mp3 holds the first file's content: "Piste01.mp3" in the first row,
        // "Autre01.mp3" in the collision row.
        QCOMPARE(lire(chemin(QStringLiteral("Album_01.mp3"))), avant[0].toUtf8());
        QVERIFY(r.messages().last().texte.startsWith(message));
        const bool reussi = message.startsWith(QStringLiteral("Renommer"));
        // After success the action label is back to the single-file "Renommer" and the dialog
        // closes. After the failure it stays in block mode and remains open.
        QCOMPARE(d.Label6.Caption(), reussi ? QStringLiteral("Renommer") : QStringLiteral("Renommer par bloc"));
        QCOMPARE(d.isVisible(), !reussi);
        QVERIFY(!fsauve::instance().isVisible());
        QVERIFY(!gestionnaire::pointeur_occupe());
    }

    void copier_un_fichier_data() {
        // Where the copy goes: another folder, the source folder itself, or a link that leads to
        // the source folder.
        QTest::addColumn<QString>("vers");  // "autre", "meme" or "lien" (a link to the same folder)
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("pris");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QByteArray>("cible");  // the destination's content afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("autre dossier, autre nom") << "autre" << "copie.mp3" << false << 0 << QByteArray("a.mp3")
                                                  << " Copie fichier :";
        // Refusing to replace leaves the old "ancien" content in the destination.
        QTest::newRow("existe, non") << "autre" << "a.mp3" << true << int(boites::Non) << QByteArray("ancien")
                                     << " Attention  ce fichier existe déja ! Vous allez ECRASER ";
        QTest::newRow("existe, oui") << "autre" << "a.mp3" << true << int(boites::Oui) << QByteArray("a.mp3")
                                     << " Copie fichier :";
        QTest::newRow("sur lui-même") << "meme" << "a.mp3" << false << 0 << QByteArray("a.mp3")
                                      << " La source et la destination sont le même fichier ";
        // Reached through a link, the destination is still the source file, and it is refused like
        // the direct case.
        QTest::newRow("sur lui-même par un lien") << "lien" << "a.mp3" << false << 0 << QByteArray("a.mp3")
                                                  << " La source et la destination sont le même fichier ";
        // With no name, the expected content is the marker lire gives when nothing can be opened,
        // and the box starts by naming the source.
        QTest::newRow("nom vide") << "autre" << "" << false << 0 << QByteArray("<absent>") << "Origine : ";
    }
    void copier_un_fichier() {
        QFETCH(QString, vers);
        QFETCH(QString, nom);
        QFETCH(bool, pris);
        QFETCH(int, reponse);
        QFETCH(QByteArray, cible);
        QFETCH(QString, message);
        ajout_fichier& a = montrer({"a.mp3"});
        QString dest = m_racine->filePath(QStringLiteral("dest"));
        if (vers == QStringLiteral("meme")) dest = m_dossier;
        // The link takes the place of the destination folder; the mkpath that follows finds it
        // already there.
        if (vers == QStringLiteral("lien")) QFile::link(m_dossier, dest);
        QDir().mkpath(dest);
        if (pris) ecrire(dest + QLatin1Char('/') + nom, "ancien");
        choisir(a, QStringLiteral("a.mp3"));
        // Created before the dialog opens; its expectations are added just before the copy is
        // confirmed.
        Repondeur r;
        a.A_deplace_Click();
        copie& c = copie::instance();
        QVERIFY(c.isVisible());
        // Opening for a selected file proposes that file's name as the copy's name.
        QCOMPARE(c.Text2.Text(), QStringLiteral("a.mp3"));
        c.Dir1.setPath(dest);
        QCOMPARE(c.Text1.Text(), dest);
        c.Text2.setText(nom);
        if (reponse) r.attendre_message(reponse);
        // Non gets the question alone. Oui gets the question plus the result. Rows with no
        // question get their single result or refusal box.
        if (reponse != boites::Non) r.attendre_message();
        c.Command5_Click();
        QVERIFY(r.messages().last().texte.startsWith(message));
        QCOMPARE(lire(dest + QLatin1Char('/') + nom), cible);
        // No row may change the source file, including the copy onto itself.
        QCOMPARE(lire(chemin(QStringLiteral("a.mp3"))), QByteArray("a.mp3"));
        const bool fait = message == QStringLiteral(" Copie fichier :");
        // Only a successful copy closes the dialog; every refusal keeps it open for another try.
        QCOMPARE(c.isVisible(), !fait);
        if (fait) QCOMPARE(r.messages().last().style, 64);
        // No temporary file is left beside the copy.
        for (const QString& f : contenu(dest)) QVERIFY2(!f.startsWith(QLatin1Char('.')), qPrintable(f));
    }

    void copier_tous_les_fichiers() {
        ajout_fichier& a = montrer({"a.mp3", "b.mp3", "c.mp3", "notes.txt"});
        const QString dest = m_racine->filePath(QStringLiteral("dest"));
        QDir().mkpath(dest);
        // Two of the three mp3 files already exist in the destination with other contents, so two
        // replace questions are expected.
        ecrire(dest + QStringLiteral("/a.mp3"), "ancien a");
        ecrire(dest + QStringLiteral("/b.mp3"), "ancien b");
        a.A_deplace_tout_Click();
        copie& c = copie::instance();
        QCOMPARE(c.Command5.Caption(), QStringLiteral("Copie multiple"));
        // In the multiple mode there is no single name to edit, so the name box is hidden and the
        // button is labelled "Copie multiple".
        QVERIFY(c.Text2.isHidden());
        QCOMPARE(c.Dir1.Path(), m_dossier);
        // The same folder as the source: refused, nothing asked.
        {
            Repondeur r;
            r.attendre_message();
            // The folder list still shows the source folder, so this refusal comes before any
            // question.
            c.Command5_Click();
            QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral(" La source et la destination sont le même dossier ")));
        }
        c.Dir1.setPath(dest);
        suivre_la_progression();
        Repondeur r;
        // Non to replacing a.mp3, Oui to replacing b.mp3, then the unanswered result box: three
        // boxes in that order.
        r.attendre_message(boites::Non).attendre_message(boites::Oui).attendre_message();
        c.Command5_Click();
        QCOMPARE(r.messages().size(), 3);
        QCOMPARE(r.messages()[0].texte, QStringLiteral(" Attention  ce fichier existe déja ! Vous allez ECRASER \r") + dest +
                                            QStringLiteral("/a.mp3 a.mp3\r  Voulez vous continuer ? "));
        QCOMPARE(r.messages()[0].titre, QStringLiteral(" Copie mutiple de fichier ?"));
        QCOMPARE(r.messages()[2].texte, QStringLiteral(" Copie multiple éffectuée sous ") + dest + QLatin1Char('/'));
        // a.mp3 keeps its old content because its replacement was refused. b.mp3 takes the source
        // content, and c.mp3 is new.
        QCOMPARE(lire(dest + QStringLiteral("/a.mp3")), QByteArray("ancien a"));
        QCOMPARE(lire(dest + QStringLiteral("/b.mp3")), QByteArray("b.mp3"));
        QCOMPARE(lire(dest + QStringLiteral("/c.mp3")), QByteArray("c.mp3"));
        // notes.txt is not copied, because the shown pattern is "*.mp3".
        QCOMPARE(contenu(dest), (QStringList{"a.mp3", "b.mp3", "c.mp3"}));
        QCOMPARE(contenu(m_dossier), (QStringList{"a.mp3", "b.mp3", "c.mp3", "notes.txt"}));
        QCOMPARE(m_legendes, (QStringList{"Copie multiple en cours.", "Copie multiple en cours..", "Copie multiple en cours...."}));
        // The progress window's label is left on the last file copied.
        QCOMPARE(fsauve::instance().Label3.Caption(), QStringLiteral("c.mp3"));
        QVERIFY(!c.isVisible());
        QVERIFY(!gestionnaire::pointeur_occupe());
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), programme::dossier());

        // An opening for one file shows the single mode again.
        choisir(a, QStringLiteral("b.mp3"));
        a.A_deplace_Click();
        QCOMPARE(c.Command5.Caption(), QStringLiteral("Copier"));
        QVERIFY(!c.Text2.isHidden());
        QCOMPARE(c.Text2.Text(), QStringLiteral("b.mp3"));
        // The single mode restores the button caption, the name box and the instruction text.
        QCOMPARE(c.Label5.Caption(), copie::instruction());
        // Selecting another file in the file manager proposes its name (this one is no media).
        choisir(a, QStringLiteral("c.mp3"));
        Repondeur illisible;
        // One box is expected when c.mp3 is clicked, since its content is not a media file, and
        // the copy dialog still takes its name.
        illisible.attendre_message();
        a.File1_Click();
        QCOMPARE(c.Text2.Text(), QStringLiteral("c.mp3"));
    }

    // A copy that fails stops the run: what was copied stays, the rest is not copied.
    void copie_multiple_interrompue() {
        ajout_fichier& a = montrer({"a.mp3", "b.mp3", "c.mp3"});
        const QString dest = m_racine->filePath(QStringLiteral("dest"));
        // A folder named b.mp3 sits where the second copy would go, so that copy fails.
        QDir().mkpath(dest + QStringLiteral("/b.mp3"));  // a folder in the way
        a.A_deplace_tout_Click();
        copie& c = copie::instance();
        c.Dir1.setPath(dest);
        Repondeur r;
        // The first box is answered Oui, and the second is the failure report checked below.
        r.attendre_message(boites::Oui).attendre_message();
        c.Command5_Click();
        QVERIFY(r.messages()[1].texte.startsWith(QStringLiteral(" Impossible pour l'instant! réessayez. \n\r\n\r")));
        QCOMPARE(r.messages()[1].style, 16);
        QCOMPARE(lire(dest + QStringLiteral("/a.mp3")), QByteArray("a.mp3"));
        // The folder in the way is neither replaced nor removed.
        QVERIFY(QFileInfo(dest + QStringLiteral("/b.mp3")).isDir());
        QVERIFY(!QFile::exists(dest + QStringLiteral("/c.mp3")));
        QCOMPARE(contenu(dest), (QStringList{"a.mp3", "b.mp3"}));
        // The progress window was never created: the failure ends the run before it appears.
        QVERIFY(!fsauve::existe());
        // The dialog stays open after the failure so the user can choose again.
        QVERIFY(c.isVisible());
        QVERIFY(!gestionnaire::pointeur_occupe());
    }

    // A folder on another volume: the drive list follows, the folder list stays on the folder.
    // A copy onto a full disk (with nothing, or a little, left) says the disk is full; nothing
    // of it stays there.
    void copier_sur_un_disque_plein_data() {
        // Free bytes left after filling: none, or about 8192, both far less than the 204800-byte
        // file to copy.
        QTest::addColumn<int>("reste");  // bytes left free before the copy, about
        QTest::newRow("0 octet libre") << 0;
        QTest::newRow("presque plein") << 8192;
    }
    void copier_sur_un_disque_plein() {
        QFETCH(int, reste);
        PetitDisque disque(256);
        // The small disk needs mounting rights; without them the case is skipped rather than
        // failed.
        if (!disque.monte()) QSKIP("no tmpfs can be mounted here (needs root)");
        ajout_fichier& a = montrer({});
        // 200 × 1024 = 204800 bytes, written after montrer so the file is larger than any space
        // left on the small disk.
        ecrire(chemin(QStringLiteral("gros.mp3")), QByteArray(200 * 1024, 'g'));
        a.File1.Refresh();
        disque.remplir();
        if (reste) {
            QFile f(disque.chemin(QStringLiteral("remplissage")));
            // Shrinking the fill file by `reste` bytes frees about that much space, so the copy
            // starts and then runs out of room.
            QVERIFY(f.resize(f.size() - reste));
        }
        choisir(a, QStringLiteral("gros.mp3"));
        Repondeur r;
        a.A_deplace_Click();
        copie& c = copie::instance();
        c.Dir1.setPath(disque.dossier());
        c.Text2.setText(QStringLiteral("gros.mp3"));
        r.attendre_message();
        c.Command5_Click();
        // The one box says the disk is full.
        QCOMPARE(r.messages().size(), 1);
        QVERIFY2(r.messages()[0].texte.contains(QStringLiteral("Disque plein")), qPrintable(r.messages()[0].texte));
        // Only the fill file is left, so no part of the failed copy stays on the disk.
        QCOMPARE(contenu(disque.dossier()), QStringList{QStringLiteral("remplissage")});
        c.hide();
    }

    void copier_tout_depuis_un_autre_volume() {
        bool liste = false;
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
            liste = liste || (v.isValid() && v.isReady() && v.rootPath() == QStringLiteral("/dev/shm"));
        if (!liste || QStorageInfo(programme::dossier()).rootPath() == QStringLiteral("/dev/shm"))
            QSKIP("no second volume listed at /dev/shm");
        // The files live on /dev/shm, another volume than the program folder's.
        QTemporaryDir ailleurs(QStringLiteral("/dev/shm/sonavel_XXXXXX"));
        ecrire(ailleurs.filePath(QStringLiteral("a.mp3")), "a");
        // Creating the dialog here makes its first opening happen on the program folder's volume,
        // before the file manager moves elsewhere.
        copie::instance();  // first opened on the program folder's volume
        ajout_fichier& a = ajout_fichier::instance();
        a.Dir1.setPath(ailleurs.path());
        a.Drive1.setDrive(QStringLiteral("/dev/shm"));
        // Opening for "copy all" must carry the file manager's folder and drive into the dialog,
        // not keep those of its first opening.
        a.A_deplace_tout_Click();
        copie& c = copie::instance();
        QCOMPARE(c.Dir1.Path(), ailleurs.path());
        QCOMPARE(c.Drive1.Drive(), QStringLiteral("/dev/shm"));
        QCOMPARE(c.Text1.Text(), ailleurs.path());
    }

    // After "Rafraichir" no file is highlighted: copy and delete name none, even though the
    // list's current row is its first line.
    void copier_ou_supprimer_sans_fichier_choisi() {
        ajout_fichier& a = montrer({"a.mp3", "b.mp3"});
        // A highlighted row before the refresh; afterwards FileName must be empty, which shows the
        // refresh clears the selection.
        a.File1.setListIndex(1);
        a.A_Rafraichir_Click();
        QVERIFY(a.File1.FileName().isEmpty());
        Repondeur r;
        // Two boxes, one for the copy command and one for the delete command, both asking for a
        // selection.
        r.attendre_message().attendre_message();
        a.A_deplace_Click();
        a.A_supprime_Click();
        for (int i : {0, 1}) {
            QCOMPARE(r.messages()[i].texte, QStringLiteral("Vous devez sélectionner un fichier"));
            QCOMPARE(r.messages()[i].style, 16);
        }
        // The copy dialog either was never created or is not shown.
        QVERIFY(!copie::existe() || !copie::instance().isVisible());
        QVERIFY(QFile::exists(chemin("a.mp3")) && QFile::exists(chemin("b.mp3")));
        a.File1.setListIndex(1);  // a highlighted file is the one named
        QCOMPARE(a.File1.FileName(), QStringLiteral("b.mp3"));
    }

    void creer_un_dossier_data() {
        QTest::addColumn<QString>("nom");
        // The expected box after the name is entered; "" when no box follows.
        QTest::addColumn<QString>("message");  // "" when none
        QTest::addColumn<QStringList>("apres");
        const QStringList avant{"a.mp3"};
        QTest::newRow("nouveau") << "Nouveau_dossier" << "" << QStringList{"Nouveau_dossier", "a.mp3"};
        // An empty answer, a cancelled input box, creates nothing and raises no box.
        QTest::newRow("annulé") << "" << "" << avant;
        QTest::newRow("nom d'un fichier") << "a.mp3" << "a.mp3 existe déja !" << avant;
        QTest::newRow("racine") << "/" << "Nom de dossier non valide : /" << avant;
        QTest::newRow("point") << "." << "Nom de dossier non valide : ." << avant;
        QTest::newRow("point point") << ".." << "Nom de dossier non valide : .." << avant;
        QTest::newRow("chemin") << "x/y" << "Nom de dossier non valide : x/y" << avant;
    }
    void creer_un_dossier() {
        QFETCH(QString, nom);
        QFETCH(QString, message);
        QFETCH(QStringList, apres);
        ajout_fichier& a = montrer({"a.mp3"});
        Repondeur r;
        // The input box asking for the name gets `nom` as its answer.
        r.attendre_saisie(nom);
        if (!message.isEmpty()) r.attendre_message();
        a.A_Creer_un_dossier_Click();
        // The input box proposes "Nouveau_dossier" and shows this prompt, whatever is answered.
        QCOMPARE(r.boites()[0].defaut, QStringLiteral("Nouveau_dossier"));
        QCOMPARE(r.boites()[0].texte, QStringLiteral("Création d'un dossier\rEntrez le nom désiré"));
        if (!message.isEmpty()) QCOMPARE(r.messages()[0].texte, message);
        QCOMPARE(contenu(m_dossier), apres);
        // On success the folder list shows the new subfolder as its first entry, by full path.
        if (apres.size() == 2) QCOMPARE(a.Dir1.List(0), chemin(QStringLiteral("Nouveau_dossier")));
    }

    void renommer_un_dossier_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("message");
        // "tmp" is the temporary folder init made beside "musique", and "autre" is the folder made
        // in the test.
        QTest::addColumn<QStringList>("apres");  // the parent's content
        QTest::newRow("renommé") << "chansons" << " Dossier renommé OK " << QStringList{"autre", "chansons", "tmp"};
        // Taking the name of the existing "autre" folder is refused, and "musique" keeps its name.
        QTest::newRow("nom pris") << "autre" << "Ce fichier existe déjà" << QStringList{"autre", "musique", "tmp"};
        QTest::newRow("chemin") << "x/y" << "Nom de dossier non valide : x/y" << QStringList{"autre", "musique", "tmp"};
    }
    void renommer_un_dossier() {
        QFETCH(QString, nom);
        QFETCH(QString, message);
        QFETCH(QStringList, apres);
        ajout_fichier& a = montrer({"a.mp3"});
        // A sibling folder whose name the "nom pris" case tries to take.
        QDir().mkpath(m_racine->filePath(QStringLiteral("autre")));
        Repondeur r;
        // The rename input box gets `nom`, then one unanswered box follows with the result or the
        // refusal.
        r.attendre_saisie(nom).attendre_message();
        a.A_renommer_dossier_Click();
        // The input box proposes the shown folder's current name.
        QCOMPARE(r.boites()[0].defaut, QStringLiteral("musique"));
        QVERIFY(r.messages()[0].texte.startsWith(message));
        const QString parent = QFileInfo(m_dossier).path();
        QCOMPARE(contenu(parent), apres);
        if (apres.contains(QStringLiteral("chansons"))) {
            // The list shows the folder under its new name, with its file.
            QCOMPARE(a.Dir1.Path(), parent + QStringLiteral("/chansons"));
            QCOMPARE(a.File1.List(0), QStringLiteral("a.mp3"));
            QCOMPARE(r.messages()[0].style, 64);
        } else {
            // After a refusal the folder list stays on the old path.
            QCOMPARE(a.Dir1.Path(), m_dossier);
        }
    }

    void supprimer_un_dossier_data() {
        QTest::addColumn<bool>("sous_dossier");
        // Answers to the boxes in order: the first two questions, then OK to the result. A shorter
        // list means an earlier Non ends the command.
        QTest::addColumn<QList<int>>("reponses");
        QTest::addColumn<bool>("reste");
        QTest::addColumn<QStringList>("contenu_apres");
        QTest::addColumn<QString>("dernier");
        QTest::newRow("oui, oui") << false << QList<int>{boites::Oui, boites::Oui, boites::OK} << false << QStringList{}
                                  << "Suppréssion éffectuée!";
        // Non to the first question leaves everything, hidden .cache included.
        QTest::newRow("non aux fichiers") << false << QList<int>{boites::Non} << true
                                          << QStringList{".cache", "a.mp3"} << "Le Dossier  : musique contient";
        // Oui then Non empties the folder of its files but keeps the folder itself.
        QTest::newRow("oui puis non") << false << QList<int>{boites::Oui, boites::Non} << true << QStringList{}
                                      << "Attention suppréssion dossier";
        // A subfolder stops the removal: the files go, "sous" and its parent stay, and the last
        // box says the deletion is suspended.
        QTest::newRow("avec un sous-dossier") << true << QList<int>{boites::Oui, boites::Oui, boites::OK} << true
                                              << QStringList{"sous"} << "Suppression suspendu ";
    }
    void supprimer_un_dossier() {
        QFETCH(bool, sous_dossier);
        QFETCH(QList<int>, reponses);
        QFETCH(bool, reste);
        QFETCH(QStringList, contenu_apres);
        QFETCH(QString, dernier);
        // ".cache" is a hidden file, listed only because contenu asks for hidden names.
        ajout_fichier& a = montrer({"a.mp3", ".cache"});
        if (sous_dossier) QDir().mkpath(chemin(QStringLiteral("sous")));
        a.Dir1.setPath(m_dossier);
        Repondeur r;
        // One answer is set up for each box the row expects, in the order the boxes come.
        for (int x : reponses) r.attendre_message(x);
        a.A_Supprimer_un_dossier_Click();
        QCOMPARE(QFileInfo(m_dossier).isDir(), reste);
        if (reste) QCOMPARE(contenu(m_dossier), contenu_apres);
        QVERIFY(r.messages().last().texte.startsWith(dernier));
        QCOMPARE(r.messages()[0].style, 276);
        // In every row the folder list ends on the parent of the folder it showed.
        QCOMPARE(a.Dir1.Path(), QFileInfo(m_dossier).path());
        if (!reste) {
            QCOMPARE(a.Text1.Text(), QString());
            // Nothing happens while the path box is empty: the parent is safe.
            a.A_Supprimer_un_dossier_Click();
            QVERIFY(QFileInfo(a.Dir1.Path()).isDir());
        }
    }

    // A folder shown through a link: only the link goes; the folder it names keeps its files.
    void supprimer_un_dossier_par_un_lien() {
        ajout_fichier& a = montrer({"a.mp3", ".cache"});
        const QString lien = QFileInfo(m_dossier).path() + QStringLiteral("/raccourci");
        // A link beside the folder, named raccourci, that leads to "musique".
        QVERIFY(QFile::link(m_dossier, lien));
        a.Dir1.setPath(lien);
        // The folder list keeps the link's path rather than resolving it to the folder it names.
        QCOMPARE(a.Dir1.Path(), lien);
        Repondeur r;
        // Oui to the question, which says only the link is deleted, then OK to the result.
        r.attendre_message(boites::Oui).attendre_message(boites::OK);
        a.A_Supprimer_un_dossier_Click();
        QVERIFY(r.messages()[0].texte.contains(QStringLiteral("seul le lien est supprimé")));
        // The link itself is gone, and the folder it named keeps both of its files.
        QVERIFY(!QFileInfo(lien).isSymLink() && !QFileInfo::exists(lien));
        QCOMPARE(contenu(m_dossier), (QStringList{".cache", "a.mp3"}));
    }

    void editeur_audio() {
        ajout_fichier& a = montrer({"a.mp3"});
        choisir(a, QStringLiteral("a.mp3"));
        // With this editor path, asking for the audio editor gives the "Aucun éditeur audio" box
        // and launches nothing.
        Chemin_editeur_audio = QStringLiteral("X");
        {
            Repondeur r;
            r.attendre_message();
            a.a_modifie_Click();
            QCOMPARE(r.messages()[0].texte, QStringLiteral("Aucun éditeur audio"));
            QCOMPARE(r.messages()[0].style, 48);
        }
        Chemin_editeur_audio = QStringLiteral("/usr/bin/editeur");
        // Records launch requests, so the command's request can be checked without starting any
        // program.
        Lancements l;
        a.show();
        // The window is shown first, so the check that it is hidden afterwards means the command
        // hid it.
        a.a_modifie_Click();
        QCOMPARE(l.demandes().size(), 1);
        QCOMPARE(l.demandes()[0].cible, QStringLiteral("/usr/bin/editeur"));
        // The editor receives one argument: the full path of the selected file.
        QCOMPARE(l.demandes()[0].arguments, QStringList{chemin(QStringLiteral("a.mp3"))});
        QVERIFY(!a.isVisible());
    }
};

// Builds the main function that runs every private slot of TestOperations as a test.
SONAVEL_TEST_MAIN(TestOperations)
#include "test_operations.moc"
