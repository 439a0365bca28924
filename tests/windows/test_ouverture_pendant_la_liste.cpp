// A deck's open dialog (Ctrl+F6, typed through the X server on the real main window) left
// open while list play goes on under it, and answered with a file once list play has put its
// next entry on that deck (prepared, or started by the change-over): the operator is asked
// before the entry is touched. "Non" leaves list play as it was, the entry on the deck plays
// on and the list goes on to the next deck; "Oui" loads the file and ends list play as the
// list window's Stop does: nothing plays, and the list window's Play starts the list again.
// So does Play after every other end of list play: its Stop, "Mix lecteur", a failure's stop.
// Real decks and timers, tones of 8 s. Skipped without an X display, a window manager and
// xdotool.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "automation/scene_liste.h"
#include "config/etat.h"
#include "decks/commun.h"
#include "playlist/enregistrement_liste.h"
#include "platform/boites.h"
#include "support/cadres.h"
#include "support/fixtures.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

using namespace Radio;
using cadres_test::devant;
using cadres_test::taper;

namespace {
bool joue(TypeLecteur& l) { return !l.graphe.estNul() && l.graphe.GetState(0) == etat_graphe::EnLecture; }

// The real pointer clicks the middle of `w`.
void cliquer(QWidget& w) {
    const QPoint p = w.mapToGlobal(w.rect().center());
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                  QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// List play of four 8-s tones in list order from row 1, "Mix liste", deck 1 on air; the
// paths of the rows ({} when it did not start). `avant_play` runs on the list loaded.
QStringList demarrer_liste(const QTemporaryDir& dossier, const std::function<void(const QStringList&)>& avant_play = {}) {
    SceneListe::reglages();
    journal_actif = Vrai;
    Radio_FM& f = Radio_FM::instance();
    Liste_son& l = Liste_son::instance();
    f.Timer4.setInterval(Valeur_vitesse_timer);
    QStringList entrees;
    chemin_liste = Chemin_programme + QStringLiteral("liste.dfm");
    const QString ton = fixtures::mp3(8);
    for (int i = 1; i <= 4; ++i) {
        entrees << dossier.filePath(QStringLiteral("entree%1.mp3").arg(i));
        if (!QFile::copy(ton, entrees.last())) return {};
        TypeEnregListe e;
        e.chemin = entrees.last();
        e.fin_lecture = QStringLiteral("8.00");
        e.volume = 100;
        enreg_liste::ecrire(chemin_liste, i, e);
    }
    l.charge_liste();
    f.a_mode_predefini_Click();
    l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
    if (avant_play) avant_play(entrees);
    l.Image1_Click();
    if (!joue(f.lecteur1) || f.Caption() != Nom_radio_fm + QStringLiteral(" : ") + entrees[0]) return {};
    return entrees;
}

// The real windows shown meanwhile (no interception): the open dialog is answered with
// `fichier` by its name field and a Return typed through the X server once `repondre_quand`
// holds; a box that follows gets a click on its button `bouton`, its text kept. Anything left
// open after a minute is closed, so the test fails instead of waiting.
class Operateur {
public:
    Operateur(QString fichier, std::function<bool()> repondre_quand, QString bouton)
        : m_garde(boites::definir_interception({})),
          m_fichier(std::move(fichier)),
          m_quand(std::move(repondre_quand)),
          m_bouton(std::move(bouton)) {
        m_minuterie.setInterval(50);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] { regarder(); });
        m_minuterie.start();
        m_depuis.start();
    }
    ~Operateur() { boites::definir_interception(m_garde); }

    bool dialogue_vu = false;
    int lecteur_a_l_ouverture = -1;
    bool dialogue_repondu = false;
    QStringList boites_vues;

private:
    void regarder() {
        QWidget* w = QApplication::activeModalWidget();
        if (m_depuis.elapsed() > 60000) {
            m_minuterie.stop();
            sonavel_test::echec(QStringLiteral("le dialogue ou la boîte est resté ouvert"));
            for (QWidget* x : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(x)) d->reject();
            return;
        }
        if (!w || !w->isActiveWindow()) return;
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            if (!dialogue_vu) {
                dialogue_vu = true;
                lecteur_a_l_ouverture = lecteur_en_cours;
            }
            if (dialogue_repondu || !m_quand()) return;
            auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!nom) return;
            dialogue_repondu = true;
            nom->setFocus();
            nom->setText(m_fichier);
            taper(QStringLiteral("Return"));
            return;
        }
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b != m_boite) {
            for (QPushButton* bouton : b->findChildren<QPushButton*>()) {
                if (bouton->text() != m_bouton) continue;
                m_boite = b;
                boites_vues << b->text();
                cliquer(*bouton);
            }
        }
    }

    boites::Interception m_garde;
    QString m_fichier;
    std::function<bool()> m_quand;
    QString m_bouton;
    QTimer m_minuterie;
    QElapsedTimer m_depuis;
    QPointer<QMessageBox> m_boite;
};
}  // namespace

class TestOuverturePendantLaListe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
    }
    void init() { sonavel_test::nouveau_programme(); }
    void cleanup() {
        if (!Radio_FM::existe()) return;
        Radio_FM& f = Radio_FM::instance();
        for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4}) t->setEnabled(false);
        for (int n = 1; n <= 3; ++n)
            if (!f.deck(n).lecteur.graphe.estNul()) f.deck(n).lecteur.graphe.Stop();
    }

    void reponse_apres_que_la_liste_a_pris_le_lecteur_data() {
        QTest::addColumn<bool>("sur_les_ondes");  // else prepared, before its change-over
        QTest::addColumn<bool>("oui");
        QTest::newRow("en ondes, Non") << true << false;
        QTest::newRow("en ondes, Oui") << true << true;
        QTest::newRow("préparée, Non") << false << false;
        QTest::newRow("préparée, Oui") << false << true;
    }
    void reponse_apres_que_la_liste_a_pris_le_lecteur() {
        QFETCH(bool, sur_les_ondes);
        QFETCH(bool, oui);
        QTemporaryDir dossier;
        const QStringList entrees = demarrer_liste(dossier);
        QVERIFY(!entrees.isEmpty());
        Radio_FM& f = Radio_FM::instance();
        Liste_son& l = Liste_son::instance();
        const QString choisi = dossier.filePath(QStringLiteral("Choisi.mp3"));
        QVERIFY(QFile::copy(fixtures::mp3(5), choisi));
        Chemin_dernier_fichier = dossier.path() + QLatin1Char('/');
        QVERIFY(devant(f));

        // Deck 2 takes entry 2: prepared while entry 1 plays, started at its change-over.
        const auto prise = [&, sur_les_ondes] {
            if (sur_les_ondes)
                return lecteur_en_cours == 2 && joue(f.lecteur2) && chemin_lecteur2 == entrees[1] &&
                       f.lecteur2.position.CurrentPosition() > 0.3;
            return lecteur_en_cours == 1 && chemin_lecteur2 == entrees[1] && !f.lecteur2.graphe.estNul() &&
                   f.lecteur2.graphe.GetState(0) == etat_graphe::Arrete && f.lecteur1.position.CurrentPosition() < 4.5;
        };
        std::shared_ptr<GrapheFiltres> graphe_pris;
        Operateur op(choisi, [&] {
            if (!prise()) return false;
            graphe_pris = f.lecteur2.graphe.objet();
            return true;
        }, oui ? QStringLiteral("Oui") : QStringLiteral("Non"));
        QVERIFY(f.Command2.isEnabled());
        taper(QStringLiteral("ctrl+F6"));
        QTRY_VERIFY_WITH_TIMEOUT(op.dialogue_repondu && !QApplication::activeModalWidget(), 40000);
        QVERIFY(op.dialogue_vu);
        QCOMPARE(op.lecteur_a_l_ouverture, 1);

        // Told and asked, naming the deck and what list play has on it.
        QCOMPARE(op.boites_vues.size(), 1);
        QVERIFY2(op.boites_vues[0].contains(sur_les_ondes ? QStringLiteral("Le lecteur 2 joue une entrée de la liste.")
                                                          : QStringLiteral("Le lecteur 2 tient l'entrée suivante de la liste.")),
                 qPrintable(op.boites_vues[0]));
        if (!oui) {
            // Nothing changed: entry 2 on deck 2, and list play goes on to deck 3.
            QCOMPARE(chemin_lecteur2, entrees[1]);
            QCOMPARE(f.lecteur2.graphe.objet(), graphe_pris);
            QVERIFY(f.coche3.Value());
            QTRY_VERIFY_WITH_TIMEOUT(lecteur_en_cours == 2 && joue(f.lecteur2), 12000);
            QTRY_VERIFY_WITH_TIMEOUT(lecteur_en_cours == 3 && joue(f.lecteur3) && chemin_lecteur3 == entrees[2], 15000);
            return;
        }
        // The file on deck 2, named there; list play over: nothing plays, and stays so.
        QCOMPARE(chemin_lecteur2, choisi);
        QVERIFY2(f.Label3.Caption().startsWith(QStringLiteral("Choisi")), qPrintable(f.Label3.Caption()));
        QTest::qWait(2500);
        for (int n = 1; n <= 3; ++n) QVERIFY2(!decks::en_cours(f.deck(n).lecteur), qPrintable(QString::number(n)));
        QCOMPARE(lecteur_en_cours, int16_t(0));
        // The list window's Play starts the list again from the row chosen.
        QVERIFY(l.Image1.isEnabled());
        QVERIFY(devant(l));
        l.ListView1.setSelectedItem(l.ListView1.ListItem(3));
        cliquer(l.Image1);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur_en_cours == 1 && joue(f.lecteur1) && chemin_lecteur1 == entrees[2], 10000);
        QVERIFY(!l.Image1.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(lecteur_en_cours == 2 && joue(f.lecteur2) && chemin_lecteur2 == entrees[3], 15000);
    }
    // However list play ends, once nothing plays the list window's Play (a real click, the row
    // chosen) starts the list again: after its Stop; after "Mix lecteur" clicked during play,
    // the deck on air stopped by its key and "Mix liste" clicked; after a stop on a failure
    // (every other row names the entry on air: nothing else to play), once that entry has ended.
    void play_relance_la_liste_apres_toute_fin_data() {
        QTest::addColumn<int>("fin");
        QTest::newRow("Stop de la liste") << 0;
        QTest::newRow("Mix lecteur, lecteur arrêté, Mix liste") << 1;
        QTest::newRow("plus rien à jouer") << 2;
    }
    void play_relance_la_liste_apres_toute_fin() {
        QFETCH(int, fin);
        QTemporaryDir dossier;
        const QStringList entrees = demarrer_liste(dossier, [fin](const QStringList& e) {
            if (fin != 2) return;
            Liste_son& l = Liste_son::instance();
            for (int i = 2; i <= l.ListView1.ListCount(); ++i) l.ListView1.ListItem(i)->setText(0, e[0]);
        });
        QVERIFY(!entrees.isEmpty());
        Radio_FM& f = Radio_FM::instance();
        Liste_son& l = Liste_son::instance();
        QTest::qWait(1000);
        switch (fin) {
        case 0:
            QVERIFY(devant(l));
            cliquer(l.Image3);
            break;
        case 1:
            QVERIFY(devant(f));
            cliquer(f.coche2);
            QTRY_VERIFY(f.coche2.Value());
            QVERIFY(joue(f.lecteur1));
            QVERIFY(devant(f));
            taper(QStringLiteral("shift+F5"));
            QTRY_VERIFY(!joue(f.lecteur1));
            cliquer(f.coche3);
            QTRY_VERIFY(f.coche3.Value());
            break;
        case 2:
            QTRY_VERIFY_WITH_TIMEOUT(f.coche2.Value() && !f.Timer4.Enabled(), 10000);
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!decks::en_cours(f.lecteur1) && !decks::en_cours(f.lecteur2) &&
                                     !decks::en_cours(f.lecteur3),
                                 15000);
        QTest::qWait(1500);
        QVERIFY(l.Image1.isEnabled());
        QVERIFY(devant(l));
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        cliquer(l.Image1);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur_en_cours == 1 && joue(f.lecteur1) && chemin_lecteur1 == entrees[0], 10000);
        // The list goes on (the list with nothing else to play stops again, as it should).
        if (fin == 2) return;
        QVERIFY(!l.Image1.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(lecteur_en_cours == 2 && joue(f.lecteur2) && chemin_lecteur2 == entrees[1], 15000);
    }
};

SONAVEL_TEST_MAIN(TestOuverturePendantLaListe)
#include "test_ouverture_pendant_la_liste.moc"
