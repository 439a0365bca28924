// Opening a file onto a deck: the dialog, drops from other programs and from the file
// manager, the failures, and the open buttons' pictures. Real media on generated files.
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "config/etat.h"
#include "platform/programme.h"
#include "platform/reglages.h"
#include "support/fixtures.h"
#include "support/graphe_simule.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
// The exact filter string the open dialog must receive, compared character for character:
// descriptions and patterns alternate, separated by '|'.
const QString Filtre = QStringLiteral(
    "fichier multimédia |*.mp3;*.wav;*.wma;*.mid;*.avi;*.mpg|fichier (*.mp3)|*.mp3|fichier (*.wav)|*.wav|"
    "fichier (*.mid)|*.mid|fichier vidéo (*.avi)|*.avi|fichier audio (*.wma)|*.wma|Tous fichiers (*.*)|*.*");

// Puts the form into manual mode on all three controls, so that en_mode_automatique can later show
// whether a drop turned automatic mode back on.
void mode_manuel(Radio_FM& f) {
    f.a_mode_auto.setChecked(false);
    f.a_mode_manuel.setChecked(true);
    f.Timer3.setEnabled(false);
}
// True only when all three controls agree: auto checked, manual unchecked and Timer3 running; a
// half-restored state counts as not automatic.
bool en_mode_automatique(const Radio_FM& f) {
    return f.a_mode_auto.Checked() && !f.a_mode_manuel.Checked() && f.Timer3.Enabled();
}

// programme::dossier() ends with a separator, since the tests append file names to it directly;
// chop(1) drops that last character, so "/x/prog/" gives "/x/prog", the form the fallback folder
// takes in memory and in the dialog.
QString dossier_programme_sans_separateur() {
    QString d = programme::dossier();
    d.chop(1);
    return d;
}
}  // namespace

// Each slot starts from a fresh program with the last-file folder pointing at m_musique; that
// temporary folder lives as long as the test object, so copies made by copie stay on disk across
// slots.
class TestOuverture : public QObject {
    Q_OBJECT
    QTemporaryDir m_musique;

    // A copy of a generated file under a short name, in the music folder.
    QString copie(const QString& source, const QString& nom) {
        // The old copy is removed first because QFile::copy does not overwrite an existing file,
        // and a stale copy would survive under the same name.
        const QString chemin = m_musique.path() + QLatin1Char('/') + nom;
        QFile::remove(chemin);
        QFile::copy(source, chemin);
        return chemin;
    }

private slots:
    // Runs before every slot; the value given to Chemin_dernier_fichier here, with its trailing
    // '/', is what the tests compare against to show an open left the folder unchanged.
    void init() {
        sonavel_test::nouveau_programme();
        Chemin_programme = programme::dossier();
        Chemin_dernier_fichier = m_musique.path() + QLatin1Char('/');
        glisser_deplacer_actif = Vrai;
    }

    // Command1 opens onto deck 1; Command3 and HLBSoftBttn1 are disabled first so the checks below
    // prove that a successful open enables them.
    void le_dialogue_ouvre_le_fichier_sur_le_lecteur() {
        const QString chanson = copie(fixtures::mp3(2), QStringLiteral("Chanson.MP3"));
        Radio_FM& f = Radio_FM::instance();
        f.Command3.setEnabled(false);
        f.HLBSoftBttn1.setEnabled(false);
        Repondeur r;
        r.attendre_fichier(chanson);
        f.Command1_Click();

        // The first recorded box must be an open dialog with this title and filter, starting in
        // the last-file folder and proposing no file name.
        const Repondeur::Boite& b = r.boites().at(0);
        QCOMPARE(b.genre, boites::Genre::Ouvrir);
        QCOMPARE(b.titre, QStringLiteral("Ouvrir un fichier multimédia"));
        QCOMPARE(b.filtre, Filtre);
        QCOMPARE(b.dossier, m_musique.path() + QLatin1Char('/'));
        QCOMPARE(b.fichier, QString());
        QCOMPARE(chemin_lecteur1, chanson);
        // Worked case: a 2 s file named "Chanson.MP3" shows as "Chanson ( 00:00:02 )" without its
        // extension, with "2" in Label6 and a bar maximum of 2.
        QCOMPARE(f.Label2.Caption(), QStringLiteral("Chanson ( 00:00:02 )"));
        QCOMPARE(f.Label6.Caption(), QStringLiteral("2"));
        QCOMPARE(f.picProgBack.Max(), 2);
        QVERIFY(f.Command3.isEnabled());
        QVERIFY(f.HLBSoftBttn1.isEnabled());
        QVERIFY(f.lecteur1.graphe.GetState(0) != etat_graphe::EnLecture);  // opened, not played
        // The file sits in the folder already remembered, so the folder is unchanged in memory and
        // in the settings store alike.
        QCOMPARE(Chemin_dernier_fichier, m_musique.path() + QLatin1Char('/'));
        QCOMPARE(reglages::lire(QStringLiteral("Sonavel V5"), QStringLiteral("Config"),
                                QStringLiteral("Chemin_dernier_fichier")),
                 m_musique.path() + QLatin1Char('/'));
    }

    // The toolkit's own dialog, as the user sees it: a name in capitals is offered and opens.
    void le_vrai_dialogue_offre_les_noms_en_capitales() {
        // A separate folder holds one capitalised MP3 and one text file; the text file gives the
        // filter something to leave out, and the folder is set without a trailing separator.
        QTemporaryDir dossier;
        const QString chanson = dossier.filePath(QStringLiteral("SONG.MP3"));
        QFile::copy(fixtures::mp3(2), chanson);
        QFile(dossier.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
        Chemin_dernier_fichier = dossier.path();
        Radio_FM& f = Radio_FM::instance();
        QStringList offerts;
        QString titre;
        // An empty interception lets the toolkit's real QFileDialog appear; the value returned is
        // handed back after the click so later slots are intercepted again.
        const boites::Interception garde = boites::definir_interception({});
        // Command1_Click blocks inside the modal dialog, so the checks run from a zero-delay timer
        // that fires once the dialog's event loop is turning.
        QTimer::singleShot(0, [&] {
            QFileDialog* dlg = nullptr;
            const sonavel_test::FermerLesDialogues fermer;
            // Polls for up to 10 s until the dialog has become the active modal widget.
            QTRY_VERIFY_WITH_TIMEOUT((dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())), 10000);
            titre = dlg->windowTitle();
            auto* vue = dlg->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            QAbstractItemModel* m = vue->model();
            // The folder is listed in the background.
            QTRY_VERIFY_WITH_TIMEOUT(m->rowCount(vue->rootIndex()) > 0, 10000);
            // Only rows flagged as enabled count as offered, because files outside the filter can
            // still be listed in the view.
            for (int i = 0; i < m->rowCount(vue->rootIndex()); ++i) {
                const QModelIndex x = m->index(i, 0, vue->rootIndex());
                if (m->flags(x) & Qt::ItemIsEnabled) offerts << x.data().toString();
            }
            // The user types the name and confirms.
            dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("SONG.MP3"));
            // Calling accept through the meta-object closes the dialog as if the user had
            // confirmed the typed name.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        f.Command1_Click();
        boites::definir_interception(garde);
        QCOMPARE(titre, QStringLiteral("Ouvrir un fichier multimédia"));
        // The text file is not offered and the capitalised extension still matches the lowercase
        // pattern.
        QCOMPARE(offerts, QStringList{QStringLiteral("SONG.MP3")});
        QCOMPARE(f.Label2.Caption(), QStringLiteral("SONG ( 00:00:02 )"));
    }

    // The simulated graph defines a 2.5 s file; the half second rounds to the even second, so
    // Command2 shows "2" on deck 2 and sets its bar maximum to 2.
    void une_demi_seconde_va_a_la_seconde_paire() {
        GrapheSimule::Installation simule;
        GrapheSimule::definir(QStringLiteral("/musique/Court.mp3"), 2.5);
        Radio_FM& f = Radio_FM::instance();
        Repondeur r;
        r.attendre_fichier(QStringLiteral("/musique/Court.mp3"));
        f.Command2_Click();
        QCOMPARE(f.Label1.Caption(), QStringLiteral("2"));
        QCOMPARE(f.picProgBack1.Max(), 2);
        QVERIFY(f.Command4.isEnabled());
    }

    // Cancelling the dialog must leave deck 2's path, caption and button as they were, and the
    // remembered folder too.
    void annuler_ne_change_rien() {
        Radio_FM& f = Radio_FM::instance();
        chemin_lecteur2 = QStringLiteral("/avant.mp3");
        f.Label3.setCaption(QStringLiteral("Avant"));
        f.Command4.setEnabled(false);
        Repondeur r;
        r.attendre_annulation();
        f.Command2_Click();
        QCOMPARE(chemin_lecteur2, QStringLiteral("/avant.mp3"));
        QCOMPARE(f.Label3.Caption(), QStringLiteral("Avant"));
        QVERIFY(!f.Command4.isEnabled());
        QCOMPARE(Chemin_dernier_fichier, m_musique.path() + QLatin1Char('/'));
    }

    // A remembered folder that no longer exists gives one message with the standard text of
    // CheminIntrouvable and falls back to the program folder in memory.
    void un_dossier_disparu_ramene_au_dossier_du_programme() {
        Radio_FM& f = Radio_FM::instance();
        Chemin_dernier_fichier = m_musique.path() + QStringLiteral("/disparu/");
        reglages::ecrire(QStringLiteral("Sonavel V5"), QStringLiteral("Config"), QStringLiteral("Chemin_dernier_fichier"),
                         Chemin_dernier_fichier);
        Repondeur r;
        r.attendre_message();
        f.Command7_Click();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].texte, Erreur::description_standard(err::CheminIntrouvable));
        QCOMPARE(r.messages()[0].style, 16);
        QCOMPARE(Chemin_dernier_fichier, dossier_programme_sans_separateur());
        // Memory only: the store keeps what it had.
        QCOMPARE(reglages::lire(QStringLiteral("Sonavel V5"), QStringLiteral("Config"),
                                QStringLiteral("Chemin_dernier_fichier")),
                 m_musique.path() + QStringLiteral("/disparu/"));

        // The second click shows that the dialog now opens in the fallback folder.
        r.attendre_annulation();
        f.Command7_Click();
        QCOMPARE(r.boites().last().dossier, dossier_programme_sans_separateur());
    }

    // For the 0.6 s file Label9 is rewritten to "1" and the message is the bare prefix; for the
    // text file Label9 keeps its preset "7" and the message has text after the prefix.
    void un_fichier_refuse_laisse_le_lecteur_en_attente_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("duree");
        QTest::addColumn<bool>("message_seul");
        QTest::newRow("0.6 s") << fixtures::mp3(0.6) << "1" << true;
        QTest::newRow("texte nommé mp3") << fixtures::texte_nomme_mp3() << "7" << false;
    }
    // Whatever the cause of refusal, deck 3 shows " - En attente", Command6 stays disabled and the
    // remembered folder does not move.
    void un_fichier_refuse_laisse_le_lecteur_en_attente() {
        QFETCH(QString, fichier);
        QFETCH(QString, duree);
        QFETCH(bool, message_seul);
        Radio_FM& f = Radio_FM::instance();
        f.Label9.setCaption(QStringLiteral("7"));
        f.Command6.setEnabled(false);
        Repondeur r;
        r.attendre_fichier(fichier).attendre_message();
        f.Command7_Click();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].style, 16);
        QVERIFY(r.messages()[0].texte.startsWith(QStringLiteral("Erreur lecture fichier ")));
        QCOMPARE(r.messages()[0].texte == QStringLiteral("Erreur lecture fichier "), message_seul);
        QCOMPARE(f.Label4.Caption(), QStringLiteral(" - En attente"));
        QCOMPARE(f.Label9.Caption(), duree);
        QVERIFY(!f.Command6.isEnabled());
        QCOMPARE(Chemin_dernier_fichier, m_musique.path() + QLatin1Char('/'));
    }

    // Three files are dropped on deck 2's button: only the first is opened, the drop flag is
    // cleared afterwards and automatic mode comes back.
    void trois_fichiers_deposes_ouvrent_le_premier() {
        const QString a = copie(fixtures::mp3(2), QStringLiteral("A.mp3"));
        const QString b = copie(fixtures::mp3(2), QStringLiteral("B.mp3"));
        const QString c = copie(fixtures::mp3(2), QStringLiteral("C.mp3"));
        Radio_FM& f = Radio_FM::instance();
        mode_manuel(f);
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
        // The drag-enter has to be accepted for a real drop to follow; QDragEnterEvent takes an
        // integer point, QDropEvent a floating one.
        QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.Command2, &entree);
        QVERIFY(entree.isAccepted());
        QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.Command2, &depot);  // no dialog: the Repondeur's guard is on
        QCOMPARE(chemin_lecteur2, a);
        QCOMPARE(f.chemin_fichier_depose, a);
        QCOMPARE(f.Label3.Caption(), QStringLiteral("A ( 00:00:02 )"));
        QCOMPARE(fichier_depose, Faux);
        QCOMPARE(Chemin_dernier_fichier, m_musique.path() + QLatin1Char('/'));
        QVERIFY(en_mode_automatique(f));
    }

    // A drop carrying no file path falls back to the open dialog, and automatic mode is restored
    // even though the dialog is cancelled.
    void un_texte_depose_ouvre_le_dialogue() {
        Radio_FM& f = Radio_FM::instance();
        mode_manuel(f);
        Repondeur r;
        r.attendre_annulation();
        f.Command7_OLEDragDrop({});
        QCOMPARE(r.boites().size(), 1);
        QCOMPARE(r.boites()[0].titre, QStringLiteral("Ouvrir un fichier multimédia"));
        QVERIFY(en_mode_automatique(f));  // whatever the open did
    }

    // With drag and drop switched off, a drop is ignored completely: no path, no flag and manual
    // mode kept.
    void sans_glisser_deposer_rien_ne_se_passe() {
        Radio_FM& f = Radio_FM::instance();
        glisser_deplacer_actif = Faux;
        mode_manuel(f);
        f.Command1_OLEDragDrop({copie(fixtures::mp3(2), QStringLiteral("A.mp3"))});
        QCOMPARE(chemin_lecteur1, QString());
        QCOMPARE(fichier_depose, Faux);
        QVERIFY(f.a_mode_manuel.Checked());
    }

    // A dropped file that is refused must clear both drop flags, or a later open would act on the
    // refused file.
    void un_echec_ne_laisse_pas_les_drapeaux_du_depot() {
        Radio_FM& f = Radio_FM::instance();
        Repondeur r;
        r.attendre_message();
        f.Command1_OLEDragDrop({fixtures::texte_nomme_mp3()});
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(fichier_depose, Faux);
        QCOMPARE(glisser_fichier_en_cours, Faux);
        // The next open asks for a file again instead of reopening the refused one.
        r.attendre_annulation();
        f.Command1_Click();
        QCOMPARE(r.boites().last().genre, boites::Genre::Ouvrir);
    }

    // A drag from the file manager leaves its path in enreg_dragdrop; Command2_DragDrop acts only
    // while glisser_fichier_en_cours is Vrai, as the first call shows.
    void glisser_depuis_le_gestionnaire() {
        const QString chanson = copie(fixtures::mp3(3), QStringLiteral("Glisse.mp3"));
        Radio_FM& f = Radio_FM::instance();
        enreg_dragdrop.chemin = chanson;

        glisser_fichier_en_cours = Faux;
        f.Command2_DragDrop();
        QCOMPARE(chemin_lecteur2, QString());

        // With the flag set, the file opens on deck 2 with a duration of "3", Option1 of the sound
        // list is set, and the flag is cleared so it is used only once.
        glisser_fichier_en_cours = Vrai;
        f.Command2_DragDrop();
        QVERIFY(Liste_son::instance().Option1.Value());
        QCOMPARE(chemin_lecteur2, chanson);
        QCOMPARE(f.Label1.Caption(), QStringLiteral("3"));
        QCOMPARE(glisser_fichier_en_cours, Faux);
    }

    // The pictures are written as PNG data under .gif names, so the format is given explicitly to
    // save.
    void images_et_info_bulle_du_bouton() {
        Radio_FM& f = Radio_FM::instance();
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        for (const char* nom : {"bouton_vide_noir.gif", "Open_noir.gif"})
            QVERIFY(image.save(programme::dossier() + QLatin1String(nom), "PNG"));
        // Pressing shows the blank picture and releasing shows the open picture.
        f.Command1.MouseDown(1, 0, 3, 3);
        QCOMPARE(f.Command1.Picture(), programme::dossier() + QStringLiteral("bouton_vide_noir.gif"));
        f.Command1.MouseUp(1, 0, 3, 3);
        QCOMPARE(f.Command1.Picture(), programme::dossier() + QStringLiteral("Open_noir.gif"));
        // A picture that cannot be loaded leaves the one shown.
        QFile::remove(programme::dossier() + QStringLiteral("bouton_vide_noir.gif"));
        f.Command1.MouseDown(1, 0, 3, 3);
        // With the blank picture gone, pressing keeps the open picture rather than showing
        // nothing.
        QCOMPARE(f.Command1.Picture(), programme::dossier() + QStringLiteral("Open_noir.gif"));

        // Hovering builds the tooltip from the shortcut text and the current remembered folder.
        f.Command1.MouseMove(0, 0, 3, 3);
        QCOMPARE(f.Command1.toolTip(),
                 QStringLiteral("Ouvrir un fichier (Ctrl+F5)\nChemin par défaut : ") + Chemin_dernier_fichier);
    }
};

SONAVEL_TEST_MAIN(TestOuverture)
#include "test_ouverture.moc"
