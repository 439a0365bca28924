// A list whose first row has no path (a record of NUL bytes, as a write past a list's end
// leaves, or a blank path field), then good rows, played on the real windows and media layer:
// that row clicked and Return pressed in the list window gives up the start and says so, as a
// missing file does ("... lecture impossible", "abandon lecture liste", "Non trouvé"), and Play
// works again: a good row and Return put it on air, and the list window's zap goes on to the
// next row.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "automation/scene_liste.h"
#include "config/etat.h"
#include "playlist/enregistrement_liste.h"
#include "support/fixtures.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/err_form.h"

using namespace Radio;

namespace {
void cliquer_ligne(Liste_son& l, int ligne) {
    QTest::mouseClick(l.ListView1.viewport(), Qt::LeftButton, {},
                      l.ListView1.visualItemRect(l.ListView1.ListItem(ligne)).center());
}
}  // namespace

class TestPremiereLigneVide : public QObject {
    Q_OBJECT
private slots:
    void premiere_ligne_sans_chemin_data() {
        QTest::addColumn<bool>("octets_nuls");
        QTest::newRow("a record of NUL bytes") << true;
        QTest::newRow("a blank path field") << false;
    }
    void premiere_ligne_sans_chemin() {
        QFETCH(bool, octets_nuls);
        sonavel_test::nouveau_programme();
        SceneListe::reglages();
        journal_actif = Vrai;
        Radio_FM& f = Radio_FM::instance();
        Liste_son& l = Liste_son::instance();
        f.Timer4.setInterval(Valeur_vitesse_timer);
        QTemporaryDir dossier;
        QStringList bons;
        for (int i = 1; i <= 2; ++i) {
            bons << dossier.filePath(QStringLiteral("piste%1.mp3").arg(i));
            QVERIFY(QFile::copy(fixtures::mp3(12), bons.last()));
        }
        chemin_liste = Chemin_programme + QStringLiteral("liste.dfm");
        QFile::remove(chemin_liste);
        if (octets_nuls) {
            QFile fichier(chemin_liste);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write(QByteArray(enreg_liste::Longueur, '\0'));
        } else {
            TypeEnregListe e;
            e.chemin = QStringLiteral("   ");
            e.fin_lecture = QStringLiteral("12.00");
            e.volume = 100;
            enreg_liste::ecrire(chemin_liste, 1, e);
        }
        for (int i = 0; i < bons.size(); ++i) {
            TypeEnregListe e;
            e.chemin = bons[i];
            e.fin_lecture = QStringLiteral("12.00");
            e.volume = 100;
            enreg_liste::ecrire(chemin_liste, i + 2, e);
        }
        l.charge_liste();
        QCOMPARE(l.ListView1.ListCount(), 3);
        f.a_mode_predefini_Click();
        f.show();
        l.resize(900, 500);
        SceneListe::montrer(l);

        cliquer_ligne(l, 1);
        QTest::keyClick(&l.ListView1, Qt::Key_Return);
        // Said, as for a missing file, and Play enabled again.
        QTRY_VERIFY(err_form::existe() && err_form::instance().isVisible());
        const QString avis = err_form::instance().Label1.Caption();
        QVERIFY2(avis.contains(QStringLiteral("lecture impossible")) && avis.contains(QStringLiteral("abandon lecture liste")),
                 qPrintable(avis));
        QCOMPARE(l.Label2.Caption(), QStringLiteral("Non trouvé"));
        QVERIFY(l.Image1.isEnabled());
        for (int n = 1; n <= 3; ++n) {
            const TypeLecteur& d = f.deck(n).lecteur;
            QVERIFY(d.graphe.estNul() || d.graphe.GetState(0) != etat_graphe::EnLecture);
        }

        // A good row and Return: it plays; the list window's zap takes the next row.
        SceneListe::montrer(l);
        cliquer_ligne(l, 2);
        QTest::keyClick(&l.ListView1, Qt::Key_Return);
        QTRY_COMPARE(sonavel_test::pistes_du_journal(bons), QStringList{bons[0]});
        QCOMPARE(lecteur_en_cours, 1);
        QCOMPARE(f.lecteur1.graphe.GetState(0), etat_graphe::EnLecture);
        QVERIFY(!l.Image1.isEnabled());
        // Past the start's own second, where a zap is that start's step.
        QTRY_VERIFY(f.lecteur1.position.CurrentPosition() >= 1.2);
        SceneListe::montrer(l);
        QTest::mouseClick(&l.Image2, Qt::LeftButton);
        QTRY_COMPARE(sonavel_test::pistes_du_journal(bons), bons);
        QCOMPARE(lecteur_en_cours, 2);

        for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4}) t->setEnabled(false);
        for (int n = 1; n <= 3; ++n)
            if (!f.deck(n).lecteur.graphe.estNul()) f.deck(n).lecteur.graphe.Stop();
    }
};

SONAVEL_TEST_MAIN(TestPremiereLigneVide)
#include "test_premiere_ligne_vide.moc"
