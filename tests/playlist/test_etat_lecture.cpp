// List play's owner on its own, on a bare list view that is never shown: list order and its
// wrap, the hand-over between a prepared row and the chaining, the random cycle, and what each
// of its rows names once rows are removed, inserted, moved or the view is cleared.
#include <QSet>
#include <QTest>
#include <QTreeWidget>

#include "automation/choix_entree.h"
#include "playlist/etat_lecture.h"

namespace {
// A view of rows named "a", "b", ... and its owner.
struct Liste {
    QTreeWidget vue;
    EtatLecture etat;
    explicit Liste(int lignes) {
        for (int i = 0; i < lignes; ++i) ajouter(QString(QChar('a' + i)), i);
        etat.attacher(vue);
    }
    // As the window does: the view's end must not reach an owner that is gone.
    ~Liste() { etat.detacher(vue); }
    QTreeWidgetItem* ajouter(const QString& nom, int rang) {
        auto* l = new QTreeWidgetItem(QStringList{nom});
        vue.insertTopLevelItem(rang, l);
        return l;
    }
    QTreeWidgetItem* ligne(const QString& nom) const { return vue.findItems(nom, Qt::MatchExactly).value(0); }
    void retirer(const QString& nom) { delete ligne(nom); }
    // The name of row `numero` (1-based), "-" when no row has it.
    QString nom(int32_t numero) const {
        const QTreeWidgetItem* l = numero >= 1 ? vue.topLevelItem(numero - 1) : nullptr;
        return l ? l->text(0) : QStringLiteral("-");
    }
    QString curseur() const { return nom(etat.index_liste_en_cours()); }
    QString en_ondes() const { return nom(etat.num_enreg_courant()); }
    QString preparee() const { return nom(etat.num_enreg_destinataire()); }
};
}  // namespace

class TestEtatLecture : public QObject {
    Q_OBJECT
private slots:
    void ordre_de_la_liste_et_reprise_a_la_ligne_preparee() {
        Liste l(4);
        // The next row, and past the last the first.
        l.etat.placer_curseur(l.ligne("c"));
        QStringList vus;
        for (int i = 0; i < 4; ++i) {
            l.etat.suivante();
            vus << l.curseur();
        }
        QCOMPARE(vus, (QStringList{"d", "a", "b", "c"}));
        // A cursor one past the last row names the first; any other stays.
        l.etat.placer_curseur(5);
        l.etat.revenir_en_tete_apres_la_fin();
        QCOMPARE(l.curseur(), QStringLiteral("a"));
        l.etat.revenir_en_tete_apres_la_fin();
        QCOMPARE(l.curseur(), QStringLiteral("a"));

        // The row the sequencer prepared is the chaining's next row, and an insertion after the
        // cursor goes in front of it.
        l.etat.preparer(l.ligne("c"));
        l.etat.reprendre_a_la_preparee();
        QCOMPARE(l.curseur(), QStringLiteral("b"));
        l.ajouter(QStringLiteral("jingle"), l.etat.index_liste_en_cours());
        l.etat.suivante();
        QCOMPARE(l.curseur(), QStringLiteral("jingle"));
        l.etat.suivante();
        QCOMPARE(l.curseur(), QStringLiteral("c"));
        // Prepared at the first row (the wrap): no row before it, the next row is the first.
        l.etat.preparer(l.ligne("a"));
        l.etat.reprendre_a_la_preparee();
        QCOMPARE(l.etat.index_liste_en_cours(), 0);
        l.etat.suivante();
        QCOMPARE(l.curseur(), QStringLiteral("a"));

        // On air, back to it, the record to read.
        l.etat.placer_curseur(l.ligne("b"));
        l.etat.curseur_en_ondes(false);
        l.etat.preparer_curseur();
        l.etat.revenir_au_debut();
        QCOMPARE(l.curseur(), QStringLiteral("a"));
        QCOMPARE(l.preparee(), QStringLiteral("b"));
        l.etat.revenir_en_ondes();
        QCOMPARE(l.curseur(), QStringLiteral("b"));
        l.etat.preparer(l.ligne("d"));
        l.etat.preparer_en_ondes();
        QCOMPARE(l.preparee(), QStringLiteral("b"));
        l.etat.preparer(nullptr);
        l.etat.preparer_par_defaut();
        QCOMPARE(l.etat.num_enreg_destinataire(), 1);
        l.etat.preparer(l.ligne("c"));
        l.etat.preparer_par_defaut();
        QCOMPARE(l.preparee(), QStringLiteral("c"));
    }

    // Whatever edits the view, each row of list play stays on its entry; when that entry
    // leaves, the cursor names the row before it, the entry on air and the prepared row none.
    void les_lignes_suivent_leurs_entrees() {
        Liste l(5);
        l.etat.placer_curseur(l.ligne("c"));
        l.etat.curseur_en_ondes(true);
        l.etat.marquer_fin_au_curseur(true);
        l.etat.preparer(l.ligne("d"));
        l.ajouter(QStringLiteral("x"), 0);
        QCOMPARE(l.etat.index_liste_en_cours(), 4);
        QCOMPARE(l.curseur(), QStringLiteral("c"));
        QCOMPARE(l.en_ondes(), QStringLiteral("c"));
        QCOMPARE(l.preparee(), QStringLiteral("d"));
        l.etat.deplacer(l.ligne("d"), 0);
        QCOMPARE(l.preparee(), QStringLiteral("d"));
        QCOMPARE(l.etat.num_enreg_destinataire(), 1);
        QCOMPARE(l.curseur(), QStringLiteral("c"));

        l.retirer(QStringLiteral("c"));
        QCOMPARE(l.curseur(), QStringLiteral("b"));
        QCOMPARE(l.nom(l.etat.index_fin_jingle_auto()), QStringLiteral("b"));
        QCOMPARE(l.etat.num_enreg_courant(), 0);
        QCOMPARE(l.preparee(), QStringLiteral("d"));
        // List order goes on with the entry that followed the one removed.
        l.etat.suivante();
        QCOMPARE(l.curseur(), QStringLiteral("e"));

        // The first row removed under the cursor: none before it, the next row is the new first.
        l.etat.placer_curseur(l.ligne("d"));
        l.retirer(QStringLiteral("d"));
        QCOMPARE(l.etat.index_liste_en_cours(), 0);
        QCOMPARE(l.etat.num_enreg_destinataire(), 0);
        l.etat.suivante();
        QCOMPARE(l.curseur(), QStringLiteral("x"));

        l.etat.effacer_fins();
        QCOMPARE(l.etat.index_fin_jingle_auto(), 0);
        QCOMPARE(l.etat.index_fin_new_auto(), 0);

        // A clear keeps the numbers (a reload shows the same rows), named again at the next edit.
        l.etat.placer_curseur(l.ligne("b"));
        const int32_t avant = l.etat.index_liste_en_cours();
        l.vue.clear();
        QCOMPARE(l.etat.index_liste_en_cours(), avant);
        for (const char* n : {"x", "a", "b", "e"}) l.ajouter(QString::fromLatin1(n), l.vue.topLevelItemCount());
        l.ajouter(QStringLiteral("y"), 0);
        QCOMPARE(l.curseur(), QStringLiteral("b"));
    }

    // A reload (the view cleared, the file's rows put back at once, maybe elsewhere): the entry
    // on air, the draw's history and the inserted rows name the same entries, a path that
    // appears twice included; an entry the file no longer has ("b") leaves the history.
    void un_rechargement_garde_les_entrees() {
        choix::semer(3);
        Liste l(5);
        QTreeWidgetItem* j1 = l.ajouter(QStringLiteral("j"), 1);  // a b j c d e, played
        l.etat.marquer_inseree(j1);
        for (const char* n : {"a", "j", "b", "c"}) {
            l.etat.placer_curseur(l.ligne(QString::fromLatin1(n)));
            l.etat.curseur_en_ondes(true);
        }
        QTreeWidgetItem* j2 = l.ajouter(QStringLiteral("j"), 4);  // a b j c j d e, waiting
        l.etat.marquer_inseree(j2);
        l.vue.clear();
        QList<QTreeWidgetItem*> lignes;
        for (const char* n : {"e", "j", "x", "c", "j", "a"}) lignes << new QTreeWidgetItem(QStringList{QString::fromLatin1(n)});
        l.vue.addTopLevelItems(lignes);
        QCOMPARE(l.en_ondes(), QStringLiteral("c"));
        QStringList tires;
        for (int32_t r : l.etat.index_tires()) tires << l.nom(r);
        QCOMPARE(tires, (QStringList{"a", "c"}));
        // The second "j" still waits and plays next; the first is no row of the cycle.
        QVERIFY(l.etat.tirer().inseree);
        QCOMPARE(l.etat.index_liste_en_cours(), 5);
        l.etat.curseur_en_ondes(true);
        QSet<QString> cycle;
        for (int i = 0; i < 2; ++i) {
            const EtatLecture::Tirage t = l.etat.tirer();
            QVERIFY(!t.inseree && !t.historique_vide);
            l.etat.curseur_en_ondes(true);
            cycle.insert(l.curseur());
        }
        QCOMPARE(cycle, (QSet<QString>{"e", "x"}));
        QVERIFY(l.etat.tirer().historique_vide);
    }

    // Every row plays once before any plays again; a row drawn goes under the cursor; a row
    // removed leaves the history and the cycle ends with the rows left; an inserted row plays
    // next and is never part of the cycle.
    void le_cycle_du_hasard() {
        choix::semer(7);
        Liste l(5);
        l.etat.placer_curseur(l.ligne("a"));
        l.etat.curseur_en_ondes(true);
        bool sous_le_curseur = true;
        auto tirer = [&] {
            const EtatLecture::Tirage t = l.etat.tirer();
            sous_le_curseur = sous_le_curseur && t.index == l.etat.index_liste_en_cours();
            l.etat.curseur_en_ondes(true);
            return t;
        };
        QSet<QString> cycle{QStringLiteral("a")};
        for (int i = 0; i < 4; ++i) {
            const EtatLecture::Tirage t = tirer();
            QVERIFY(!t.historique_vide);
            QVERIFY2(!cycle.contains(l.curseur()), qPrintable(l.curseur()));
            cycle.insert(l.curseur());
        }
        QCOMPARE(cycle.size(), 5);
        // The next cycle: a new history, never the row on air at once.
        const QString dernier = l.curseur();
        const EtatLecture::Tirage t = tirer();
        QVERIFY(t.historique_vide);
        QVERIFY(l.curseur() != dernier);

        // Two draws into a cycle, the rows not played yet are removed but one: that one comes
        // next, then a new cycle.
        const QString premier = l.curseur();
        tirer();
        QSet<QString> restantes = QSet<QString>{"a", "b", "c", "d", "e"} - QSet<QString>{dernier, premier, l.curseur()};
        QCOMPARE(restantes.size(), 2);
        const QString gardee = *restantes.begin();
        for (const QString& r : restantes)
            if (r != gardee) l.retirer(r);
        tirer();
        QCOMPARE(l.curseur(), gardee);
        QVERIFY(tirer().historique_vide);
        QCOMPARE(l.etat.nb_index_tires(), 2);

        // An inserted row waiting plays next, and is neither recorded nor drawn again.
        QTreeWidgetItem* jingle = l.ajouter(QStringLiteral("jingle"), 1);
        l.etat.marquer_inseree(jingle);
        const EtatLecture::Tirage ins = tirer();
        QVERIFY(ins.inseree);
        QCOMPARE(l.curseur(), QStringLiteral("jingle"));
        for (int i = 0; i < 12; ++i) {
            tirer();
            QVERIFY(l.curseur() != QStringLiteral("jingle"));
            QVERIFY(!l.etat.index_tires().contains(l.vue.indexOfTopLevelItem(jingle) + 1));
        }
        QVERIFY(sous_le_curseur);
        // A lone row repeats.
        Liste seule(1);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(seule.etat.tirer().index, 1);
            seule.etat.curseur_en_ondes(true);
        }
        QCOMPARE(seule.curseur(), QStringLiteral("a"));
    }
};

QTEST_MAIN(TestEtatLecture)
#include "test_etat_lecture.moc"
