// List maintenance: start point, drive letter and volume for the whole list, in-place path
// editing and the external audio editor.
#include <QLineEdit>
#include <QLocale>
#include <QFile>
#include <QTest>

#include <sys/mount.h>

#include "config/etat.h"
#include "platform/boites.h"
#include "platform/fichiers.h"
#include "platform/lancement.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"

using namespace Radio;

namespace {
// The working list with these paths, volume 40, start 2.5, saved.
Liste_son& liste(const QStringList& chemins) {
    // Rows are appended to whatever the singleton window's view already holds, so each test calls
    // this once, after init() has set up a fresh program; cell 1 carries the start and cell 4 the
    // volume, which the later checks read back from the records.
    Liste_son& l = Liste_son::instance();
    for (const QString& c : chemins) {
        QTreeWidgetItem* r = l.ListView1.AddItem(c);
        r->setText(1, QStringLiteral("2.50"));
        r->setText(4, QStringLiteral("40"));
    }
    // The save is finished by background writes counted in travail, so the wait lets the file
    // reads below see the new list; its result is ignored, and a write still pending after 30 s
    // shows up only as a failed comparison later.
    l.sauve_tout();
    (void)QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0; }, 30000);  // on disk
    // Items are numbered from 1, as the loops over 1..3 show, so the first row is made the
    // selected one for the commands that act on it.
    l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
    return l;
}

// Cuts the working list into fixed records of enreg_liste::Longueur bytes; a trailing piece
// shorter than a record is dropped by the loop bound, so a file of 3 records plus 5 bytes gives 3
// entries.
QVector<TypeEnregListe> enregistrements() {
    const QByteArray o = fichier_liste::lire(QStringLiteral("liste.dfm"));
    QVector<TypeEnregListe> v;
    for (int i = 0; i + enreg_liste::Longueur <= o.size(); i += enreg_liste::Longueur)
        v.append(enreg_liste::decoder(o.mid(i, enreg_liste::Longueur)));
    return v;
}

// The raw bytes, compared before and after a refused command to show that nothing was written.
QByteArray octets() { return fichier_liste::lire(QStringLiteral("liste.dfm")); }

const QStringList Trois{QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3"), QStringLiteral("/m/c.mp3")};
}  // namespace

class TestMaintenanceListe : public QObject {
    Q_OBJECT
private slots:
    // The C locale fixes how numbers are shown in cells and captions, so the expected texts such
    // as "12.00" hold on any machine.
    void init() {
        sonavel_test::nouveau_programme();
        QLocale::setDefault(QLocale::c());
    }

    // An empty answer stands for a cancelled prompt: the rows then hold 0.10, the prompt's
    // default, while the caption gets no value after its text.
    void debut_sur_toute_la_liste_data() {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("cellule");
        QTest::addColumn<double>("stocke");
        QTest::newRow("12") << "12" << "12.00" << 12.0;
        QTest::newRow("0.5") << "0.5" << "0.50" << 0.5;
        QTest::newRow("annule") << "" << "0.10" << 0.1;
    }
    void debut_sur_toute_la_liste() {
        QFETCH(QString, reponse);
        QFETCH(QString, cellule);
        QFETCH(double, stocke);
        Liste_son& l = liste(Trois);
        l.ListView1.ListItem(2)->setText(0, QStringLiteral("/m/tape.mp3"));  // not yet written
        Repondeur r;
        r.attendre_saisie(reponse);
        l.a_debutpiste_Click();
        QCOMPARE(r.boites()[0].titre, QStringLiteral("Lecture a :"));
        QCOMPARE(r.boites()[0].defaut, QStringLiteral("0.10"));
        for (int i = 1; i <= 3; ++i) QCOMPARE(l.ListView1.ListItem(i)->text(1), cellule);
        // Only the start changes: each of the three records keeps the volume 40 it was saved with.
        const auto e = enregistrements();
        QCOMPARE(e.size(), 3);
        for (const auto& x : e) {
            QCOMPARE(x.debut_lecture, stocke);
            QCOMPARE(x.volume, int16_t(40));
        }
        // A rebuilt row takes its path from the file: the unwritten edit is gone.
        QCOMPARE(e[1].chemin.trimmed(), QStringLiteral("/m/b.mp3"));
        QCOMPARE(l.a_debutpiste.Caption(), QStringLiteral("Début piste de la liste a : ") +
                                               (reponse.isEmpty() ? QString() : cellule));
    }

    // After a refused save the rows on screen are the list: a command that would rebuild them
    // from the old file says why and changes nothing.
    void lignes_gardees_apres_une_sauvegarde_refusee() {
        Liste_son& l = liste(Trois);
        const QByteArray dossier = QFile::encodeName(sonavel_test::dossier_programme());
        // Binding the program folder onto itself lets just that folder be remounted read-only;
        // both mounts need root, so the test is skipped where they fail.
        if (::mount(dossier.constData(), dossier.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("no bind mount here (needs root)");
        // Detaches the mount when the scope ends, including the early return of the QSKIP just
        // below and of a failed check.
        struct Demonter {
            QByteArray d;
            ~Demonter() { ::umount2(d.constData(), MNT_DETACH); }
        } demonter{dossier};
        if (::mount(nullptr, dossier.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            QSKIP("the program folder cannot be made read-only here");
        // The edit is made after the folder is read-only, so the next save has to fail while the
        // row on screen differs from the file.
        l.ListView1.ListItem(2)->setText(0, QStringLiteral("/m/nouveau.mp3"));
        const QByteArray avant = octets();
        Repondeur r;
        // Three messages: one from the failed save, then one for each of the two commands that
        // refuse to rebuild from the old file.
        r.attendre_message().attendre_message().attendre_message();
        l.sauve_tout();
        // The failure is known only once the background writer has met it, hence the polling wait
        // instead of a plain check.
        QTRY_VERIFY_WITH_TIMEOUT(l.sauvegarde_en_echec, 30000);  // known once the writer met it
        l.a_debutpiste_Click();
        l.Modifier_volume_Click();
        QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral("Ecriture de la liste impossible")));
        for (int i : {1, 2})
            QVERIFY(r.messages()[i].texte.startsWith(QStringLiteral("La liste n'a pas pu être enregistrée")));
        QCOMPARE(l.ListView1.ListCount(), 3);
        QCOMPARE(l.ListView1.ListItem(2)->text(0), QStringLiteral("/m/nouveau.mp3"));
        QCOMPARE(octets(), avant);
    }

    // One entry: the row last clicked. A start that is not a number is refused.
    void debut_sur_ce_fichier() {
        Liste_son& l = liste(Trois);
        // The insertion row, 2, is the one changed, not the selected row 1, whose record keeps its
        // 2.5.
        etat_lecture.placer_insertion(2);
        Repondeur r;
        // "7,25" is taken with a comma as separator and stored as 7.25; "vite" is then refused
        // with one message and leaves the bytes as they were.
        r.attendre_saisie(QStringLiteral("7,25")).attendre_saisie(QStringLiteral("vite")).attendre_message();
        l.a_debutpiste_fichier_Click();
        const auto e = enregistrements();
        QCOMPARE(e[0].debut_lecture, 2.5);
        QCOMPARE(e[1].debut_lecture, 7.25);
        QCOMPARE(l.a_debutpiste_fichier.Caption(), QStringLiteral("Début piste de ce fichier a : 7.25"));
        const QByteArray avant = octets();
        l.a_debutpiste_fichier_Click();
        QCOMPARE(r.messages()[0].texte, QStringLiteral(" erreur 13"));
        QCOMPARE(r.messages()[0].style, 0);
        QCOMPARE(octets(), avant);
    }

    // Answers are kept within 0..100, 37 is stored as 35, and 5, between 0 and 10, is raised to
    // 10.
    void volume_sur_toute_la_liste_data() {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<int>("stocke");
        QTest::newRow("150") << "150" << 100;
        QTest::newRow("37") << "37" << 35;
        QTest::newRow("-5") << "-5" << 0;
        QTest::newRow("5 between 0 and 10") << "5" << 10;
        QTest::newRow("90") << "90" << 90;
    }
    void volume_sur_toute_la_liste() {
        QFETCH(QString, reponse);
        QFETCH(int, stocke);
        Liste_son& l = liste(Trois);
        Repondeur r;
        // The first box asks to confirm the change to the whole list; the answer typed comes only
        // after a Yes.
        r.attendre_message(boites::Oui).attendre_saisie(reponse);
        l.Modifier_volume_Click();
        QCOMPARE(r.boites()[0].style, 292);
        QCOMPARE(r.boites()[0].titre, QStringLiteral("Sonavel_V5"));
        // The prompt names the record in progress, here the first.
        QCOMPARE(r.boites()[1].texte, QStringLiteral("Cette action sera appliqué sur toute la liste\n\r\n\rEn cours : Enreg. (1)"));
        for (const auto& x : enregistrements()) QCOMPARE(x.volume, int16_t(stocke));
        QCOMPARE(l.ListView1.ListItem(3)->text(4), QString::number(stocke));
        // The flag is set after any volume change of the table, the 90 row included.
        QCOMPARE(l.volume_nul_signale, Vrai);
    }

    // No, a text that is not a number and an empty list change nothing.
    void volume_sans_effet() {
        Liste_son& l = liste(Trois);
        const QByteArray avant = octets();
        Repondeur r;
        r.attendre_message(boites::Non);
        l.Modifier_volume_Click();
        // A Yes followed by a text that is not a number leads to an error message; the file is
        // still compared unchanged below.
        r.attendre_message(boites::Oui).attendre_saisie(QStringLiteral("fort")).attendre_message();
        l.Modifier_volume_Click();
        QCOMPARE(r.messages().last().style, 16);
        QVERIFY(r.messages().last().texte.endsWith(QStringLiteral(" err N° 13")));
        QCOMPARE(octets(), avant);
        // On an empty list neither command opens a box: the count stays at 4, one for the No, then
        // the Yes, the prompt and the error.
        l.ListView1.Clear();
        l.Modifier_volume_Click();
        l.Modifier_lettre_lecteur_Click();
        QCOMPARE(r.boites().size(), 4);
    }

    // Only paths that start with a drive letter change; every volume goes back to 100.
    void lettre_du_lecteur_data() {
        QTest::addColumn<QString>("reponse");
        QTest::newRow("d") << "d";
        QTest::newRow("d:") << "d:";
        QTest::newRow("D: with spaces") << " d: ";
    }
    void lettre_du_lecteur() {
        QFETCH(QString, reponse);
        // A 200-character path that starts with a letter is still rewritten, keeping its length.
        const QString long_chemin = QStringLiteral("C:") + QString(198, QLatin1Char('x'));
        Liste_son& l = liste({QStringLiteral("C:\\musique\\a.mp3"), QStringLiteral("/home/radio/b.mp3"),
                              QStringLiteral("\\\\serveur\\c.mp3"), long_chemin});
        Repondeur r;
        r.attendre_message(boites::Oui).attendre_saisie(reponse);
        l.Modifier_lettre_lecteur_Click();
        // The prompt shows the present letter of the selected row, and its default answer is that
        // letter in lower case.
        QCOMPARE(r.boites()[1].texte, QStringLiteral("Cette action sera appliqué sur toute la liste\n\r\n\rEn cours :C Enreg. (1)"));
        QCOMPARE(r.boites()[1].defaut, QStringLiteral("c"));
        const auto e = enregistrements();
        // Only the path that begins with a drive letter changes; the Unix path and the network
        // path stay as they are.
        QCOMPARE(e[0].chemin.trimmed(), QStringLiteral("d:\\musique\\a.mp3"));
        QCOMPARE(e[1].chemin.trimmed(), QStringLiteral("/home/radio/b.mp3"));
        QCOMPARE(e[2].chemin.trimmed(), QStringLiteral("\\\\serveur\\c.mp3"));
        QCOMPARE(e[3].chemin.trimmed(), QStringLiteral("d:") + QString(198, QLatin1Char('x')));
        // Every volume, saved as 40, is reset to 100 by this command.
        for (const auto& x : e) QCOMPARE(x.volume, int16_t(100));
    }

    // An answer that is not one letter (and a list held in another format) is refused.
    void lettre_refusee() {
        Liste_son& l = liste({QStringLiteral("C:\\a.mp3")});
        const QByteArray avant = octets();
        Repondeur r;
        r.attendre_message(boites::Oui).attendre_saisie(QStringLiteral("dd")).attendre_message();
        l.Modifier_lettre_lecteur_Click();
        QCOMPARE(r.messages().last().style, 48);
        QCOMPARE(octets(), avant);
        // A list opened in another format is refused before any prompt, so only one message is
        // expected.
        l.chemin_liste_ouverte = QStringLiteral("ancienne.rfm");
        r.attendre_message();
        l.Modifier_lettre_lecteur_Click();
        QCOMPARE(r.messages().last().texte, QStringLiteral("Sauvegarder dans format .dfm avant traitement !"));
        QCOMPARE(octets(), avant);
    }

    // A path typed in place is stored by the next rewrite of the list.
    void chemin_modifie_sur_place() {
        Liste_son& l = liste(Trois);
        // Turning the option on sets the shared flag and switches the two menu checks.
        l.modifier_chemin_Click();
        QCOMPARE(modif_chemin_autorisee, Vrai);
        QVERIFY(l.modifier_chemin.Checked() && !l.modifier_chemin_non.Checked());
        // Editing is enabled on a click of the view, not when the option is chosen.
        l.ListView1_Click();
        QVERIFY(l.ListView1.editTriggers() != QAbstractItemView::NoEditTriggers);
        l.ListView1.ListItem(1)->setText(0, QStringLiteral("/m/nouveau.mp3"));
        // The edit lives only in the view until some command rewrites the list.
        QCOMPARE(enregistrements()[0].chemin.trimmed(), QStringLiteral("/m/a.mp3"));
        l.ListView1.setSelectedItem(l.ListView1.ListItem(3));
        // Deleting row 3 rewrites the list, which carries the edit of row 1 to the file.
        l.supprime_Click();
        QCOMPARE(enregistrements()[0].chemin.trimmed(), QStringLiteral("/m/nouveau.mp3"));
        l.modifier_chemin_non_Click();
        l.ListView1_Click();
        QCOMPARE(l.ListView1.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Typed in the real editor (F2, text, Enter): a path that fits is taken; one too long for
    // its record field is refused with a message and the row keeps its path.
    void chemin_sur_place_trop_long_refuse() {
        Liste_son& l = liste(Trois);
        l.modifier_chemin_Click();
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QTreeWidgetItem* premiere = l.ListView1.ListItem(1);
        // Clicking the first row makes it current, so F2 opens the editor on it.
        QTest::mouseClick(l.ListView1.viewport(), Qt::LeftButton, {}, l.ListView1.visualItemRect(premiere).center());
        const auto taper = [&](const QString& texte) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last editor
            QTest::keyClick(&l.ListView1, Qt::Key_F2);
            auto* editeur = l.ListView1.viewport()->findChild<QLineEdit*>();
            QVERIFY(editeur);
            editeur->selectAll();
            editeur->insert(texte);  // as an input method would: not every letter has a key
            QTest::keyClick(editeur, Qt::Key_Return);
        };
        Repondeur r;
        r.attendre_message();
        // 120 Cyrillic letters after the folder make the path too long for its record field; the
        // short accented path typed afterwards fits.
        taper(QStringLiteral("/m/") + QString(120, QChar(u'П')));
        // The refusal comes once the editor commits, after the key event, hence the polling wait.
        QTRY_COMPARE(r.messages().size(), 1);
        QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral("Chemin trop long pour une liste")));
        QCOMPARE(premiere->text(0), QStringLiteral("/m/a.mp3"));
        taper(QStringLiteral("/m/été.mp3"));
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(premiere->text(0), QStringLiteral("/m/été.mp3"));
    }

    // The editor gets the path as one argument; none chosen, or the do-not-save option, says so.
    void editeur_audio() {
        Liste_son& l = liste({QStringLiteral("/m/mon titre.wav")});
        // Prepares the single entry as the one the command works on.
        etat_lecture.preparer(1);
        Lancements lancements;
        Repondeur r;
        Chemin_editeur_audio = QStringLiteral("/usr/bin/editeur");
        l.a_modifie_morceau_Click();
        QCOMPARE(lancements.demandes().size(), 1);
        QCOMPARE(lancements.demandes()[0].cible, QStringLiteral("/usr/bin/editeur"));
        // The path with a space is passed whole as one argument, not split.
        QCOMPARE(lancements.demandes()[0].arguments, QStringList{QStringLiteral("/m/mon titre.wav")});
        // Three messages for the three calls below: a failed launch, no editor chosen, and the
        // do-not-save option.
        r.attendre_message().attendre_message().attendre_message();
        lancements.reussite = false;
        l.a_modifie_morceau_Click();
        QCOMPARE(r.messages()[0].style, 64);
        // "X" counts as no editor chosen.
        Chemin_editeur_audio = QStringLiteral("X");
        l.a_modifie_morceau_Click();
        QCOMPARE(r.messages()[1].texte, QStringLiteral("Aucun éditeur audio"));
        l.a_Ne_pas_Sauve_Click();
        l.a_modifie_morceau_Click();
        QVERIFY(r.messages()[2].texte.startsWith(QStringLiteral("Traitement impossible")));
        // Only the first call and the failed launch asked for a program; the last two calls start
        // nothing.
        QCOMPARE(lancements.demandes().size(), 2);
    }
};

SONAVEL_TEST_MAIN(TestMaintenanceListe)
#include "test_maintenance_liste.moc"
