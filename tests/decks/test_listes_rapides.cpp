// The quick-load lists (filling them from list files, reading the chosen entry), their deck
// pop-ups, the unload menu and the deck menus.
#include <QFileInfo>
#include <QAction>
#include <QAbstractItemView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <unistd.h>

#include "config/etat.h"
#include "platform/enregistrements.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/reglages.h"
#include "support/fixtures.h"
#include "support/graphe_simule.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Radio_FM.h"

using namespace Radio;

namespace {
// One record of a list file as the tests write it; each field goes to the fixed position
// enregistrement gives it.
struct Entree {
    QString chemin, fin, genre;
    int16_t volume;
    double debut;
    QString duree;
};

// Builds a zero-filled 418-byte record: path in bytes 0–199, end in 200–299, genre in 300–399, the
// 16-bit volume at 400, the 64-bit start at 402 and the 8-byte duration text at 410, ending
// exactly at 418.
QByteArray enregistrement(const Entree& e) {
    QByteArray r(418, '\0');
    champ::ecrire_texte(r, 0, 200, e.chemin);
    champ::ecrire_texte(r, 200, 100, e.fin);
    champ::ecrire_texte(r, 300, 100, e.genre);
    champ::ecrire_entier16(r, 400, e.volume);
    champ::ecrire_reel64(r, 402, e.debut);
    champ::ecrire_texte(r, 410, 8, e.duree);
    return r;
}

// Writes the records back to back, then any stray bytes. Three records plus 100 extra bytes make
// 1354 bytes, and the 100 bytes are too few to form a fourth record.
QString liste(const QString& chemin, const QVector<Entree>& entrees, const QByteArray& reste = {}) {
    QByteArray contenu;
    for (const Entree& e : entrees) contenu += enregistrement(e);
    fichiers::reecrire_fichier(chemin, contenu + reste);
    return chemin;
}

// "(absent)" comes back when the key is missing, so a test can tell a stored empty value from no
// value.
QString reglage(const QString& cle) {
    return reglages::lire(QStringLiteral("Sonavel V5"), QStringLiteral("Config"), cle, QStringLiteral("(absent)"));
}

// Three entries covering a padded duration ("03:20" in an 8-byte field), volumes of 50, 100 and 5,
// and a 1.5 s start point on the first.
const QVector<Entree> Trois = {
    {QStringLiteral("/musique/Intro.mp3"), QStringLiteral("200"), QStringLiteral("Pop"), 50, 1.5, QStringLiteral("00:03:20")},
    {QStringLiteral("/musique/Jingle matin.wav"), QStringLiteral("12"), QStringLiteral("Jingle"), 100, 0, QStringLiteral("03:20")},
    {QStringLiteral("/musique/Outro.mp3"), QStringLiteral("90"), QStringLiteral("réseau"), 5, 0, QStringLiteral("00:01:30")},
};
}  // namespace

class TestListesRapides : public QObject {
    Q_OBJECT
    QTemporaryDir m_dossier;

    // Paths under the temporary folder, which is removed with the test object.
    QString chemin(const QString& nom) const { return m_dossier.path() + QLatin1Char('/') + nom; }

private slots:
    // Each test starts from a new program state with the program folder and the station name set;
    // the name appears in box captions such as "Favoris Radio Test".
    void init() {
        sonavel_test::nouveau_programme();
        Chemin_programme = programme::dossier();
        Nom_radio_fm = QStringLiteral("Radio Test");
    }
    void cleanup() {
        // The form is the one shared instance across tests, so a deck pop-up left open by one test
        // is hidden before the next.
        for (MenuItem* m : {&Radio_FM::instance().cha, &Radio_FM::instance().char_F}) m->menu()->hide();
    }

    void le_bouton_charge_une_liste_de_favoris() {
        const QString fichier = liste(chemin(QStringLiteral("favoris.dfm")), Trois, QByteArray(100, 'x'));
        Radio_FM& f = Radio_FM::instance();
        f.Combo1.AddItem(QStringLiteral("ancien"));
        Repondeur r;
        r.attendre_fichier(fichier);
        // The button opens a .dfm open dialog in the program folder, and the waiting Repondeur
        // answers it with the list file.
        f.HLBSoftBttn4.click();

        const Repondeur::Boite& b = r.boites().at(0);
        QCOMPARE(b.genre, boites::Genre::Ouvrir);
        QCOMPARE(b.titre, QStringLiteral("Charger un fichier (.dfm)"));
        QCOMPARE(b.filtre, QStringLiteral("fichier (*.dfm)|*.dfm"));
        QCOMPARE(b.fichier, QStringLiteral("*.dfm"));
        QCOMPARE(b.dossier, programme::dossier());
        QCOMPARE(f.Combo1.ListCount(), 3);  // 100 stray bytes make no entry
        QCOMPARE(f.Combo1.List(1), QStringLiteral("Jingle matin"));  // the display name, not the path
        QCOMPARE(f.Combo1.Text(), QStringLiteral("Favoris Radio Test"));
        // The chosen path is kept both in Load_combo1 and in the settings.
        QCOMPARE(Load_combo1, fichier);
        QCOMPARE(reglage(QStringLiteral("Load_combo1")), fichier);
    }

    void le_bouton_charge_une_liste_de_jingles() {
        const QString fichier = liste(chemin(QStringLiteral("jingles.dfm")), Trois);
        Radio_FM& f = Radio_FM::instance();
        Repondeur r;
        r.attendre_fichier(fichier);
        f.HLBSoftBttn5_Click();
        QCOMPARE(f.Combo2.ListCount(), 3);
        // Jingle items read "duration - name". The duration keeps its 8-byte padding, so "03:20"
        // becomes "03:20   " before the separator.
        QCOMPARE(f.Combo2.List(0), QStringLiteral("00:03:20 - Intro"));
        QCOMPARE(f.Combo2.List(1), QStringLiteral("03:20    - Jingle matin"));  // the field's padding stays
        QCOMPARE(f.Combo2.Text(), QStringLiteral("Jingles Radio Test"));
        // Loading jingles leaves the favourites box empty.
        QCOMPARE(f.Combo1.ListCount(), 0);
        QCOMPARE(reglage(QStringLiteral("Load_combo2")), fichier);

        // A cancelled dialog is no choice: the list stays as it is, no message.
        r.attendre_annulation();
        f.HLBSoftBttn5_Click();
        QCOMPARE(f.Combo2.ListCount(), 3);
    }

    void au_demarrage_les_listes_reviennent_sans_dialogue() {
        Radio_FM& f = Radio_FM::instance();
        Load_combo1 = liste(chemin(QStringLiteral("depart.dfm")), Trois);
        Load_combo2 = chemin(QStringLiteral("disparue.dfm"));
        QFile::remove(Load_combo2);
        reglages::ecrire(QStringLiteral("Sonavel V5"), QStringLiteral("Config"), QStringLiteral("Load_combo2"),
                         QStringLiteral("inchangé"));
        // mode_combo 3 loads the favourites box and mode_combo 4 the jingles box from the stored
        // paths, without a dialog.
        f.mode_combo = 3;
        f.Charge_combo();
        f.mode_combo = 4;
        f.Charge_combo();  // a list file gone from its folder: empty list, no message
        QCOMPARE(f.Combo1.ListCount(), 3);
        // A missing file gives an empty list, but the caption is still set and the stored setting
        // "inchangé" is not overwritten.
        QCOMPARE(f.Combo2.ListCount(), 0);
        QCOMPARE(f.Combo2.Text(), QStringLiteral("Jingles Radio Test"));
        QCOMPARE(reglage(QStringLiteral("Load_combo2")), QStringLiteral("inchangé"));
    }

    // The lists are read, never opened for writing: a list the user protected loads (as an
    // ordinary user, for whom a write open fails) and a list gone from its folder is not made again.
    void liste_protegee_ou_disparue_lue_sans_ecrire() {
        Radio_FM& f = Radio_FM::instance();
        // The folder is opened for reading and traversal by others so a lowered user can reach the
        // file; the file itself is then made read-only for owner, user, group and others.
        QFile::setPermissions(m_dossier.path(), QFile::Permissions(0x7755));
        Load_combo1 = liste(chemin(QStringLiteral("protegee.dfm")), Trois);
        QVERIFY(QFile::setPermissions(Load_combo1, QFile::Permissions(0x4444)));
        Load_combo2 = chemin(QStringLiteral("partie.dfm"));
        QFile::remove(Load_combo2);
        f.Combo1.Clear();
        f.Combo2.Clear();
        {
            const uid_t avant = geteuid();
            // When run as root, the test lowers its effective id to 65534 for the loads, so a
            // write open fails as it would for an ordinary user; it returns to 0 afterwards.
            if (avant == 0) QVERIFY(seteuid(65534) == 0);
            f.choix_combo = 3;
            f.Charge_combo();
            f.choix_combo = 4;
            f.Charge_combo();
            if (avant == 0) QVERIFY(seteuid(0) == 0);
        }
        QCOMPARE(f.Combo1.ListCount(), 3);
        QCOMPARE(f.Combo2.ListCount(), 0);
        // The load does not create the missing jingles list.
        QVERIFY(!QFileInfo::exists(Load_combo2));
        // Set back to 0 for the tests that follow.
        f.choix_combo = 0;
    }

    void une_liste_illisible() {
        Radio_FM& f = Radio_FM::instance();
        // A folder cannot be read as a list, so the load shows one message and leaves the box text
        // as it was.
        Load_combo1 = m_dossier.path();  // a folder
        f.Combo1.setText(QStringLiteral("avant"));
        Repondeur r;
        r.attendre_message();
        f.choix_combo = 3;
        f.Charge_combo();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Erreur chargement liste"));
        QCOMPARE(r.messages()[0].style, 64);
        QCOMPARE(f.Combo1.Text(), QStringLiteral("avant"));

        // An empty stored path makes Charge_combo return without touching the box or showing
        // anything.
        Load_combo1.clear();  // nothing stored: nothing happens
        f.Charge_combo();
        QCOMPARE(f.Combo1.ListCount(), 0);
    }

    void lire_un_enregistrement_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("fin_stockee");
        QTest::addColumn<int16_t>("volume_stocke");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int16_t>("volume");
        // Stored volumes map to levels: 50 gives -2000, 100 gives 0, 10 gives -3800 and 20 gives
        // -3200, while 5, outside the table, stays 5. Stored ends come back as whole seconds:
        // "12,5" gives 12 and "13.5" gives 14. Number 0 reads record 1.
        QTest::newRow("50 %") << 1 << "200" << int16_t(50) << "200" << int16_t(-2000);
        QTest::newRow("100 %, 12,5 s") << 1 << "12,5" << int16_t(100) << "12" << int16_t(0);
        QTest::newRow("13.5 s, 10 %") << 2 << "13.5" << int16_t(10) << "14" << int16_t(-3800);
        QTest::newRow("hors table") << 2 << "7" << int16_t(5) << "7" << int16_t(5);
        QTest::newRow("numéro 0 lit le premier") << 0 << "8" << int16_t(20) << "8" << int16_t(-3200);
    }
    void lire_un_enregistrement() {
        QFETCH(int, numero);
        QFETCH(QString, fin_stockee);
        QFETCH(int16_t, volume_stocke);
        QFETCH(QString, fin);
        QFETCH(int16_t, volume);
        QVector<Entree> entrees = Trois;
        // qMax puts the chosen values on the first entry for row number 0, matching how lire
        // treats 0.
        Entree& e = entrees[qMax(numero, 1) - 1];
        // The leading spaces are trimmed from the path when it is read.
        e.chemin = QStringLiteral("  /musique/Choisi.mp3");
        e.fin = fin_stockee;
        e.volume = volume_stocke;
        e.debut = 2.25;
        e.duree = QStringLiteral("00:20");
        Radio_FM& f = Radio_FM::instance();
        f.chemin_liste_lire = liste(chemin(QStringLiteral("lire.dfm")), entrees);
        // etat_lecture.preparer sets the record number that lire reads.
        etat_lecture.preparer(numero);
        f.lire();
        QCOMPARE(num_enreg_destinataire(), qMax(numero, 1));
        QCOMPARE(enreg_destinataire.chemin, QStringLiteral("/musique/Choisi.mp3"));
        QCOMPARE(enreg_destinataire.fin_lecture, fin);
        QCOMPARE(enreg_destinataire.volume, volume);
        QCOMPARE(enreg_destinataire.debut_lecture, 2.25);
        // The 5-character duration comes back padded to its 8-byte field.
        QCOMPARE(enreg_destinataire.duree_piste, QStringLiteral("00:20   "));
    }

    void une_fin_illisible_arrete_la_lecture_apres_le_chemin() {
        QVector<Entree> entrees = Trois;
        // An end of "fin" cannot be read as a number. The path before it is stored, but reading
        // stops there, so the genre keeps its earlier value.
        entrees[0].fin = QStringLiteral("fin");
        Radio_FM& f = Radio_FM::instance();
        f.chemin_combo = liste(chemin(QStringLiteral("abimee.dfm")), entrees);
        enreg_destinataire.genre = QStringLiteral("précédent");
        etat_lecture.preparer(1);
        f.lire();
        QCOMPARE(enreg_destinataire.chemin, QStringLiteral("/musique/Intro.mp3"));
        QCOMPARE(enreg_destinataire.genre, QStringLiteral("précédent"));
    }

    void choisir_une_entree_lit_son_enregistrement_et_propose_les_lecteurs() {
        Radio_FM& f = Radio_FM::instance();
        f.show();
        Load_combo2 = liste(chemin(QStringLiteral("choix.dfm")), Trois);
        f.choix_combo = 4;
        f.Charge_combo();
        lecteur_en_cours = 3;
        // Choosing an item reads its record from the jingles file and opens the deck pop-up; index
        // 2 is record 3, genre "réseau".
        f.Combo2.setListIndex(2);  // the third item: record 3
        QCOMPARE(f.chemin_liste_lire, Load_combo2);
        QCOMPARE(num_enreg_destinataire(), 3);
        QCOMPARE(enreg_destinataire.genre, QStringLiteral("réseau"));
        QVERIFY(f.char_F.menu()->isVisible());
        // The deck on air is not offered, in either pop-up.
        QVERIFY(!f.lect3_F.Enabled());
        QVERIFY(!f.lect3.Enabled());
        QVERIFY(f.lect1.Enabled() && f.lect2.Enabled() && f.lect1_F.Enabled() && f.lect2_F.Enabled());
        f.char_F.menu()->hide();

        // Space offers the decks again without reading a record; the space reaches the box.
        etat_lecture.preparer(1);
        // Space opens the pop-up again without reading a record: the record number stays 1, and
        // the space is still typed into the box.
        f.Combo2.setFocus();
        QTest::keyClick(f.Combo2.lineEdit(), Qt::Key_Space);
        QVERIFY(f.char_F.menu()->isVisible());
        QCOMPARE(num_enreg_destinataire(), 1);
        QVERIFY(f.Combo2.Text().endsWith(QLatin1Char(' ')));
        f.char_F.menu()->hide();

        // With no deck on air the items keep their state.
        lecteur_en_cours = 0;
        // With no deck on air, cha_Click leaves deck 3's item disabled as it was.
        f.cha_Click();
        QVERIFY(!f.lect3.Enabled());
    }

    // What a user does in either box, by keys sent to the window and by the mouse in the
    // opened list: each way pops up the box's deck menu.
    void une_entree_choisie_par_l_utilisateur_propose_les_lecteurs_data() {
        QTest::addColumn<bool>("jingles");
        QTest::addColumn<QString>("geste");
        // Eight rows: each of four gestures on each of the two boxes.
        for (bool j : {false, true})
            for (const char* g : {"Bas", "Espace", "liste ouverte, Fin, Début, Entrée", "clic dans la liste"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(j ? "Jingles" : "Favoris", g))) << j << g;
    }
    void une_entree_choisie_par_l_utilisateur_propose_les_lecteurs() {
        QFETCH(bool, jingles);
        QFETCH(QString, geste);
        Radio_FM& f = Radio_FM::instance();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        (jingles ? Load_combo2 : Load_combo1) = liste(chemin(QStringLiteral("rapide.dfm")), Trois);
        f.choix_combo = jingles ? 4 : 3;
        f.Charge_combo();
        ComboBox& boite = jingles ? f.Combo2 : f.Combo1;
        QMenu* menu = (jingles ? f.char_F : f.cha).menu();
        lecteur_en_cours = 0;
        enreg_destinataire.genre.clear();
        boite.setFocus();
        // Keys go to the window handle so they take the focus routing of a user's keypress, which
        // is why the box must hold focus first.
        QTRY_VERIFY(boite.hasFocus());
        QWindow* w = f.windowHandle();
        if (geste == QLatin1String("Bas")) {
            // Down with no selection chooses the first entry.
            QTest::keyClick(w, Qt::Key_Down);  // the first entry
        } else if (geste == QLatin1String("Espace")) {
            // Space is tried only after a first choice has shown the menu and the menu has been
            // hidden, so the menu checked below comes from Space alone.
            QTest::keyClick(w, Qt::Key_Down);
            QTRY_VERIFY(menu->isVisible());
            menu->hide();
            QTest::keyClick(w, Qt::Key_Space);
        } else if (geste.startsWith(QLatin1String("liste ouverte"))) {
            // Alt+Down opens the list; End then Home leave the first entry current before Return
            // chooses it.
            QTest::keyClick(w, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(boite.view()->isVisible());
            QTest::keyClick(boite.view()->window()->windowHandle(), Qt::Key_End);
            QTest::keyClick(boite.view()->window()->windowHandle(), Qt::Key_Home);
            QTest::keyClick(boite.view()->window()->windowHandle(), Qt::Key_Return);
        } else {
            boite.showPopup();
            QTRY_VERIFY(boite.view()->isVisible());
            const QRect r = boite.view()->visualRect(boite.model()->index(0, 0));
            // A click at the centre of the first row's rectangle.
            QTest::mouseClick(boite.view()->viewport(), Qt::LeftButton, {}, r.center());
        }
        // QTRY_VERIFY polls until the menu shows, since it may open after the event returns. Every
        // gesture chooses record 1, genre "Pop".
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(enreg_destinataire.genre, QStringLiteral("Pop"));  // record 1
        menu->hide();
        boite.hidePopup();
    }

    // An entry past 32,767 is read from its own record, not the one chosen before.
    void entree_au_dela_de_16_bits() {
        Radio_FM& f = Radio_FM::instance();
        f.show();
        // 32770 copies of the first entry make 13,697,860 bytes. Index 32767 is the first index
        // past the 16-bit range and holds the only different path.
        QVector<Entree> entrees(32770, Trois[0]);
        entrees[32767].chemin = QStringLiteral("/musique/Loin.mp3");
        Load_combo2 = liste(chemin(QStringLiteral("longue.dfm")), entrees);
        f.choix_combo = 4;
        f.Charge_combo();
        // Choosing index 0 first leaves an earlier record that the later read must not reuse.
        f.Combo2.setListIndex(0);
        f.char_F.menu()->hide();
        QCOMPARE(enreg_destinataire.chemin, QStringLiteral("/musique/Intro.mp3"));
        f.Combo2.setListIndex(32767);
        f.char_F.menu()->hide();
        // Index 32767 is record 32768.
        QCOMPARE(num_enreg_destinataire(), 32768);
        QCOMPARE(enreg_destinataire.chemin, QStringLiteral("/musique/Loin.mp3"));
    }

    void decharger_un_lecteur() {
        GrapheSimule::Installation simule;
        // The simulated graph knows /musique/a.mp3 as a 100 s file.
        GrapheSimule::definir(QStringLiteral("/musique/a.mp3"), 100);
        Radio_FM& f = Radio_FM::instance();
        f.lecteur2.graphe = FilgraphManager::creer();
        // Position, audio and video all refer to the one graph; the live-graph count of 0 below
        // shows the unload released every reference.
        f.lecteur2.position = f.lecteur2.graphe;
        f.lecteur2.audio = f.lecteur2.graphe;
        f.lecteur2.video = f.lecteur2.graphe;
        f.lecteur2.graphe.RenderFile(QStringLiteral("/musique/a.mp3"));
        chemin_lecteur2 = QStringLiteral("/musique/a.mp3");
        f.Label3.setCaption(QStringLiteral("a ( 00:01:40 )"));

        lecteur_en_cours = 2;
        // Unloading the deck on air is refused: its path and graph stay.
        f.A_décharge_2.choisir();  // the deck on air stays
        QCOMPARE(chemin_lecteur2, QStringLiteral("/musique/a.mp3"));
        QCOMPARE(GrapheSimule::vivants().size(), size_t(1));

        lecteur_en_cours = 1;
        f.A_décharge_2.choisir();
        // Unloading another deck shows " - En attente", clears its path and releases its graph.
        QCOMPARE(f.Label3.Caption(), QStringLiteral(" - En attente"));
        QCOMPARE(chemin_lecteur2, QString());
        QVERIFY(f.lecteur2.graphe.estNul() && f.lecteur2.video.estNul());
        QCOMPARE(GrapheSimule::vivants().size(), size_t(0));  // the graph is gone
    }

    void charger_une_entree_sur_un_lecteur_data() {
        QTest::addColumn<bool>("jingles");
        QTest::addColumn<int>("n");
        // lect1 to lect3 belong to the favourites box and lect1_F to lect3_F to the jingles box.
        // The item index is 3 for jingles plus n − 1, so deck 3 from the jingles box is item 5.
        QTest::newRow("Charger liste > Sur lecteur 1") << false << 1;
        QTest::newRow("Charger favoris > Sur lecteur 3") << true << 3;
    }
    void charger_une_entree_sur_un_lecteur() {
        QFETCH(bool, jingles);
        QFETCH(int, n);
        const QString piste = fixtures::mp3(2);
        Radio_FM& f = Radio_FM::instance();
        enreg_destinataire.chemin = piste;
        (jingles ? f.Combo2 : f.Combo1).setText(QStringLiteral("   ") + piste + QStringLiteral("  "));
        const ControlesLecteur d = f.deck(n);
        d.lire.setEnabled(false);
        f.Label10.setCaption(QStringLiteral("Mix liste"));
        MenuItem* items[] = {&f.lect1, &f.lect2, &f.lect3, &f.lect1_F, &f.lect2_F, &f.lect3_F};
        items[(jingles ? 3 : 0) + n - 1]->choisir();
        QCOMPARE(f.Label10.Caption(), QStringLiteral("Chargement rapide"));  // a running list ends first
        // The deck's path check leaves the file's folder in Text2.
        QCOMPARE(f.Text2.Text(), QFileInfo(piste).absolutePath());
        QCOMPARE(d.chemin, piste);
        // The deck's play button, disabled beforehand, is enabled once the file is loaded.
        QVERIFY(d.lire.isEnabled());
    }

    void le_menu_play_suit_le_lecteur_a_l_antenne() {
        Radio_FM& f = Radio_FM::instance();
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Spies count each trigger of the deck-2 play and mix items and of the deck-1 play item.
        QSignalSpy play2(f.lire_2.action(), &QAction::triggered);
        QSignalSpy mix2(f.Mix2.action(), &QAction::triggered);
        QSignalSpy play1(f.lire_1.action(), &QAction::triggered);

        lecteur_en_cours = 0;
        f.lire_play_Click();  // nothing on air: the items keep their state
        QVERIFY(f.lire_2.Enabled() && f.Mix2.Enabled());

        lecteur_en_cours = 2;
        // With deck 2 on air, its play and mix items are disabled and the other decks' items are
        // enabled.
        f.lire_play_Click();
        QVERIFY(!f.lire_2.Enabled() && !f.Mix2.Enabled());
        QVERIFY(f.lire_1.Enabled() && f.lire_3.Enabled() && f.Mix1.Enabled() && f.Mix3.Enabled());
        // Of the three function keys, the spies record one trigger of lire_1 and none of the
        // disabled deck-2 items.
        QTest::keyClick(&f, Qt::Key_F6);
        QTest::keyClick(&f, Qt::Key_F9);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(play2.size(), 0);
        QCOMPARE(mix2.size(), 0);
        QCOMPARE(play1.size(), 1);
    }

    void le_menu_liste_en_mode_manuel() {
        Radio_FM& f = Radio_FM::instance();
        Repondeur r;
        f.liste__Click();  // outside manual mode: nothing
        QVERIFY(!f.coche2.Value());

        // In manual mode the list item shows the manual-mode message, and coche2 ends checked.
        f.a_mode_manuel.setChecked(true);
        r.attendre_message();
        f.liste__Click();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].texte,
                 QStringLiteral("Vous ètes en mode manuel\rModifiez cette option pour une lecture de liste"));
        QCOMPARE(r.messages()[0].style, 64);
        QVERIFY(f.coche2.Value());
    }
};

SONAVEL_TEST_MAIN(TestListesRapides)
#include "test_listes_rapides.moc"
