// Message and input boxes, common dialogs, the test responder and outside programs.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPointer>
#include <QTimer>

#include "platform/boites.h"
#include "platform/dialogue_commun.h"
#include "platform/erreur.h"
#include "platform/lancement.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "support/vraie_fenetre.h"

using sonavel_test::avec_vraie_fenetre;

// Most slots queue answers on a Repondeur and then check both what each call returns and what the
// responder recorded. Two slots instead show real dialogs through avec_vraie_fenetre: the first
// callback opens the box, and the second gets the shown widget and drives it.
class TestBoites : public QObject {
    Q_OBJECT
private slots:
    void repondeur_note_et_repond_dans_l_ordre() {
        Repondeur r;
        // The answers are queued in the order the boxes below open: two message answers, one text
        // answer, then a cancel. Each box takes the next answer in turn.
        r.attendre_message(boites::Oui).attendre_message(boites::Non).attendre_saisie("Radio X").attendre_annulation();
        const QString texte = QStringLiteral("Vous allez modifier\rla liste\n\r\n\rContinuer ?");
        // The queued Oui wins over the style's own default, which styles_et_reponses_par_defaut
        // gives as Non for 292.
        QCOMPARE(MsgBox(texte, 292, "Sonavel_V5"), boites::Oui);
        QCOMPARE(MsgBox("Fichier introuvable", 16), boites::Non);
        QCOMPARE(InputBox("Saisie d'un nouveau nom", " Nom de votre Radio ", "Radio_FM"), QString("Radio X"));
        QCOMPARE(InputBox("Encore"), QString());  // cancelled
        // boites() records every box of any kind, so it holds 4. messages() holds only the two
        // MsgBox calls, which is why the input box is looked up as boites()[2].
        QCOMPARE(r.boites().size(), 4);
        QCOMPARE(r.messages().size(), 2);
        // The recorded text still holds its \r and \n\r sequences. Turning them into line breaks
        // happens only in texte_affiche, which is checked in sauts_de_ligne_affiches.
        QCOMPARE(r.messages()[0].texte, texte);  // exactly as built
        QCOMPARE(r.messages()[0].style, 292);
        // The second MsgBox was given no title, yet the recorded title is Sonavel_V5.
        QCOMPARE(r.messages()[1].titre, QString("Sonavel_V5"));  // the default title
        QCOMPARE(r.boites()[2].titre, QString(" Nom de votre Radio "));
        QCOMPARE(r.boites()[2].defaut, QString("Radio_FM"));
    }

    void boite_imprevue_echoue_sans_attendre() {
        // Gathers the failure messages raised below so they can be counted: two from the responder
        // block, then three from the calls made without a responder, five in all.
        sonavel_test::CaptureEchecs echecs;
        {
            Repondeur r;
            r.attendre_saisie("x");
            // Wrong kind: the box gets its default button (No for 292) and the test fails.
            QCOMPARE(MsgBox("Confirmer ?", 292), boites::Non);
            // imprevue marks a box that met a queued answer of the wrong kind; here a text answer
            // was waiting for a message box.
            QVERIFY(r.boites()[0].imprevue);
        }  // the unused answer fails too
        QCOMPARE(echecs.messages().size(), 2);
        QVERIFY(echecs.messages()[0].contains("Confirmer ?"));
        // Without a responder, the guard of every test answers and fails the same way.
        QCOMPARE(MsgBox("Sans répondeur", 1), boites::OK);
        QCOMPARE(InputBox("Nom ?"), QString());
        // A program launch with no responder is also refused: it returns false and adds the fifth
        // failure.
        QVERIFY(!lancement::demarrer("/usr/bin/true"));
        QCOMPARE(echecs.messages().size(), 5);
    }

    // Each row pairs a style number with the answer reponse_par_defaut gives when no button is
    // picked.
    void styles_et_reponses_par_defaut_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("defaut");
        QTest::newRow("0") << 0 << boites::OK;
        QTest::newRow("64") << 64 << boites::OK;
        QTest::newRow("276") << 276 << boites::Non;
        QTest::newRow("292") << 292 << boites::Non;
        QTest::newRow("308") << 308 << boites::Non;
        QTest::newRow("272") << 272 << boites::OK;  // no second button: the first
        QTest::newRow("36") << 36 << boites::Oui;
        QTest::newRow("3+512") << 3 + 512 << boites::Annuler;
    }
    void styles_et_reponses_par_defaut() {
        QFETCH(int, style);
        QFETCH(int, defaut);
        QCOMPARE(boites::reponse_par_defaut(style), defaut);
    }

    void sauts_de_ligne_affiches() {
        // Worked cases: a lone \r, a \n\r pair and a \r\n pair each become one \n. So "a\n\r\n\rb"
        // gives "a\n\nb", and a lone \n is kept as it is.
        QCOMPARE(boites::texte_affiche("a\rb"), QString("a\nb"));
        QCOMPARE(boites::texte_affiche("a\n\r\n\rb"), QString("a\n\nb"));
        QCOMPARE(boites::texte_affiche("a\r\nb\r\n\r\nc"), QString("a\nb\n\nc"));
        QCOMPARE(boites::texte_affiche("a\nb"), QString("a\nb"));
    }

    void vraie_boite_en_francais() {
        int reponse = 0;
        QStringList boutons;
        QString defaut, texte;
        // The inspecting callback copies the buttons, the default and the text before clicking
        // Oui, and Oui is what MsgBox then returns.
        avec_vraie_fenetre([&] { reponse = MsgBox("Confirmer la fermeture\rde Sonavel_V5", 292); },
                           [&](QWidget* w) {
                               auto* b = qobject_cast<QMessageBox*>(w);
                               QVERIFY(b);
                               for (QAbstractButton* x : b->buttons()) boutons << x->text();
                               defaut = b->defaultButton()->text();
                               texte = b->text();
                               QCOMPARE(b->icon(), QMessageBox::Question);
                               QCOMPARE(b->windowTitle(), QString("Sonavel_V5"));
                               for (QAbstractButton* x : b->buttons())
                                   if (x->text() == "Oui") x->click();
                           });
        // Sorted so the check does not depend on the order in which buttons() lists them.
        boutons.sort();
        QCOMPARE(boutons, QStringList({"Non", "Oui"}));
        QCOMPARE(defaut, QString("Non"));
        QCOMPARE(texte, QString("Confirmer la fermeture\nde Sonavel_V5"));
        QCOMPARE(reponse, boites::Oui);
        // Escape on a Yes/No box answers No.
        avec_vraie_fenetre([&] { reponse = MsgBox("?", 4); },
                           [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // Escape on the style 4 box gives Non, with no button clicked.
        QCOMPARE(reponse, boites::Non);
    }

    void dialogue_de_fichier_avec_le_repondeur() {
        QTemporaryDir dir;
        const QString choisi = dir.filePath("Ma liste.dfm");
        DialogueCommun d;
        d.CancelError = true;
        d.DialogTitle = "Ouvrir un fichier liste";
        d.InitDir = "/programme/";
        d.FileName = "*.dfm";
        d.Filter = "fichier (*.dfm)|*.dfm";
        Repondeur r;
        r.attendre_annulation().attendre_fichier(choisi);
        // CancelError is set, so the cancel comes out as err::Annulation, caught by erreur_de, and
        // FileName keeps its pattern.
        QCOMPARE(sonavel_test::erreur_de([&] { d.ShowOpen(); }), err::Annulation);
        QCOMPARE(d.FileName, QString("*.dfm"));  // unchanged by the cancel
        QVERIFY(d.ShowSave());
        QCOMPARE(d.FileName, choisi);
        QCOMPARE(d.FileTitle, QString("Ma liste.dfm"));
        // The save answer also made the chosen file's folder the current one.
        QCOMPARE(QDir::currentPath(), dir.path());  // callers then use the bare name
        QCOMPARE(r.boites()[0].genre, boites::Genre::Ouvrir);
        QCOMPARE(r.boites()[0].titre, QString("Ouvrir un fichier liste"));
        QCOMPARE(r.boites()[0].dossier, QString("/programme/"));
        QCOMPARE(r.boites()[0].filtre, QString("fichier (*.dfm)|*.dfm"));
        QCOMPARE(r.boites()[1].genre, boites::Genre::Enregistrer);
        sonavel_test::nouveau_programme();
    }

    void annulation_sans_erreur_garde_les_valeurs() {
        DialogueCommun d;
        d.Color = 0x0000FF;
        Repondeur r;
        r.attendre_annulation().attendre_couleur(0x123456).attendre_annulation();
        // CancelError is not set here, so a cancel returns false and leaves Color at 0x0000FF.
        // Only the accepted second call stores 0x123456.
        QVERIFY(!d.ShowColor());
        QCOMPARE(d.Color, 0x0000FF);
        QVERIFY(d.ShowColor());
        QCOMPARE(d.Color, 0x123456);
        d.FileName = "garde.dfm";
        QVERIFY(!d.ShowOpen());
        QCOMPARE(d.FileName, QString("garde.dfm"));
    }

    void police_et_imprimante() {
        QTemporaryDir dir;
        DialogueCommun d;
        d.FontName = "DejaVu Sans";
        d.FontSize = 10;
        QFont f("DejaVu Serif");
        f.setPointSizeF(14);
        f.setBold(true);
        f.setUnderline(true);
        Repondeur r;
        r.attendre_police(f).attendre_impression(dir.filePath("page.pdf"));
        QVERIFY(d.ShowFont());
        QCOMPARE(d.FontName, QString("DejaVu Serif"));
        QCOMPARE(d.FontSize, 14.0);
        QVERIFY(d.FontBold && d.FontUnderline && !d.FontItalic && !d.FontStrikethru);
        // The flags reach the recorded print box unchanged, as boites()[1].flags shows.
        d.Flags = 265;
        QVERIFY(d.ShowPrinter());
        QCOMPARE(d.imprimante().outputFileName(), dir.filePath("page.pdf"));
        QCOMPARE(d.imprimante().printRange(), QPrinter::Selection);
        QCOMPARE(r.boites()[1].flags, 265);
    }

    void filtres_sans_egard_a_la_casse() {
        const QString filtre = "fichier multimédia |*.mp3;*.wav|Tous fichiers (*.*)|*.*";
        // Each letter of a pattern becomes a bracket of both cases while digits stay as they are,
        // so *.mp3 becomes *.[mM][pP]3. The *.* pattern becomes * so names without a dot match, as
        // sans_point shows below.
        QCOMPARE(DialogueCommun::filtres_qt(filtre),
                 QStringList({"fichier multimédia (*.[mM][pP]3 *.[wW][aA][vV])", "Tous fichiers (*.*) (*)"}));
        QVERIFY(DialogueCommun::correspond("TITRE.MP3", "*.mp3;*.wav"));
        QVERIFY(DialogueCommun::correspond("b.Wav", "*.mp3;*.wav"));
        QVERIFY(!DialogueCommun::correspond("b.wma", "*.mp3;*.wav"));
        QVERIFY(DialogueCommun::correspond("sans_point", "*.*"));
    }

    void vrai_dialogue_de_fichier() {
        QTemporaryDir dir;
        QFile(dir.filePath("TITRE.MP3")).open(QIODevice::WriteOnly);
        QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly);
        DialogueCommun d;
        d.InitDir = dir.path();
        d.Filter = "fichier (*.mp3)|*.mp3|Tous fichiers (*.*)|*.*";
        QStringList filtres;
        avec_vraie_fenetre([&] { QVERIFY(d.ShowOpen()); },
                           [&](QWidget* w) {
                               auto* f = qobject_cast<QFileDialog*>(w);
                               QVERIFY(f);
                               filtres = f->nameFilters();
                               // The dialog leaves its name field alone while that field has the
                               // focus, which it may already have on a loaded machine.
                               if (QWidget* champ = f->focusWidget()) champ->clearFocus();
                               // The file is chosen and the dialog accepted through the widget, as
                               // a user would do, while ShowOpen waits in the first callback.
                               f->selectFile(dir.filePath("TITRE.MP3"));
                               QMetaObject::invokeMethod(f, "accept");
                           });
        QCOMPARE(filtres.size(), 2);
        QCOMPARE(d.FileName, dir.filePath("TITRE.MP3"));
        // FilterIndex counts from 1: the first filter of Filter, the mp3 one, is 1.
        QCOMPARE(d.FilterIndex, 1);
        sonavel_test::nouveau_programme();
    }

    void programmes_sans_shell() {
        QTemporaryDir dir;
        {
            Lancements l;
            // Inside the Lancements block, launches are recorded as demandes and return true, with
            // the target and the folder kept as given.
            QVERIFY(lancement::demarrer("Aide_Sonavel", {}, "/prog"));
            QVERIFY(lancement::ouvrir("www.exemple.fr"));
            QCOMPARE(l.demandes().size(), 2);
            QCOMPARE(l.demandes()[0].cible, QString("Aide_Sonavel"));
            QCOMPARE(l.demandes()[0].dossier, QString("/prog"));
            QCOMPARE(l.demandes()[1].genre, lancement::Demande::Document);
        }
        // Real launches: the arguments reach the program as they are, and failures say so.
        const lancement::Interception garde = lancement::definir_interception({});
        // The single argument contains a space and a semicolon. A file with exactly that name
        // appears and no file c does, so the argument was neither split nor run by a shell.
        QVERIFY(lancement::demarrer("/usr/bin/touch", {"a b; touch c"}, dir.path()));
        QTRY_VERIFY(QFile::exists(dir.filePath("a b; touch c")));
        QVERIFY(!QFile::exists(dir.filePath("c")));
        // A missing program and a missing document both give false rather than an error.
        QVERIFY(!lancement::demarrer(dir.filePath("absent")));
        QVERIFY(!lancement::ouvrir(dir.filePath("absent.doc")));
        // Puts back the interception that definir_interception returned, so what follows runs
        // under the earlier setting again.
        lancement::definir_interception(garde);
    }
};

SONAVEL_TEST_MAIN(TestBoites)
#include "test_boites.moc"
