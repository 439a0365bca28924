// Deck volume: sliders, step buttons, the stored entry volume and the special-mix lowering.
#include "config/etat.h"
#include "decks/commun.h"
#include "platform/selon_numero.h"
#include "support/graphe_simule.h"
#include "support/sonavel_test.h"
#include "windows/Radio_FM.h"

namespace {
// Deck n holding a rendered file with sound.
void charger(Radio_FM& f, int n) {
    // The graph renders /son.mp3, which init registers as a 200 s file with sound, so the levels
    // set below are accepted.
    TypeLecteur& l = f.deck(n).lecteur;
    decks::nouveau_graphe(l);
    l.graphe.RenderFile(QStringLiteral("/son.mp3"));
}
// niveau reads the level actually held by the deck's graph object, not the slider.
int niveau(Radio_FM& f, int n) { return f.deck(n).lecteur.graphe.objet()->Volume(); }
}  // namespace

// init registers a file with sound (/son.mp3) and a file without sound (/muet.avi). Each test then
// loads what it needs through charger or decks::nouveau_graphe.
class TestVolume : public QObject {
    Q_OBJECT
    std::unique_ptr<GrapheSimule::Installation> m_simule;

private slots:
    void init() {
        sonavel_test::nouveau_programme();
        m_simule = std::make_unique<GrapheSimule::Installation>();
        GrapheSimule::definir(QStringLiteral("/son.mp3"), 200);
        GrapheSimule::definir(QStringLiteral("/muet.avi"), 200, false, true);
    }
    void cleanup() { m_simule.reset(); }

    // The level is −200 per slider step and the percent is 100 − 5 per step: v = 7 gives −1400 and
    // 65 %, and v = 20 gives −4000 and 0 %.
    void curseur_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("pourcent");
        QTest::newRow("deck 1 loudest") << 1 << 0 << 0 << "100";
        QTest::newRow("deck 1 v=7") << 1 << 7 << -1400 << "65";
        QTest::newRow("deck 2 v=5") << 2 << 5 << -1000 << "75";
        QTest::newRow("deck 3 silent") << 3 << 20 << -4000 << "0";
    }
    void curseur() {
        QFETCH(int, deck);
        QFETCH(int, v);
        QFETCH(int, niveau);
        QFETCH(QString, pourcent);
        Radio_FM& f = Radio_FM::instance();
        charger(f, deck);
        f.Label11.setCaption(QStringLiteral("avant"));
        f.deck(deck).volume.setValue(v == 0 ? 1 : 0);  // so that the value below is a change
        f.deck(deck).volume.setValue(v);
        QCOMPARE(::niveau(f, deck), niveau);
        // Moving a slider on a deck that has sound also copies the level into
        // enreg_destinataire.volume.
        QCOMPARE(int(Radio::enreg_destinataire.volume), niveau);
        QCOMPARE(f.deck(deck).pourcent.Caption(), pourcent + QLatin1Char('%'));
        QCOMPARE(f.deck(deck).volume.toolTip(), QStringLiteral("Volume %") + pourcent);
        // Only deck 1 shows its level read back.
        QCOMPARE(f.Label11.Caption(), deck == 1 ? QString::number(niveau) : QStringLiteral("avant"));
    }

    // Deck 2 has no graph, so only the text follows the slider: 4 gives 100 − 20 = 80 %, and the
    // stored −600 is kept.
    void curseur_sans_fichier_ou_sans_son() {
        Radio_FM& f = Radio_FM::instance();
        Radio::enreg_destinataire.volume = -600;
        f.Slider1.setValue(4);  // no graph on deck 2
        QCOMPARE(f.Label22.Caption(), QStringLiteral("80%"));
        QCOMPARE(f.Slider1.toolTip(), QStringLiteral("Volume %80"));
        QCOMPARE(int(Radio::enreg_destinataire.volume), -600);
        // A graph without sound refuses the level: the text follows the slider, nothing else.
        decks::nouveau_graphe(f.lecteur3);
        f.lecteur3.graphe.RenderFile(QStringLiteral("/muet.avi"));
        // Slider2 is deck 3's volume: 6 gives 100 − 30 = 70 %.
        f.Slider2.setValue(6);
        QCOMPARE(f.Label23.Caption(), QStringLiteral("70%"));
        QCOMPARE(int(Radio::enreg_destinataire.volume), -600);
    }

    // Both the click and the mouse press rewrite the percent from the slider's current value, 0,
    // which gives 100%.
    void clic_et_appui_rafraichissent_le_texte() {
        Radio_FM& f = Radio_FM::instance();
        f.Label21.setCaption(QString());
        f.Slider.Click();
        QCOMPARE(f.Label21.Caption(), QStringLiteral("100%"));
        f.Label22.setCaption(QString());
        f.Slider1.MouseDown(1, 0, 3, 3);
        QCOMPARE(f.Label22.Caption(), QStringLiteral("100%"));
    }

    void boutons_pas() {
        Radio_FM& f = Radio_FM::instance();
        charger(f, 1);
        const struct {
            OwnerDrawnButton& bouton;
            ::Slider& curseur;
            int pas;
        } boutons[] = {{f.AnyButton1, f.Slider, -1},  {f.AnyButton2, f.Slider, +1},  {f.AnyButton3, f.Slider1, -1},
                       {f.AnyButton5, f.Slider1, +1}, {f.AnyButton4, f.Slider2, -1}, {f.AnyButton6, f.Slider2, +1}};
        // Each slider restarts at 10 before its button, so each comparison sees one step; Slider
        // ends at 11 after AnyButton2.
        for (const auto& b : boutons) {
            b.curseur.setValue(10);
            b.bouton.click();
            QCOMPARE(b.curseur.Value(), 10 + b.pas);
        }
        QCOMPARE(niveau(f, 1), -2200);  // deck 1 quieter by one from 10, applied through its slider
        // The bounds hold.
        f.Slider.setValue(0);
        f.AnyButton1_Click();
        QCOMPARE(f.Slider.Value(), 0);
        f.Slider2.setValue(20);
        f.AnyButton6_Click();
        QCOMPARE(f.Slider2.Value(), 20);
    }

    // The stored level divided by −200 and rounded gives the slider: −800 gives 4, −500 gives 2.5,
    // which rounds to 2, and −300 gives 1.5, which rounds to 2. When the slider does not move, the
    // stored level itself stays on the graph (−300). Positive values give 0, and anything below
    // −4000 is capped at slider 20.
    void volume_enregistre_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("stocke");
        QTest::addColumn<int>("curseur_avant");
        QTest::addColumn<int>("curseur");
        QTest::addColumn<int>("niveau");
        QTest::newRow("-800 on deck 2") << 2 << -800 << 0 << 4 << -800;
        QTest::newRow("-4000") << 1 << -4000 << 0 << 20 << -4000;
        QTest::newRow("-500 halves to even") << 3 << -500 << 0 << 2 << -400;
        QTest::newRow("-300 slider moves") << 1 << -300 << 0 << 2 << -400;
        QTest::newRow("-300 slider already there") << 1 << -300 << 2 << 2 << -300;
        // Full level shows as full level.
        QTest::newRow("0") << 2 << 0 << 7 << 0 << 0;
        QTest::newRow("a percent left unconverted") << 3 << 12 << 3 << 0 << 0;
        QTest::newRow("below the scale") << 1 << -6000 << 0 << 20 << -4000;
    }
    void volume_enregistre() {
        QFETCH(int, deck);
        QFETCH(int, stocke);
        QFETCH(int, curseur_avant);
        QFETCH(int, curseur);
        QFETCH(int, niveau);
        Radio_FM& f = Radio_FM::instance();
        // The slider is set before the deck is loaded, so any change during the test comes only
        // from reading the stored volume.
        f.deck(deck).volume.setValue(curseur_avant);
        charger(f, deck);
        Radio::enreg_destinataire.volume = int16_t(stocke);
        appeler_selon(deck, f, &Radio_FM::A_lire_volume, &Radio_FM::A_lire_volume1, &Radio_FM::A_lire_volume2);
        QCOMPARE(f.deck(deck).volume.Value(), curseur);
        QCOMPARE(::niveau(f, deck), niveau);
        // The caption follows the final slider: 4 gives 100 − 20 = 80 %.
        QCOMPARE(f.deck(deck).pourcent.Caption(), QString::number(100 - 5 * curseur) + QLatin1Char('%'));
    }

    void volume_enregistre_sans_effet() {
        Radio_FM& f = Radio_FM::instance();
        Radio::enreg_destinataire.volume = -800;
        f.A_lire_volume();  // no graph on deck 1
        QCOMPARE(f.Slider.Value(), 0);
        charger(f, 1);
        f.coche2.setValue(true);  // deck-to-deck mix keeps the decks' own levels
        f.A_lire_volume();
        QCOMPARE(f.Slider.Value(), 0);
        QCOMPARE(niveau(f, 1), 0);
    }

    // An attenuation of 3 moves deck 2's slider from 12 to 15, or −3000. The old 12 is kept in
    // slider_sauve2, and vol_pour_stop brings it back (−2400).
    void mix_special_baisse_et_retablit() {
        Radio_FM& f = Radio_FM::instance();
        charger(f, 2);
        Radio::Mix_audio_attenuation = 3;
        Radio::lecteur_en_cours = 2;
        f.Slider1.setValue(12);
        f.vol_pour_mix_spc();
        QCOMPARE(f.Slider1.Value(), 15);
        QCOMPARE(niveau(f, 2), -3000);
        QCOMPARE(int(f.slider_sauve2), 12);
        f.vol_pour_stop();
        QCOMPARE(f.Slider1.Value(), 12);
        QCOMPARE(niveau(f, 2), -2400);
        // Past the quietest position the slider stays at it.
        Radio::Mix_audio_attenuation = 10;
        // From 12, an attenuation of 10 would give 22, so the slider stops at 20, and the second
        // lowering cannot go further.
        f.vol_pour_mix_spc();
        f.vol_pour_mix_spc();
        QCOMPARE(f.Slider1.Value(), 20);
        // No deck on air: nothing moves.
        Radio::lecteur_en_cours = 0;
        f.vol_pour_stop();
        QCOMPARE(f.Slider1.Value(), 20);
        // A restore without a lowering since the window was made goes back to full level.
        Radio::lecteur_en_cours = 3;
        f.Slider2.setValue(9);
        f.vol_pour_stop();
        QCOMPARE(f.Slider2.Value(), 0);
    }

    // The level is turned into a percent by table rows: 0 becomes 100, −800 becomes 80 and −3800
    // becomes 10. A level with no row, such as −3600, is written unchanged.
    void conversion_avant_ecriture_data() {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("pourcent");
        QTest::newRow("-3800 is 10") << -3800 << 10;
        QTest::newRow("-3600 has no row") << -3600 << -3600;
        QTest::newRow("0") << 0 << 100;
        QTest::newRow("-800") << -800 << 80;
    }
    void conversion_avant_ecriture() {
        QFETCH(int, niveau);
        QFETCH(int, pourcent);
        Radio::enreg_destinataire.volume = int16_t(niveau);
        Radio_FM::instance().convertir_valeur_son_ecriture();
        QCOMPARE(int(Radio::enreg_destinataire.volume), pourcent);
    }
};

SONAVEL_TEST_MAIN(TestVolume)
#include "test_volume.moc"
