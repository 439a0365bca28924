// List runs on the simulated graph and clock, one-second ticks: preparation ahead of the mix
// point, the change-over through a list zap with a fade or directly for short tracks, random
// order without repeat, list order with its wrap, skips and removals, and the lists on which
// a search finds nothing new.
#include <QSet>
#include <QImage>
#include <QTest>

#include "automation/scene_liste.h"
#include "platform/barre_position.h"
#include "platform/erreur.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "support/repondeur.h"
#include "windows/Form_options.h"
#include "windows/err_form.h"
#include "windows/liste.h"

using namespace Radio;

namespace {
bool permutation(const QStringList& pistes, const QStringList& lignes) {
    return QSet<QString>(pistes.begin(), pistes.end()) == QSet<QString>(lignes.begin(), lignes.end()) &&
           pistes.size() == lignes.size();
}
}  // namespace

class TestLectureListe : public QObject {
    Q_OBJECT
private slots:
    void aleatoire_avec_fondu() {
        SceneListe s;
        QStringList lignes;
        QVector<SceneListe::Entree> entrees;
        for (int i = 1; i <= 5; ++i) {
            lignes << s.fichier(QStringLiteral("piste%1.mp3").arg(i), 40);
            entrees.append({lignes.last(), QStringLiteral("40.00")});
        }
        s.liste(entrees);
        s.demarrer(true);
        QCOMPARE(s.departs.size(), 1);
        QCOMPARE(s.departs[0].chemin, lignes[0]);

        // Track 2: loaded at 27 s (40 - overlap 6 - preload 7), started at the mix point, 34 s.
        s.tics(27);
        QCOMPARE(s.chargements.last().seconde, 27);
        QVERIFY(!s.f.Timer1.Enabled());
        const QString prepare = s.chargements.last().chemin;
        QVERIFY(prepare != lignes[0]);
        QVERIFY(s.jusqu_a(2, 10));
        QCOMPARE(s.departs[1].seconde, 34);
        QCOMPARE(s.departs[1].chemin, prepare);
        QCOMPARE(lecteur_en_cours, 2);
        QVERIFY(s.f.Timer1.Enabled());
        QCOMPARE(s.f.Timer3.Interval(), 40);
        QCOMPARE(s.f.Label2.Caption(), QStringLiteral(" - En attente"));

        // The outgoing deck fades and goes Mix_audio (13) seconds later.
        const int sortant = s.departs[0].graphe;
        s.tics(12);
        QVERIFY(SceneListe::vivant(sortant));
        s.tic();
        QVERIFY(!SceneListe::vivant(sortant));
        QCOMPARE(s.f.Timer3.Interval(), 0);

        // Nine tracks: 1-5 and 5-9 are each the five rows; no row twice in a row; the history
        // window traced the draws.
        bool nul_vu = false;
        while (s.departs.size() < 9 && s.seconde < 400) {
            s.tic();
            for (int i = 0; i < liste::instance().List2.ListCount(); ++i)
                nul_vu = nul_vu || liste::instance().List2.List(i).endsWith(QStringLiteral(" - Trouvé Nul"));
            QVERIFY(nb_index_tires() < 5);
        }
        const QStringList p = s.pistes();
        QCOMPARE(p.size(), 9);
        QVERIFY2(permutation(p.mid(0, 5), lignes), qPrintable(p.join(QLatin1Char(' '))));
        QVERIFY2(permutation(p.mid(4, 5), lignes), qPrintable(p.join(QLatin1Char(' '))));
        for (int i = 1; i < p.size(); ++i) QVERIFY(p[i] != p[i - 1]);
        for (int i = 1; i < s.departs.size(); ++i) QCOMPARE(s.departs[i].seconde - s.departs[i - 1].seconde, 34);
        QVERIFY(nul_vu);
        const liste& h = liste::instance();
        QVERIFY(h.List2.List(h.List2.ListCount() - 1).endsWith(QStringLiteral(" - Pas Trouvé Ok")));
        QVERIFY(h.Label2.Caption().startsWith(QStringLiteral("Dans fichier ")));
    }

    // Short tracks chain at their mix point with no fade; list order wraps at the end.
    void ordre_de_la_liste_et_pistes_courtes() {
        SceneListe s;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12), b = s.fichier(QStringLiteral("b.mp3"), 12),
                      c = s.fichier(QStringLiteral("c.mp3"), 12);
        s.liste({{a, QStringLiteral("12.00")}, {b, QStringLiteral("12.00")}, {c, QStringLiteral("12.00")}});
        s.demarrer(false);
        QVERIFY(s.jusqu_a(7, 100));
        QCOMPARE(s.pistes(), (QStringList{a, b, c, a, b, c, a}));
        // The entry prepared ahead is not loaded again by the change-over's tick: one load
        // prepares it, one starts it.
        for (int i = 1; i < s.departs.size(); ++i) {
            const auto& d = s.departs;
            const int charges = int(std::count_if(s.chargements.begin(), s.chargements.end(), [&](const SceneListe::Depart& c) {
                return c.chemin == d[i].chemin && c.seconde > d[i - 1].seconde && c.seconde <= d[i].seconde;
            }));
            QCOMPARE(charges, 2);
        }
        // 12 s with an overlap of 2 (Forcer_Mix_Jingles): every 10 s, and no fade.
        for (int i = 1; i < s.departs.size(); ++i) QCOMPARE(s.departs[i].seconde - s.departs[i - 1].seconde, 10);
        QVERIFY(!s.f.Timer3.Enabled());
        // The history window traced the entries read after each preparation, in list order.
        const liste& h = liste::instance();
        QVERIFY(h.List1.ListCount() >= 5);
        QCOMPARE(h.List1.List(0), QStringLiteral("2"));
        QCOMPARE(h.List2.List(0), QStringLiteral("b.mp3"));
        QCOMPARE(h.Label4.Caption(), QString::number(h.List1.ListCount()));
        QCOMPARE(h.Label14.Caption(), QStringLiteral("Fin a : 12.00"));
        QCOMPARE(h.Label15.Caption(), QStringLiteral("Volume : 100 %"));
    }

    // An entry whose end is "0.00" plays to its end: the next starts when the bar is full,
    // with no overlap.
    void fin_zero_joue_jusqu_au_bout() {
        SceneListe s;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12), b = s.fichier(QStringLiteral("b.mp3"), 10);
        s.liste({{a, QStringLiteral("12.00")}, {b, QStringLiteral("0.00")}});
        s.demarrer(false);
        QVERIFY(s.jusqu_a(3, 60));
        QCOMPARE(s.pistes(), (QStringList{a, b, a}));
        QCOMPARE(s.departs[1].seconde, 10);
        QCOMPARE(s.departs[2].seconde, 20);
    }

    // An entry of any length is followed at its end by the next one, at the next tick: one
    // whose length rounds to 0 (its bar keeps another track's maximum), no length at all, just
    // under and over a second; in list and random order, jingle insertion on or off.
    void entree_courte_suivie_data() {
        QTest::addColumn<double>("duree");
        QTest::addColumn<bool>("aleatoire");
        QTest::addColumn<bool>("insertion");
        for (double d : {0.0, 0.18, 0.37, 0.97, 1.46})
            for (bool a : {false, true})
                for (bool i : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1 s, %2%3").arg(d).arg(a ? "aléatoire" : "liste").arg(i ? ", jingles" : "")))
                        << d << a << i;
    }
    void entree_courte_suivie() {
        QFETCH(double, duree);
        QFETCH(bool, aleatoire);
        QFETCH(bool, insertion);
        SceneListe s;
        QStringList lignes;
        for (int i = 1; i <= 3; ++i) lignes << s.fichier(QStringLiteral("t%1.mp3").arg(i), 6);
        lignes.insert(2, s.fichier(QStringLiteral("court.mp3"), duree));
        QVector<SceneListe::Entree> e;
        for (const QString& c : lignes) e.append({c, c.endsWith(QStringLiteral("court.mp3")) ? QString::number(duree, 'f', 2) : QStringLiteral("6.00")});
        s.liste(e);
        const QString jingle = s.fichier(QStringLiteral("jingle.mp3"), 3);
        if (insertion) {
            const QString tirage = s.dossier.filePath(QStringLiteral("jingles.dfm"));
            TypeEnregListe j;
            j.chemin = jingle;
            j.fin_lecture = QStringLiteral("3.00");
            j.volume = 100;
            enreg_liste::ecrire(tirage, 1, j);
            Chemin_fichier_aleatoire = tirage;
            Nb_fichier_aleatoire = 2;
            Form_options::instance().Check1.setValue(1);
        }
        s.demarrer(aleatoire);
        if (insertion && jingle_auto_actif != Vrai) s.l.Label14_Click();
        s.tics(150);
        QStringList joues;
        int courts = 0;
        for (int i = 0; i < s.departs.size(); ++i) {
            if (s.departs[i].chemin == jingle) continue;
            joues << s.departs[i].chemin;
            if (!s.departs[i].chemin.endsWith(QStringLiteral("court.mp3"))) continue;
            ++courts;
            QVERIFY2(i + 1 < s.departs.size(), "the list stopped after the short entry");
            QVERIFY2(s.departs[i + 1].seconde - s.departs[i].seconde <= 2,
                     qPrintable(QStringLiteral("next start %1 s after it").arg(s.departs[i + 1].seconde - s.departs[i].seconde)));
            // Its successor was loaded on the next deck as it started, not in the change-over
            // after its end (a jingle inserted meanwhile comes in front of that one).
            const QString suivant = s.departs[i + 1].chemin;
            if (suivant == jingle) continue;
            const auto prepare = std::find_if(s.chargements.begin(), s.chargements.end(), [&](const SceneListe::Depart& c) {
                return c.chemin == suivant && c.seconde == s.departs[i].seconde;
            });
            QVERIFY2(prepare != s.chargements.end(), "the entry after the short one was not prepared when it started");
            // The change-over, a tick after the short entry's start, starts that graph as it
            // stands when it has waited no more than 0.2 s (no second render holds the window
            // thread past the short entry's end); one that waited longer would sound that late
            // on the sound server, and is loaded again.
            if (duree <= 0.2)
                QVERIFY2(s.departs[i + 1].graphe == prepare->graphe,
                         qPrintable(QStringLiteral("%1 rendered again at the change-over").arg(suivant)));
            else
                QVERIFY2(s.departs[i + 1].graphe != prepare->graphe,
                         qPrintable(QStringLiteral("%1 started after a %2-s wait").arg(suivant).arg(duree)));
        }
        QVERIFY2(courts >= 3, qPrintable(joues.join(QLatin1Char(' '))));
        QVERIFY(s.departs.last().seconde >= 140);
        if (aleatoire) {
            QCOMPARE(SceneListe::repetition_trop_tot(joues, lignes.size()), -1);
        } else {
            for (int i = 1; i < joues.size(); ++i)
                QCOMPARE(lignes.indexOf(joues[i]), (lignes.indexOf(joues[i - 1]) + 1) % lignes.size());
        }
    }

    // Random order: the row drawn to play next is deleted before its change-over (a short
    // entry's successor is drawn as it starts). The change-over, or the list window's zap,
    // draws again among the rows not played in the cycle, never the row above the deleted
    // one; the deleted entry never plays.
    void tiree_supprimee_avant_son_tour_data() {
        QTest::addColumn<int>("depart");
        QTest::addColumn<bool>("zap");
        for (int d = 1; d <= 6; ++d)
            for (bool z : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("au départ %1%2").arg(d).arg(z ? ", zap" : ""))) << d << z;
    }
    void tiree_supprimee_avant_son_tour() {
        QFETCH(int, depart);
        QFETCH(bool, zap);
        SceneListe s;
        QStringList lignes;
        QVector<SceneListe::Entree> e;
        for (int i = 1; i <= 8; ++i) {
            lignes << s.fichier(QStringLiteral("t%1.mp3").arg(i), 3);
            e.append({lignes.last(), QStringLiteral("3.00")});
        }
        s.liste(e);
        s.demarrer(true);
        while (s.departs.size() < depart && s.seconde < 60) s.tic();
        QCOMPARE(s.departs.size(), depart);
        const int tiree = index_liste_en_cours();
        QVERIFY(tiree != num_enreg_courant());
        const QString supprimee = s.l.ListView1.ListItem(tiree)->text(0);
        s.l.ListView1.setSelectedItem(s.l.ListView1.ListItem(tiree));
        s.l.supprime_Click();
        QCOMPARE(s.l.ListView1.ListCount(), 7);
        if (zap) s.l.Image2_Click();
        while (s.departs.size() < 3 * 7 && s.seconde < 200) s.tic();
        QStringList joues;
        for (const SceneListe::Depart& d : s.departs) joues << d.chemin;
        QVERIFY2(!joues.contains(supprimee), qPrintable(joues.join(QLatin1Char(' '))));
        QCOMPARE(SceneListe::repetition_trop_tot(joues, 7), -1);
        QVERIFY(s.f.Timer4.Enabled());
    }

    // Clicks on the position bars during list play never leave the ring without a deck that
    // plays: the deck on air before and past its mix point (90 %), back from past it, the deck
    // that has just handed over (fading, or at its end), the deck prepared next; in list and
    // random order, for tracks cut at their mix point by a zap and for short ones. Steps:
    // "air", "sortant" (the deck before the one on air) or "suivant" with a percent, or "tic".
    void clics_sur_les_barres_data() {
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<bool>("aleatoire");
        QTest::addColumn<double>("duree");
        const QStringList suites[] = {
            QStringList{QStringLiteral("air:90"), QStringLiteral("air:50")},
            QStringList{QStringLiteral("air:90"), QStringLiteral("tic"), QStringLiteral("air:50")},
            QStringList{QStringLiteral("air:90"), QStringLiteral("tic"), QStringLiteral("sortant:50")},
            QStringList{QStringLiteral("air:90"), QStringLiteral("tic"), QStringLiteral("tic"), QStringLiteral("tic"), QStringLiteral("sortant:20"), QStringLiteral("air:90")},
            QStringList{QStringLiteral("suivant:20"), QStringLiteral("tic"), QStringLiteral("air:90")},
            QStringList{QStringLiteral("air:90"), QStringLiteral("tic"), QStringLiteral("air:0"), QStringLiteral("sortant:90")},
        };
        for (double duree : {20.0, 45.0})
            for (bool a : {false, true})
                for (int k = 0; k < 6; ++k)
                    QTest::newRow(qPrintable(QStringLiteral("%1 s, %2, %3").arg(duree).arg(a ? "aléatoire" : "liste").arg(suites[k].join(QLatin1Char(' ')))))
                        << suites[k] << a << duree;
    }
    void clics_sur_les_barres() {
        QFETCH(QStringList, etapes);
        QFETCH(bool, aleatoire);
        QFETCH(double, duree);
        SceneListe s;
        s.pistes(QStringLiteral("p"), 3, duree, QString::number(duree, 'f', 2));
        s.demarrer(aleatoire);
        s.tics(int(duree) - 12);  // the next entry is prepared on its deck
        PositionBar* barres[] = {&s.f.picProgBack, &s.f.picProgBack1, &s.f.picProgBack2};
        for (const QString& e : etapes) {
            if (e == QStringLiteral("tic")) {
                s.tic();
                continue;
            }
            const QStringList p = e.split(QLatin1Char(':'));
            int n = lecteur_en_cours;
            if (p[0] == QStringLiteral("sortant")) n = lecteur_precedent(n);
            if (p[0] == QStringLiteral("suivant")) n = lecteur_suivant(n);
            QTest::mouseClick(barres[n - 1], Qt::LeftButton, {}, QPoint(int(p[1].toInt() * PositionBar::LargeurUtile / 100.0 + 0.5), 5));
        }
        const int avant = s.departs.size();
        for (int t = 0; t < 4 * int(duree); ++t) {
            s.tic();
            bool sonne = false;
            for (int n = 1; n <= 3; ++n) {
                TypeLecteur& l = s.f.deck(n).lecteur;
                sonne = sonne || (!l.graphe.estNul() && l.graphe.GetState(0) == etat_graphe::EnLecture &&
                                  l.position.CurrentPosition() < l.position.Duration());
            }
            QVERIFY2(sonne, qPrintable(QStringLiteral("silence at tick %1, deck on air %2").arg(t).arg(lecteur_en_cours)));
        }
        QVERIFY(s.departs.size() - avant >= 4);
        QVERIFY(s.f.Timer4.Enabled());
    }

    void une_ligne_au_dernier_chemin_est_sautee() {
        SceneListe s;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12), b = s.fichier(QStringLiteral("b.mp3"), 12);
        s.liste({{a, QStringLiteral("12.00")}, {a, QStringLiteral("12.00")}, {b, QStringLiteral("12.00")}});
        s.demarrer(false);
        QVERIFY(s.jusqu_a(4, 100));
        QCOMPARE(s.pistes(), (QStringList{a, b, a, b}));
    }

    // A missing file leaves the list and the list file, the notice says so, and the row that
    // moved up is taken in the same tick.
    void fichier_manquant_retire() {
        SceneListe s;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12), c = s.fichier(QStringLiteral("c.mp3"), 12);
        const QString manquant = s.dossier.filePath(QStringLiteral("parti.mp3"));
        s.liste({{a, QStringLiteral("12.00")}, {manquant, QStringLiteral("12.00")}, {c, QStringLiteral("12.00")}});
        s.demarrer(false);
        s.tics(5);
        QCOMPARE(s.l.ListView1.ListCount(), 2);
        QCOMPARE(s.l.ListView1.ListItem(2)->text(0), c);
        const QString fichier = sonavel_test::dossier_programme() + QStringLiteral("liste.dfm");
        QCOMPARE(chemin_liste, QStringLiteral("liste.dfm"));
        QCOMPARE(enreg_liste::lire(fichier, 2).chemin.trimmed(), c);
        QVERIFY(QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }, 30000));  // the list's writer done
        QCOMPARE(QFileInfo(fichier).size(), 2 * enreg_liste::Longueur);
        QCOMPARE(err_form::instance().Label1.Caption(),
                 QStringLiteral("Recherche de fichier valide \n\r\n\r") + manquant +
                     QStringLiteral("\rCe fichier est non trouvé ou non valide !\n\r\n\rIl a été supprimé de la liste."));
        QVERIFY(err_form::instance().isVisible());
        QCOMPARE(s.chargements.last().chemin, c);
        QVERIFY(s.jusqu_a(2, 10));
        QCOMPARE(s.departs[1].chemin, c);
    }

    // A file no deck can render, met by the chaining after a 3-second track (no preparation
    // comes that early): its row leaves the view and the list file, the notice says so, the
    // row after it starts in the same tick (in random order the chaining draws, so the row is
    // met within the first cycle), and the run goes on with the deck named on air always
    // playing.
    void illisible_apres_piste_courte_data() {
        QTest::addColumn<bool>("aleatoire");
        QTest::newRow("ordre de la liste") << false;
        QTest::newRow("aléatoire") << true;
    }
    void illisible_apres_piste_courte() {
        QFETCH(bool, aleatoire);
        SceneListe s;
        const QString j = s.fichier(QStringLiteral("j.mp3"), 3), a = s.fichier(QStringLiteral("a.mp3"), 12),
                      b = s.fichier(QStringLiteral("b.mp3"), 12);
        const QString texte = s.illisible(QStringLiteral("texte.mp3"));
        s.liste({{j, QStringLiteral("3.00")}, {texte, QStringLiteral("12.00")}, {a, QStringLiteral("12.00")},
                 {b, QStringLiteral("12.00")}});
        s.demarrer(aleatoire);
        QVERIFY(s.jusqu_a(2, 5));
        for (int i = 0; aleatoire && i < 60 && s.l.ListView1.ListCount() == 4; ++i) s.tic();
        if (!aleatoire) QCOMPARE(s.departs[1].chemin, a);
        QCOMPARE(s.l.ListView1.ListCount(), 3);
        QCOMPARE(s.l.ListView1.ListItem(2)->text(0), a);
        const QString fichier = sonavel_test::dossier_programme() + QStringLiteral("liste.dfm");
        QVERIFY(QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }, 30000));  // the list's writer done
        QCOMPARE(QFileInfo(fichier).size(), 3 * enreg_liste::Longueur);
        QCOMPARE(enreg_liste::lire(fichier, 2).chemin.trimmed(), a);
        const QString notice = err_form::instance().Label1.Caption();
        QVERIFY2(notice.contains(texte) && notice.endsWith(QStringLiteral("Il a été supprimé de la liste.")),
                 qPrintable(notice));
        for (int i = 0; i < 60; ++i) {
            s.tic();
            QVERIFY2(s.antenne_seule(), qPrintable(QString::number(s.seconde)));
        }
        QVERIFY(s.departs.size() >= 6);
        QVERIFY(!s.pistes().contains(texte));
        QVERIFY(s.f.coche3.Value());
        QVERIFY(s.f.Timer4.Enabled());
    }

    // A file whose load runs out of time (a slow disk) is not a bad file: its row stays in the
    // view and the list file, each time it is passed over the journal and the notice say so
    // once, the row after it plays and the deck on air plays on. Met by the sequencer ahead of
    // the mix point of a 12-second track, and by the chaining after a 3-second one.
    void chargement_lent_garde_la_ligne_data() {
        QTest::addColumn<double>("premiere");
        QTest::newRow("séquenceur") << 12.0;
        QTest::newRow("enchaînement") << 3.0;
    }
    void chargement_lent_garde_la_ligne() {
        QFETCH(double, premiere);
        SceneListe s;
        journal_actif = Vrai;
        const QString fin = QStringLiteral("12.00");
        const QString a = s.fichier(QStringLiteral("a.mp3"), premiere), lent = s.fichier(QStringLiteral("lent.mp3"), 12),
                      c = s.fichier(QStringLiteral("c.mp3"), 12);
        GrapheSimule::definir_lent(lent);
        s.liste({{a, QString::number(premiere, 'f', 2)}, {lent, fin}, {c, fin}});
        s.demarrer(false);
        QVERIFY(s.jusqu_a(2, 20));
        QCOMPARE(s.departs[1].chemin, c);
        const QString fichier = sonavel_test::dossier_programme() + QStringLiteral("liste.dfm");
        auto ligne_gardee = [&] {
            QCOMPARE(s.l.ListView1.ListCount(), 3);
            QCOMPARE(s.l.ListView1.ListItem(2)->text(0), lent);
            QCOMPARE(QFileInfo(fichier).size(), 3 * enreg_liste::Longueur);
            QCOMPARE(enreg_liste::lire(fichier, 2).chemin.trimmed(), lent);
        };
        ligne_gardee();
        const QString notice = err_form::instance().Label1.Caption();
        QVERIFY2(notice.startsWith(QStringLiteral("Chargement trop lent")) && notice.contains(lent) &&
                     !notice.contains(QStringLiteral("supprimé")),
                 qPrintable(notice));
        QVERIFY(err_form::instance().isVisible());
        for (int i = 0; i < 50; ++i) {
            s.tic();
            QVERIFY2(s.antenne_seule(), qPrintable(QString::number(s.seconde)));
        }
        ligne_gardee();
        QVERIFY(s.departs.size() >= 5);
        QVERIFY(!s.pistes().contains(lent));
        QVERIFY(s.f.Timer4.Enabled());
        int essais = 0;
        for (const SceneListe::Depart& d : s.chargements) essais += d.chemin == lent;
        QVERIFY(essais >= 2);
        QCOMPARE(sonavel_test::journal_texte().count(QStringLiteral("Chargement trop lent")), essais);
    }

    void dossier_manquant_arrete_la_liste() {
        SceneListe s;
        journal_actif = Vrai;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12);
        s.liste({{a, QStringLiteral("12.00")}, {QStringLiteral("/pas/de/dossier/b.mp3"), QStringLiteral("12.00")}});
        s.demarrer(false);
        s.tics(5);
        QVERIFY(s.f.coche2.Value());
        QCOMPARE(s.f.coche4.Value(), 0);
        QVERIFY(!s.f.Timer4.Enabled());
        QCOMPARE(s.f.Label7.Caption(), QStringLiteral("Play en attente"));
        QCOMPARE(s.l.ListView1.ListCount(), 2);
        QFile j(sonavel_test::dossier_programme() + QStringLiteral("journal.doc"));
        QVERIFY(j.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(j.readAll()).contains(QStringLiteral("Erreur au chargement de fichier...liste stoppée")));
        s.tics(20);
        QCOMPARE(s.departs.size(), 1);
    }

    // Lists on which no new row can be found: each repeats or stops within a few ticks, and
    // no tick loops.
    void listes_sans_issue_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<bool>("aleatoire");
        QTest::newRow("une ligne, ordre de la liste") << "seule" << false;
        QTest::newRow("une ligne, aléatoire") << "seule" << true;
        QTest::newRow("chemins identiques") << "identiques" << false;
        QTest::newRow("chemins identiques, aléatoire") << "identiques" << true;
        QTest::newRow("liste raccourcie sous l'historique") << "raccourcie" << true;
    }
    void listes_sans_issue() {
        QFETCH(QString, cas);
        QFETCH(bool, aleatoire);
        SceneListe s;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12), b = s.fichier(QStringLiteral("b.mp3"), 12),
                      c = s.fichier(QStringLiteral("c.mp3"), 12);
        const QString fin = QStringLiteral("12.00");
        if (cas == QLatin1String("seule")) s.liste({{a, fin}});
        if (cas == QLatin1String("identiques")) s.liste({{a, fin}, {a, fin}, {a, fin}});
        if (cas == QLatin1String("raccourcie")) s.liste({{a, fin}, {b, fin}, {c, fin}, {a, fin}, {b, fin}, {c, fin}});
        s.demarrer(aleatoire);
        if (cas == QLatin1String("raccourcie")) {
            // Every row played, then half of them gone.
            for (int r = 1; r <= 6; ++r) {
                etat_lecture.placer_curseur(r);
                etat_lecture.noter_curseur_tire();
            }
            for (int r = 6; r > 3; --r) s.l.ListView1.RemoveItem(r);
            etat_lecture.placer_curseur(1);
        }
        s.tics(60);
        if (cas == QLatin1String("identiques")) {
            QCOMPARE(s.departs.size(), 1);
            QVERIFY(s.f.coche2.Value());
            QVERIFY(!s.f.Timer4.Enabled());
            QVERIFY(err_form::instance().Label1.Caption().startsWith(QStringLiteral("Aucune entrée jouable")));
        } else {
            // A track every 10 s.
            QCOMPARE(s.departs.size(), 7);
            QVERIFY(nb_index_tires() < qMax(2, s.l.ListView1.ListCount()));
        }
        if (cas == QLatin1String("raccourcie")) {
            const QStringList p = s.pistes();
            for (int i = 1; i < p.size(); ++i) QVERIFY(p[i] != p[i - 1]);
        }
    }

    // A list started as the command line starts it (list mix, Play with no row chosen), then
    // switched to "Lecture aléatoire" by its option: the rows played in list order count, and
    // over three cycles no row plays again before every row has played.
    void ligne_de_commande_puis_aleatoire() {
        SceneListe s;
        const QStringList lignes = s.pistes(QStringLiteral("piste"), 5, 12, QStringLiteral("12.00"));
        s.f.Image13_Click();
        SceneListe::montrer(s.l);
        QTest::mouseClick(&s.l.Image1, Qt::LeftButton);
        s.noter();
        QVERIFY(s.jusqu_a(2, 60));
        QTest::mouseClick(&s.l.Option2, Qt::LeftButton);
        QCOMPARE(ordre_aleatoire, Vrai);
        QVERIFY(s.jusqu_a(3 * 5 + 1, 400));
        const QStringList p = s.pistes();
        QCOMPARE(p.mid(0, 2), lignes.mid(0, 2));
        QVERIFY2(SceneListe::repetition_trop_tot(p, 5) < 0, qPrintable(p.join(QLatin1Char(' '))));
    }

    // A first entry that cannot be played: deck mix again, the playlist window in sight with
    // "Non trouvé", and the notice names the file.
    void depart_impossible() {
        SceneListe s;
        const QString illisible = s.dossier.filePath(QStringLiteral("illisible.mp3"));
        QFile(illisible).open(QIODevice::WriteOnly);
        s.liste({{illisible, QStringLiteral("12.00")}});
        s.demarrer(false);
        QVERIFY(s.departs.isEmpty());
        QVERIFY(s.f.coche2.Value());
        QVERIFY(!s.f.Timer2.Enabled());
        QVERIFY(s.l.isVisible());
        QVERIFY(s.l.Image1.isEnabled());
        QCOMPARE(s.l.Label2.Caption(), QStringLiteral("Non trouvé"));
        const QString texte = err_form::instance().Label1.Caption();
        QVERIFY2(texte.startsWith(QStringLiteral("Recherche de fichier\n\r\n\rDemarrage liste\r") + illisible + QStringLiteral("\r")),
                 qPrintable(texte));
        QVERIFY(texte.endsWith(QStringLiteral(" / format / lecture impossible  \rabandon lecture liste")));
        QVERIFY(chemin_entree_liste.isEmpty());
    }

    // The file check before the chaining or a list zap starts an entry (row 2 of three).
    void verification_du_fichier_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("attendu");  // chemin_entree_liste after the check
        QTest::addColumn<int>("lignes");
        QTest::addColumn<QString>("notice");
        QTest::newRow("présent, autre casse") << "casse" << "disque" << 3 << "";
        QTest::newRow("manquant: retiré") << "manquant" << "" << 2 << "Il a été supprimé de la liste.";
        QTest::newRow("dossier manquant: gardé") << "dossier" << "" << 3 << "Ce fichier est NON TROUVE !";
        QTest::newRow("réseau") << "reseau" << "tel quel" << 3 << "";
        QTest::newRow("nom seul") << "nom" << "tel quel" << 3 << "";
    }
    void verification_du_fichier() {
        QFETCH(QString, cas);
        QFETCH(QString, attendu);
        QFETCH(int, lignes);
        QFETCH(QString, notice);
        SceneListe s;
        const QString sur_disque = s.fichier(QStringLiteral("Piste.MP3"), 12);
        QString chemin = s.dossier.filePath(QStringLiteral("piste.mp3"));
        if (cas == QLatin1String("manquant")) chemin = s.dossier.filePath(QStringLiteral("partie.mp3"));
        if (cas == QLatin1String("dossier")) chemin = QStringLiteral("/pas/de/dossier/piste.mp3");
        if (cas == QLatin1String("reseau")) chemin = QStringLiteral("smb://serveur/piste.mp3");
        if (cas == QLatin1String("nom")) chemin = QStringLiteral("piste.mp3");
        s.liste({{sur_disque, QStringLiteral("12.00")}, {chemin, QStringLiteral("12.00")}, {sur_disque, QStringLiteral("12.00")}});
        etat_lecture.placer_curseur(2);
        etat_lecture.placer_en_ondes(3);  // the entry on air keeps its number pointing at it
        chemin_entree_liste = chemin;
        s.f.detecte_fichier_liste();
        QCOMPARE(num_enreg_courant(), lignes);
        QCOMPARE(chemin_entree_liste, attendu == QLatin1String("disque") ? sur_disque
                                      : attendu == QLatin1String("tel quel") ? chemin
                                                                              : QString());
        QCOMPARE(s.l.ListView1.ListCount(), lignes);
        QCOMPARE(index_liste_en_cours(), lignes == 2 ? 1 : 2);
        if (notice.isEmpty())
            QVERIFY(!err_form::existe() || !err_form::instance().isVisible());
        else
            QVERIFY(err_form::instance().Label1.Caption().endsWith(notice));
    }

    // Started with no row selected (from the command line, or Play before any click): the
    // first row plays, and it is the row and the record on air. In random order it is not
    // drawn again within the first pass; its volume can be kept.
    void depart_sans_ligne_choisie_data() {
        QTest::addColumn<bool>("aleatoire");
        QTest::newRow("ordre de la liste") << false;
        QTest::newRow("aléatoire") << true;
    }
    void depart_sans_ligne_choisie() {
        QFETCH(bool, aleatoire);
        SceneListe s;
        const QStringList lignes = s.pistes(QStringLiteral("piste"), 5, 40, QStringLiteral("40.00"));
        s.f.a_mode_predefini_Click();
        if (aleatoire) s.f.A_ordre_aléatoire_Click();
        QVERIFY(!s.l.ListView1.SelectedItem());
        QTest::mouseClick(&s.l.Image1, Qt::LeftButton);
        s.noter();
        QCOMPARE(s.departs.size(), 1);
        QCOMPARE(s.departs[0].chemin, lignes[0]);
        QCOMPARE(index_liste_en_cours(), 1);
        QCOMPARE(num_enreg_courant(), 1);
        QCOMPARE(s.l.ListView1.Index(s.l.ListView1.SelectedItem()), 1);

        // Keep-volume on deck 1 writes into record 1.
        s.f.Slider.setValue(5);
        {
            Repondeur r;
            r.attendre_message();
            QTest::mouseClick(&s.f.HLBSoftBttn15, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }, 30000));  // the list's writer done
            QCOMPARE(r.messages().size(), 1);
            QCOMPARE(r.messages()[0].texte, QStringLiteral("Sauvegarde des paramètres en cours éffectués ."));
        }
        QVERIFY(enreg_liste::lire(chemin_liste, 1).volume != 100);

        QVERIFY(s.jusqu_a(5, 200));
        QVERIFY2(permutation(s.pistes(), lignes), qPrintable(s.pistes().join(QLatin1Char(' '))));
    }

    // Every entry stops at its own end point, the first of a run as the ones after it, however
    // the run was started and in each list order.
    void chaque_entree_a_son_point_de_fin_data() {
        QTest::addColumn<QString>("depart");
        QTest::newRow("Mix liste, durée piste") << "mix";
        QTest::newRow("ligne de commande") << "commande";
        QTest::newRow("fin de piste définie") << "fin";
        QTest::newRow("aléatoire") << "aleatoire";
    }
    void chaque_entree_a_son_point_de_fin() {
        QFETCH(QString, depart);
        SceneListe s;
        s.pistes(QStringLiteral("piste"), 3, 40, QStringLiteral("20.00"));
        if (depart == QLatin1String("commande")) {
            // As the start-up runs a list named on the command line: list mix, then Play.
            QImage(8, 8, QImage::Format_RGB32).save(Chemin_programme + QStringLiteral("bouton_noir_petitdoux.jpg"), "PNG");
            s.f.Image13_Click();
        } else {
            s.f.a_mode_predefini_Click();
            if (depart == QLatin1String("fin")) s.l.Option3.setValue(true);
            if (depart == QLatin1String("aleatoire")) s.l.Option2.setValue(true);
        }
        QTest::mouseClick(&s.l.Image1, Qt::LeftButton);
        s.noter();
        QVERIFY(s.jusqu_a(4, 200));
        // 20 s with the short-track overlap of 2.
        for (int i = 1; i < s.departs.size(); ++i)
            QVERIFY2(s.departs[i].seconde - s.departs[i - 1].seconde == 18,
                     qPrintable(QStringLiteral("%1: %2 s").arg(i).arg(s.departs[i].seconde)));
    }

    // A network path is not looked for on disk.
    void chemin_reseau_sans_verification() {
        SceneListe s;
        journal_actif = Vrai;
        const QString a = s.fichier(QStringLiteral("a.mp3"), 12);
        const QString reseau = QStringLiteral("//serveur/musique/b.mp3");
        GrapheSimule::definir(reseau, 12);
        s.liste({{a, QStringLiteral("12.00")}, {reseau, QStringLiteral("12.00")}});
        s.demarrer(false);
        QVERIFY(s.jusqu_a(3, 40));
        QCOMPARE(s.pistes(), (QStringList{a, reseau, a}));
    }
};

SONAVEL_TEST_MAIN(TestLectureListe)
#include "test_lecture_liste.moc"
