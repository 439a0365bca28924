// Automatic insertion of jingles and new tracks: the order of a list run with a jingle every 3
// files, a jingle every N entries exactly among short entries whenever the insertion tick
// comes and among tracks the operator zaps, random cycles whole under insertions and the operator's edits, the list file growing by one record per insertion, the draw from small files, the
// stop row, the blinking switch, an interval below 1, and a draw file that cannot be read.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "automation/scene_liste.h"
#include "config/Radio.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/form.h"
#include "platform/programme.h"
#include "support/configuration.h"
#include "windows/err_form.h"
#include "platform/conversions.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"
#include "support/repondeur.h"
#include "windows/Form_options.h"

using namespace Radio;

namespace {
// A draw file of records pointing at the given files (10-second jingles).
QString fichier_tirage(SceneListe& s, const QString& nom, const QStringList& pistes) {
    const QString chemin = s.dossier.filePath(nom);
    for (int i = 0; i < pistes.size(); ++i) {
        TypeEnregListe e;
        e.chemin = pistes[i];
        e.fin_lecture = QStringLiteral("10");
        e.debut_lecture = 0.5;
        e.volume = 85;
        enreg_liste::ecrire(chemin, i + 1, e);
    }
    return chemin;
}

// The tracks started so far, jingles left out.
int joues_pistes(const SceneListe& s, const QStringList& jingles) {
    int n = 0;
    for (const SceneListe::Depart& d : s.departs) n += jingles.contains(d.chemin) ? 0 : 1;
    return n;
}

// The records of a list file, a save still on its way to the disk included.
int enregistrements(const QString& fichier) { return int(fichier_liste::lire(fichier).size() / enreg_liste::Longueur); }

// Two jingles J1 (2 s) and J2 (3 s) drawn every n entries, the list started in that order and
// insertion on (random order puts it off; the label puts it on after the first start).
QStringList jingles_tous_les(SceneListe& s, int n, bool aleatoire) {
    const QStringList j = {s.fichier(QStringLiteral("J1.mp3"), 2), s.fichier(QStringLiteral("J2.mp3"), 3)};
    Chemin_fichier_aleatoire = fichier_tirage(s, QStringLiteral("jingles.dfm"), j);
    Nb_fichier_aleatoire = int16_t(n);
    Form_options::instance().Check1.setValue(1);
    s.demarrer(aleatoire);
    if (jingle_auto_actif != Vrai) s.l.Label14_Click();
    return j;
}

// A list of n 40-second tracks F1..Fn shown in the playlist window, row 1 selected.
QStringList pistes(SceneListe& s, int n) {
    const QStringList p = s.pistes(QStringLiteral("F"), n, 40, QStringLiteral("40"));
    s.l.ListView1.setSelectedItem(s.l.ListView1.ListItem(1));
    return p;
}
}  // namespace

class TestInsertion : public QObject {
    Q_OBJECT
private slots:
    // Random order over six cycles of 22 tracks of 5 to 12 s (or 2 to 4 s), a jingle inserted under the entry
    // on air every 2 to 4 entries (N changed after each), and every 2 to 4 entries the
    // operator's edits: a jingle row deleted, a row dragged elsewhere, the list reloaded (as a
    // saved volume or the properties dialog reload it). The journal's starts hold each track
    // once in each cycle, the jingles keep coming and the list never stops.
    void aleatoire_cycles_avec_insertions_et_modifications_data() {
        QTest::addColumn<bool>("suppressions");
        QTest::addColumn<bool>("deplacements");
        QTest::addColumn<bool>("rechargements");
        // Entries of 2 to 4 s have their successor drawn as they start: an edit then finds it
        // already chosen.
        QTest::addColumn<bool>("courtes");
        QTest::newRow("insertions") << false << false << false << false;
        QTest::newRow("suppressions et déplacements") << true << true << false << false;
        QTest::newRow("rechargements") << false << false << true << false;
        QTest::newRow("tout") << true << true << true << false;
        QTest::newRow("tout, entrées courtes") << true << true << true << true;
    }
    void aleatoire_cycles_avec_insertions_et_modifications() {
        QFETCH(bool, suppressions);
        QFETCH(bool, deplacements);
        QFETCH(bool, rechargements);
        QFETCH(bool, courtes);
        SceneListe s;
        journal_actif = Vrai;
        const int nb = 22, cycles = 6;
        QStringList pistes;
        QVector<SceneListe::Entree> e;
        for (int i = 0; i < nb; ++i) {
            const int d = courtes ? 2 + i % 3 : 5 + (i * 7) % 8;
            pistes << s.fichier(QStringLiteral("piste_%1.mp3").arg(i + 1, 2, 10, QLatin1Char('0')), d);
            e.append({pistes.last(), QString::number(d) + QStringLiteral(".00")});
        }
        s.liste(e);
        const QStringList j = {s.fichier(QStringLiteral("J1.mp3"), 2), s.fichier(QStringLiteral("J2.mp3"), 3)};
        Chemin_fichier_aleatoire = fichier_tirage(s, QStringLiteral("jingles.dfm"), j);
        Nb_fichier_aleatoire = 4;
        Form_options::instance().Check1.setValue(1);
        s.demarrer(true);
        s.l.Label14_Click();
        QCOMPARE(jingle_auto_actif, Vrai);
        std::mt19937 g(20261213);
        ListView& v = s.l.ListView1;
        int vus = 1, prochaine = 3;
        for (int t = 0; t < 3000 && s.f.Timer4.Enabled() && joues_pistes(s, j) < cycles * nb + 1; ++t) {
            s.tic();
            if (s.departs.size() == vus || --prochaine > 0) {
                vus = s.departs.size();
                continue;
            }
            vus = s.departs.size();
            prochaine = 2 + int(g() % 3);
            Nb_fichier_aleatoire = int16_t(2 + g() % 3);
            if (suppressions && g() % 2) {
                for (int r = 1; r <= v.ListCount(); ++r)
                    if (j.contains(v.ListItem(r)->text(0)) && r != num_enreg_courant()) {
                        v.setSelectedItem(v.ListItem(r));
                        s.l.supprime_Click();
                        break;
                    }
            }
            if (deplacements && g() % 2) {
                // As a drag does it: the row itself moves, then the list is saved.
                etat_lecture.deplacer(v.ListItem(1 + int(g() % v.ListCount())), int(g() % v.ListCount()));
                s.l.sauve_tout();
            }
            if (rechargements && g() % 2) s.l.charge_liste();
        }
        const QStringList joues = sonavel_test::pistes_du_journal(pistes);
        QStringList noms;
        for (const QString& p : joues) noms << QFileInfo(p).baseName();
        QVERIFY2(joues.size() > cycles * nb, qPrintable(noms.join(QLatin1Char(' '))));
        QCOMPARE(SceneListe::repetition_trop_tot(joues, nb), -1);
        QVERIFY(s.departs.size() - joues.size() >= cycles * nb / 4);
        QVERIFY(s.f.coche3.Value() && s.f.Timer4.Enabled());
    }

    // The operator zaps every track in its first seconds (the list window's "Zap"), one or two
    // ticks after it started: the jingle still comes every N entries exactly, the zap's entry
    // counting as one.
    void jingle_tous_les_n_avec_zaps_data() {
        QTest::addColumn<bool>("aleatoire");
        QTest::addColumn<int>("apres");
        for (bool a : {false, true})
            for (int t : {1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 tic(s) après le départ").arg(a ? "aléatoire" : "liste").arg(t)))
                    << a << t;
    }
    void jingle_tous_les_n_avec_zaps() {
        QFETCH(bool, aleatoire);
        QFETCH(int, apres);
        SceneListe s;
        const int lignes = aleatoire ? 12 : 40;
        QStringList pistes;
        QVector<SceneListe::Entree> e;
        for (int i = 0; i < lignes; ++i) {
            pistes << s.fichier(QStringLiteral("p%1.mp3").arg(i + 1), 20);
            e.append({pistes.last(), QStringLiteral("20.00")});
        }
        s.liste(e);
        const int n = 3;
        const QStringList j = jingles_tous_les(s, n, aleatoire);
        QCOMPARE(jingle_auto_actif, Vrai);
        int vus = s.departs.size(), attente = -1;
        for (int t = 0; t < 900 && joues_pistes(s, j) < 30; ++t) {
            if (s.departs.size() != vus) {
                vus = s.departs.size();
                // Jingles play out; a track is zapped.
                attente = j.contains(s.departs.last().chemin) ? -1 : apres;
            }
            if (attente == 0) {
                attente = -1;
                s.l.Image2_Click();
                s.noter();
                vus = s.departs.size();
                continue;
            }
            if (attente > 0) --attente;
            s.tic();
        }
        QString suite;
        for (const SceneListe::Depart& d : s.departs) suite += j.contains(d.chemin) ? QLatin1Char('J') : QLatin1Char('.');
        QVERIFY2(joues_pistes(s, j) >= 30, qPrintable(suite));
        // The zaps cut the tracks: played out, the run takes about 550 s.
        QVERIFY2(s.seconde < 400, qPrintable(QString::number(s.seconde)));
        const int premier = int(suite.indexOf(QLatin1Char('J')));
        QVERIFY2(premier >= n - 1 && premier <= n + 1, qPrintable(suite));
        for (int i = premier; i < suite.size(); ++i)
            QVERIFY2((suite[i] == QLatin1Char('J')) == ((i - premier) % n == 0), qPrintable(suite));
    }

    // A jingle every N entries exactly over 60 entries of 1 to 4 s, mixed: a short entry changes
    // over at the tick after its start, or (no overlap for short tracks) has its successor
    // prepared in its start's own tick, so the next entry may be chosen before the insertion
    // tick comes. That tick runs after the chaining and the sequencer in their second, half a
    // second before them, or held back to every other second (a busy machine); in list and
    // random order. N counts the jingles: N - 1 tracks between two jingles.
    void jingle_tous_les_n_entrees_courtes_data() {
        QTest::addColumn<bool>("aleatoire");
        QTest::addColumn<QString>("tic");
        QTest::addColumn<int>("forcer");
        for (bool a : {false, true})
            for (const char* t : {"après", "avant", "retenu"})
                for (int fm : {0, 2})
                    QTest::newRow(qPrintable(QStringLiteral("%1, tic %2, recouvrement %3").arg(a ? "aléatoire" : "liste").arg(QString::fromUtf8(t)).arg(fm)))
                        << a << QString::fromUtf8(t) << fm;
    }
    void jingle_tous_les_n_entrees_courtes() {
        QFETCH(bool, aleatoire);
        QFETCH(QString, tic);
        QFETCH(int, forcer);
        SceneListe s;
        Forcer_Mix_Jingles = int16_t(forcer);
        const int longueurs[] = {3, 1, 4, 2, 3, 3, 1, 4, 2, 2, 3, 4, 1, 3, 2, 4};
        // In list order the stop row (the first) never comes back.
        const int lignes = aleatoire ? 16 : 70;
        QStringList pistes;
        QVector<SceneListe::Entree> e;
        for (int i = 0; i < lignes; ++i) {
            const int d = longueurs[i % 16];
            pistes << s.fichier(QStringLiteral("p%1.mp3").arg(i + 1), d);
            e.append({pistes.last(), QString::number(d) + QStringLiteral(".00")});
        }
        s.liste(e);
        const int n = 4;
        const QStringList j = jingles_tous_les(s, n, aleatoire);
        QCOMPARE(jingle_auto_actif, Vrai);
        for (int t = 0; t < 600 && joues_pistes(s, j) < 60; ++t) {
            if (tic == QLatin1String("après")) {
                s.tic();
                continue;
            }
            const bool insertion = tic == QLatin1String("avant") || t % 2 == 0;
            GrapheSimule::avancer(0.5);
            if (insertion && s.f.Timer8.Enabled()) s.f.Timer8_Timer();
            GrapheSimule::avancer(0.5);
            ++s.seconde;
            if (s.f.Timer4.Enabled()) s.f.Timer4_Timer();
            if (s.f.Timer1.Enabled()) s.f.Timer1_Timer();
            QCoreApplication::sendPostedEvents();
            s.noter();
        }
        QString suite;
        QStringList joues;
        for (const SceneListe::Depart& d : s.departs) {
            suite += j.contains(d.chemin) ? QLatin1Char('J') : QLatin1Char('.');
            if (!j.contains(d.chemin)) joues << d.chemin;
        }
        QVERIFY2(joues.size() >= 60, qPrintable(suite));
        // The first jingle after N tracks (N + 1 when the first start came before insertion
        // was on), then one every N entries.
        const int premier = int(suite.indexOf(QLatin1Char('J')));
        QVERIFY2(premier == n || (aleatoire && premier == n + 1), qPrintable(suite));
        for (int i = premier; i < suite.size(); ++i)
            QVERIFY2((suite[i] == QLatin1Char('J')) == ((i - premier) % n == 0), qPrintable(suite));
        // The tracks themselves: list order without a skip, or each once in its cycle.
        if (aleatoire)
            QCOMPARE(SceneListe::repetition_trop_tot(joues, lignes), -1);
        else
            QCOMPARE(joues, pistes.mid(0, joues.size()));
        // The saves put off to the end of a change-over's tick came: the file holds the rows.
        QCOMPARE(enregistrements(chemin_liste), s.l.ListView1.ListCount());
    }

    // N = 3: the jingle counts as a list play, so F1 F2 F3 J F4 F5 J F6 F1; a two-record jingle
    // file alternates; back at the start row the side switches itself off.
    void une_liste_avec_jingle_tous_les_3() {
        SceneListe s;
        const QStringList f = pistes(s, 6);
        const QStringList j = {s.fichier(QStringLiteral("J1.mp3"), 10), s.fichier(QStringLiteral("J2.mp3"), 10)};
        Chemin_fichier_aleatoire = fichier_tirage(s, QStringLiteral("jingles.dfm"), j);
        Nb_fichier_aleatoire = 3;
        Form_options::instance().Check1.setValue(1);
        s.demarrer(false);
        QVERIFY(s.f.Timer8.Enabled());
        QCOMPARE(jingle_auto_actif, Vrai);

        // The blinking caption counts the files left; its colour changes every second.
        QStringList legendes;
        QVector<int32_t> couleurs;
        for (int i = 0; i < 4; ++i) {
            s.tic();
            legendes << s.l.Label14.Caption();
            couleurs << s.l.Label14.ForeColor();
        }
        QCOMPARE(legendes.last(), QStringLiteral("Jingle / On ( 2 )"));
        QVERIFY(couleurs.contains(8454016));
        QVERIFY(couleurs.contains(-2147483630));
        QVERIFY(couleurs[0] != couleurs[1] && couleurs[1] != couleurs[2]);

        QVERIFY(s.jusqu_a(9, 600));
        QStringList attendu = {f[0], f[1], f[2], QString(), f[3], f[4], QString(), f[5], f[0]};
        const QStringList joue = s.pistes().mid(0, 9);
        for (int i = 0; i < attendu.size(); ++i) {
            if (attendu[i].isEmpty())
                QVERIFY2(j.contains(joue[i]), qPrintable(joue.join(QLatin1Char(' '))));
            else
                QCOMPARE(joue[i], attendu[i]);
        }
        QVERIFY(joue[3] != joue[6]);

        // The list file holds the two jingles in place, with the drawn record's values.
        QCOMPARE(enregistrements(chemin_liste), 8);
        QCOMPARE(enreg_liste::lire(chemin_liste, 4).chemin.trimmed(), joue[3]);
        QCOMPARE(enreg_liste::lire(chemin_liste, 7).chemin.trimmed(), joue[6]);
        QCOMPARE(enreg_liste::lire(chemin_liste, 4).volume, int16_t(85));
        QCOMPARE(s.l.ListView1.ListItem(4)->text(1), rt::format_nombre(0.5));

        // F1 on air again is the stop row: no third jingle, the side is off.
        s.tics(5);
        QCOMPARE(jingle_auto_actif, Faux);
        QCOMPARE(s.l.Label14.Caption(), QStringLiteral("Jingle auto / Off"));
        QVERIFY(!s.f.Timer8.Enabled());
        QCOMPARE(enregistrements(chemin_liste), 8);
    }

    // The draw repeats a lone record and alternates two records, from the first draw on each
    // side; the new-track side keeps its own history.
    void tirage_petits_fichiers_data() {
        QTest::addColumn<bool>("jingle");
        QTest::addColumn<int>("records");
        QTest::newRow("jingle, one record") << true << 1;
        QTest::newRow("jingle, two records") << true << 2;
        QTest::newRow("new track, one record") << false << 1;
        QTest::newRow("new track, two records") << false << 2;
    }
    void tirage_petits_fichiers() {
        QFETCH(bool, jingle);
        QFETCH(int, records);
        SceneListe s;
        pistes(s, 3);
        QStringList tirage;
        for (int i = 1; i <= records; ++i) tirage << QStringLiteral("/tirage/r%1.mp3").arg(i);
        const QString fichier = fichier_tirage(s, QStringLiteral("t.dfm"), tirage);
        (jingle ? Chemin_fichier_aleatoire : Chemin_fichier_aleatoire1) = fichier;
        QStringList inseres;
        for (int k = 0; k < 4; ++k) {
            jingle ? s.f.ouvre_fichier() : s.f.ouvre_fichier1();
            inseres << s.l.ListView1.ListItem(2)->text(0);
        }
        for (int k = 1; k < 4; ++k) {
            if (records == 1)
                QCOMPARE(inseres[k], tirage[0]);
            else
                QVERIFY(inseres[k] != inseres[k - 1]);
        }
        QCOMPARE(enregistrements(chemin_liste), 7);
        // Each side has its own history, apart from the list's random order.
        QCOMPARE(nb_index_tires_new > 0, !jingle);
        QCOMPARE(nb_index_tires_jingle > 0, jingle);
        QCOMPARE(nb_index_tires(), 0);
    }

    // Random order with a jingle every 3 files, switched on by its label during play: over
    // three cycles every row of the list plays once before any row plays again; the inserted
    // jingles play, and neither count as rows of the cycle nor empty its history.
    void aleatoire_avec_insertion_chaque_ligne_une_fois() {
        SceneListe s;
        const QStringList f = s.pistes(QStringLiteral("F"), 7, 12, QStringLiteral("12.00"));
        const QStringList j = {s.fichier(QStringLiteral("J1.mp3"), 10), s.fichier(QStringLiteral("J2.mp3"), 10)};
        Chemin_fichier_aleatoire = fichier_tirage(s, QStringLiteral("jingles.dfm"), j);
        Nb_fichier_aleatoire = 3;
        Form_options::instance().Check1.setValue(1);
        s.demarrer(true);
        SceneListe::montrer(s.l);
        QTest::mouseClick(&s.l.Label14, Qt::LeftButton);
        QCOMPARE(jingle_auto_actif, Vrai);

        QStringList lignes;
        int jingles = 0;
        for (int t = 0; t < 1500 && lignes.size() < 3 * 7 + 1; ++t) {
            s.tic();
            lignes.clear();
            jingles = 0;
            for (const QString& p : s.pistes()) {
                if (j.contains(p))
                    ++jingles;
                else
                    lignes << p;
            }
        }
        QVERIFY2(lignes.size() > 3 * 7, qPrintable(lignes.join(QLatin1Char(' '))));
        QVERIFY(jingles >= 3);
        QVERIFY2(SceneListe::repetition_trop_tot(lignes, 7) < 0, qPrintable(lignes.join(QLatin1Char(' '))));
        QVERIFY(s.f.Timer4.Enabled());
    }

    // An interval below 1 (a first start, or the box left empty) inserts nothing.
    void intervalle_nul() {
        SceneListe s;
        pistes(s, 3);
        Chemin_fichier_aleatoire = fichier_tirage(s, QStringLiteral("j.dfm"), {QStringLiteral("/j.mp3")});
        jingle_auto_actif = Vrai;
        for (int16_t n : {int16_t(0), int16_t(-1)}) {
            Nb_fichier_aleatoire = n;
            compteur_jingle_auto = 0;
            s.f.Timer8.setEnabled(true);
            for (int i = 0; i < 5; ++i) s.f.Timer8_Timer();
            QCOMPARE(s.l.ListView1.ListCount(), 3);
            QVERIFY(s.f.Timer8.Enabled());
        }
    }

    // A draw file missing, empty or not set: the critical box, nothing inserted, and the tick
    // goes on as after an insertion.
    void fichier_de_tirage_illisible_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("vide");
        QTest::newRow("missing") << "absent.dfm" << false;
        QTest::newRow("empty") << "vide.dfm" << true;
    }
    void fichier_de_tirage_illisible() {
        QFETCH(QString, nom);
        QFETCH(bool, vide);
        SceneListe s;
        pistes(s, 3);
        Chemin_fichier_aleatoire = s.dossier.filePath(nom);
        if (vide) QFile(Chemin_fichier_aleatoire).open(QIODevice::WriteOnly);
        const QByteArray avant = fichier_liste::lire(chemin_liste);
        jingle_auto_actif = Vrai;
        Nb_fichier_aleatoire = 2;
        compteur_jingle_auto = 2;
        etat_lecture.marquer_fin_jingle(0);
        etat_lecture.placer_curseur(1);
        // From the tick: the notice window, never a box that would hold the tick (any box
        // fails the test).
        s.f.Timer8_Timer();
        const QString notice = err_form::instance().Label1.Caption();
        QVERIFY(err_form::instance().isVisible());
        QVERIFY(notice.endsWith(QStringLiteral("Veuillez vérifier les options : insérer jingles")));
        QVERIFY(notice.size() > QStringLiteral("Veuillez vérifier les options : insérer jingles").size());
        QCOMPARE(s.l.ListView1.ListCount(), 3);
        QCOMPARE(fichier_liste::lire(chemin_liste), avant);
        QCOMPARE(compteur_jingle_auto, int16_t(0));
        QVERIFY(s.f.Timer8.Enabled());
        QVERIFY(s.f.ligne_journal.isEmpty());
    }

    // The switch, clicked: unticked in the options it opens them and stays off; ticked it
    // toggles in a list order.
    void interrupteur() {
        SceneListe s;
        s.f.a_mode_predefini_Click();  // list order, "Durée piste"
        s.l.show();
        const auto cliquer = [&s] { QTest::mouseClick(&s.l.Label15, Qt::LeftButton); };
        Form_options& o = Form_options::instance();
        o.Check2.setValue(0);
        new_auto_actif = Vrai;
        cliquer();
        QCOMPARE(new_auto_actif, Faux);
        QVERIFY(!s.f.Timer9.Enabled());
        QVERIFY(o.isVisible());
        o.hide();
        o.Check2.setValue(1);
        cliquer();
        QCOMPARE(new_auto_actif, Vrai);
        QCOMPARE(s.l.Label15.Caption(), QStringLiteral("New auto / On"));
        QVERIFY(s.f.Timer9.Enabled());
        Nb_fichier_aleatoire1 = 4;
        compteur_new_auto = 1;
        s.l.Label15_MouseMove();
        QCOMPARE(s.l.Label15.toolTip(), QStringLiteral("Insertion après 3 fichier(s)"));
        cliquer();
        QCOMPARE(new_auto_actif, Faux);
        QCOMPARE(s.l.Label15.Caption(), QStringLiteral("New auto / Off"));
        QVERIFY(!s.f.Timer9.Enabled());
        QCOMPARE(compteur_new_auto, int16_t(1));
    }

    // Continuous play never inserts: the switch says why and stays off, and the ticks never
    // show it on. In random order the insertion tick inserts: the switch turns it on.
    void interrupteur_selon_l_ordre_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("refus");
        QTest::newRow("lecture continue") << 1 << true;
        QTest::newRow("lecture aléatoire") << 2 << false;
    }
    void interrupteur_selon_l_ordre() {
        QFETCH(int, option);
        QFETCH(bool, refus);
        SceneListe s;
        pistes(s, 3);
        Form_options::instance().Check1.setValue(1);
        Nb_fichier_aleatoire = 2;
        s.f.a_mode_predefini_Click();
        (option == 1 ? s.l.Option1 : s.l.Option2).setValue(true);
        s.l.show();
        QCOMPARE(s.l.Label14.Caption(), QStringLiteral("Jingle auto / Off"));  // the order put it off
        Repondeur r;
        if (refus) r.attendre_message();
        QTest::mouseClick(&s.l.Label14, Qt::LeftButton);
        if (refus) {
            QCOMPARE(r.messages().size(), 1);
            QCOMPARE(r.messages()[0].texte,
                     QStringLiteral("Pas d'insertion en lecture continue : choisir Lecture aléatoire, Fin définie ou Durée piste"));
            QCOMPARE(r.messages()[0].style, 64);
            QCOMPARE(jingle_auto_actif, Faux);
            s.f.Timer8_Timer();
            QVERIFY(!s.l.Label14.Caption().contains(QStringLiteral("On")));
            QVERIFY(!s.f.Timer8.Enabled());
        } else {
            QCOMPARE(jingle_auto_actif, Vrai);
            QCOMPARE(s.l.Label14.Caption(), QStringLiteral("Jingle auto / On"));
            QVERIFY(s.f.Timer8.Enabled());
        }
    }

    // With insertion on, the operator's choice of deck mixing (continuous play) puts it off and
    // the label says so; a list order switches it on again and the label says that too, so one
    // click turns it off. Every order change leaves the label telling the truth.
    void etiquette_apres_redemarrage_et_changements_d_ordre() {
        SceneListe s;
        pistes(s, 3);
        Form_options& o = Form_options::instance();
        o.Check1.setValue(1);
        // As the saved settings leave it, then deck mixing (continuous play) chosen.
        jingle_auto_actif = Vrai;
        s.l.Label14.setCaption(QStringLiteral("Jingle auto On"));
        s.f.coche2.setValue(true);
        const auto dit_on = [&] { return s.l.Label14.Caption().contains(QStringLiteral("On")); };
        QCOMPARE(dit_on(), jingle_auto_actif == Vrai);
        s.l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.l));
        // Real clicks on the order buttons.
        const auto choisir = [&](OptionButton& b) { QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(6, b.height() / 2)); };
        for (OptionButton* b : {&s.l.Option3, &s.l.Option2, &s.l.Option4, &s.l.Option3}) {
            choisir(*b);
            QVERIFY(b->Value());
            QCOMPARE(dit_on(), jingle_auto_actif == Vrai);
            if (b == &s.l.Option3) QCOMPARE(jingle_auto_actif, Vrai);
        }
        QTest::mouseClick(&s.l.Label14, Qt::LeftButton);  // one click: off
        QCOMPARE(jingle_auto_actif, Faux);
        QCOMPARE(s.l.Label14.Caption(), QStringLiteral("Jingle auto / Off"));
    }

    // A real start with "Jingle auto" saved on (a jingle every 3 files): the start's own deck
    // mixing is no choice of the operator's, so the switch reads on and insertion is on; the
    // list then played in list order gets its jingle after the third file from the first.
    void jingle_auto_enregistre_au_demarrage() {
        QTemporaryDir tirage;
        const QString jingles = tirage.filePath(QStringLiteral("jingles.dfm"));
        SceneListe s([&] {
            definir_demarrage(true);
            sonavel_test::vider_reglages();
            Chemin_programme = programme::dossier();
            reglages_table::ecrire_serie(reglages_table::purge());
            Chemin_programme.clear();
            ecrire_reglage(cle::Config, cle::valide_fichier_aleatoire, QStringLiteral("true"));
            ecrire_reglage(cle::Config, cle::Nb_fichier_aleatoire, QStringLiteral("3"));
            ecrire_reglage(cle::Config, cle::Chemin_fichier_aleatoire, jingles);
            sonavel_test::images_du_demarrage();
        });
        struct FinDuDemarrage {
            ~FinDuDemarrage() {
                definir_demarrage(false);
                sonavel_test::FinInterceptee fin;  // the main window's unload must not end the tests
                Form::decharger_tout();
            }
        } fin_du_demarrage;
        QCOMPARE(premier_lancement, Faux);
        QVERIFY(s.f.coche2.Value());
        QCOMPARE(s.l.Label14.Caption(), QStringLiteral("Jingle auto / On"));
        QCOMPARE(jingle_auto_actif, Vrai);
        QVERIFY(s.f.Timer8.Enabled());
        QCOMPARE(Form_options::instance().Check1.Value(), 1);

        const QStringList f = pistes(s, 5);
        const QString j = s.fichier(QStringLiteral("J1.mp3"), 10);
        QCOMPARE(fichier_tirage(s, QStringLiteral("jingles.dfm"), {j}), s.dossier.filePath(QStringLiteral("jingles.dfm")));
        QVERIFY(QFile::copy(s.dossier.filePath(QStringLiteral("jingles.dfm")), jingles));
        s.demarrer(false);
        QVERIFY(s.jusqu_a(6, 600));
        QCOMPARE(s.pistes().mid(0, 6), (QStringList{f[0], f[1], f[2], j, f[3], f[4]}));
    }
};

SONAVEL_TEST_MAIN(TestInsertion)
#include "test_insertion.moc"
