// File-type association: the desktop files written into the user's own folders (desktop
// entry, MIME package, icon, default list), the refusals, a file of another program, a second
// run, and the desktop's own lookup and opening of a list through the association.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <memory>

#include "config/etat.h"
#include "platform/bureau.h"
#include "platform/programme.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Association.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
// Root of the user's data folder: the desktop entry, the MIME packages and the icons all sit under
// it, so effacer_bureau clears all three by removing this one folder.
QString donnees() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString entree() { return donnees() + QStringLiteral("/applications/Sonavel_V5.desktop"); }
// One package per extension, named with the extension exactly as passed; the tests pass it
// lower-case, as paquet("xyz9") for a typed ".Xyz9".
QString paquet(const QString& ext) { return donnees() + QStringLiteral("/mime/packages/Sonavel_V5-") + ext + ".xml"; }
// The default list sits in the config location rather than under donnees(), which is why
// effacer_bureau removes it on its own.
QString defauts() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

// Gives an empty string when the file cannot be opened, so a missing file and an empty one read
// the same here.
QString lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Parent folders are made first, so a test can plant a file anywhere under a data folder that init
// has just removed.
void ecrire(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Run from init, so each test starts with no entry, package, icon or default list written by an
// earlier one.
void effacer_bureau() {
    QDir(donnees()).removeRecursively();
    QFile::remove(defauts());
}

// The key of the desktop entry's group.
QString cle(const QString& texte, const char* nom) {
    // Only the [Desktop Entry] group is searched, so a key of the same name in another group is
    // never returned.
    return bureau::lire_cle(texte, QStringLiteral("Desktop Entry"), QString::fromLatin1(nom));
}

// Filled by lire_paquet: type, comment and icon name from one element each, and motifs from every
// glob element in turn.
struct TypeMime {
    QString type, commentaire, icone;
    QStringList motifs;
};

// The package's one MIME type, read as XML.
TypeMime lire_paquet(const QString& chemin) {
    TypeMime t;
    QXmlStreamReader x(lire(chemin));
    // Walks every start element; a second mime-type element would overwrite the first type, while
    // each glob adds to the list.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("mime-type")) t.type = x.attributes().value("type").toString();
        else if (x.name() == QLatin1String("comment")) t.commentaire = x.readElementText();
        else if (x.name() == QLatin1String("icon")) t.icone = x.attributes().value("name").toString();
        else if (x.name() == QLatin1String("glob")) t.motifs << x.attributes().value("pattern").toString();
    }
    // On a parse error the error text takes the type's place, so a QCOMPARE on the type shows why
    // it failed instead of an empty string.
    if (x.hasError()) t.type = QStringLiteral("XML: ") + x.errorString();
    return t;
}

// Applies with the option and answers the success message.
void appliquer(OptionButton& option, Repondeur& r) {
    Association& a = Association::instance();
    option.setValue(true);
    // The answer must be queued before the click, because the success box opens inside
    // CréationAssociation_Click.
    r.attendre_message();
    a.CréationAssociation_Click();
}

QString icone_ico() {
    const QString chemin = sonavel_test::dossier_images() + QStringLiteral("/Sonavel_liste.ico");
    return chemin;
}
}  // namespace

class TestAssociation : public QObject {
    Q_OBJECT
private slots:
    // A fresh program and a cleared desktop for each test; Chemin_programme is set to the
    // program's folder so that the Exec and Icon paths can be checked against
    // programme::dossier().
    void init() {
        sonavel_test::nouveau_programme();
        effacer_bureau();
        Chemin_programme = programme::dossier();
    }

    void fenetre_au_chargement() {
        Association& a = Association::instance();
        QCOMPARE(a.Caption(), QStringLiteral("Association de fichiers"));
        QCOMPARE(a.Label3.Caption(), QStringLiteral("Associer les fichiers liste de Sonavel_V5"));
        for (OptionButton* o : {&a.Option1, &a.Option2, &a.Option3, &a.Option4, &a.Option5, &a.Option6})
            QVERIFY(!o->Value());
        // Each option names its extension in the icon label; the typed one as typed.
        const QStringList attendus = {".mp3", ".wav", ".wma", ".avi", "..xxx", ".dfm"};
        OptionButton* options[] = {&a.Option1, &a.Option2, &a.Option3, &a.Option4, &a.Option5, &a.Option6};
        // Each option changes Command3's caption; for Option5 the label shows the extension
        // field's text after the dot, giving "..xxx".
        for (int i = 0; i < 6; ++i) {
            options[i]->setValue(true);
            QCOMPARE(a.Command3.Caption(), QStringLiteral("Chercher icone pour fichier ") + attendus[i]);
        }
    }

    void mp3_sans_icone() {
        Association& a = Association::instance();
        Repondeur r;
        appliquer(a.Option1, r);
        // A success raises exactly one box, style 64, and disables the button until another option
        // is chosen.
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Ajout effectué avec succès !"));
        QCOMPARE(r.messages()[0].style, 64);
        QVERIFY(!a.CréationAssociation.isEnabled());
        a.Option2.setValue(true);
        QVERIFY(a.CréationAssociation.isEnabled());

        const QString e = lire(entree());
        QCOMPARE(cle(e, "Type"), QStringLiteral("Application"));
        QCOMPARE(cle(e, "Name"), QStringLiteral("Sonavel_V5"));
        // Exec is the quoted program path followed by %f, which hands the program a single file.
        QCOMPARE(cle(e, "Exec"), QStringLiteral("\"") + programme::dossier() + QStringLiteral("Sonavel_V5\" %f"));
        QCOMPARE(cle(e, "MimeType"), QStringLiteral("audio/mpeg;"));
        QCOMPARE(cle(e, "Icon"), programme::dossier() + QStringLiteral("Sonavel_V5.png"));
        // A type the desktop knows needs no package without an icon.
        QVERIFY(!QFile::exists(paquet("mp3")));
        const QString d = lire(defauts());
        // The type goes into both groups of the default list: plain under Default Applications,
        // and with a trailing semicolon under Added Associations.
        QCOMPARE(bureau::lire_cle(d, "Default Applications", "audio/mpeg"), QStringLiteral("Sonavel_V5.desktop"));
        QCOMPARE(bureau::lire_cle(d, "Added Associations", "audio/mpeg"), QStringLiteral("Sonavel_V5.desktop;"));
    }

    void liste_avec_icone_et_seconde_fois_identique() {
        Association& a = Association::instance();
        // What another program put in the default list stays.
        ecrire(defauts(), "[Default Applications]\ntext/plain=editeur.desktop\n\n[Added Associations]\n"
                          "application/x-sonavel-liste=autre.desktop;\n");
        Repondeur r;
        // The responder hands this .ico path to the file dialog that Command3_Click opens; Text2
        // then shows ".../" followed by the file name alone.
        r.attendre_fichier(icone_ico());
        a.Command3_Click();
        QCOMPARE(a.Text2.Text(), QStringLiteral(".../Sonavel_liste.ico"));
        // The dialog's title and filter are checked word for word, as the program shows them.
        QCOMPARE(r.boites()[0].titre, QStringLiteral("Chercher un icone pour pour cette association "));
        QCOMPARE(r.boites()[0].filtre, QStringLiteral("fichier icone |*.ico"));
        appliquer(a.Option6, r);
        QCOMPARE(r.messages().last().texte, QStringLiteral("Ajout effectué avec succès !"));

        const TypeMime t = lire_paquet(paquet("dfm"));
        QCOMPARE(t.type, QString::fromLatin1(Association::TypeListe));
        QCOMPARE(t.commentaire, QStringLiteral("Audio - Sonavel .dfm"));
        QCOMPARE(t.motifs, QStringList{"*.dfm"});
        // With an icon chosen the package names one, and its image is written as a 128x128 PNG
        // under hicolor's mimetypes folder.
        QVERIFY(!t.icone.isEmpty());
        const QImage icone(donnees() + QStringLiteral("/icons/hicolor/128x128/mimetypes/") + t.icone + ".png");
        QCOMPARE(icone.size(), QSize(128, 128));
        QCOMPARE(cle(lire(entree()), "MimeType"), QStringLiteral("application/x-sonavel-liste;"));
        const QString d = lire(defauts());
        QCOMPARE(bureau::lire_cle(d, "Default Applications", "text/plain"), QStringLiteral("editeur.desktop"));
        QCOMPARE(bureau::lire_cle(d, "Default Applications", "application/x-sonavel-liste"),
                 QStringLiteral("Sonavel_V5.desktop"));
        // Sonavel's entry is put ahead of the other program's for the same type, and the other
        // program's text/plain default is left as it was.
        QCOMPARE(bureau::lire_cle(d, "Added Associations", "application/x-sonavel-liste"),
                 QStringLiteral("Sonavel_V5.desktop;autre.desktop;"));

        // The same choice again: the same files, byte for byte.
        const QStringList fichiers = {entree(), paquet("dfm"), defauts()};
        // Snapshot of the three files, taken before the same choice is applied again; equal
        // contents afterwards show that a second run rewrites nothing.
        QStringList avant;
        for (const QString& f : fichiers) avant << lire(f);
        appliquer(a.Option6, r);
        for (int i = 0; i < fichiers.size(); ++i) QCOMPARE(lire(fichiers[i]), avant[i]);

        // Icon dialog cancelled: no icon any more.
        r.attendre_annulation();
        // A cancelled dialog clears chemin_icone and puts Text2 back to ".../".
        a.Command3_Click();
        QCOMPARE(a.Text2.Text(), QStringLiteral(".../"));
        QVERIFY(a.chemin_icone.isEmpty());
    }

    void types_associes_gardes_et_extension_tapee() {
        Association& a = Association::instance();
        Repondeur r;
        // Option4 first: its type, video/x-msvideo, stays in MimeType ahead of the typed
        // extension's type applied next.
        appliquer(a.Option4, r);
        a.Text1.setText(QStringLiteral(".Xyz9"));
        appliquer(a.Option5, r);
        // The typed ".Xyz9" is lower-cased in the type, the glob and the file name, while the
        // comment keeps the case as typed.
        const TypeMime t = lire_paquet(paquet("xyz9"));
        QCOMPARE(t.type, QStringLiteral("application/x-sonavel_v5-xyz9"));
        QCOMPARE(t.commentaire, QStringLiteral("Audio - Sonavel .Xyz9"));
        QCOMPARE(t.motifs, QStringList{"*.xyz9"});
        QVERIFY(t.icone.isEmpty());
        QCOMPARE(cle(lire(entree()), "MimeType"), QStringLiteral("video/x-msvideo;application/x-sonavel_v5-xyz9;"));
        // A typed extension the desktop knows keeps the desktop's type.
        a.Text1.setText(QStringLiteral(".ogg"));
        // ".ogg" maps to the desktop's audio/ogg: no package is written, and that type is appended
        // to MimeType.
        appliquer(a.Option5, r);
        QVERIFY(!QFile::exists(paquet("ogg")));
        QVERIFY(cle(lire(entree()), "MimeType").endsWith(QStringLiteral("audio/ogg;")));
    }

    void refus_data() {
        QTest::addColumn<int>("option");  // 0: none chosen, 5: Option5 with the text
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("debut");
        // With no option chosen, even a valid ".mp3" in the text is refused with "Choisissez
        // d'abord".
        QTest::newRow("no extension") << 0 << ".mp3" << "Choisissez d'abord";
        // Rejected texts: empty, no dot, a lone dot, a trailing dot, a blank, eleven letters, a
        // non-ASCII letter, a slash and a wildcard.
        for (const char* t : {"", "mp3", ".", ".mp3.", ". mp3", ".abcdefghijk", ".é", "./x", ".mp*"})
            QTest::newRow(t) << 5 << QString::fromUtf8(t) << "Extension incorrecte";
    }

    void refus() {
        QFETCH(int, option);
        QFETCH(QString, texte);
        QFETCH(QString, debut);
        Association& a = Association::instance();
        a.Text1.setText(texte);
        if (option == 5) a.Option5.setValue(true);
        Repondeur r;
        r.attendre_message();
        a.CréationAssociation_Click();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].style, 48);
        QVERIFY2(r.messages()[0].texte.startsWith(debut), qPrintable(r.messages()[0].texte));
        // A refusal writes nothing at all, neither the data folder nor the default list, and
        // leaves the button enabled.
        QVERIFY(!QDir(donnees()).exists() && !QFile::exists(defauts()));
        QVERIFY(a.CréationAssociation.isEnabled());
    }

    void fichier_d_un_autre_programme_data() {
        // True plants a foreign package for .dfm and applies with Option6; false plants a foreign
        // desktop entry and applies with Option3.
        QTest::addColumn<bool>("liste");  // the list type (its package), else WMA (the entry)
        QTest::newRow("desktop entry") << false;
        QTest::newRow("MIME package") << true;
    }

    void fichier_d_un_autre_programme() {
        QFETCH(bool, liste);
        Association& a = Association::instance();
        const QString fichier = liste ? paquet("dfm") : entree();
        const QByteArray autre = liste ? QByteArray("<?xml version=\"1.0\"?>\n<mime-info/>\n")
                                       : QByteArray("[Desktop Entry]\nType=Application\nName=Autre\nExec=autre %f\n");
        ecrire(fichier, autre);
        Repondeur r;
        // A file of another program raises a question, style 276, naming its path; answering No
        // leaves the file byte for byte as it was and writes no default list.
        r.attendre_message(boites::Non);
        (liste ? a.Option6 : a.Option3).setValue(true);
        a.CréationAssociation_Click();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].style, 276);
        QVERIFY(r.messages()[0].texte.contains(fichier));
        QCOMPARE(lire(fichier).toUtf8(), autre);
        QVERIFY(!QFile::exists(defauts()));

        // Yes to the question, then the success box: the foreign file is replaced by Sonavel's own
        // content.
        r.attendre_message(boites::Oui).attendre_message();
        a.CréationAssociation_Click();
        QCOMPARE(r.messages().last().texte, QStringLiteral("Ajout effectué avec succès !"));
        if (liste) QCOMPARE(lire_paquet(fichier).type, QString::fromLatin1(Association::TypeListe));
        else QCOMPARE(cle(lire(fichier), "MimeType"), QStringLiteral("audio/x-ms-wma;"));
    }

    void echec_d_ecriture_montre_sa_description() {
        Association& a = Association::instance();
        // The applications folder is a file: the entry cannot be written.
        ecrire(donnees() + QStringLiteral("/applications"), "x");
        Repondeur r;
        r.attendre_message();
        a.Option2.setValue(true);
        a.CréationAssociation_Click();
        QCOMPARE(r.messages().size(), 1);
        // The failure box has style 0 and no success text, and the button stays enabled so the
        // user can try again.
        QCOMPARE(r.messages()[0].style, 0);
        QVERIFY(!r.messages()[0].texte.contains(QStringLiteral("succès")));
        QVERIFY(a.CréationAssociation.isEnabled());
    }

    void argument_exec_data() {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("blanks, accents") << "/opt/Mes émissions/Sonavel_V5" << "\"/opt/Mes émissions/Sonavel_V5\"";
        // Inside the double quotes, each of ", $ and ` gets two backslashes in front of it; in the
        // next row /a\b becomes "/a\\\\b", one backslash turning into four.
        QTest::newRow("quote, dollar, backquote") << "/a\"b$c`d" << "\"/a\\\\\"b\\\\$c\\\\`d\"";
        QTest::newRow("backslash") << "/a\\b" << "\"/a\\\\\\\\b\"";
        // A percent sign is doubled so that the desktop does not read it as a field code such as
        // %f.
        QTest::newRow("percent") << "/100%/x" << "\"/100%%/x\"";
    }

    void argument_exec() {
        QFETCH(QString, chemin);
        QFETCH(QString, attendu);
        QCOMPARE(bureau::argument_exec(chemin), attendu);
    }

    void survol_des_libelles() {
        Association& a = Association::instance();
        coul_label = 0x102030;
        // Hovering adds 18000 to coul_label on the hovered label; fin_survol puts all three labels
        // back to coul_label.
        a.survol(a.Command2);
        QCOMPARE(a.Command2.ForeColor(), 0x102030 + 18000);
        a.fin_survol();
        for (Label* l : {&a.Command3, &a.CréationAssociation, &a.Command2}) QCOMPARE(l->ForeColor(), 0x102030);
    }

    void fermer_ne_fait_que_cacher() {
        Association& a = Association::instance();
        a.Option4.setValue(true);
        a.Show();
        QCloseEvent e;
        QCoreApplication::sendEvent(&a, &e);
        // A close event only hides the window: the instance still exists, and Option4 is still set
        // when it is shown again.
        QVERIFY(!a.isVisible() && Association::existe());
        a.Show();
        QVERIFY(a.Option4.Value());
    }

    // The desktop itself: its lookup names the program for lists, and opening a list
    // through it starts the program with the list as its one argument.
    void le_bureau_ouvre_une_liste_avec_le_programme() {
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (gio.isEmpty() || xvfb.isEmpty() || QStandardPaths::findExecutable("update-mime-database").isEmpty())
            QSKIP("gio, Xvfb or update-mime-database is not installed");
        QTemporaryDir maison;
        const QByteArray home = qgetenv("HOME");
        // A unique_ptr over a non-null this serves as a scope guard, restoring HOME on every exit,
        // a failed QVERIFY included.
        const std::unique_ptr<void, std::function<void(void*)>> retour(this, [home](void*) { qputenv("HOME", home); });
        // HOME moves to a temporary folder before the association is applied, and stays there for
        // the desktop tools started below.
        qputenv("HOME", QFile::encodeName(maison.path()));

        // The program stands in as a script that writes down its arguments.
        const QString traces = programme::dossier() + QStringLiteral("arguments.txt");
        const QString prog = programme::dossier() + QStringLiteral("Sonavel_V5");
        // The script writes each argument on its own line into a .tmp file, then renames it, so
        // that traces appears only once complete; QTRY below waits for it.
        ecrire(prog, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"" +
                         QFile::encodeName(traces) + "\"\n");
        QFile(prog).setPermissions(QFile(prog).permissions() | QFileDevice::ExeOwner);

        Association& a = Association::instance();
        Repondeur r;
        appliquer(a.Option6, r);

        // A display for the desktop's tools. On a loaded machine an Xvfb start once stayed
        // silent past a minute: one that names no display in 20 s is stopped and another tried.
        QProcess x;
        QString ecran;
        // Up to three Xvfb starts; with -displayfd 1 Xvfb writes its display number to standard
        // output, and ":" is put in front of it to make DISPLAY.
        for (int essai = 0; essai < 3 && ecran.isEmpty(); ++essai) {
            x.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("640x480x24")});
            if (x.waitForReadyRead(20000)) {
                ecran = QStringLiteral(":") + QString::fromLatin1(x.readAllStandardOutput()).trimmed();
            } else {
                x.kill();
                x.waitForFinished(5000);
            }
        }
        QVERIFY2(!ecran.isEmpty(), "Xvfb named no display in three starts of 20 s");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), ecran);

        QProcess requete;
        requete.setProcessEnvironment(env);
        requete.start(gio, {QStringLiteral("mime"), QString::fromLatin1(Association::TypeListe)});
        QVERIFY(requete.waitForFinished(10000));
        const QString reponse = QString::fromUtf8(requete.readAllStandardOutput());
        // gio mime prints the default application for the list type; the expected line ends with
        // ": Sonavel_V5.desktop".
        QVERIFY2(reponse.contains(QStringLiteral(": Sonavel_V5.desktop")), qPrintable(reponse));

        QTemporaryDir dossier;
        // Blanks, an apostrophe and accents in the name check that the path reaches the program
        // whole and unchanged.
        const QString liste = dossier.path() + QStringLiteral("/ma liste d'été.dfm");
        ecrire(liste, QByteArray(418, ' '));
        QProcess ouvrir;
        ouvrir.setProcessEnvironment(env);
        ouvrir.start(gio, {QStringLiteral("open"), liste});
        QVERIFY(ouvrir.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(traces), 10000);
        // Exactly the list's path and one newline: the program received a single argument, and it
        // was that path.
        QCOMPARE(lire(traces), liste + QLatin1Char('\n'));

        // Xvfb is stopped only when every check has passed; the QProcess is left to handle any
        // earlier exit.
        x.terminate();
        x.waitForFinished(5000);
    }
};

SONAVEL_TEST_MAIN(TestAssociation)
#include "test_association.moc"
