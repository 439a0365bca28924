// The tag panel of the file manager: genre names and numbers, edits written into generated
// MP3s and read back, refused and failed writes, the defaults and field buttons, the mask file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "config/etat.h"
#include "filemanager/ini_masque.h"
#include "platform/programme.h"
#include "support/fixtures.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "tags/TypeTagV1.h"
#include "windows/ajout_fichier.h"

namespace {
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An ID3v1.0 tag (a 30-character comment, no track) from its fields, padded with zero bytes.
QByteArray tag_v10(const QByteArray& titre, const QByteArray& artiste, const QByteArray& commentaire, char genre) {
    const auto champ = [](const QByteArray& t, int n) { return t.left(n).leftJustified(n, '\0'); };
    return "TAG" + champ(titre, 30) + champ(artiste, 30) + champ("Album", 30) + champ("1999", 4) +
           champ(commentaire, 30) + genre;
}

// A generated MP3 with the given tag bytes at its end.
QString mp3_avec_tag(const QString& dossier, const QByteArray& tag) {
    const QString c = dossier + QStringLiteral("/source.mp3");
    QFile::remove(c);
    QFile::copy(fixtures::mp3(1), c);
    QFile f(c);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.open(QIODevice::Append);
    f.write(tag);
    return c;
}
}  // namespace

class TestEditeurTag : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_n = 0;

    // The file manager showing a fresh folder with one file, selected, its tag in the fields.
    ajout_fichier& avec_fichier(const QString& nom, const QString& source) {
        const QString d = m_dir.path() + QStringLiteral("/d%1").arg(++m_n);
        QDir().mkpath(d);
        QFile::copy(source, d + QLatin1Char('/') + nom);
        ajout_fichier& a = ajout_fichier::instance();
        a.Combo1.setText(QStringLiteral("*.*"));
        a.Combo1_Change();
        a.Dir1.setPath(d);
        a.File1.setListIndex(0);
        a.loadtags(chemin(a));
        return a;
    }
    static QString chemin(ajout_fichier& a) { return a.dossier_courant() + a.File1.FileName(); }

private slots:
    void init() { sonavel_test::nouveau_programme(); }

    void noms_de_genre() {
        QCOMPARE(ajout_fichier::nom_genre(0), QStringLiteral("Divers"));
        QCOMPARE(ajout_fichier::nom_genre(6), QStringLiteral("Jingles"));
        QCOMPARE(ajout_fichier::nom_genre(147), QStringLiteral("Divers_autres"));
        for (int16_t n : {int16_t(148), int16_t(255), int16_t(-1)}) QCOMPARE(ajout_fichier::nom_genre(n), QString());
        // Every name comes back to its number, in any case; the window's list holds them in order.
        ajout_fichier& a = ajout_fichier::instance();
        QCOMPARE(a.Combo2.ListCount(), 148);
        for (int16_t n = 0; n < 148; ++n) {
            const QString nom = ajout_fichier::nom_genre(n);
            QCOMPARE(a.Combo2.List(n), nom);
            QCOMPARE(ajout_fichier::numero_genre(nom.toLower()), n);
            QCOMPARE(ajout_fichier::numero_genre(nom.toUpper()), n);
        }
    }

    void numeros_de_genre_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("numero");
        QTest::newRow("(12)") << "(12)" << 12;
        QTest::newRow("(1 7)") << "(1 7)" << 17;
        QTest::newRow("((12)") << "((12)" << 255;
        QTest::newRow("(x)") << "(x)" << 0;
        QTest::newRow("(200) unchecked") << "(200)" << 200;
        QTest::newRow("147") << "147" << 147;
        QTest::newRow("148") << "148" << 255;
        QTest::newRow("12abc") << "12abc" << 12;
        QTest::newRow("abc") << "abc" << 255;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("leading blank") << " Rock" << 255;
        QTest::newRow("Drum Solo") << "Drum Solo" << 122;
        QTest::newRow("soul") << "SOUL" << 42;
    }
    void numeros_de_genre() {
        QFETCH(QString, texte);
        QFETCH(int, numero);
        QCOMPARE(int(ajout_fichier::numero_genre(texte)), numero);
    }

    void genre_hors_16_bits() {
        QCOMPARE(sonavel_test::erreur_de([] { ajout_fichier::numero_genre(QStringLiteral("(99999)")); }), 6);
    }

    // Texts longer than their boxes show their start once a click on the file loaded them.
    void textes_longs_lus_depuis_le_debut() {
        ajout_fichier& a = avec_fichier(QStringLiteral("long.mp3"), fixtures::mp3(1));
        a.show();
        const QString longue = QStringLiteral("Début d'un texte trop long");  // within the tag's 28
        const QList<TextBox*> boites{&a.txtv1Titre, &a.txtv1Artiste, &a.txtv1Album, &a.txtv1Commentaire};
        for (TextBox* t : boites) t->setText(longue);
        a.cmdv1v2_Click();
        for (TextBox* t : boites) t->clear();
        QTest::mouseClick(a.File1.viewport(), Qt::LeftButton, {}, a.File1.visualItemRect(a.File1.item(0)).center());
        for (TextBox* t : boites) {
            QCOMPARE(t->Text(), longue);
            const QImage vu = t->grab().toImage();
            t->end(false);
            QVERIFY2(t->grab().toImage() != vu, "the text fits its box: nothing to show");
            t->home(false);
            QVERIFY(t->grab().toImage() == vu);
        }
    }

    void modification_relue() {
        ajout_fichier& a = avec_fichier(QStringLiteral("chanson.mp3"), fixtures::mp3(1));
        a.File1_Click();
        // An untagged file: empty fields, empty genre.
        QCOMPARE(a.txtv1Titre.Text(), QString());
        QCOMPARE(Radio::genre_fichier, QString());

        a.txtv1Titre.setText(QStringLiteral("Été indien"));
        a.txtv1Artiste.setText(QStringLiteral("Joe"));
        a.txtv1Album.setText(QStringLiteral("Album ??"));
        a.txtv1Annee.setText(QStringLiteral("1975"));
        a.txtv1Piste.setText(QStringLiteral("7"));
        a.txtv1Commentaire.setText(QStringLiteral("remarque"));
        a.Combo2.setText(QStringLiteral("rock"));
        a.cmdv1v2_Click();  // no box: it worked

        for (QLineEdit* t : {static_cast<QLineEdit*>(&a.txtv1Titre), static_cast<QLineEdit*>(&a.txtv1Piste)}) t->clear();
        a.loadtags(chemin(a));
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Été indien"));
        QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("Joe"));
        QCOMPARE(a.txtv1Album.Text(), QStringLiteral("Album ??"));
        QCOMPARE(a.txtv1Annee.Text(), QStringLiteral("1975"));
        QCOMPARE(a.txtv1Piste.Text(), QStringLiteral("7"));
        QCOMPARE(a.txtv1Commentaire.Text(), QStringLiteral("remarque"));
        QCOMPARE(a.Combo2.Text(), QStringLiteral("Rock"));
        QCOMPARE(Radio::genre_fichier, QStringLiteral("Rock"));

        // An empty track box stores 0, shown empty.
        a.txtv1Piste.clear();
        a.cmdv1v2_Click();
        a.txtv1Piste.setText(QStringLiteral("x"));
        a.loadtags(chemin(a));
        QCOMPARE(a.txtv1Piste.Text(), QString());
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Été indien"));
    }

    // "Modifier" with nothing changed writes the tag back as it was read: an ID3v1.0 comment of
    // 30 characters stays whole, with no track; a track typed takes its last two bytes.
    void commentaire_de_30_garde_par_modifier() {
        const QByteArray tag = tag_v10("Titre", "Artiste", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 17);
        ajout_fichier& a = avec_fichier(QStringLiteral("v10.mp3"), mp3_avec_tag(m_dir.path(), tag));
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QTest::mouseClick(a.File1.viewport(), Qt::LeftButton, {}, a.File1.visualItemRect(a.File1.item(0)).center());
        QCOMPARE(a.txtv1Commentaire.Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
        const QByteArray avant = contenu(chemin(a));
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        QCOMPARE(contenu(chemin(a)), avant);

        QTest::keyClicks(&a.txtv1Piste, QStringLiteral("4"));
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        TypeTagV1 relu;
        relu.lire_tag(chemin(a));
        QCOMPARE(relu.Commentaire(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ12"));
        QCOMPARE(relu.Piste(), int16_t(4));
    }

    // Only the title changed, the genre box empty: every other byte of the tag stays, the
    // genre byte included ("none", or a number past the named genres).
    void genre_vide_garde_l_octet_du_fichier_data() {
        QTest::addColumn<int>("octet");
        QTest::newRow("none") << 255;
        QTest::newRow("past the names") << 200;
    }
    void genre_vide_garde_l_octet_du_fichier() {
        QFETCH(int, octet);
        const QByteArray tag = tag_v10("Titre", "Artiste", "commentaire", char(octet));
        ajout_fichier& a = avec_fichier(QStringLiteral("g%1.mp3").arg(octet), mp3_avec_tag(m_dir.path(), tag));
        QCOMPARE(a.Combo2.Text(), QString());
        const QByteArray avant = contenu(chemin(a));
        a.txtv1Titre.setText(QStringLiteral("Autre"));
        a.cmdv1v2_Click();
        QByteArray attendu = avant;
        attendu.replace(avant.size() - 125, 30, QByteArray("Autre").leftJustified(30, '\0'));
        QCOMPARE(contenu(chemin(a)), attendu);
    }

    // A file replaced behind the panel (same name, another file) is not written with the
    // fields read from the old one: the user is told and the new file's tag is shown.
    void fichier_remplace_relu_sans_ecrire() {
        ajout_fichier& a = avec_fichier(QStringLiteral("remplace.mp3"),
                                        mp3_avec_tag(m_dir.path(), tag_v10("Ancien", "Vieil artiste", "x", 17)));
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QTest::mouseClick(a.File1.viewport(), Qt::LeftButton, {}, a.File1.visualItemRect(a.File1.item(0)).center());
        QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("Vieil artiste"));
        // Another file of the same size, put in its place by a rename, as a copy tool does.
        const QString c = chemin(a);
        const QString nouveau = mp3_avec_tag(m_dir.path(), tag_v10("Neuf", "Autre", "y", 8));
        QVERIFY(std::rename(QFile::encodeName(nouveau).constData(), QFile::encodeName(c).constData()) == 0);
        const QByteArray remplacant = contenu(c);

        Repondeur r;
        r.attendre_message();
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        QCOMPARE(r.messages().size(), 1);
        QVERIFY2(r.messages()[0].texte.contains(QStringLiteral("modifié ou remplacé")), qPrintable(r.messages()[0].texte));
        QCOMPARE(r.messages()[0].style, 48);
        QCOMPARE(contenu(c), remplacant);
        QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("Autre"));
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Neuf"));
        // Read again, the file takes the edits.
        a.txtv1Titre.setText(QStringLiteral("Retouché"));
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        TypeTagV1 relu;
        relu.lire_tag(c);
        QCOMPARE(relu.Titre(), QStringLiteral("Retouché"));
        QCOMPARE(relu.Artiste(), QStringLiteral("Autre"));
    }

    // The keys move the selection as a click does: each file they select shows its own tag,
    // and "Modifier" or a double click on a field writes into that file and no other. A file
    // selected without its tag being read (by code) is refused, and named.
    void les_touches_choisissent_le_fichier_des_champs() {
        const QString d = m_dir.path() + QStringLiteral("/touches");
        QDir().mkpath(d);
        for (const char* n : {"a1", "b2", "c3"}) {
            const QString source =
                mp3_avec_tag(m_dir.path(), tag_v10(QByteArray("Titre ") + n, QByteArray("Artiste ") + n, "x", 17));
            QVERIFY(QFile::rename(source, d + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".mp3")));
        }
        const auto octets = [&](const char* n) {
            return contenu(d + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".mp3"));
        };
        const QByteArray a1 = octets("a1"), b2 = octets("b2");
        ajout_fichier& a = ajout_fichier::instance();
        a.Combo1.setText(QStringLiteral("*.mp3"));
        a.Combo1_Change();
        a.Dir1.setPath(d);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QTest::mouseClick(a.File1.viewport(), Qt::LeftButton, {}, a.File1.visualItemRect(a.File1.item(0)).center());
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Titre a1"));
        a.File1.setFocus();

        struct Pas {
            Qt::Key touche;
            const char* texte;
            const char* choisi;
        };
        for (const Pas& p : {Pas{Qt::Key_Down, "", "b2"}, Pas{Qt::Key_Up, "", "a1"}, Pas{Qt::Key_C, "c", "c3"},
                             Pas{Qt::Key_Home, "", "a1"}, Pas{Qt::Key_End, "", "c3"}, Pas{Qt::Key_PageUp, "", "a1"},
                             Pas{Qt::Key_PageDown, "", "c3"}}) {
            QTest::sendKeyEvent(QTest::KeyAction::Click, &a.File1, p.touche, QString::fromLatin1(p.texte), {});
            const QString nom = QLatin1String(p.choisi) + QStringLiteral(".mp3");
            QCOMPARE(a.File1.FileName(), nom);
            QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Titre ") + QLatin1String(p.choisi));
            QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("Artiste ") + QLatin1String(p.choisi));
            QVERIFY2(a.Label5.Caption().startsWith(QStringLiteral("Fichier : ") + nom), qPrintable(a.Label5.Caption()));
        }

        // "Modifier" on c3, chosen by the keys.
        a.txtv1Titre.selectAll();
        QTest::keyClicks(&a.txtv1Titre, QStringLiteral("Nouveau"));
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        TypeTagV1 relu;
        relu.lire_tag(d + QStringLiteral("/c3.mp3"));
        QCOMPARE(relu.Titre(), QStringLiteral("Nouveau"));
        QCOMPARE(relu.Artiste(), QStringLiteral("Artiste c3"));
        QCOMPARE(octets("a1"), a1);
        QCOMPARE(octets("b2"), b2);

        // A double click on a field, on b2 reached by Up.
        QTest::keyClick(&a.File1, Qt::Key_Up);
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Titre b2"));
        a.txtv1Artiste.selectAll();
        QTest::keyClicks(&a.txtv1Artiste, QStringLiteral("Autre"));
        QTest::mouseDClick(&a.txtv1Artiste, Qt::LeftButton);
        relu.lire_tag(d + QStringLiteral("/b2.mp3"));
        QCOMPARE(relu.Titre(), QStringLiteral("Titre b2"));
        QCOMPARE(relu.Artiste(), QStringLiteral("Autre"));
        relu.lire_tag(d + QStringLiteral("/c3.mp3"));
        QCOMPARE(relu.Titre(), QStringLiteral("Nouveau"));
        QCOMPARE(octets("a1"), a1);

        // a1 selected by code, its tag not read: the fields (b2's) are not written into it.
        const QByteArray b2_ecrit = octets("b2");
        a.File1.setListIndex(0);
        Repondeur r;
        r.attendre_message();
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].texte, QStringLiteral("a1.mp3\rLes champs montrent les tags de b2.mp3, pas ceux de ce "
                                                       "fichier.\rRien n'a été écrit : sélectionnez de nouveau le fichier "
                                                       "pour lire ses tags."));
        QCOMPARE(r.messages()[0].style, 48);
        QCOMPARE(octets("a1"), a1);
        QCOMPARE(octets("b2"), b2_ecrit);
    }

    void ecriture_refusee_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("piste");
        QTest::addColumn<bool>("lecture_seule");
        QTest::newRow("read-only file") << "protege.mp3" << "1" << true;
        QTest::newRow("not an mp3") << "son.wav" << "1" << false;
        QTest::newRow("track past a byte") << "piste.mp3" << "300" << false;
        QTest::newRow("track not a number") << "piste2.mp3" << "a" << false;
    }
    void ecriture_refusee() {
        QFETCH(QString, nom);
        QFETCH(QString, piste);
        QFETCH(bool, lecture_seule);
        ajout_fichier& a = avec_fichier(nom, fixtures::mp3(1));
        const QString c = chemin(a);
        if (lecture_seule) QFile::setPermissions(c, QFile::ReadOwner | QFile::ReadGroup);
        const QByteArray avant = contenu(c);
        a.txtv1Titre.setText(QStringLiteral("Titre"));
        a.txtv1Piste.setText(piste);
        Repondeur r;
        r.attendre_message();
        a.cmdv1v2_Click();
        QCOMPARE(r.messages().size(), 1);
        QCOMPARE(r.messages()[0].texte, nom + QStringLiteral("\rune erreur est survenue lors de l'attribution des tags "));
        QCOMPARE(r.messages()[0].style, 16);
        QCOMPARE(contenu(c), avant);
    }

    // By keys: a file's tag read, then another folder opened in the folder list. The panel
    // then shows no file and no tag; "Modifier" says that no file is selected and writes
    // nothing. A file of the new folder selected shows its tag and takes a write by a click.
    void panneau_apres_changement_de_dossier() {
        const QString d = m_dir.path() + QStringLiteral("/dossier%1").arg(++m_n);
        const QString sous = d + QStringLiteral("/sous");
        QDir().mkpath(sous);
        QVERIFY(QFile::rename(mp3_avec_tag(d, tag_v10("Titre d4", "Artiste d4", "", 12)), d + QStringLiteral("/d4.mp3")));
        QVERIFY(QFile::rename(mp3_avec_tag(d, tag_v10("Titre e", "Artiste e", "", 12)), sous + QStringLiteral("/e.mp3")));
        const QByteArray d4 = contenu(d + QStringLiteral("/d4.mp3"));
        ajout_fichier& a = ajout_fichier::instance();
        a.Combo1.setText(QStringLiteral("*.mp3"));
        a.Combo1_Change();
        a.Dir1.setPath(d);
        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        const auto taper = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        a.File1.setFocus();
        taper(Qt::Key_Space);
        QCOMPARE(a.File1.FileName(), QStringLiteral("d4.mp3"));
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Titre d4"));
        QVERIFY(a.Label5.Caption().startsWith(QStringLiteral("Fichier : d4.mp3")));

        a.Dir1.setFocus();
        for (int i = 0; i < 20 && !a.Dir1.currentItem()->text().endsWith(QStringLiteral("sous")); ++i) taper(Qt::Key_Down);
        taper(Qt::Key_Return);
        QCOMPARE(a.Dir1.Path(), sous);
        QCOMPARE(a.File1.FileName(), QString());
        QCOMPARE(a.Label5.Caption(), QStringLiteral("Fichier : "));
        for (QLineEdit* t : std::initializer_list<QLineEdit*>{&a.txtv1Titre, &a.txtv1Artiste, &a.txtv1Album,
                                                             &a.txtv1Annee, &a.txtv1Piste, &a.txtv1Commentaire})
            QCOMPARE(t->text(), QString());

        a.txtv1Titre.setFocus();
        for (int i = 0; i < 40 && QApplication::focusWidget() != &a.cmdv1v2; ++i) taper(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &a.cmdv1v2);
        {
            Repondeur r;
            r.attendre_message();
            taper(Qt::Key_Space);
            QCOMPARE(r.messages().size(), 1);
            QCOMPARE(r.messages()[0].texte, QStringLiteral("Aucun fichier sélectionné dans ") + sous +
                                                QStringLiteral("\rRien n'a été écrit : sélectionnez un fichier mp3 pour "
                                                               "lire ses tags."));
            QCOMPARE(r.messages()[0].style, 48);
        }
        QCOMPARE(contenu(d + QStringLiteral("/d4.mp3")), d4);

        a.File1.setFocus();
        taper(Qt::Key_Space);
        QCOMPARE(a.File1.FileName(), QStringLiteral("e.mp3"));
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("Titre e"));
        a.txtv1Titre.setText(QStringLiteral("Neuf"));
        QTest::mouseClick(&a.cmdv1v2, Qt::LeftButton);
        TypeTagV1 relu;
        relu.lire_tag(sous + QStringLiteral("/e.mp3"));
        QCOMPARE(relu.Titre(), QStringLiteral("Neuf"));
        QCOMPARE(contenu(d + QStringLiteral("/d4.mp3")), d4);
        a.hide();
    }

    void artiste_et_commentaire_par_defaut() {
        ajout_fichier& a = ajout_fichier::instance();
        Repondeur r;
        r.attendre_saisie(QStringLiteral("Moi"));
        a.Command10_Click();
        QCOMPARE(r.boites()[0].texte, QStringLiteral("Nom de l'artiste par défaut\rEntrez le nom\n\r\n\rpour cette session "));
        QCOMPARE(r.boites()[0].titre, QStringLiteral("Nom de l'artiste"));
        a.txtv1Artiste.clear();
        a.Command10_Click();  // no second question
        QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("Moi"));
        a.Command8_Click();
        QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("Moi"));
        r.attendre_annulation();
        a.Command10_Click();
        QCOMPARE(a.txtv1Artiste.Text(), QString());
        QCOMPARE(r.boites().size(), 2);

        r.attendre_saisie(QStringLiteral("Sonavel - lecteur multimedia"));
        a.Command11_Click();
        QCOMPARE(r.boites()[2].defaut, QStringLiteral("Sonavel - lecteur multimedia"));
        QCOMPARE(a.txtv1Commentaire.Text(), QStringLiteral("Sonavel - lecteur multimedia"));
    }

    void boutons_de_champ() {
        ajout_fichier& a = avec_fichier(QStringLiteral("song.mp3"), fixtures::mp3(1));
        a.Command7_Click();
        QCOMPARE(a.txtv1Titre.Text(), QStringLiteral("song"));
        QCOMPARE(a.txtv1Artiste.Text(), QStringLiteral("song"));
        ajout_fichier& b = avec_fichier(QStringLiteral("a.b"), fixtures::mp3(1));
        b.Combo1.setText(QStringLiteral("*.b"));
        b.Combo1_Change();
        b.File1.setListIndex(0);
        b.txtv1Titre.setText(QStringLiteral("song"));
        b.Command7_Click();  // too short a name: unchanged
        QCOMPARE(b.txtv1Titre.Text(), QStringLiteral("song"));
        a.txtv1Album_DragDrop();
        QCOMPARE(a.txtv1Album.Text(), a.Dir1.Path());
        a.Command4_Click();
        QCOMPARE(a.Width(), 6690);
    }

    void fichier_de_masque() {
        ajout_fichier& a = ajout_fichier::instance();
        QVERIFY(a.Command6.isEnabled());
        a.txtmasque.setText(QStringLiteral("%titre% - %artiste%"));
        Repondeur r;
        r.attendre_message();
        a.Command6_Click();
        QCOMPARE(r.messages()[0].texte, QStringLiteral("Sauvegarde Ok !"));
        QCOMPARE(r.messages()[0].style, 64);
        QVERIFY(!a.Command6.isEnabled());
        const QString ini = programme::dossier() + QStringLiteral("radio_fm_tag.ini");
        QCOMPARE(contenu(ini), QByteArray("[global]\r\nmasque=%titre% - %artiste%\r\n"));

        // A second key keeps the first; the file is found in any case at the next load.
        QVERIFY(!Module2::ecrire_ini(ini, QStringLiteral("GLOBAL"), QStringLiteral("autre"), QStringLiteral("x")).isEmpty());
        QCOMPARE(contenu(ini), QByteArray("[global]\r\nmasque=%titre% - %artiste%\r\nautre=x\r\n"));
        // Lines left unchanged keep their bytes, an older file's Windows-1252 included.
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::Append));
            f.write("auteur=Ren\xe9\r\n");
        }
        QVERIFY(!Module2::ecrire_ini(ini, QStringLiteral("global"), QStringLiteral("autre"), QStringLiteral("été")).isEmpty());
        QCOMPARE(contenu(ini), QByteArray("[global]\r\nmasque=%titre% - %artiste%\r\nautre=\xc3\xa9t\xc3\xa9\r\n"
                                          "auteur=Ren\xe9\r\n"));
        // Line by line, not by decoded text: lines with a NUL decode alike (to what comes before
        // it) and each keeps its own bytes.
        const QByteArray avec_nul("\0itre%n\r\n\r\nx\0y\r\nx\0z\r\n", 21);
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::Append));
            f.write(avec_nul);
        }
        QVERIFY(!Module2::ecrire_ini(ini, QStringLiteral("global"), QStringLiteral("autre"), QStringLiteral("y")).isEmpty());
        QCOMPARE(contenu(ini), QByteArray("[global]\r\nmasque=%titre% - %artiste%\r\nautre=y\r\n"
                                          "auteur=Ren\xe9\r\n") + avec_nul);
        // The rules of the settings file: of a key written twice the later line is the one
        // changed, its text up to the "=" and the line ends stay, a header may carry a comment.
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Global] ; masque\nmasque = a\nMasque = b\n");
        }
        QVERIFY(!Module2::ecrire_ini(ini, QStringLiteral("global"), QStringLiteral("masque"), QStringLiteral("%titre%")).isEmpty());
        QCOMPARE(contenu(ini), QByteArray("[Global] ; masque\nmasque = a\nMasque =%titre%\n"));
        QFile::rename(ini, programme::dossier() + QStringLiteral("Radio_FM_TAG.INI"));
        ajout_fichier::decharger();
        QVERIFY(!ajout_fichier::instance().Command6.isEnabled());

        r.attendre_message();
        QCOMPARE(Module2::ecrire_ini(m_dir.path() + QStringLiteral("/absent/m.ini"), QStringLiteral("global"),
                                     QStringLiteral("masque"), QStringLiteral("x")),
                 QString());
        QCOMPARE(r.messages()[1].texte, QStringLiteral("erreur lors de l'écriture"));
        QCOMPARE(r.messages()[1].style, 16);
    }
};

SONAVEL_TEST_MAIN(TestEditeurTag)
#include "test_editeur_tag.moc"
