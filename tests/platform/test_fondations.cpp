// The shared state and the window instances behave as the whole program expects.
#include "config/etat.h"
#include "platform/erreur.h"
#include "platform/form.h"
#include "support/sonavel_test.h"

namespace {
// Counts each load in a static counter and appends 'A' to a shared string on unload, so the test
// can read both how often and in what order windows were built and torn down.
class FenetreA : public FormInstance<FenetreA> {
public:
    void Form_Load() override { ++chargements; }
    void Form_Unload() override { ordre_dechargement().push_back('A'); }
    static inline int chargements = 0;
    static std::string& ordre_dechargement() {
        // A function-local static shared with FenetreB, so the unload order outlives the instances
        // it records.
        static std::string o;
        return o;
    }
};
class FenetreB : public FormInstance<FenetreB> {
public:
    void Form_Unload() override { FenetreA::ordre_dechargement().push_back('B'); }
};
}  // namespace

class TestFondations : public QObject {
    Q_OBJECT
private slots:
    void etat_commence_a_zero_et_se_reinitialise() {
        QCOMPARE(Radio::lecteur_en_cours, int16_t(0));
        QVERIFY(Radio::chemin_lecteur1.isEmpty() && Radio::chemin_lecteur3.isEmpty());
        Radio::journal_actif = Vrai;
        Radio::Préchargement = 12;
        Radio::enreg_destinataire.chemin = "x.mp3";
        Radio::index_tires().append(3);
        // Every value set just above must come back to its empty or zero state.
        Radio::reinitialiser_etat();
        QCOMPARE(Radio::journal_actif, Faux);
        QCOMPARE(Radio::Préchargement, int16_t(0));
        QVERIFY(Radio::enreg_destinataire.chemin.isEmpty());
        QVERIFY(Radio::index_tires().isEmpty());
        QCOMPARE(Vrai, int16_t(-1));
    }

    void fenetre_creee_au_premier_usage_et_dechargee_derniere_en_premier() {
        // Holds only if no earlier slot has left a FenetreA alive.
        QVERIFY(!FenetreA::existe());
        FenetreA& a = FenetreA::instance();
        QCOMPARE(&FenetreA::instance(), &a);
        QCOMPARE(FenetreA::chargements, 1);
        FenetreB::instance();
        Form::decharger_tout();
        QVERIFY(!FenetreA::existe() && !FenetreB::existe());
        // B was made after A, so "BA" shows the last window made is unloaded first.
        QCOMPARE(FenetreA::ordre_dechargement(), std::string("BA"));
        FenetreA::instance();
        // The static counter survives unloading, so it goes from 1 to 2.
        QCOMPARE(FenetreA::chargements, 2);  // a new instance loads again
        // Unloading here lets later slots start with no FenetreA alive.
        FenetreA::decharger();
    }

    void positions_en_twips() {
        FenetreA& a = FenetreA::instance();
        a.setLeft(1500);
        a.setTop(300);
        QCOMPARE(a.Left(), 1500);
        QCOMPARE(a.Top(), 300);
        FenetreA::decharger();
    }

    void erreur_porte_numero_et_description() {
        const Erreur e(err::VariableObjetNonDefinie);
        QCOMPARE(e.numero(), 91);
        QVERIFY(e.description().startsWith("Variable objet"));
        // A description passed in is returned as given.
        QCOMPARE(Erreur(5, "texte").description(), QString("texte"));
    }
};

SONAVEL_TEST_MAIN(TestFondations)
#include "test_fondations.moc"
