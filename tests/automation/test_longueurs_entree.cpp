// Entries of every length from 0.05 s to 5 s, in 0.05-s steps, between 6-s tracks in list order,
// on the simulated clock to the millisecond: the chaining's ticks every second, its looks at an
// entry's end at their own time, and a file's load holding the window thread for a set time
// while the decks on air play on, and a graph started as it was prepared sounding as late as it
// waited, as on the sound server. For every length: each entry's successor starts at most
// 0.1 s after that entry's end (its end point, or its file's end), and no entry stops before
// its end: the one before a short entry sounds on through its whole overlap.
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <map>

#include "automation/scene_liste.h"
#include "decks/commun.h"

using namespace Radio;

namespace {
// The simulated time, in seconds since the list started, and what the program asked to run
// later.
struct Horloge {
    double t = 0;
    double cout_chargement = 0;  // a file's load holds the window thread this long
    struct Rappel {
        QPointer<QObject> contexte;
        bool avec_contexte;
        std::function<void()> f;
    };
    std::multimap<double, Rappel> a_venir;
    decks::Planificateur avant;

    Horloge() {
        avant = decks::installer_planificateur([this](int ms, QObject* c, std::function<void()> f) {
            a_venir.emplace(t + ms / 1000.0, Rappel{c, c != nullptr, std::move(f)});
        });
    }
    ~Horloge() { decks::installer_planificateur(avant); }
    void avancer(double secondes) {
        if (secondes <= 0) return;
        GrapheSimule::avancer(secondes);
        t += secondes;
    }
};
Horloge* horloge = nullptr;

// What each graph played: when it started and where it stopped (its position when stopped or
// released), by graph number.
struct Jeu {
    int graphe = 0;
    QString chemin;
    double depart = -1;
    double arret = -1;  // position; -1: never stopped
};
QHash<int, Jeu>& jeux() {
    static QHash<int, Jeu> j;
    return j;
}

// The simulated graph with a load that takes time and a record of each start and stop.
class GrapheMesure : public GrapheSimule {
public:
    ~GrapheMesure() override { arreter_ici(); }
    void RenderFile(const QString& chemin) override {
        if (horloge) horloge->avancer(horloge->cout_chargement);
        GrapheSimule::RenderFile(chemin);
        m_pret = horloge ? horloge->t : 0;
    }
    // Started as it was prepared, its sound comes as late as it waited (as on the sound server).
    void Run() override {
        GrapheSimule::Run();
        const double t = horloge ? horloge->t : 0;
        jeux()[numero()] = Jeu{numero(), chemin(), t + (t - m_pret), -1};
    }
    void Stop() override {
        arreter_ici();
        GrapheSimule::Stop();
    }

private:
    double m_pret = 0;
    void arreter_ici() {
        auto it = jeux().find(numero());
        if (it != jeux().end() && it->arret < 0 && GetState(0) == etat_graphe::EnLecture) it->arret = CurrentPosition();
    }
};

// A list of 6-s tracks t1..t4 and, between them, entries c1..c3 of one length, played on the
// simulated clock with loads of that cost.
struct Course {
    SceneListe s;
    FilgraphManager::Fabrique avant = FilgraphManager::installer_fabrique([] { return std::make_shared<GrapheMesure>(); });
    Horloge h;
    QVector<SceneListe::Entree> lignes;
    QHash<QString, double> bouts;  // each path's end point
    double tic = 1;

    Course(double longueur, double chargement) {
        h.cout_chargement = chargement;
        horloge = &h;
        jeux().clear();
        for (int k = 1; k <= 4; ++k) {
            lignes.append({s.fichier(QStringLiteral("t%1.mp3").arg(k), 6), QStringLiteral("6.00")});
            bouts[lignes.last().chemin] = 6;
            if (k == 4) break;
            lignes.append({s.fichier(QStringLiteral("c%1.mp3").arg(k), longueur), QString::number(longueur, 'f', 2)});
            bouts[lignes.last().chemin] = longueur;
        }
        s.liste(lignes);
        // The chaining's period, which its looks at an entry's end are set against; the real
        // timer never fires here, as no event loop runs.
        s.f.Timer4.setInterval(1000);
        s.demarrer(false);
    }
    ~Course() {
        horloge = nullptr;
        FilgraphManager::installer_fabrique(avant);
    }
    // The starts so far, in order; two at the same time in the order their graphs were made.
    static QVector<Jeu> departs() {
        QVector<Jeu> d;
        for (const Jeu& j : jeux()) d.append(j);
        std::sort(d.begin(), d.end(), [](const Jeu& a, const Jeu& b) {
            return a.depart != b.depart ? a.depart < b.depart : a.graphe < b.graphe;
        });
        return d;
    }
    // The clock runs to the next tick or the next look asked for, whichever comes first, until
    // `fini` holds (or a minute).
    void jusqu_a(const std::function<bool()>& fini) {
        while (h.t < 60 && !fini()) {
            const bool rappel = !h.a_venir.empty() && h.a_venir.begin()->first < tic;
            h.avancer((rappel ? h.a_venir.begin()->first : tic) - h.t);
            if (rappel) {
                const Horloge::Rappel r = h.a_venir.begin()->second;
                h.a_venir.erase(h.a_venir.begin());
                if (!r.avec_contexte || r.contexte) r.f();
            } else {
                // A tick held behind a load comes as soon as the thread is free.
                tic += 1;
                if (s.f.Timer4.Enabled()) s.f.Timer4.declencher();
                if (s.f.Timer1.Enabled()) s.f.Timer1.declencher();
                for (int i = 0; i < 1000 / Radio::Mix_audio_vitesse; ++i) {
                    if (!s.f.Timer3.Enabled() || s.f.Timer3.Interval() == 0) break;
                    s.f.Timer3_Timer();
                }
            }
            // The looks the program posted run as the event loop would.
            QCoreApplication::sendPostedEvents();
        }
    }
};
}  // namespace

class TestLongueursEntree : public QObject {
    Q_OBJECT
private slots:
    void chaque_longueur_data() {
        QTest::addColumn<double>("longueur");
        QTest::addColumn<double>("chargement");
        for (double chargement : {0.0, 0.1})
            for (int centiemes = 5; centiemes <= 500; centiemes += 5)
                QTest::newRow(qPrintable(QStringLiteral("%1 s, load %2 s").arg(centiemes / 100.0).arg(chargement)))
                    << centiemes / 100.0 << chargement;
    }
    void chaque_longueur() {
        QFETCH(double, longueur);
        QFETCH(double, chargement);
        Course c(longueur, chargement);
        c.jusqu_a([&] { return c.departs().size() >= c.lignes.size() && horloge->t > c.departs().last().depart + 7; });
        const QVector<Jeu> d = c.departs();
        const QVector<SceneListe::Entree>& lignes = c.lignes;
        const QHash<QString, double>& bouts = c.bouts;
        QStringList noms;
        for (const Jeu& j : d) noms << QFileInfo(j.chemin).baseName() + QStringLiteral("@%1").arg(j.depart, 0, 'f', 2);
        const QString trace = noms.join(QLatin1Char(' '));
        QVERIFY2(d.size() >= lignes.size(), qPrintable(trace));
        for (int i = 0; i < lignes.size(); ++i) QVERIFY2(d[i].chemin == lignes[i].chemin, qPrintable(trace));
        for (int i = 0; i < lignes.size(); ++i) {
            const Jeu& j = d[i];
            const double bout = bouts.value(j.chemin);
            // Through its whole overlap, to its end point: nothing stops it before.
            QVERIFY2(j.arret < 0 || j.arret >= bout - 0.005,
                     qPrintable(QStringLiteral("%1 stopped at %2 s of its %3 s: ").arg(QFileInfo(j.chemin).fileName()).arg(j.arret).arg(bout) +
                                trace));
            if (i + 1 >= lignes.size()) break;
            // Its successor starts by its end, or within 0.1 s after it.
            const double apres = d[i + 1].depart - (j.depart + bout);
            QVERIFY2(apres <= 0.1 + 1e-6, qPrintable(QStringLiteral("%1 starts %2 s after the end of %3: ")
                                                         .arg(QFileInfo(d[i + 1].chemin).fileName())
                                                         .arg(apres)
                                                         .arg(QFileInfo(j.chemin).fileName()) +
                                                     trace));
        }
    }

    // The list window's Stop while the track before a short entry plays on out of its deck:
    // that track stops too, nothing sounds after it.
    void arret_pendant_la_fin_d_un_recouvrement() {
        Course c(0.3, 0);
        c.jusqu_a([&] { return c.departs().size() >= 3; });
        QCOMPARE(decks::queues_en_cours(), 1);
        c.s.l.Image3_Click();
        QCOMPARE(decks::queues_en_cours(), 0);
        for (GrapheSimule* g : GrapheSimule::vivants())
            QVERIFY2(g->GetState(0) != etat_graphe::EnLecture, qPrintable(g->chemin()));
    }
};

SONAVEL_TEST_MAIN(TestLongueursEntree)
#include "test_longueurs_entree.moc"
