// Opening, saving under a name, forgetting and deleting lists from the playlist window.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "config/etat.h"
#include "platform/boites.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/err_form.h"

using namespace Radio;

namespace {
// The name is appended directly to programme::dossier() with no separator added, so the result is
// only a full path when that folder string already ends in one.
QString dans_programme(const QString& nom) { return programme::dossier() + nom; }

// Each path becomes one record with the same volume, end, genre and duration, and the records are
// concatenated in order. The bytes serve both to write list files and to compare a file's content
// afterwards, as the read-only test does.
QByteArray liste_de(const QStringList& chemins) {
    QByteArray b;
    for (const QString& c : chemins) {
        TypeEnregListe e;
        e.chemin = c;
        e.volume = 100;
        e.fin_lecture = QStringLiteral("0");
        e.genre = QStringLiteral("pop");
        e.duree_piste = QStringLiteral("00:01:00");
        b += enreg_liste::encoder(e);
    }
    return b;
}

// Rows in ListView1 are numbered from 1 up to and including ListCount(), and column 0 holds the
// track path, so this returns the paths in display order.
QStringList chemins_de(const Liste_son& l) {
    QStringList r;
    for (int i = 1; i <= l.ListView1.ListCount(); ++i) r << l.ListView1.ListItem(i)->text(0);
    return r;
}

// This is the full text expected when a save is asked for while the do-not-save option is on. The
// \r and \n\r\n\r sequences are the message's own line breaks and must match exactly.
const QString Refus = QStringLiteral(
    "Traitement impossible avec l'option\rNe pas sauver les modifications dans le fichier par défaut"
    "\n\r\n\rSauvegarder cette liste");
}  // namespace

// Every test works on the single Liste_son instance, so state such as chemin_liste and the view's
// rows would carry over between tests without init(). The temporary folder is a member, so files
// written by one test stay there for the later ones until the object is destroyed.
class TestOuvertureListe : public QObject {
    Q_OBJECT
    QTemporaryDir ailleurs;

    // The list file is written into the temporary folder, outside the program folder, and its full
    // path is returned for use as a dialog answer or for comparison.
    QString fichier(const QString& nom, const QStringList& chemins) {
        const QString c = ailleurs.filePath(nom);
        fichiers::reecrire_fichier(c, liste_de(chemins));
        return c;
    }

private slots:
    // Qt Test runs this before each test slot. It resets the program state and sets the C locale
    // so that any locale-dependent text is the same on every machine.
    void init() {
        sonavel_test::nouveau_programme();
        QLocale::setDefault(QLocale(QLocale::C));
    }

    // Into an empty view: the file becomes current, nothing is written.
    void ouvrir_dans_une_vue_vide() {
        Liste_son& l = Liste_son::instance();
        const QString source = fichier("soir.dfm", {"/m/a.mp3", "/m/b.mp3"});
        Repondeur r;
        r.attendre_fichier(source);
        l.A_liste_Click();
        // The first recorded box is the open dialog itself. Its title, default name, filter and
        // starting folder are checked before its outcome.
        const Repondeur::Boite& d = r.boites()[0];
        QCOMPARE(d.titre, QStringLiteral("Ouvrir un fichier liste"));
        QCOMPARE(d.fichier, QStringLiteral("*.dfm"));
        QCOMPARE(d.filtre, QStringLiteral("fichier (*.dfm)|*.dfm"));
        QCOMPARE(d.dossier, programme::dossier());
        QCOMPARE(chemins_de(l), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
        // The opened file becomes both the current list and the print file, and its bare name is
        // kept for the window's texts.
        QCOMPARE(chemin_liste, source);
        QCOMPARE(fichier_impression, source);
        QCOMPARE(l.chemin_liste_ouverte, source);
        QCOMPARE(l.nom_fichier_liste, QStringLiteral("soir.dfm"));
        // The count shown follows the two rows just loaded.
        QCOMPARE(l.Label1.Caption(), QStringLiteral("Lecture en attente .. Nb : 2"));
        QCOMPARE(l.Caption(), QStringLiteral("Fichier liste : ") + source);
        QCOMPARE(l.Supprimer_fichier.Caption(), QStringLiteral("Supprimer le fichier ") + source);
        // Opening into an empty view writes nothing to the default list file in the program
        // folder.
        QVERIFY(!QFile::exists(dans_programme("liste.dfm")));
        QVERIFY(l.prechar.Enabled());
    }

    // Into a view with rows: appended, the whole written to "liste.dfm", the source untouched.
    void ouvrir_ajoute_et_laisse_la_source() {
        Liste_son& l = Liste_son::instance();
        const QString source = fichier("soir.dfm", {"/m/c.mp3"});
        const QByteArray avant = fichiers::lire_fichier(source);
        // A row already in the view makes the open append rather than replace.
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        Repondeur r;
        r.attendre_fichier(source);
        l.A_liste_Click();
        QCOMPARE(chemins_de(l), (QStringList{"/m/a.mp3", "/m/c.mp3"}));
        QCOMPARE(chemin_liste, QStringLiteral("liste.dfm"));
        // The write of liste.dfm is not waited for by the click. This polls for up to 30 seconds
        // until no write is pending before the file size is read.
        QTRY_VERIFY_WITH_TIMEOUT(travail::ecritures_en_cours() == 0, 30000);
        // One encoded entry is 418 bytes, as the save-as test shows, so the two rows give 2 × 418
        // = 836 bytes.
        QCOMPARE(QFile(dans_programme("liste.dfm")).size(), qint64(2 * 418));
        QCOMPARE(fichiers::lire_fichier(source), avant);
    }

    // A cancel, or a file that cannot be read, changes nothing and says nothing.
    void ouvrir_annule_ne_change_rien() {
        Liste_son& l = Liste_son::instance();
        chemin_liste = QStringLiteral("liste.dfm");
        Repondeur r;
        // Two answers are queued in order: the first click is cancelled, and the second is given a
        // path that does not exist. Both clicks below consume them.
        r.attendre_annulation().attendre_fichier(ailleurs.filePath("absente.dfm"));
        l.A_liste_Click();
        l.A_liste_Click();
        QCOMPARE(chemin_liste, QStringLiteral("liste.dfm"));
        QVERIFY(fichier_impression.isEmpty());
        QCOMPARE(l.ListView1.ListCount(), 0);
        QCOMPARE(r.messages().size(), 0);
        // A failed open must not create the missing file as a side effect.
        QVERIFY(!QFile::exists(ailleurs.filePath("absente.dfm")));
    }

    void ouvrir_la_liste_par_defaut() {
        Liste_son& l = Liste_son::instance();
        Repondeur r;
        // One message answer is queued for the first click, when no liste.dfm exists yet in the
        // fresh program folder.
        r.attendre_message();
        l.A_liste_anciene_Click();  // none yet
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Fichier introuvable"));
        QCOMPARE(r.messages()[0].style, 16);

        fichiers::reecrire_fichier(dans_programme("liste.dfm"), liste_de({"/m/a.mp3", "/m/b.mp3"}));
        l.A_liste_anciene_Click();
        QCOMPARE(l.ListView1.ListCount(), 2);
        QCOMPARE(chemin_liste, dans_programme("liste.dfm"));
        QCOMPARE(l.Caption(), QStringLiteral("Fichier liste : ") + dans_programme("liste.dfm"));
        // After the load the busy cursor has been put back.
        QVERIFY(l.cursor().shape() != Qt::BusyCursor);
    }

    // Save-as writes "X" for an empty duration and no other default; the saved file becomes
    // current and the do-not-save option goes off.
    void enregistrer_sous() {
        Liste_son& l = Liste_son::instance();
        QTreeWidgetItem* i = l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        // Column 4 holds the volume. The value 80 comes back as the record's volume below, which
        // shows the saved record is built from the row.
        ListView::setSubItem(i, 4, QStringLiteral("80"));
        // The do-not-save option is turned on first, so the test can check that save-as switches
        // it off again.
        l.a_Ne_pas_Sauve_Click();
        const QString cible = ailleurs.filePath("Nouvelle.dfm");
        Repondeur r;
        r.attendre_fichier(cible);
        l.Label8_Click();
        QCOMPARE(r.boites()[0].titre, QStringLiteral("Enregistrer sous"));
        QCOMPARE(r.boites()[0].filtre, QStringLiteral("fichier liste (*.dfm)|*.dfm"));
        const QByteArray b = fichiers::lire_fichier(cible);
        QCOMPARE(b.size(), 418);
        const TypeEnregListe e = enreg_liste::decoder(b);
        // An empty duration is saved as "X" padded with spaces to eight characters, while genre
        // and end of play stay blank.
        QCOMPARE(e.duree_piste, QStringLiteral("X       "));
        QCOMPARE(e.genre.trimmed(), QString());
        QCOMPARE(e.fin_lecture.trimmed(), QString());
        QCOMPARE(e.volume, int16_t(80));
        QCOMPARE(e.debut_lecture, 0.0);
        // The view's duration column is updated to the same "X" as the saved record.
        QCOMPARE(i->text(5), QStringLiteral("X"));
        QCOMPARE(chemin_liste, cible);
        QCOMPARE(l.chemin_liste_ouverte, QStringLiteral("Nouvelle.dfm"));
        QCOMPARE(l.Caption(), QStringLiteral("Fichier liste : Nouvelle.dfm"));
        QVERIFY(l.A_sauve.Checked() && !l.a_Ne_pas_Sauve.Checked() && l.A_ecoute.Enabled());
    }

    // The real dialog, by keys: a name typed without extension is saved as a list file, with
    // ".dfm" added as the filter says.
    void enregistrer_sous_un_nom_tape_sans_extension() {
        Liste_son& l = Liste_son::instance();
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        // The program folder is pointed at the temporary folder, which is where the typed name is
        // expected to land.
        Chemin_programme = ailleurs.path() + QLatin1Char('/');
        // Interception is set to nothing so that the real QFileDialog opens. The previous setting
        // returned here is restored after the click.
        const boites::Interception garde = boites::definir_interception({});
        // Label8_Click blocks inside the modal dialog, so the typing is scheduled to run from that
        // dialog's event loop.
        QTimer::singleShot(0, [&] {
            QFileDialog* dlg = nullptr;
            const sonavel_test::FermerLesDialogues fermer;
            // The test polls for up to 10 seconds until the active modal widget is the file
            // dialog.
            QTRY_VERIFY_WITH_TIMEOUT((dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())), 10000);
            // The name field is looked up by the object name Qt gives it inside its own file
            // dialog.
            auto* nom = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nom->setFocus();
            nom->selectAll();
            QTest::keyClicks(nom, QStringLiteral("soiree"));
            QTest::keyClick(nom, Qt::Key_Return);
        });
        l.Label8_Click();
        boites::definir_interception(garde);
        const QString cible = ailleurs.filePath(QStringLiteral("soiree.dfm"));
        QCOMPARE(fichiers::lire_fichier(cible).size(), 418);
        QCOMPARE(chemin_liste, cible);
        // No file without the extension was created beside the saved one.
        QVERIFY(!QFile::exists(ailleurs.filePath(QStringLiteral("soiree"))));
    }

    // A name of 249 bytes, legal on the disk, is saved: the temporary beside it never passes
    // the longest name the folder allows.
    void enregistrer_sous_un_nom_long() {
        Liste_son& l = Liste_son::instance();
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        // Each 'é' is two bytes once encoded, so 120 × 2 + 9 bytes for "soirs.dfm" gives 249, as
        // the next check asserts.
        const QString nom = QString(120, QChar(u'é')) + QStringLiteral("soirs.dfm");
        QCOMPARE(QFile::encodeName(nom).size(), 249);
        const QString cible = ailleurs.filePath(nom);
        Repondeur r;
        r.attendre_fichier(cible);
        l.Label8_Click();
        QCOMPARE(r.messages().size(), 0);
        QCOMPARE(l.erreur_enregistrement, Faux);
        QCOMPARE(fichiers::lire_fichier(cible).size(), 418);
        QCOMPARE(chemin_liste, cible);
        // Hidden files are included in the search, so no leftover temporary file with "sonavel~"
        // in its name may remain beside the target.
        QCOMPARE(QDir(ailleurs.path()).entryList({QStringLiteral("*sonavel~*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Nothing to save, a name that is not a list (refused by the dialog, which says so), a
    // cancel, "No" to the overwrite question: nothing written, nothing changed.
    void enregistrer_sous_sans_effet() {
        Liste_son& l = Liste_son::instance();
        Repondeur r;
        r.attendre_message();
        // With an empty view the save-as stops before any dialog and only reports that there is
        // nothing to save.
        l.Label8_Click();
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Rien a sauvegarder !"));
        QCOMPARE(r.messages()[0].style, 48);

        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        chemin_liste = QStringLiteral("liste.dfm");
        const QString existante = fichier("garde.dfm", {"/m/z.mp3"});
        const QByteArray avant = fichiers::lire_fichier(existante);
        // Answers are queued for the three clicks below, in order. The first click gets a .txt
        // name and the refusal message. The second is cancelled. The third gets an upper-case form
        // of an existing file's name and answers No to the overwrite question.
        r.attendre_fichier(ailleurs.filePath("notes.txt"));
        r.attendre_message();
        r.attendre_annulation();
        r.attendre_fichier(ailleurs.filePath("GARDE.DFM"));
        r.attendre_message(boites::Non);
        l.Label8_Click();
        l.Label8_Click();
        l.Label8_Click();
        QCOMPARE(r.messages()[1].texte,
                 QStringLiteral("Nom refusé : notes.txt\rLe fichier doit se terminer par .dfm : rien n'a été enregistré."));
        QCOMPARE(r.messages()[1].style, 48);
        // The overwrite question is the last message recorded, even though the upper-case name
        // differs from the file on disk only in case.
        const Repondeur::Boite q = r.messages().last();
        QCOMPARE(q.texte, QStringLiteral("Attention le fichier : GARDE.DFM existe \ril va ètre écrasé !\n\r\n\rContinuer ?"));
        QCOMPARE(q.style, 276);
        QCOMPARE(q.titre, QStringLiteral("Sonavel_V5"));
        QCOMPARE(fichiers::lire_fichier(existante), avant);
        QCOMPARE(chemin_liste, QStringLiteral("liste.dfm"));
        QVERIFY(!QFile::exists(ailleurs.filePath("notes.txt")));
        // The No answer leaves the existing file's bytes unchanged and creates no second file
        // under the upper-case name.
        QVERIFY(!QFile::exists(ailleurs.filePath("GARDE.DFM")));

        // "Yes" replaces the file found, under its own name.
        r.attendre_fichier(ailleurs.filePath("GARDE.DFM"));
        // This time Yes is given. The write goes into the existing lower-case file, which then
        // becomes the current list under its own name.
        r.attendre_message(boites::Oui);
        l.Label8_Click();
        QCOMPARE(chemins_de(l), QStringList{"/m/a.mp3"});
        QCOMPARE(enreg_liste::decoder(fichiers::lire_fichier(existante)).chemin.trimmed(), QStringLiteral("/m/a.mp3"));
        QCOMPARE(chemin_liste, existante);
    }

    // A list the user made read-only: the save after each edit refuses it with the system's
    // write error and the file stays; the save-as the user confirmed replaces it.
    void liste_en_lecture_seule() {
        Liste_son& l = Liste_son::instance();
        const QString defaut = dans_programme(QStringLiteral("liste.dfm"));
        fichiers::reecrire_fichier(defaut, liste_de({"/m/garde.mp3"}));
        // In Qt, 0x4444 grants read for the owner, user, group and others and no write at all.
        QVERIFY(QFile::setPermissions(defaut, QFile::Permissions(0x4444)));
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        Repondeur r;
        r.attendre_message();
        // The failure is reported by the writer and not by this call, so the test waits up to 30
        // seconds for the single message.
        l.sauve_tout();
        QTRY_COMPARE_WITH_TIMEOUT(r.messages().size(), 1, 30000);  // said once the writer met it
        QCOMPARE(r.messages()[0].texte,
                 QStringLiteral("Ecriture de la liste impossible : ") + defaut + QStringLiteral("\rPermission refusée"));
        // The refused write leaves the protected file exactly as it was written above.
        QCOMPARE(fichiers::lire_fichier(defaut), liste_de({"/m/garde.mp3"}));

        const QString protegee = fichier("protegee.dfm", {"/m/z.mp3"});
        QVERIFY(QFile::setPermissions(protegee, QFile::Permissions(0x4444)));
        // Answering Yes to the overwrite question replaces even a read-only file.
        r.attendre_fichier(protegee).attendre_message(boites::Oui);
        l.Label8_Click();
        // Two messages are now recorded, the earlier write error and this question, so the
        // replacement itself raised no error.
        QCOMPARE(r.messages().size(), 2);  // the question only
        QCOMPARE(enreg_liste::decoder(fichiers::lire_fichier(protegee)).chemin.trimmed(), QStringLiteral("/m/a.mp3"));
        // Write permission is given back to the owner and user so that later work on the default
        // file is not refused.
        QFile::setPermissions(defaut, QFile::Permissions(0x6644));
    }

    // A failed write is reported, and the current list stays.
    void enregistrer_sous_en_echec() {
        Liste_son& l = Liste_son::instance();
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        chemin_liste = QStringLiteral("liste.dfm");
        Repondeur r;
        // Folders that do not exist make the write fail, and one message answer is queued for the
        // error report.
        r.attendre_fichier(ailleurs.filePath("pas/de/dossier.dfm")).attendre_message();
        l.Label8_Click();
        QCOMPARE(r.messages()[0].style, 16);
        // The failure is recorded in erreur_enregistrement, while chemin_liste still names the
        // previous list.
        QCOMPARE(l.erreur_enregistrement, Vrai);
        QCOMPARE(chemin_liste, QStringLiteral("liste.dfm"));
    }

    void effacer_la_liste() {
        Liste_son& l = Liste_son::instance();
        // A known radio name is set so both window captions can be compared after the clear.
        Nom_radio_fm = QStringLiteral("Radio Test");
        fichiers::reecrire_fichier(dans_programme("liste.dfm"), liste_de({"/m/a.mp3"}));
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        chemin_liste = QStringLiteral("liste.dfm");
        // Paste is enabled beforehand to show that the clear switches it off.
        l.coller_.setEnabled(true);
        l.Effacer_liste_Click();
        QCOMPARE(l.ListView1.ListCount(), 0);
        QVERIFY(chemin_liste.isEmpty());
        QCOMPARE(l.Caption(), QStringLiteral("Radio Test"));
        QCOMPARE(Radio_FM::instance().Caption(), QStringLiteral("Radio Test"));
        QCOMPARE(l.Label1.Caption(), QStringLiteral("Ouverture en attente"));
        QCOMPARE(l.Label3.Caption(), QStringLiteral("Liste"));
        QCOMPARE(l.Label4.Caption(), QStringLiteral("00:00:00"));
        QVERIFY(!l.coller_.Enabled());
        QVERIFY(QFile::exists(dans_programme("liste.dfm")));  // nothing deleted
    }

    void supprimer_le_fichier() {
        Liste_son& l = Liste_son::instance();
        Repondeur r;
        r.attendre_message();
        l.Supprimer_fichier_Click();
        // Right after init() no list file is current, so deletion is refused before any question
        // is asked.
        QCOMPARE(r.messages()[0].texte, QStringLiteral(" Aucun fichier en mémoire"));
        QCOMPARE(r.messages()[0].titre, QStringLiteral(" Suppréssion Fichier impossible "));
        QCOMPARE(r.messages()[0].style, 16);

        const QString source = fichier("a_effacer.dfm", {"/m/a.mp3"});
        chemin_liste = source;
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        // The question is answered No, so the file must survive.
        r.attendre_message(boites::Non);
        l.Supprimer_fichier_Click();
        QVERIFY(QFile::exists(source));
        const QString question = QStringLiteral(" Vous allez supprimer le fichier :  ") + source +
                                 QStringLiteral("\n\r\n\rATTENTION si le NOM de FICHIER est : *.dfm\r"
                                                "Vous SUPPRIMEZ TOUS LES FICHIERS LISTES\n\r\n\rVoulez vous continuer ? ");
        QCOMPARE(r.messages()[1].texte, question);
        QCOMPARE(r.messages()[1].style, 276);
        QCOMPARE(r.messages()[1].titre, QStringLiteral(" Suppréssion Fichier ?"));

        // Answering Yes deletes the file, forgets the current list and empties the view.
        r.attendre_message(boites::Oui);
        l.Supprimer_fichier_Click();
        QVERIFY(!QFile::exists(source));
        QVERIFY(chemin_liste.isEmpty());
        QCOMPARE(l.ListView1.ListCount(), 0);
    }

    // A pattern is one literal name, never every list; a file that will not go is reported
    // and the window keeps its list.
    void supprimer_jamais_un_motif() {
        Liste_son& l = Liste_son::instance();
        const QString autre = fichier("autre.dfm", {"/m/a.mp3"});
        // The current list is a wildcard name, while another real list sits in the same folder.
        chemin_liste = ailleurs.filePath("*.dfm");
        l.ListView1.AddItem(QStringLiteral("/m/a.mp3"));
        Repondeur r;
        // The first answer is Yes to the question. The second answer is for the failure report
        // that follows.
        r.attendre_message(boites::Oui).attendre_message();
        l.Supprimer_fichier_Click();
        // The wildcard was not expanded, so the other list file is still there.
        QVERIFY(QFile::exists(autre));
        QVERIFY(r.messages()[1].texte.endsWith(QStringLiteral(
            "\rAutorisation de suppréssion refusée\n\r\n\rvérifier si le fichier n'est pas caché ou protégé")));
        QCOMPARE(r.messages()[1].titre, QStringLiteral(" Suppréssion Fichier impossible "));
        QCOMPARE(chemin_liste, ailleurs.filePath("*.dfm"));
        // Because the deletion failed, the path and the row are both kept.
        QCOMPARE(l.ListView1.ListCount(), 1);
    }

    void option_ne_pas_sauver() {
        Liste_son& l = Liste_son::instance();
        // In a fresh state saving is on, so no save is refused.
        QVERIFY(l.A_sauve.Checked());
        QVERIFY(!l.sauvegarde_refusee());
        l.a_Ne_pas_Sauve_Click();
        QVERIFY(l.a_Ne_pas_Sauve.Checked() && !l.A_sauve.Checked() && !l.A_ecoute.Enabled());
        Repondeur r;
        r.attendre_message();
        // With the option on, asking whether saving is refused answers yes and also shows Refus.
        QVERIFY(l.sauvegarde_refusee());
        QCOMPARE(r.messages()[0].texte, Refus);
        QCOMPARE(r.messages()[0].style, 64);
        l.A_sauve_Click();
        // Clicking A_sauve turns the option back off and enables A_ecoute again.
        QVERIFY(!l.a_Ne_pas_Sauve.Checked() && l.A_sauve.Checked() && l.A_ecoute.Enabled());
    }

    void recup_nom() {
        Liste_son& l = Liste_son::instance();
        const struct {
            const char* texte;
            const char* nom;
        } cas[] = {{" /m/dossier/Soir.dfm ", "Soir.dfm"}, {"C:\\listes\\matin.dfm", "matin.dfm"}, {"seul.dfm", "seul.dfm"}};
        for (const auto& c : cas) {
            l.Text2.setText(QString::fromUtf8(c.texte));
            l.recup_nom();
            QCOMPARE(l.nom_fichier_liste, QString::fromUtf8(c.nom));
        }
    }

    // The entry's folder stays in Text2; a missing file is reported unless the check is off,
    // and a network path is never tested.
    void recup_nom_du_fichier() {
        Liste_son& l = Liste_son::instance();
        const QString present = ailleurs.filePath("Present.mp3");
        fichiers::reecrire_fichier(present, QByteArray("x"));
        // The entry differs from the file on disk only in the case of its name and extension. It
        // is still found, since no error form becomes visible.
        l.Text2.setText(ailleurs.filePath("present.MP3"));
        l.recup_nom_du_fichier();
        QCOMPARE(l.Text2.Text(), ailleurs.path());
        QVERIFY(!err_form::existe() || !err_form::instance().isVisible());

        // A backslash network path is tried with checking on, and a missing local file with
        // checking off. In neither case is chemin_entree_liste cleared.
        for (const QString& t : {QStringLiteral("\\\\serveur\\son\\a.mp3"), ailleurs.filePath("absent.mp3")}) {
            ajout_sans_controle = t.startsWith(QLatin1Char('\\')) ? Faux : Vrai;
            chemin_entree_liste = t;
            l.Text2.setText(t);
            l.recup_nom_du_fichier();
            QCOMPARE(chemin_entree_liste, t);
        }
        // With checking on and a local file that is missing, the error form reports it, both paths
        // are cleared, the labels say so and Image1 is enabled again.
        ajout_sans_controle = Faux;
        chemin_entree_liste = ailleurs.filePath("absent.mp3");
        chemin_lecteur1 = chemin_entree_liste;
        l.Image1.setEnabled(false);
        l.Text2.setText(chemin_entree_liste);
        l.recup_nom_du_fichier();
        QCOMPARE(err_form::instance().Label1.Caption(),
                 QStringLiteral("Recupération du nom de fichier\n\r\n\r") + ailleurs.filePath("absent.mp3") +
                     QStringLiteral("\rCe fichier est NON TROUVE !\rIl est peut etre situé sur le réseau ?"));
        QVERIFY(chemin_entree_liste.isEmpty() && chemin_lecteur1.isEmpty());
        QCOMPARE(l.Label2.Caption(), QStringLiteral("Fichier non trouve"));
        QCOMPARE(Radio_FM::instance().Label2.Caption(), QStringLiteral("Fichier non trouve"));
        QVERIFY(l.Image1.isEnabled());
    }
};

SONAVEL_TEST_MAIN(TestOuvertureListe)
#include "test_ouverture_liste.moc"
