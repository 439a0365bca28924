// List runs on the real media layer with generated files and the real timers: a list of five
// 12-second files and one of three 40-second files play through in list order, the journal
// names every track once per pass, and the 40-second tracks fade out; a list with a jingle,
// bad files and a Z-key zap plays every good entry once per pass, in order; a delete above the
// row on air during play neither repeats nor skips an entry; random order with jingles
// inserted and the operator's edits plays each track once per cycle; Stop ends a list of 3-s
// entries wherever it falls; a journal that cannot be written holds no change-over.
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include "automation/scene_liste.h"
#include "config/etat.h"
#include "playlist/enregistrement_liste.h"
#include "support/fixtures.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/Form_options.h"
#include "windows/err_form.h"

using namespace Radio;

namespace {
struct ListeReelle {
    bool remis_a_zero = (sonavel_test::nouveau_programme(), true);
    QTemporaryDir dossier;
    Radio_FM& f = Radio_FM::instance();
    Liste_son& l = Liste_son::instance();
    QStringList chemins;

    // A row of the list: a generated file of that length; Illisible is a text file named .mp3,
    // Manquant a path with no file.
    struct Piste {
        QString nom;
        double secondes;
    };
    static constexpr double Illisible = -1, Manquant = 0;

    // n copies of one generated file of that length, listed with their end as stored.
    ListeReelle(int n, double secondes) : ListeReelle(copies(n, secondes)) {}
    // The rows in that order, played from row 1 in the predefined mode (in random order when
    // `aleatoire`). `chemins` keeps the paths of the files that can play.
    explicit ListeReelle(const QVector<Piste>& pistes, bool fin_definie = false, bool aleatoire = false) {
        SceneListe::reglages();
        journal_actif = Vrai;
        // The main window's load gives the chaining timer its interval.
        f.Timer4.setInterval(Valeur_vitesse_timer);
        chemin_liste = Chemin_programme + QStringLiteral("liste.dfm");
        for (int i = 0; i < pistes.size(); ++i) {
            const Piste& p = pistes[i];
            const QString chemin = dossier.filePath(p.nom);
            if (p.secondes == Illisible) QFile::copy(fixtures::texte_nomme_mp3(), chemin);
            if (p.secondes > 0) {
                QFile::copy(fixtures::mp3(p.secondes), chemin);
                chemins << chemin;
            }
            TypeEnregListe e;
            e.chemin = chemin;
            e.fin_lecture = QString::number(int(qMax(p.secondes, 1.0))) + QStringLiteral(".00");
            e.volume = 100;
            enreg_liste::ecrire(chemin_liste, i + 1, e);
        }
        l.charge_liste();
        f.a_mode_predefini_Click();
        // The list order that lets the operator zap at any second.
        if (fin_definie) l.Option3.setValue(true);
        if (aleatoire) f.A_ordre_aléatoire_Click();
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        l.Image1_Click();
    }
    static QVector<Piste> copies(int n, double secondes) {
        QVector<Piste> p;
        for (int i = 1; i <= n; ++i) p.append({QStringLiteral("piste%1.mp3").arg(i), secondes});
        return p;
    }
    // The decks that sound now: running and not yet at the end of their stream.
    QVector<int> decks_en_lecture() {
        QVector<int> r;
        for (int i = 1; i <= 3; ++i) {
            TypeLecteur& d = f.deck(i).lecteur;
            if (!d.graphe.estNul() && d.graphe.GetState(0) == etat_graphe::EnLecture &&
                d.position.CurrentPosition() < d.position.Duration() - 0.1)
                r << i;
        }
        return r;
    }
    ~ListeReelle() {
        for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4}) t->setEnabled(false);
    }
    // The tracks the journal records as started, in order.
    QStringList lectures() const { return sonavel_test::pistes_du_journal(chemins); }
    bool attendre_lectures(int n, int limite_ms) {
        return QTest::qWaitFor([&] { return lectures().size() >= n; }, limite_ms);
    }
};
}  // namespace

class TestLectureListeReelle : public QObject {
    Q_OBJECT
private slots:
    void cinq_pistes_de_12_secondes() {
        ListeReelle s(5, 12);
        QCOMPARE(lecteur_en_cours, 1);
        QVERIFY(s.f.lecteur1.graphe.GetState(0) == etat_graphe::EnLecture);
        // A short track every 10 s (12 s less the 2 s overlap of jingles), then the list wraps.
        QVERIFY2(s.attendre_lectures(6, 70000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        QCOMPARE(s.lectures(), s.chemins + QStringList{s.chemins[0]});
        QVERIFY(!s.f.Timer3.Enabled());
    }

    void trois_pistes_de_40_secondes_en_fondu() {
        ListeReelle s(3, 40);
        // The change-over at 34 s starts a fade of deck 1 under deck 2.
        QVERIFY(s.attendre_lectures(2, 45000));
        QCOMPARE(lecteur_en_cours, 2);
        QTest::qWait(2500);
        QCOMPARE(s.f.Timer3.Interval(), Mix_audio_vitesse);
        QCOMPARE(s.f.lecteur1.graphe.GetState(0), etat_graphe::EnLecture);
        QVERIFY2(s.f.lecteur1.audio.Volume() < -200, qPrintable(QString::number(s.f.lecteur1.audio.Volume())));
        QVERIFY(s.f.lecteur2.audio.Volume() == 0);
        // Deck 1 goes once deck 2 has played Mix_audio seconds.
        QVERIFY(QTest::qWaitFor([&] { return s.f.lecteur1.graphe.estNul(); }, 15000));
        QVERIFY(s.attendre_lectures(3, 40000));
        QCOMPARE(s.lectures(), s.chemins);
    }

    // A short jingle followed by a file no deck can render and a missing file, then a Z-key
    // zap while a jingle that came by a short change-over plays: the two bad rows leave the
    // list, every good entry plays once per pass in list order, the zapped jingle fades and
    // goes, and only the deck on air is left playing.
    void jingle_fichiers_mauvais_et_zap() {
        using P = ListeReelle::Piste;
        ListeReelle s({P{QStringLiteral("a.mp3"), 8}, P{QStringLiteral("jingle.mp3"), 3},
                       P{QStringLiteral("texte.mp3"), ListeReelle::Illisible},
                       P{QStringLiteral("parti.mp3"), ListeReelle::Manquant}, P{QStringLiteral("b.mp3"), 8},
                       P{QStringLiteral("jingle2.mp3"), 5}, P{QStringLiteral("c.mp3"), 8}},
                      true);
        const QStringList& c = s.chemins;  // a, jingle, b, jingle2, c
        QVERIFY2(s.attendre_lectures(4, 30000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        QCOMPARE(s.lectures(), c.mid(0, 4));
        QCOMPARE(s.l.ListView1.ListCount(), 5);
        QVERIFY(s.f.coche3.Value());

        // jingle2 came by a short change-over; once it has played its first second (a zap
        // within it is the change-over's own step) the Z key zaps it to c, with a fade.
        const int jingle2 = lecteur_en_cours;
        QVERIFY(!s.f.Timer3.Enabled());
        QVERIFY(QTest::qWaitFor([&] { return s.f.deck(jingle2).lecteur.position.CurrentPosition() >= 1.2; }, 5000));
        SceneListe::touche(s.f, Qt::Key_Z);
        QCOMPARE(s.lectures(), c);
        QVERIFY(s.f.Timer3.Enabled());
        QCOMPARE(s.f.Timer3.Interval(), Mix_audio_vitesse);
        QVERIFY(QTest::qWaitFor([&] { return s.f.deck(jingle2).lecteur.graphe.estNul(); }, 15000));

        // A second pass in the same order, the bad rows gone for good.
        QVERIFY2(s.attendre_lectures(9, 40000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        QCOMPARE(s.lectures().mid(5, 4), c.mid(0, 4));
        QCOMPARE(s.l.ListView1.ListCount(), 5);
        const QVector<int> jouent = s.decks_en_lecture();
        QVERIFY(jouent.size() <= 2);
        QVERIFY(jouent.contains(lecteur_en_cours));
        QVERIFY(s.attendre_lectures(10, 15000));
        QCOMPARE(s.lectures().last(), c.last());
        QVERIFY(QTest::qWaitFor([&] { return s.decks_en_lecture() == QVector<int>{lecteur_en_cours}; }, 5000));
    }

    // On the real timers: the operator deletes the row above the one on air (a real click,
    // then the space bar) while it plays; the list goes on with the next entry, none is played
    // again or skipped, and no tick fails.
    void suppression_au_dessus_pendant_la_lecture() {
        ListeReelle s(5, 12);
        QVERIFY2(s.attendre_lectures(2, 20000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        s.l.resize(900, 500);
        SceneListe::montrer(s.l);
        QTest::mouseClick(s.l.ListView1.viewport(), Qt::LeftButton, {},
                          s.l.ListView1.visualItemRect(s.l.ListView1.ListItem(1)).center());
        QTest::keyClick(&s.l.ListView1, Qt::Key_Space);
        QCOMPARE(s.l.ListView1.ListCount(), 4);
        QCOMPARE(s.l.ListView1.ListItem(num_enreg_courant())->text(0), s.chemins[1]);
        QVERIFY2(s.attendre_lectures(5, 45000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        QCOMPARE(s.lectures(), s.chemins);
        QVERIFY(s.f.coche3.Value());
        QVERIFY(!err_form::existe() || !err_form::instance().Label1.Caption().contains(QStringLiteral("ATTENTION ERREUR")));
    }

    // Random order on the real timers with a jingle inserted under the entry on air every 2 or
    // 3 entries, and meanwhile a played jingle row deleted, a row dragged and the list reloaded:
    // over five cycles of six 4-s tracks the journal starts each track once in each cycle.
    void aleatoire_cycles_avec_insertions() {
        ListeReelle s(ListeReelle::copies(6, 4), false, true);
        QTemporaryDir tirage;
        const QString jingle = tirage.filePath(QStringLiteral("jingle.mp3"));
        QVERIFY(QFile::copy(fixtures::mp3(2), jingle));
        TypeEnregListe j;
        j.chemin = jingle;
        j.fin_lecture = QStringLiteral("2.00");
        j.volume = 100;
        Chemin_fichier_aleatoire = tirage.filePath(QStringLiteral("jingles.dfm"));
        enreg_liste::ecrire(Chemin_fichier_aleatoire, 1, j);
        Nb_fichier_aleatoire = 2;
        Form_options::instance().Check1.setValue(1);
        s.l.Label14_Click();
        QCOMPARE(jingle_auto_actif, Vrai);
        // An edit at each new start, in turn.
        int departs = 0;
        QTimer veille;
        QObject::connect(&veille, &QTimer::timeout, [&] {
            const int n = s.lectures().size();
            if (n == departs) return;
            departs = n;
            Nb_fichier_aleatoire = int16_t(2 + n % 2);
            ListView& v = s.l.ListView1;
            if (n % 3 == 0) {
                // A played one: not the row on air, nor the jingle just inserted under it to
                // play next.
                for (int r = 1; r <= v.ListCount(); ++r)
                    if (v.ListItem(r)->text(0) == jingle && r != num_enreg_courant() && r != num_enreg_courant() + 1) {
                        v.setSelectedItem(v.ListItem(r));
                        s.l.supprime_Click();
                        break;
                    }
            } else if (n % 3 == 1) {
                etat_lecture.deplacer(v.ListItem(1 + n % v.ListCount()), (3 * n) % v.ListCount());
                s.l.sauve_tout();
            } else {
                s.l.charge_liste();
            }
        });
        veille.start(100);
        QVERIFY2(s.attendre_lectures(5 * 6 + 1, 150000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        veille.stop();
        QCOMPARE(SceneListe::repetition_trop_tot(s.lectures(), 6), -1);
        const int jingles = sonavel_test::pistes_du_journal({jingle}).size();
        QVERIFY2(jingles >= 10, qPrintable(QStringLiteral("%1 jingles, jingle auto %2; ").arg(jingles).arg(jingle_auto_actif == Vrai ? "on" : "off") +
                                           s.lectures().join(QLatin1Char(' '))));
        QVERIFY(s.f.coche3.Value());
    }

    // The list window's Stop clicked while 3-s entries play (each one's successor is loaded
    // as it starts), at six points of an entry: the deck on air and the one before it, through
    // the overlap, stop at once, and no entry starts after it.
    void stop_entre_des_entrees_de_3_secondes() {
        ListeReelle s(5, 3);
        for (int ms = 0; ms <= 2500; ms += 500) {
            const QString point = QStringLiteral("%1 ms into an entry").arg(ms);
            const int avant = s.lectures().size();
            if (ms > 0) s.l.Image1_Click();
            QVERIFY2(s.attendre_lectures(avant + 2, 20000), qPrintable(s.lectures().join(QLatin1Char(' '))));
            QTest::qWait(ms);
            const int en_ondes = lecteur_en_cours;
            QTest::mouseClick(&s.l.Image3, Qt::LeftButton);
            const QStringList arrete = s.lectures();
            QVERIFY2(!s.decks_en_lecture().contains(en_ondes), qPrintable(point));
            QVERIFY2(s.decks_en_lecture().isEmpty(), qPrintable(point + QStringLiteral(": a deck plays on")));
            QCOMPARE(lecteur_en_cours, 0);
            // The chaining ticks every second: two more would have started the next entry.
            QTest::qWait(2000);
            QVERIFY2(s.lectures() == arrete,
                     qPrintable(point + QStringLiteral(": ") + s.lectures().mid(arrete.size()).join(QLatin1Char(' '))));
            QVERIFY2(s.decks_en_lecture().isEmpty(), qPrintable(point));
        }
    }

    // A journal that cannot be written (a folder in its place: no write reaches it, root's
    // neither) while the list plays: no box holds a change-over, the entries start on time,
    // and the failure is said once in the notice window, not again after the operator closes it.
    void journal_impossible_a_ecrire() {
        ListeReelle s(5, 12);
        const QString journal = sonavel_test::dossier_programme() + QStringLiteral("journal.doc");
        QVERIFY(QFile::remove(journal));
        QVERIFY(QDir().mkdir(journal));
        QElapsedTimer t;
        t.start();
        QVector<qint64> departs;
        // The window thread's holds: the watch's looks two periods late or more (when, how
        // much later than due).
        QVector<QPair<qint64, qint64>> retenues;
        qint64 dernier = 0;
        int antenne = lecteur_en_cours;
        QTimer veille;
        veille.setTimerType(Qt::PreciseTimer);
        QObject::connect(&veille, &QTimer::timeout, [&] {
            const qint64 m = t.elapsed();
            if (m - dernier >= 40) retenues.append({m, m - dernier - 20});
            dernier = m;
            if (lecteur_en_cours != antenne && lecteur_en_cours >= 1) departs << m;
            antenne = lecteur_en_cours;
        });
        veille.start(20);
        const QString message = QStringLiteral("Erreur écriture journal");
        auto dit = [&] { return err_form::existe() && err_form::instance().isVisible() &&
                                err_form::instance().Label1.Caption().contains(message); };
        QVERIFY(QTest::qWaitFor([&] { return departs.size() >= 1; }, 20000));
        QTRY_VERIFY(dit());
        SceneListe::montrer(err_form::instance());
        QTest::mouseClick(&err_form::instance().AnyButton1, Qt::LeftButton);
        QTRY_VERIFY(!err_form::instance().isVisible());
        QVERIFY2(QTest::qWaitFor([&] { return departs.size() >= 3; }, 40000), qPrintable(QString::number(departs.size())));
        QVERIFY(!dit());
        // 12-s entries with a 2-s overlap: one every 10 s, later only by the window thread's
        // holds in between (a tick due then waited as long) and the 2.5-s margin.
        for (int i = 1; i < departs.size(); ++i) {
            qint64 tenu = 0;
            for (const auto& r : retenues)
                if (r.first > departs[i - 1] && r.first <= departs[i]) tenu += r.second;
            QVERIFY2(departs[i] - departs[i - 1] - tenu < 12500,
                     qPrintable(QStringLiteral("%1 ms between two starts, the window thread held %2 ms of them")
                                    .arg(departs[i] - departs[i - 1])
                                    .arg(tenu)));
        }
        QVERIFY(s.f.coche3.Value() && s.f.Timer4.Enabled());
        QDir().rmdir(journal);
    }

    // No sound server to reach: the list plays on in list order, in silence, and the notice
    // window (and the journal) says once that no sound output could be opened, naming it.
    void sans_serveur_de_son() {
        const QString sortie = QStringLiteral("pulsesink server=/nonexistent/socket");
        struct Remise {
            QByteArray sink = qgetenv("SONAVEL_AUDIO_SINK");
            ~Remise() { qputenv("SONAVEL_AUDIO_SINK", sink); }
        } remise;
        qputenv("SONAVEL_AUDIO_SINK", sortie.toUtf8());
        ListeReelle s(3, 12);
        // Said as the first track starts (the sequencer clears the notice as it prepares the next).
        QVERIFY(err_form::existe() && err_form::instance().isVisible());
        const QString avis = err_form::instance().Label1.Caption();
        QVERIFY2(avis.startsWith(QStringLiteral("Aucune sortie son n'a pu être ouverte (") + sortie + QLatin1Char(')')),
                 qPrintable(avis));
        QVERIFY2(s.attendre_lectures(3, 40000), qPrintable(s.lectures().join(QLatin1Char(' '))));
        QCOMPARE(s.lectures(), s.chemins);
        QVERIFY(s.f.coche3.Value());
        QFile j(sonavel_test::dossier_programme() + QStringLiteral("journal.doc"));
        QVERIFY(j.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(j.readAll()).count(QStringLiteral("Aucune sortie son")), 1);
    }
};

SONAVEL_TEST_MAIN(TestLectureListeReelle)
#include "test_lecture_liste_reelle.moc"
