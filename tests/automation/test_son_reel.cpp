// The sound on air, measured: the real program plays a list in real time into a private sound
// server whose output is recorded, while the operator's long commands run by real clicks and
// keys (a quick-listen attempt, a folder added, deletes above and below the row on air, jingle
// insertion), and in random order. Each file is a tone of its own, so the recording alone tells what played when.
// The run fails on any stretch below -45 dBFS longer than 0.5 s once the first entry sounds,
// on a sound that must not go on air, on a list-order step that is not the next row, and, in
// random order, on a row heard again before every row has played. Beside the program a control
// tone plays through the same sound server (ServeurSon): while it drops out, the machine starved
// the sound, and the program's recording is not judged there. It prints its longest silence,
// the control's drop-outs and each change-over's lateness. SONAVEL_SON_REEL_SECONDES sets each
// run's length; SONAVEL_SON_REEL_LONGUEURS and SONAVEL_SON_REEL_BOUCLES the entry lengths and the
// busy loops of `longueurs_d_entree`.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "automation/scene_liste.h"
#include "config/etat.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "support/analyse_son.h"
#include "support/fixtures.h"
#include "support/repondeur.h"
#include "support/serveur_son.h"
#include "support/sonavel_test.h"
#include "support/suivi_boucle.h"
#include "windows/Form_options.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"
#include "windows/err_form.h"

using namespace Radio;

namespace {
// 50-ms windows of the recording; the tones sit on whole bins of a window (20 Hz apart).
constexpr int Fenetre = ServeurSon::Frequence / 20;
constexpr double SeuilSilence = -45;  // dBFS, as a broadcast silence detector reads it
constexpr double SilenceMax = 0.5;    // seconds
constexpr double SeuilTon = -30;      // a tone at this level or above is sounding
constexpr double DureePiste = 8, DureeJingle = 4;

using analyse_son::dbfs;
using analyse_son::niveau;
using analyse_son::niveau_ton;

struct Depart {
    double seconde;
    int ton;              // index in the tone table
    double entendu = 0;   // seconds its tone sounded until that tone's next start
};

// A silence's start and end in the recording, and how much of it counts (the control's
// drop-outs inside left out).
struct Silence {
    double a, duree, fin;
};

// The tone of the start before the last back after a gap: that entry going on (its stream
// dropped out while the new one sounded), or that row drawn again one entry later, which only
// the journal tells.
struct Reprise {
    int ton;
    double a, duree;  // the gap's start and length
    double retour() const { return a + duree; }
};

struct Analyse {
    double plus_long_silence = 0;
    double silence_a = 0;  // where it starts
    QVector<Depart> departs;
    QVector<Silence> silences;  // every one longer than SilenceMax
    // The control's drop-outs during the program's recording.
    int coupures_temoin = 0;
    double plus_longue_coupure_temoin = 0, temoin_coupe = 0;
    QVector<QPair<double, double>> coupures;  // each drop-out's start and length, for the trace
    QVector<Reprise> reprises;
    double duree = 0;
};

// The control's windows in the program's recording's windows: true where it dropped out. A
// window of the control at half scale counts out when it is 3 dB down (half its window gone:
// a program window reads as silent only when nearly all of it is); one window either side
// too, for the recordings' alignment (a recorder writes in 50-ms chunks).
constexpr double SeuilTemoin = -12;  // dBFS; the control sounds at -9
QVector<bool> coupures_temoin(const QVector<int16_t>& t, qint64 decalage, int fenetres, Analyse& a) {
    QVector<bool> coupe(fenetres, false);
    bool avant = false;
    int longueur = 0;
    // The recordings start before the control's tone, which a loaded machine takes seconds to
    // start: its start-up is no drop-out.
    qint64 premier_son = 0;
    while (premier_son + Fenetre <= t.size() && niveau(t.constData() + premier_son, Fenetre) < SeuilTemoin)
        premier_son += Fenetre;
    for (int w = 0; w < fenetres; ++w) {
        const qint64 debut = qint64(w) * Fenetre - decalage;
        // Before the control's tone began or after its recording ended there is nothing to
        // judge by: the program's own windows count there.
        const bool out = debut >= premier_son && debut + Fenetre <= t.size() &&
                         niveau(t.constData() + debut, Fenetre) < SeuilTemoin;
        if (out) {
            for (int v = std::max(0, w - 1); v <= std::min(fenetres - 1, w + 1); ++v) coupe[v] = true;
            a.temoin_coupe += 0.05;
            if (!avant) {
                ++a.coupures_temoin;
                a.coupures.append({w * 0.05, 0});
            }
            a.coupures.last().second += 0.05;
            a.plus_longue_coupure_temoin = std::max(a.plus_longue_coupure_temoin, ++longueur * 0.05);
        } else {
            longueur = 0;
        }
        avant = out;
    }
    return coupe;
}

// Lead-in before the first sound is not counted. A start is a change of tone: a tone that
// sounds after half a second without it, other than the tone of the last start (the same tone
// back after a gap is its entry going on), other than a tone that sounded up to a silence and
// sounds again right after it (the silence is recorded and judged; the entries around it went
// on: an overlap's two tones are not two new starts), and other than the tone of the start
// before the last back within 2 s, a reprise (in an overlap, the fading deck's stream dropped
// out while the other sounded, no silence on air; or that row drawn again right after one
// entry, its start 2 s past its fade's end at the short entries' 4-s steps, which only the
// journal tells). While the control is out (`coupe`) the machine starved the sound: those
// windows are neither silence nor a tone's absence.
Analyse analyser(const QVector<int16_t>& e, const QVector<int16_t>& temoin, qint64 decalage, const QVector<int>& frequences) {
    Analyse a;
    const int fenetres = e.size() / Fenetre;
    a.duree = fenetres * 0.05;
    const QVector<bool> coupe = coupures_temoin(temoin, decalage, fenetres, a);
    QVector<int> dernier(frequences.size(), -1000);
    QVector<int> depart_du_ton(frequences.size(), -1);
    bool commence = false;
    int silence = 0, debut_silence = 0;
    for (int w = 0; w < fenetres; ++w) {
        const int16_t* p = e.constData() + w * Fenetre;
        if (coupe[w]) {
            for (int k = 0; k < frequences.size(); ++k)
                if (dernier[k] == w - 1) dernier[k] = w;
            continue;
        }
        if (niveau(p, Fenetre) < SeuilSilence) {
            if (commence && silence == 0) debut_silence = w;
            if (commence && ++silence * 0.05 > a.plus_long_silence) {
                a.plus_long_silence = silence * 0.05;
                a.silence_a = debut_silence * 0.05;
            }
        } else {
            if (silence * 0.05 > SilenceMax) a.silences.append({debut_silence * 0.05, silence * 0.05, w * 0.05});
            if (silence > 0)
                for (int k = 0; k < frequences.size(); ++k)
                    if (dernier[k] == debut_silence - 1) dernier[k] = w - 1;
            commence = true;
            silence = 0;
        }
        for (int k = 0; k < frequences.size(); ++k) {
            if (niveau_ton(p, Fenetre, frequences[k]) < SeuilTon) continue;
            const int n = a.departs.size();
            if (w - dernier[k] > 10 && n >= 2 && a.departs[n - 2].ton == k && w - dernier[k] <= 40)
                a.reprises.append({k, (dernier[k] + 1) * 0.05, (w - dernier[k] - 1) * 0.05});
            else if (w - dernier[k] > 10 && (n == 0 || a.departs.last().ton != k)) {
                depart_du_ton[k] = n;
                a.departs.append({w * 0.05, k});
            }
            if (depart_du_ton[k] >= 0) a.departs[depart_du_ton[k]].entendu += 0.05;
            dernier[k] = w;
        }
    }
    if (silence * 0.05 > SilenceMax) a.silences.append({debut_silence * 0.05, silence * 0.05, fenetres * 0.05});
    return a;
}

// The control judges the run only if it played to the end and sounded most of the time.
bool temoin_valable(const ServeurSon& serveur, const Analyse& r) {
    return serveur.temoin_a_tenu() && r.temoin_coupe <= r.duree / 10;
}

QString silence_trop_longue(const Analyse& r) {
    return QStringLiteral("%1 s of silence at %2 s, over the %3 s a broadcast silence detector allows, the control's "
                          "drop-outs (the machine's) not counted")
        .arg(r.plus_long_silence)
        .arg(r.silence_a)
        .arg(SilenceMax);
}

// Seconds of a tone (0 Hz: silence) at 8 kHz, at half scale; with a second tone, as in an
// overlap, each at half scale.
void ajouter(QVector<int16_t>& e, double secondes, int frequence, int deuxieme = 0) {
    const int n = int(secondes * ServeurSon::Frequence);
    auto onde = [](int f, int i) { return f ? 16000 * std::sin(2 * M_PI * f * i / ServeurSon::Frequence) : 0.0; };
    for (int i = 0; i < n; ++i) e << int16_t(onde(frequence, i) + onde(deuxieme, i));
}

int seconds_env(int defaut) {
    const int n = qEnvironmentVariableIntValue("SONAVEL_SON_REEL_SECONDES");
    return n > 0 ? n : defaut;
}

void clic(QWidget* w, QPoint p = QPoint()) {
    QTest::mouseClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
}
bool choisir(MenuItem& menu, MenuItem& item) {
    QMenu* m = menu.menu();
    if (!QTest::qWaitFor([&] { return m->isVisible(); }, 5000)) return false;
    clic(m, m->actionGeometry(item.action()).center());
    return true;
}
void cliquer_ligne(Liste_son& l, int ligne) {
    clic(l.ListView1.viewport(), l.ListView1.visualItemRect(l.ListView1.ListItem(ligne)).center());
}

// One run: the tone files, the list, the program's windows on screen.
struct Antenne {
    bool remis_a_zero = (sonavel_test::nouveau_programme(), true);
    QTemporaryDir dossier;
    Radio_FM& f = Radio_FM::instance();
    Liste_son& l = Liste_son::instance();
    QVector<int> frequences;
    QStringList chemins;        // by tone
    QVector<double> longueurs;  // by tone, in seconds; 0 for a file cut short
    QSet<int> jingles, intrus;
    QElapsedTimer horloge;
    double origine = 0;  // the recording's second at horloge's start
    // The window thread's holds, seen by a 20-ms timer from the start: a look two periods late
    // or more is time the thread or the process could not run (its end in the recording's
    // seconds, its length less the period).
    QTimer observateur;
    double dernier_regard = -1;
    QVector<QPair<double, double>> retenues;

    // A tone file of its own in that folder; its index in the tables.
    int ton(const QString& sous_dossier, const QString& nom, double secondes) {
        const int k = frequences.size();
        frequences << 400 + 160 * k;
        longueurs << secondes;
        QDir(dossier.path()).mkpath(sous_dossier);
        const QString c = dossier.path() + QLatin1Char('/') + sous_dossier + QLatin1Char('/') + nom;
        QFile::copy(fixtures::ton(secondes, frequences.last()), c);
        chemins << c;
        return k;
    }
    // The first `octets` bytes of a tone file of that length: a file cut short.
    int ton_tronque(const QString& sous_dossier, const QString& nom, double secondes, int octets) {
        const int k = ton(sous_dossier, nom, secondes);
        QFile e(chemins[k]);
        e.open(QIODevice::ReadOnly);
        const QByteArray debut = e.read(octets);
        e.close();
        e.open(QIODevice::WriteOnly | QIODevice::Truncate);
        e.write(debut);
        longueurs[k] = 0;
        return k;
    }
    static void ecrire_liste(const QString& fichier, const QStringList& c, double fin) {
        ecrire_liste(fichier, c, QStringList(c.size(), QString::number(int(fin)) + QStringLiteral(".00")));
    }
    static void ecrire_liste(const QString& fichier, const QStringList& c, const QStringList& fins) {
        QFile::remove(fichier);
        for (int i = 0; i < c.size(); ++i) {
            TypeEnregListe e;
            e.chemin = c[i];
            e.fin_lecture = fins[i];
            e.volume = 100;
            enreg_liste::ecrire(fichier, i + 1, e);
        }
    }
    // n list rows of `duree` seconds, two jingles drawn every `tous_les` files (0: no insertion).
    Antenne(int n, int tous_les, double duree = DureePiste) {
        SceneListe::reglages();
        f.Timer4.setInterval(Valeur_vitesse_timer);
        QStringList liste, j;
        for (int i = 1; i <= n; ++i) liste << chemins.value(ton(QStringLiteral("liste"), QStringLiteral("piste%1.mp3").arg(i), duree));
        for (int i = 1; i <= 2; ++i) {
            const int k = ton(QStringLiteral("jingles"), QStringLiteral("jingle%1.mp3").arg(i), DureeJingle);
            jingles << k;
            j << chemins[k];
        }
        chemin_liste = Chemin_programme + QStringLiteral("liste.dfm");
        ecrire_liste(chemin_liste, liste, duree);
        if (tous_les > 0) {
            Chemin_fichier_aleatoire = Chemin_programme + QStringLiteral("jingles.dfm");
            ecrire_liste(Chemin_fichier_aleatoire, j, DureeJingle);
            Nb_fichier_aleatoire = int16_t(tous_les);
            Form_options::instance().Check1.setValue(1);
        }
        l.charge_liste();
        f.a_mode_predefini_Click();
        f.show();
        l.resize(900, 500);
        SceneListe::montrer(l);
    }
    ~Antenne() {
        observateur.stop();
        for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4, &f.Timer8, &f.Timer9}) t->setEnabled(false);
        for (int n = 1; n <= 3; ++n)
            if (!f.deck(n).lecteur.graphe.estNul()) f.deck(n).lecteur.graphe.Stop();
    }
    // The list started from row 1 by the list window's play button.
    void demarrer() {
        observateur.setTimerType(Qt::PreciseTimer);
        QObject::connect(&observateur, &QTimer::timeout, [this] {
            const double t = maintenant();
            if (dernier_regard >= 0 && t - dernier_regard >= 0.04) retenues.append({t, t - dernier_regard - 0.02});
            dernier_regard = t;
        });
        observateur.start(20);
        cliquer_ligne(l, 1);
        clic(&l.Image1);
    }
    // How long the window thread was held between two seconds of the recording.
    double retenue(double debut, double fin) const {
        double r = 0;
        for (const auto& h : retenues) r += std::max(0.0, std::min(h.first, fin) - std::max(h.first - h.second, debut));
        return r;
    }
    // The tone of a path, -1 for none.
    int ton_de(const QString& chemin) const { return chemins.indexOf(chemin); }
    // The tones of the view's rows, in order.
    QVector<int> rangs() const {
        QVector<int> r;
        for (int i = 1; i <= l.ListView1.ListCount(); ++i) r << ton_de(l.ListView1.ListItem(i)->text(0));
        return r;
    }
    double maintenant() const { return origine + horloge.elapsed() / 1000.0; }
    // Waits for the next change of the deck on air.
    bool changement(int limite_ms = 30000) {
        const int avant = lecteur_en_cours;
        return QTest::qWaitFor([&] { return lecteur_en_cours != avant; }, limite_ms);
    }
};

// Prints the figures: the longest silence, each change-over's lateness against the median
// step after the entries of the same length as the one it ends (a step after a short entry
// set against the tracks' would read as a change-over seconds early).
void imprimer(const Antenne& a, const Analyse& r) {
    std::printf("longest silence: %.2f s (at %.2f s), not counting the control's %d drop-outs (%.2f s in all, "
                "the longest %.2f s, in %.0f s)\n",
                r.plus_long_silence, r.silence_a, r.coupures_temoin, r.temoin_coupe, r.plus_longue_coupure_temoin, r.duree);
    for (const auto& c : r.coupures) std::printf("control out at %.2f s for %.2f s\n", c.first, c.second);
    for (const Reprise& c : r.reprises)
        std::printf("the entry before the last out at %.2f s for %.2f s, read as going on\n", c.a, c.duree);
    QHash<double, QVector<double>> pas;
    for (int i = 1; i < r.departs.size(); ++i)
        pas[a.longueurs[r.departs[i - 1].ton]].append(r.departs[i].seconde - r.departs[i - 1].seconde);
    QHash<double, double> median;
    for (auto it = pas.begin(); it != pas.end(); ++it) {
        QVector<double> v = it.value();
        std::sort(v.begin(), v.end());
        median[it.key()] = v[v.size() / 2];
    }
    for (int i = 1; i < r.departs.size(); ++i) {
        const double longueur = a.longueurs[r.departs[i - 1].ton];
        const double d = r.departs[i].seconde - r.departs[i - 1].seconde;
        std::printf("change-over %d at %.2f s: %s -> %s after %.2f s, lateness %+.2f s\n", i, r.departs[i].seconde,
                    qPrintable(QFileInfo(a.chemins[r.departs[i - 1].ton]).fileName()),
                    qPrintable(QFileInfo(a.chemins[r.departs[i].ton]).fileName()), d, d - median[longueur]);
    }
    std::fflush(stdout);
}

// Busy loops beside the program, three on each core, ended with the test.
struct Boucles {
    std::vector<std::unique_ptr<QProcess>> p;
    explicit Boucles(bool lancer = true) {
        for (int i = 0; lancer && i < 3 * QThread::idealThreadCount(); ++i) {
            p.push_back(std::make_unique<QProcess>());
            sonavel_test::finir_avec_le_test(*p.back());
            p.back()->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }
    ~Boucles() {
        for (auto& b : p) {
            b->kill();
            b->waitForFinished(5000);
        }
    }
};

// What the machine took from the program in a span of a recording (seconds): the longest of
// what a control thread of the test missed in it (the program's threads had no core), of the
// time the window thread or one of the sound's threads, ready to work, waited for a core in it
// (beside busy loops a thread that works gets a share of a core, which a thread that sleeps
// between its wakes does not show), and of the control stream's drop-outs in it (the sound
// server had none). The sound's threads: GStreamer's pad tasks (named element:pad, the MPEG
// parser's cut at 15 characters) and the sound server client's loop.
struct PartMachine {
    SuiviBoucle suivi{5, [](const QByteArray& nom) {
                          return nom.contains(':') || nom.startsWith("mpegaudioparse") || nom == "threaded-ml";
                      }};
    qint64 debut_ns = 0;
    double origine = 0;
    QVector<bool> temoin_coupe;
    // At the recording's start, the second `origine` of the recording.
    void demarrer(double origine_) {
        debut_ns = suivi.maintenant_ns();
        origine = origine_;
    }
    // Once the recording is over, the control's drop-outs in it.
    void lire_temoin(const ServeurSon& serveur, qint64 echantillons) {
        Analyse sans_interet;
        temoin_coupe = coupures_temoin(serveur.echantillons_temoin(), serveur.decalage_temoin(), int(echantillons / Fenetre),
                                       sans_interet);
    }
    qint64 ns(double seconde) const { return debut_ns + qint64((seconde - origine) * 1e9); }
    double attente_fenetre(double de, double a) const { return suivi.attente_fenetre_ms(ns(de), ns(a)) / 1000; }
    double attente_son(double de, double a) const { return suivi.attente_fils_ms(ns(de), ns(a)) / 1000; }
    double operator()(double de, double a) const {
        double coupe = 0;
        for (int w = std::max(0, int(de / 0.05)); w < std::min(int(temoin_coupe.size()), int(std::ceil(a / 0.05))); ++w)
            coupe += temoin_coupe[w] ? 0.05 : 0;
        return std::max({suivi.manque_temoin_ms(ns(de), ns(a)) / 1000, attente_fenetre(de, a), attente_son(de, a), coupe});
    }
};

// Where a tone heard from `depuis` last sounds before `jusqu_a` (seconds), -1 if it never does.
double dernier_son(const QVector<int16_t>& e, int frequence, double depuis, double jusqu_a) {
    const int fenetres = int(e.size() / Fenetre);
    for (int w = std::min(fenetres, int(jusqu_a / 0.05)) - 1; w >= std::max(0, int(depuis / 0.05)); --w)
        if (niveau_ton(e.constData() + w * Fenetre, Fenetre, frequence) >= SeuilTon) return (w + 1) * 0.05;
    return -1;
}

// The median of a few figures.
double mediane(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
}  // namespace

class TestSonReel : public QObject {
    Q_OBJECT
    std::unique_ptr<ServeurSon> m_serveur;

private slots:
    void initTestCase() {
        for (const char* p : {"pulseaudio", "parec", "pactl"})
            if (QStandardPaths::findExecutable(QLatin1String(p)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (tools/setup.sh)").arg(QLatin1String(p))));
        m_serveur = std::make_unique<ServeurSon>();
        QVERIFY2(m_serveur->pret(), qPrintable(m_serveur->erreur()));
        // Every deck plays into the private server's null output.
        qputenv("SONAVEL_AUDIO_SINK", m_serveur->sink().toUtf8());
    }
    void cleanupTestCase() { m_serveur.reset(); }

    // The control's tone, slow to start on a loaded machine, begins seconds into its recording:
    // that start-up is no drop-out, nor does it count against the run.
    void demarrage_lent_du_temoin() {
        QVector<int16_t> son, temoin;
        ajouter(son, 12, 400);
        ajouter(temoin, 6, 0);
        ajouter(temoin, 4, ServeurSon::FrequenceTemoin);
        ajouter(temoin, 0.5, 0);
        ajouter(temoin, 1, ServeurSon::FrequenceTemoin);
        const Analyse r = analyser(son, temoin, 0, {400});
        QCOMPARE(r.coupures_temoin, 1);  // the drop-out after its start only
        QVERIFY2(std::abs(r.temoin_coupe - 0.5) < 0.06, qPrintable(QString::number(r.temoin_coupe)));
    }

    // The reading of a recording: a 0.7-s gap inside one tone, or inside an overlap of two, is
    // no start; while the control drops out at the same time it is no silence either, while the
    // control sounds it is one; while the overlap's second tone sounds on, it is none.
    void lecture_d_une_coupure_data() {
        QTest::addColumn<bool>("temoin_coupe");
        QTest::addColumn<bool>("chevauchement");
        QTest::addColumn<bool>("second_ton_pendant");
        QTest::newRow("the control out too") << true << false << false;
        QTest::newRow("the control sounding") << false << false << false;
        QTest::newRow("in an overlap, the control sounding") << false << true << false;
        QTest::newRow("in an overlap, only the first tone out") << false << true << true;
    }
    void lecture_d_une_coupure() {
        QFETCH(bool, temoin_coupe);
        QFETCH(bool, chevauchement);
        QFETCH(bool, second_ton_pendant);
        QVector<int16_t> son, temoin;
        // The overlap: the second tone starts a second before the gap and goes on after it.
        ajouter(son, chevauchement ? 1 : 2, 400);
        if (chevauchement) ajouter(son, 1, 400, 560);
        ajouter(son, 0.7, second_ton_pendant ? 560 : 0);
        ajouter(son, chevauchement ? 1 : 3, 400, chevauchement ? 560 : 0);
        ajouter(son, chevauchement ? 5 : 3, 560);
        ajouter(temoin, 2, ServeurSon::FrequenceTemoin);
        ajouter(temoin, 0.7, temoin_coupe ? 0 : ServeurSon::FrequenceTemoin);
        ajouter(temoin, 6, ServeurSon::FrequenceTemoin);
        const Analyse r = analyser(son, temoin, 0, {400, 560});
        QCOMPARE(r.departs.size(), 2);
        QCOMPARE(r.departs[0].ton, 0);
        QCOMPARE(r.departs[1].ton, 1);
        // 5 s heard (3 in the overlap), less the window either side of the control's drop-out,
        // which is not judged.
        const double entendu = chevauchement ? 3 : 5;
        QVERIFY2(r.departs[0].entendu >= entendu - 0.2 && r.departs[0].entendu <= entendu + 0.1,
                 qPrintable(QString::number(r.departs[0].entendu)));
        if (chevauchement) QVERIFY2(std::abs(r.departs[1].seconde - 1.0) < 0.06, qPrintable(QString::number(r.departs[1].seconde)));
        QCOMPARE(r.reprises.size(), second_ton_pendant ? 1 : 0);
        if (second_ton_pendant) {
            QCOMPARE(r.reprises[0].ton, 0);
            QVERIFY2(std::abs(r.reprises[0].duree - 0.7) < 0.06, qPrintable(QString::number(r.reprises[0].duree)));
        }
        if (temoin_coupe || second_ton_pendant) {
            QCOMPARE(r.coupures_temoin, temoin_coupe ? 1 : 0);
            QCOMPARE(r.plus_long_silence, 0.0);
            QVERIFY(r.silences.isEmpty());
        } else {
            QCOMPARE(r.coupures_temoin, 0);
            QVERIFY2(std::abs(r.plus_long_silence - 0.7) < 0.06, qPrintable(QString::number(r.plus_long_silence)));
            QCOMPARE(r.silences.size(), 1);
        }
    }

    // List order with a jingle every 3 files, and the operator's commands during play.
    void ordre_de_liste() {
        Antenne a(6, 3);
        const int intrus = a.ton(QStringLiteral("ecoute"), QStringLiteral("intrus.mp3"), DureePiste);
        const int ajout1 = a.ton(QStringLiteral("ajout"), QStringLiteral("ajout1.mp3"), DureePiste);
        const int ajout2 = a.ton(QStringLiteral("ajout"), QStringLiteral("ajout2.mp3"), DureePiste);
        Q_UNUSED(ajout1);
        Q_UNUSED(ajout2);
        const QVector<int> avant = a.rangs();
        QVERIFY(m_serveur->enregistrer());
        a.horloge.start();
        a.origine = m_serveur->echantillons().size() / double(ServeurSon::Frequence);
        a.demarrer();
        QVERIFY(a.changement());
        QVector<double> commandes;  // when the list changed under list play

        // A quick listen tried from the main menu on a highlighted file: nothing of it sounds.
        clic(&a.f.Label12);
        QVERIFY(choisir(a.f.Fichier_, a.f.ecoute));
        ajout_fichier& g = ajout_fichier::instance();
        QTRY_VERIFY(g.isVisible());
        g.Dir1.setPath(QFileInfo(a.chemins[intrus]).path());
        QTRY_VERIFY(!g.File1.findItems(QStringLiteral("intrus.mp3"), Qt::MatchExactly).isEmpty());
        clic(g.File1.viewport(), g.File1.visualItemRect(g.File1.findItems(QStringLiteral("intrus.mp3"), Qt::MatchExactly)[0]).center());
        clic(&g.HLBSoftBttn1);

        // A folder added by the list's "Ajouter" > "Ajouter un dossier" and the file manager's
        // action, after the row on air.
        QVERIFY(a.changement());
        Chemin_dernier_fichier = QFileInfo(a.chemins[ajout1]).path() + QLatin1Char('/');
        cliquer_ligne(a.l, std::max(1, num_enreg_courant()));
        clic(&a.l.Label7);
        QVERIFY(choisir(a.l.ajout_tous, a.l.ajout_fichs));
        QTRY_VERIFY(g.isVisible() && g.Label7.Caption() == QStringLiteral("Ajouter un dossier"));
        commandes << a.maintenant();
        clic(&g.Label7);
        QTRY_VERIFY_WITH_TIMEOUT(travail::en_cours() == 0, 60000);

        // Deletes above and below the row on air: a click and the space bar.
        QVERIFY(a.changement());
        const int ici = num_enreg_courant();
        QVERIFY(ici >= 1);
        if (ici + 2 <= a.l.ListView1.ListCount()) {
            cliquer_ligne(a.l, ici + 2);
            QTest::keyClick(&a.l.ListView1, Qt::Key_Space);
        }
        if (ici > 1) {
            cliquer_ligne(a.l, ici - 1);
            QTest::keyClick(&a.l.ListView1, Qt::Key_Space);
        }
        commandes << a.maintenant();

        const int duree = seconds_env(100);
        QTest::qWait(std::max(0, int(duree * 1000 - a.horloge.elapsed())));
        const QVector<int> apres = a.rangs();
        m_serveur->arreter_enregistrement();
        const Analyse r = analyser(m_serveur->echantillons(), m_serveur->echantillons_temoin(), m_serveur->decalage_temoin(), a.frequences);
        QVERIFY2(temoin_valable(*m_serveur, r), "the control stream stopped or was out over a tenth of the run: it cannot tell the machine's drop-outs from the program's");
        imprimer(a, r);

        QVERIFY2(r.plus_long_silence <= SilenceMax, qPrintable(silence_trop_longue(r)));
        QVERIFY(r.departs.size() >= 6);
        for (const Depart& d : r.departs) QVERIFY2(d.ton != intrus, "the quick listen went on air");
        // Each step of list play goes to the next row of the list as it was then (the jingle
        // rows between are steps too); steps prepared within 20 s of a command are not judged.
        auto suivant = [](const QVector<int>& rangs, int ton) {
            const int i = rangs.indexOf(ton);
            return i < 0 ? -1 : rangs[(i + 1) % rangs.size()];
        };
        for (int i = 1; i < r.departs.size(); ++i) {
            const Depart &p = r.departs[i - 1], &s = r.departs[i];
            // The same tone twice in a row is one start: an entry played again sounds past its length.
            QVERIFY2(p.entendu <= a.longueurs[p.ton] + 1,
                     qPrintable(QStringLiteral("an entry played twice in a row: %1 heard %2 s from %3 s, its file lasts %4 s")
                                    .arg(QFileInfo(a.chemins[p.ton]).fileName())
                                    .arg(p.entendu)
                                    .arg(p.seconde)
                                    .arg(a.longueurs[p.ton])));
            if (a.jingles.contains(s.ton) || a.jingles.contains(p.ton)) continue;
            const bool pres_d_une_commande = std::any_of(commandes.begin(), commandes.end(), [&](double c) {
                return s.seconde >= c && s.seconde < c + 20;
            });
            if (pres_d_une_commande) continue;
            const QVector<int> rangs = s.seconde < commandes.first() ? avant : apres;
            QVector<int> sans_jingles;
            for (int k : rangs)
                if (!a.jingles.contains(k)) sans_jingles << k;
            QVERIFY2(s.ton == suivant(sans_jingles, p.ton),
                     qPrintable(QStringLiteral("at %1 s: %2 after %3").arg(s.seconde).arg(s.ton).arg(p.ton)));
        }
    }

    // Random order chosen by the operator before the start, with a jingle every 3 files switched
    // on in it: every row plays once before any plays again, the inserted jingles outside the
    // cycle. Cycles: plays 1..n are the n rows, so are n..2n-1 (the row on air when the draw's
    // history empties opens the next cycle).
    void lecture_aleatoire() {
        Antenne a(6, 3);
        const int n = a.l.ListView1.ListCount();
        clic(&a.f.Label14);
        QVERIFY(choisir(a.f.liste_, a.f.A_ordre_aléatoire));
        QTRY_VERIFY(Radio::ordre_aleatoire == Vrai);
        // The random order starts with insertion off: the operator switches it on.
        if (jingle_auto_actif != Vrai) clic(&a.l.Label14);
        QTRY_VERIFY(jingle_auto_actif == Vrai);
        QVERIFY(m_serveur->enregistrer());
        a.horloge.start();
        a.demarrer();
        const int duree = seconds_env(100);
        QTest::qWait(std::max(0, int(duree * 1000 - a.horloge.elapsed())));
        m_serveur->arreter_enregistrement();
        const Analyse r = analyser(m_serveur->echantillons(), m_serveur->echantillons_temoin(), m_serveur->decalage_temoin(), a.frequences);
        QVERIFY2(temoin_valable(*m_serveur, r), "the control stream stopped or was out over a tenth of the run: it cannot tell the machine's drop-outs from the program's");
        imprimer(a, r);
        QVERIFY2(r.plus_long_silence <= SilenceMax, qPrintable(silence_trop_longue(r)));
        QVERIFY(r.departs.size() >= n + 1);
        QStringList vus;
        QSet<int> cycle;
        int jingles = 0;
        for (const Depart& d : r.departs) {
            vus << QFileInfo(a.chemins[d.ton]).baseName();
            if (a.jingles.contains(d.ton)) {
                ++jingles;
                continue;
            }
            QVERIFY2(!cycle.contains(d.ton),
                     qPrintable(QStringLiteral("a row again before the cycle ended: ") + vus.join(QLatin1Char(' '))));
            cycle << d.ton;
            if (cycle.size() == n) cycle = {d.ton};
        }
        std::printf("random order: %s\n", qPrintable(vus.join(QLatin1Char(' '))));
        QVERIFY2(jingles >= 2, qPrintable(vus.join(QLatin1Char(' '))));
    }

    // Entries shorter than a second among 6-s tones, a whole 0.37-s file and the first 3,000
    // bytes of a 30-s one, in both orders: a silence over 0.5 s comes only right after a short
    // entry and ends within 3 s of its start, to the end of the run; every short entry is
    // followed; what is heard is what the journal says was started; list order steps to the next
    // row (heard within 3 s of a short entry) and random order keeps its cycles.
    void entrees_courtes_data() {
        QTest::addColumn<bool>("aleatoire");
        QTest::newRow("ordre de la liste") << false;
        QTest::newRow("aléatoire") << true;
    }
    void entrees_courtes() {
        QFETCH(bool, aleatoire);
        Antenne a(4, 0, 6);
        QStringList lignes = a.chemins.mid(0, 4);  // the jingles' tones come after
        QStringList fins(lignes.size(), QStringLiteral("6.00"));
        constexpr double DureeCourt = 0.37, DureeTronque = 0.18;  // the tronque's end as the list says
        const int court = a.ton(QStringLiteral("liste"), QStringLiteral("court.mp3"), DureeCourt);
        const int tronque = a.ton_tronque(QStringLiteral("liste"), QStringLiteral("tronque.mp3"), 30, 3000);
        lignes.insert(1, a.chemins[court]);
        fins.insert(1, QString::number(DureeCourt, 'f', 2));
        lignes.insert(4, a.chemins[tronque]);
        fins.insert(4, QString::number(DureeTronque, 'f', 2));
        Antenne::ecrire_liste(chemin_liste, lignes, fins);
        a.l.charge_liste();
        QCOMPARE(a.l.ListView1.ListCount(), lignes.size());
        if (aleatoire) {
            clic(&a.f.Label14);
            QVERIFY(choisir(a.f.liste_, a.f.A_ordre_aléatoire));
            QTRY_VERIFY(Radio::ordre_aleatoire == Vrai);
        }
        journal_actif = Vrai;
        // Beside busy loops, three on each core: the step after a short entry is on time on a
        // loaded machine too.
        Boucles boucles;
        PartMachine part_de_la_machine;
        QVERIFY(m_serveur->enregistrer());
        a.horloge.start();
        a.origine = m_serveur->echantillons().size() / double(ServeurSon::Frequence);
        part_de_la_machine.demarrer(a.origine);
        a.demarrer();
        QTest::qWait(60000);
        m_serveur->arreter_enregistrement();
        // A short entry heard at the very end has its successor started just after.
        QTest::qWait(3000);
        QFile charge(QStringLiteral("/proc/loadavg"));
        charge.open(QIODevice::ReadOnly);
        std::printf("load: %s", charge.readAll().constData());
        const QVector<int16_t> echantillons = m_serveur->echantillons();
        Analyse r = analyser(echantillons, m_serveur->echantillons_temoin(), m_serveur->decalage_temoin(), a.frequences);
        QVERIFY2(temoin_valable(*m_serveur, r), "the control stream stopped or was out over a tenth of the run: it cannot tell the machine's drop-outs from the program's");
        // Where a tone heard from its start stops sounding.
        auto fin_du_ton = [&](const Depart& d) {
            int w = int(std::lround(d.seconde / 0.05));
            while (w + 1 < echantillons.size() / Fenetre &&
                   niveau_ton(echantillons.constData() + (w + 1) * Fenetre, Fenetre, a.frequences[d.ton]) >= SeuilTon)
                ++w;
            return (w + 1) * 0.05;
        };
        imprimer(a, r);
        QStringList vus, demarres;
        for (const Depart& d : r.departs) vus << QFileInfo(a.chemins[d.ton]).baseName();
        QVector<int> programme;  // the tones the program started, in order
        for (const QString& c : sonavel_test::pistes_du_journal(a.chemins)) {
            programme << a.ton_de(c);
            demarres << QFileInfo(c).baseName();
        }
        const QString trace = QStringLiteral("heard: ") + vus.join(QLatin1Char(' ')) + QStringLiteral("; started: ") +
                              demarres.join(QLatin1Char(' '));
        std::printf("%s\n", qPrintable(trace));
        std::fflush(stdout);

        auto est_court = [&](int ton) { return ton == court || ton == tronque; };
        part_de_la_machine.lire_temoin(*m_serveur, echantillons.size());
        const SuiviBoucle& suivi = part_de_la_machine.suivi;
        const auto ns = [&](double seconde) { return part_de_la_machine.ns(seconde); };
        auto attente_fenetre = [&](double de, double a_) { return part_de_la_machine.attente_fenetre(de, a_); };
        auto attente_son = [&](double de, double a_) { return part_de_la_machine.attente_son(de, a_); };
        // The heard starts are the started ones, in order. The starts the sound cannot show
        // apart: a row drawn again at a cycle's seam right after one short entry or two, when
        // it is the row played just before them or one of them, its tone back too soon to read
        // as a start (its entry going on, for the reading).
        auto revient_apres_courtes = [&](int k) {
            for (int j = k - 1; j >= 0; --j) {
                if (programme[j] == programme[k]) return j < k - 1;
                if (!est_court(programme[j])) return false;
            }
            return false;
        };
        // A row drawn again right after one entry, its tone back within 2 s of its fade's end:
        // read as a reprise of the entry before (a drop-out of the fading stream reads the same),
        // which the journal shows was a start.
        auto repris = [&](int k, int i) {
            return std::any_of(r.reprises.begin(), r.reprises.end(), [&](const Reprise& p) {
                return p.ton == programme[k] && (i == 0 || p.retour() > r.departs[i - 1].seconde) &&
                       p.retour() < r.departs[i].seconde;
            });
        };
        // Nor can it show a short entry whose whole sound fell where the machine took it: the
        // machine's share between the heard starts around it covers the entry's length.
        auto court_pris_par_la_machine = [&](int k, int i) {
            const double longueur = programme[k] == court ? DureeCourt : DureeTronque;
            return est_court(programme[k]) && i > 0 &&
                   part_de_la_machine(r.departs[i - 1].seconde, r.departs[i].seconde) >= longueur;
        };
        int k = 0, courts = 0;
        // Heard short entries whose journal successor is the next heard start, and the others.
        QVector<int> suivis, non_suivis;
        for (int i = 0; i < r.departs.size(); ++i) {
            // Two starts in one window of the reading (a short entry and the successor started
            // under it) have no order in the sound: they are taken in the journal's.
            if (i + 1 < r.departs.size() && k < programme.size() && programme[k] != r.departs[i].ton &&
                programme[k] == r.departs[i + 1].ton && r.departs[i + 1].seconde - r.departs[i].seconde < 0.025)
                std::swap(r.departs[i], r.departs[i + 1]);
            while (k < programme.size() && programme[k] != r.departs[i].ton) {
                const bool reprise = repris(k, i);
                if (reprise) std::printf("%s started again, heard as a reprise\n", qPrintable(demarres[k]));
                QVERIFY2(revient_apres_courtes(k) || reprise || court_pris_par_la_machine(k, i),
                         qPrintable(QStringLiteral("started, not heard: ") + trace));
                ++k;
            }
            QVERIFY2(k < programme.size(), qPrintable(QStringLiteral("heard, not started: ") + trace));
            if (est_court(programme[k])) {
                ++courts;
                QVERIFY2(k + 1 < programme.size(), qPrintable(QStringLiteral("nothing after a short entry: ") + trace));
                if (i + 1 < r.departs.size()) (programme[k + 1] == r.departs[i + 1].ton ? suivis : non_suivis) << i;
                // Within 3 s (the short entry's next tick, a second apart, and its successor's
                // start), later only by the window thread's holds in that time.
                if (!aleatoire && i + 1 < r.departs.size()) {
                    const double d = r.departs[i].seconde, s = r.departs[i + 1].seconde;
                    QVERIFY2(s - d <= 3 + a.retenue(d, s),
                             qPrintable(QStringLiteral("next track %1 s after a short entry, the window thread held %2 s")
                                            .arg(s - d)
                                            .arg(a.retenue(d, s))));
                }
            }
            ++k;
        }
        QVERIFY2(courts >= 4, qPrintable(trace));
        // The successor of a short entry was ready: it sounds within 0.2 s of the short entry's
        // last sound, less what the machine took from 0.25 s before that end to that start (the
        // change-over's own work). Judged on the run's median: a drop-out of the loaded
        // machine's own sound shows as one late step.
        // Only where the next heard start is that successor's: a row drawn again at a cycle's
        // seam, read as its entry going on, leaves the next heard start a whole entry later.
        QVector<double> attentes;
        for (int i : non_suivis)
            std::printf("short entry at %.2f s: its successor's start not heard apart, left out\n", r.departs[i].seconde);
        for (int i : suivis) {
            const double fin = fin_du_ton(r.departs[i]), suivant = r.departs[i + 1].seconde;
            const double machine = part_de_la_machine(fin - 0.25, suivant);
            attentes << suivant - fin - machine;
            std::printf("short entry at %.2f s: next start %+.2f s after its end, the machine's share %.2f s "
                        "(the window thread's wait for a core %.2f s, the sound's threads' %.2f s)\n",
                        r.departs[i].seconde, suivant - fin, machine, attente_fenetre(fin - 0.25, suivant),
                        attente_son(fin - 0.25, suivant));
        }
        std::sort(attentes.begin(), attentes.end());
        QVERIFY2(!attentes.isEmpty(), qPrintable(trace));
        const double mediane = attentes[attentes.size() / 2];
        std::printf("after a short entry, less the machine's share: median %+.2f s, longest %+.2f s over %d\n", mediane,
                    attentes.last(), int(attentes.size()));
        std::fflush(stdout);
        QVERIFY2(mediane <= 0.2 + 1e-6, qPrintable(QStringLiteral("next start %1 s after the end of a short entry (median): ")
                                                .arg(mediane) + trace));
        // A silence over 0.5 s only follows a short entry, and ends within 3 s of its start (and
        // the window thread's holds). What the machine took from the program in it is not the
        // program's silence (a drop-out inside a track while the test's own thread got no core).
        for (const Silence& z : r.silences) {
            const double machine = part_de_la_machine(z.a, z.fin);
            if (z.duree - machine <= SilenceMax) {
                std::printf("%.2f s of silence at %.2f s, the machine's share %.2f s "
                            "(the sound's threads' wait for a core %.2f s; %s)\n",
                            z.duree, z.a, machine, attente_son(z.a, z.fin),
                            qPrintable(suivi.fils_entre(ns(z.a - 0.25), ns(z.fin), 5)));
                continue;
            }
            const bool apres_court = std::any_of(r.departs.begin(), r.departs.end(), [&](const Depart& d) {
                return est_court(d.ton) && z.a >= d.seconde && z.fin <= d.seconde + 3 + a.retenue(d.seconde, z.fin);
            });
            // The process's threads meanwhile, from the sound's buffer's length before it: which
            // waited for a core or on the disk.
            QVERIFY2(apres_court, qPrintable(QStringLiteral("%1 s of silence at %2 s, the machine's share %3 s (%4): ")
                                                 .arg(z.duree)
                                                 .arg(z.a)
                                                 .arg(machine)
                                                 .arg(suivi.fils_entre(ns(z.a - 0.25), ns(z.fin), 5)) +
                                             trace));
        }
        if (aleatoire) {
            // Every row once in a cycle; the row that completes one opens the next.
            QSet<int> cycle;
            for (int ton : programme) {
                QVERIFY2(!cycle.contains(ton), qPrintable(QStringLiteral("a row again before the cycle ended: ") + trace));
                cycle << ton;
                if (cycle.size() == lignes.size()) cycle = {ton};
            }
        } else {
            QVector<int> rangs;
            for (const QString& c : lignes) rangs << a.ton_de(c);
            for (int i = 1; i < programme.size(); ++i)
                QVERIFY2(programme[i] == rangs[(rangs.indexOf(programme[i - 1]) + 1) % rangs.size()], qPrintable(trace));
        }
    }

    // Entries of each length between 6-s tones in list order, three of each length (distinct
    // tones): from each one's last sound to its successor's first, less the machine's share of
    // that span, at most 0.2 s as the median of the three beside busy loops (0.1 s each with
    // SONAVEL_SON_REEL_BOUCLES=0, the machine left as it is); and the tone before each sounds on
    // to its own end, through its whole overlap, whatever the length after it. Each step and
    // each tone's end printed. SONAVEL_SON_REEL_LONGUEURS lists other lengths (seconds, commas).
    void longueurs_d_entree() {
        QVector<double> longueurs = {0.2, 0.4, 0.5, 0.6, 0.8, 1.0, 1.5, 2.0, 3.0};
        const QString choisies = qEnvironmentVariable("SONAVEL_SON_REEL_LONGUEURS");
        if (!choisies.isEmpty()) {
            longueurs.clear();
            for (const QString& l : choisies.split(QLatin1Char(','), Qt::SkipEmptyParts)) longueurs << l.toDouble();
        }
        const bool chargee = qEnvironmentVariable("SONAVEL_SON_REEL_BOUCLES") != QLatin1String("0");
        Boucles boucles(chargee);
        constexpr int Courts = 3;
        QStringList echecs;
        for (const double longueur : longueurs) {
            Antenne a(Courts + 1, 0, 6);
            QStringList lignes, fins;
            QVector<int> pistes, courts;
            for (int k = 0; k <= Courts; ++k) {
                pistes << k;
                lignes << a.chemins[k];
                fins << QStringLiteral("6.00");
                if (k == Courts) break;
                courts << a.ton(QStringLiteral("liste"), QStringLiteral("court%1.mp3").arg(k + 1), longueur);
                lignes << a.chemins[courts.last()];
                fins << QString::number(longueur, 'f', 2);
            }
            Antenne::ecrire_liste(chemin_liste, lignes, fins);
            a.l.charge_liste();
            QCOMPARE(a.l.ListView1.ListCount(), lignes.size());
            journal_actif = Vrai;
            PartMachine part;
            QVERIFY(m_serveur->enregistrer());
            a.horloge.start();
            a.origine = m_serveur->echantillons().size() / double(ServeurSon::Frequence);
            part.demarrer(a.origine);
            a.demarrer();
            // Up to the last row's start, then its overlap's worth and the tone before it.
            const bool tout_joue = QTest::qWaitFor(
                [&] { return sonavel_test::pistes_du_journal(a.chemins).size() >= lignes.size(); }, 90000);
            QTest::qWait(3000);
            m_serveur->arreter_enregistrement();
            for (Timer* t : {&a.f.Timer1, &a.f.Timer4}) t->setEnabled(false);
            // Each length is judged on its own; the others are still measured and printed.
            if (!tout_joue) {
                echecs << QStringLiteral("%1 s: the list did not play to its last row").arg(longueur);
                continue;
            }
            const QVector<int16_t> e = m_serveur->echantillons();
            const Analyse r = analyser(e, m_serveur->echantillons_temoin(), m_serveur->decalage_temoin(), a.frequences);
            if (!temoin_valable(*m_serveur, r)) {
                echecs << QStringLiteral("%1 s: the control stream stopped or was out over a tenth of the run: it cannot "
                                         "tell the machine's drop-outs from the program's")
                              .arg(longueur);
                continue;
            }
            part.lire_temoin(*m_serveur, e.size());
            QStringList vus;
            for (const Depart& d : r.departs) vus << QFileInfo(a.chemins[d.ton]).baseName();
            const QString trace = QStringLiteral("%1 s: heard ").arg(longueur) + vus.join(QLatin1Char(' '));
            auto depart_de = [&](int ton) {
                for (int i = 0; i < r.departs.size(); ++i)
                    if (r.departs[i].ton == ton) return i;
                return -1;
            };
            QVector<double> pas;
            for (int k = 0; k < Courts; ++k) {
                const int c = depart_de(courts[k]), p = depart_de(pistes[k]), suivante = depart_de(pistes[k + 1]);
                if (c < 0 || p < 0 || suivante != c + 1) {
                    echecs << QStringLiteral("entry %1 and the tones around it not heard in turn: ").arg(k + 1) + trace;
                    continue;
                }
                // The step: from the short entry's last sound to its successor's first.
                const double debut = r.departs[c].seconde;
                const double fin = dernier_son(e, a.frequences[courts[k]], debut, r.departs[suivante].seconde + longueur + 0.5);
                const double pas_brut = r.departs[suivante].seconde - fin;
                const double machine = part(fin - 0.25, r.departs[suivante].seconde);
                pas << pas_brut - machine;
                // The tone before it: to its file's end, its overlap's end.
                const double piste = r.departs[p].seconde;
                const double fin_piste = dernier_son(e, a.frequences[pistes[k]], piste, piste + 8);
                const double part_fin = part(piste + 4, piste + 6.2);
                std::printf("%.2f s entry %d at %.2f s: next start %+.2f s after its end, the machine's share %.2f s; "
                            "the tone before it from %.2f s to %.2f s (%.2f of 6 s), the machine's share %.2f s\n",
                            longueur, k + 1, debut, pas_brut, machine, piste, fin_piste, fin_piste - piste, part_fin);
                if (fin_piste - piste < 6 - 0.15 - part_fin)
                    echecs << QStringLiteral("%1 s: the tone before entry %2 stopped %3 s short of its end (%4)")
                                  .arg(longueur)
                                  .arg(k + 1)
                                  .arg(6 - (fin_piste - piste))
                                  .arg(trace);
            }
            if (pas.isEmpty()) continue;
            const double m = mediane(pas);
            const double pire = *std::max_element(pas.begin(), pas.end());
            std::printf("%.2f s entries: step less the machine's share, median %+.2f s, longest %+.2f s\n", longueur, m, pire);
            std::fflush(stdout);
            if (chargee ? m > 0.2 + 1e-6 : pire > 0.1 + 1e-6)
                echecs << QStringLiteral("%1 s: next start %2 s after the end (%3)")
                              .arg(longueur)
                              .arg(chargee ? m : pire)
                              .arg(chargee ? QStringLiteral("median, beside busy loops") : QStringLiteral("longest"));
        }
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join(QLatin1Char('\n'))));
    }
};

SONAVEL_TEST_MAIN(TestSonReel)
#include "test_son_reel.moc"
