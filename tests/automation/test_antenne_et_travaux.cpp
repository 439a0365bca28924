// A list plays on the real media layer with the real timers while the operator runs the long
// commands one after the other: the whole-list update, the one-entry update, the file check
// (files gone above and below the entry on air), "Ajouter un dossier" of a few hundred files
// and the disk search, with an undecodable row met meanwhile and, for a while, a list file that
// cannot be written. Every change-over starts the right entry with its own end point, on its
// second; no command leaves a box or a busy state behind; afterwards the view and the list file
// hold the same entries. Once in list order, once at random, and once with the media on a real
// slow disk.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/mount.h>

#include "automation/scene_liste.h"
#include "config/etat.h"
#include "platform/boites.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"
#include "support/disque_lent.h"
#include "support/fixtures.h"
#include "support/sonavel_test.h"
#include "support/suivi_boucle.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"
#include "windows/ajout_fichier.h"

using namespace Radio;

namespace {
// Every box the commands open is answered as the operator would ("Non" to saving under
// another name, OK elsewhere) and kept, so the test can say which came.
struct Boites {
    QStringList textes;
    boites::Interception precedente;
    Boites() {
        precedente = boites::definir_interception([this](const boites::Demande& d) {
            textes << d.texte;
            boites::Reponse r;
            if (d.genre != boites::Genre::Message) {
                r.annule = true;
                return r;
            }
            r.code = d.texte.startsWith(QStringLiteral("Sauvegarder la liste")) ? boites::Non
                                                                               : boites::reponse_par_defaut(d.style);
            return r;
        });
    }
    ~Boites() { boites::definir_interception(precedente); }
};

// One change-over seen on air: the entry the new deck plays, the end its deck took, how late
// it came after the mix point of the track it followed, how long the window thread was held
// between the observer's last look before it and the first after (the change-over's own tick,
// which loads a short track's successor there and then), and how long it was held, before that,
// since the mix point (the observer's looks come every 20 ms; a longer gap is time the thread
// or the process could not run, and the tick due then waited as long), and what the machine
// took from the window thread over that same span (its wait for a core, which a loaded machine
// hands out in slices too short for the observer to see, or the whole process stopped).
struct Bascule {
    QString chemin;
    int fin = 0;
    double retard = 0;
    double tenue = 0;
    double retenue = 0;
    double machine = 0;
};

constexpr int PeriodeObservateur = 20;  // ms

struct Antenne {
    bool remis_a_zero = (sonavel_test::nouveau_programme(), true);
    QTemporaryDir local;
    QString dossier;  // where the list's media are
    Radio_FM& f = Radio_FM::instance();
    Liste_son& l = Liste_son::instance();
    QHash<QString, int> longueurs;  // seconds of each playable file
    // Files the disk search put in the list: their rows have end 0 until the update that
    // follows the search measures them, and list play may load one meanwhile, as its row says.
    QSet<QString> cherches;
    QVector<Bascule> bascules;
    QStringList erreurs;  // what the observer saw go wrong
    QTimer observateur;
    QElapsedTimer horloge;
    SuiviBoucle suivi;  // made on the window thread: the one it watches
    qint64 dernier_regard_ms = 0;
    QVector<QPair<qint64, qint64>> retenues;  // the observer's late looks: when, gap (ms)
    int deck = 0;
    int seuil = 0;  // mix point of the track on air, in seconds of that track

    explicit Antenne(const QString& ou) : dossier(ou.isEmpty() ? local.path() : ou) {
        SceneListe::reglages();
        journal_actif = Vrai;
        f.Timer4.setInterval(Valeur_vitesse_timer);
        chemin_liste = Chemin_programme + QStringLiteral("liste.dfm");
    }

    // Tracks of 9..13 s (each its own length, stored as its end), one undecodable file third.
    void ecrire_liste(int n) {
        int numero = 0;
        for (int i = 0; i < n; ++i) {
            TypeEnregListe e;
            if (i == 2) {
                e.chemin = dossier + QStringLiteral("/texte.mp3");
                QFile::copy(fixtures::texte_nomme_mp3(), e.chemin);
                e.fin_lecture = QStringLiteral("10.00");
            } else {
                const int s = 9 + i % 5;
                e.chemin = dossier + QStringLiteral("/piste%1.mp3").arg(i, 2, 10, QLatin1Char('0'));
                QFile::copy(fixtures::mp3(s), e.chemin);
                longueurs.insert(e.chemin, s);
                e.fin_lecture = QString::number(s) + QStringLiteral(".00");
            }
            e.volume = 100;
            enreg_liste::ecrire(chemin_liste, ++numero, e);
        }
    }

    void jouer(bool aleatoire) {
        l.charge_liste();
        f.a_mode_predefini_Click();
        if (aleatoire)
            l.Option2.setValue(true);
        else
            l.Option3.setValue(true);
        l.inser_fin_Click();
        l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
        l.Image1_Click();
        deck = lecteur_en_cours;
        noter_entree(deck, 0, 0, 0, 0);
        QObject::connect(&observateur, &QTimer::timeout, [this] { observer(); });
        horloge.start();
        observateur.setTimerType(Qt::PreciseTimer);
        observateur.start(PeriodeObservateur);
    }

    void noter_entree(int n, double retard, double tenue, double retenue, double machine) {
        ControlesLecteur d = f.deck(n);
        Bascule b{d.chemin, qRound(d.duree.Caption().toDouble()), retard, tenue, retenue, machine};
        bascules << b;
        if (!longueurs.contains(b.chemin))
            erreurs << QStringLiteral("on air: ") + b.chemin + QStringLiteral(" is no playable entry");
        else if (b.fin != longueurs.value(b.chemin) && !(b.fin == 0 && cherches.contains(b.chemin)))
            erreurs << QStringLiteral("%1 plays with end %2, its own is %3").arg(b.chemin).arg(b.fin).arg(longueurs.value(b.chemin));
    }

    void observer() {
        const qint64 maintenant = horloge.elapsed();
        const qint64 ecart = maintenant - dernier_regard_ms;
        const double tenue = ecart / 1000.0;
        dernier_regard_ms = maintenant;
        const int n = lecteur_en_cours;
        // A look two periods late or more: the thread was held (timer jitter is less). The
        // change-over's own look is its tick's hold, counted apart.
        if (ecart >= 2 * PeriodeObservateur && (n < 1 || n > 3 || n == deck)) {
            retenues.append({maintenant, ecart});
            while (retenues.size() > 1 && retenues.first().first < maintenant - 30000) retenues.removeFirst();
        }
        if (n < 1 || n > 3) return;
        if (n == deck) {
            // A file the disk search added plays with its row's end 0 until the update measures
            // it: it has no mix point and plays to its file's end, where it is followed.
            const int fin = qRound(f.deck(n).duree.Caption().toDouble());
            const QString& chemin = f.deck(n).chemin;
            seuil = fin == 0 && cherches.contains(chemin) ? longueurs.value(chemin) : fin - superposition;
            return;
        }
        // The track left goes on under the new one: its position says how late the change was.
        const double position = f.deck(deck).lecteur.graphe.estNul() ? -1 : f.deck(deck).lecteur.position.CurrentPosition();
        const double retard = position < 0 ? 0 : position - seuil;
        // The holds before the change-over's own look, from the mix point on (each less the
        // period the look would have waited anyway).
        const qint64 debut = maintenant - qint64(retard * 1000);
        qint64 retenue_ms = 0;
        for (const auto& r : retenues) {
            const qint64 part = r.first - qMax(r.first - r.second, debut);
            if (part > PeriodeObservateur) retenue_ms += part - PeriodeObservateur;
        }
        retenues.clear();
        // The machine's share from the mix point to the look before the change-over's tick.
        const qint64 maintenant_ns = suivi.maintenant_ns();
        const qint64 mix_ns = maintenant_ns - qint64(retard * 1e9), tic_ns = maintenant_ns - ecart * 1000000;
        const double machine =
            mix_ns < tic_ns ? qMax(suivi.manque_temoin_ms(mix_ns, tic_ns), suivi.attente_fenetre_ms(mix_ns, tic_ns)) / 1000 : 0;
        deck = n;
        noter_entree(n, retard, tenue, retenue_ms / 1000.0, machine);
    }

    // The long work of a command is over and nothing is left busy.
    static bool attendre_fin(int limite_ms = 180000) {
        return QTest::qWaitFor([] { return travail::en_cours() == 0; }, limite_ms);
    }

    // The view's rows as the list file stores them, and the file's own records.
    QStringList vue() const {
        QStringList r;
        for (int i = 1; i <= l.ListView1.ListCount(); ++i)
            r << fichier_liste::entree_de_ligne(l.ListView1.ListItem(i)).chemin.trimmed();
        return r;
    }
    QStringList fichier() const {
        QStringList r;
        const QByteArray octets = fichier_liste::lire(chemin_liste);
        for (int i = 1; i <= octets.size() / enreg_liste::Longueur; ++i)
            r << fichier_liste::lire_enregistrement(chemin_liste, i).chemin.trimmed();
        return r;
    }

    ~Antenne() {
        observateur.stop();
        for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4}) t->setEnabled(false);
    }
};

// The program folder read-only for a while (a bind mount over itself): list saves fail.
struct ListeNonInscriptible {
    QByteArray d = QFile::encodeName(sonavel_test::dossier_programme());
    bool monte = false;
    ListeNonInscriptible() {
        monte = ::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                ::mount(nullptr, d.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    void lever() {
        if (monte) ::umount2(d.constData(), MNT_DETACH);
        monte = false;
    }
    ~ListeNonInscriptible() { lever(); }
};
}  // namespace

class TestAntenneEtTravaux : public QObject {
    Q_OBJECT
private slots:
    void init() { choix::semer(20261211); }
    void travaux_pendant_la_lecture_data();
    void travaux_pendant_la_lecture();
};

void TestAntenneEtTravaux::travaux_pendant_la_lecture_data() {
    QTest::addColumn<bool>("aleatoire");
    QTest::addColumn<bool>("disque_lent");
    QTest::newRow("ordre de la liste") << false << false;
    QTest::newRow("au hasard") << true << false;
    QTest::newRow("disque lent") << false << true;
}

void TestAntenneEtTravaux::travaux_pendant_la_lecture() {
    QFETCH(bool, aleatoire);
    QFETCH(bool, disque_lent);
    std::unique_ptr<DisqueLentReel> disque;
    if (disque_lent) {
        disque = std::make_unique<DisqueLentReel>(160);
        if (!disque->pret()) QSKIP(qPrintable(disque->raison()));
    }
    Antenne a(disque ? disque->dossier() : QString());
    a.ecrire_liste(14);
    // A folder of 240 short files to add, and a small tree to search.
    const QString ajout = a.dossier + QStringLiteral("/ajout");
    const QString arbre = a.dossier + QStringLiteral("/arbre");
    QDir().mkpath(ajout);
    QDir().mkpath(arbre + QStringLiteral("/sous"));
    for (int i = 0; i < 240; ++i)
        QFile::copy(fixtures::mp3(4), ajout + QStringLiteral("/a%1.mp3").arg(i, 3, 10, QLatin1Char('0')));
    for (const QString& nom : {QStringLiteral("/t1.mp3"), QStringLiteral("/sous/t2.mp3")})
        QFile::copy(fixtures::mp3(5), arbre + nom);
    if (disque) QVERIFY2(disque->brider(2 * 1024 * 1024), qPrintable(disque->raison()));

    Boites boites_vues;
    a.jouer(aleatoire);
    QVERIFY(lecteur_en_cours >= 1 && lecteur_en_cours <= 3);

    // 1. The whole-list update, then the update of one entry that is not on air.
    QTest::qWait(3000);
    a.l.a_mettre_a_jour_liste_Click();
    QVERIFY(Antenne::attendre_fin());
    // The last row: far from the entry on air this early.
    a.l.ListView1.setSelectedItem(a.l.ListView1.ListItem(a.l.ListView1.ListCount()));
    a.l.a_mettre_a_jour_Click();
    QVERIFY(Antenne::attendre_fin());

    // 2. The file check with the files of the rows around the entry on air gone, while the
    // list file cannot be written.
    {
        const int n = a.l.ListView1.ListCount();
        const int ici = qBound(1, int(num_enreg_courant()), n);
        for (int r : {ici - 1, ici + 2}) {
            if (r < 1 || r > n) continue;
            const QString chemin = a.vue().value(r - 1);
            if (QFile::remove(chemin)) a.longueurs.remove(chemin);
        }
        ListeNonInscriptible lecture_seule;
        if (!lecture_seule.monte) QSKIP("no bind mount here (needs root)");
        a.l.prechar_Click();
        QVERIFY(Antenne::attendre_fin());
        QTest::qWait(1500);
        lecture_seule.lever();
    }

    // 3. "Ajouter un dossier" of the 240 files, then the disk search of a small tree.
    QStringList ajoutes;
    for (int i = 0; i < 240; ++i) {
        const QString c = ajout + QStringLiteral("/a%1.mp3").arg(i, 3, 10, QLatin1Char('0'));
        a.longueurs.insert(c, 4);
        ajoutes << c;
    }
    for (const QString& nom : {QStringLiteral("/t1.mp3"), QStringLiteral("/sous/t2.mp3")}) {
        a.longueurs.insert(arbre + nom, 5);
        a.cherches.insert(arbre + nom);
    }
    {
        ajout_fichier& g = ajout_fichier::instance();
        g.Combo1.setText(QStringLiteral("*.mp3"));
        g.Combo1_Change();
        g.Combo2.setText(QStringLiteral("Pop"));
        g.Label7.setCaption(QStringLiteral("Ajouter un dossier"));
        g.Dir1.setPath(ajout);
        g.Label7_Click();
        QVERIFY(Antenne::attendre_fin());
        g.Label7.setCaption(QStringLiteral("Rechercher"));
        g.Dir1.setPath(arbre);
        g.Label7_Click();
        QVERIFY(Antenne::attendre_fin());
    }
    // The list plays on for a few more change-overs after the last command.
    const int vues = a.bascules.size();
    QVERIFY(QTest::qWaitFor([&] { return a.bascules.size() >= qMax(6, vues + 2); }, 120000));
    a.observateur.stop();

    QVERIFY2(a.erreurs.isEmpty(), qPrintable(a.erreurs.join(QLatin1Char('\n'))));
    // Each change-over came on its second: its tick began at most a second after the mix point
    // (ticks are a second apart), later only by what the machine took in the same run: what its
    // own tick spent loading the next deck (a loaded machine under the sanitizers takes over a
    // second there), and what delayed the tick due after the mix point: the holds of the window
    // thread the observer saw, or what the kernel says the machine took from that thread, the
    // larger of the two (a hold the machine caused is in both). A tick that read a later second
    // and missed the mix point comes the track's whole overlap late beyond those, which this
    // still catches.
    double pire = 0, pire_tenue = 0, pire_retenue = 0, pire_machine = 0;
    for (const Bascule& b : a.bascules) {
        pire = qMax(pire, b.retard);
        pire_tenue = qMax(pire_tenue, b.tenue);
        pire_retenue = qMax(pire_retenue, b.retenue);
        pire_machine = qMax(pire_machine, b.machine);
    }
    qInfo("%lld change-overs, the latest %.3f s after its mix point, the window thread held at most %.3f s across one "
          "and %.3f s before one, the machine took at most %.3f s before one",
          qlonglong(a.bascules.size()), pire, pire_tenue, pire_retenue, pire_machine);
    for (const Bascule& b : a.bascules) {
        if (b.retard - b.tenue > 1.0)
            qInfo("%s: %.3f s after its mix point, its tick %.3f s, held %.3f s before, the machine took %.3f s",
                  qPrintable(QFileInfo(b.chemin).fileName()), b.retard, b.tenue, b.retenue, b.machine);
        QVERIFY2(b.retard - b.tenue - qMax(b.retenue, b.machine) <= 1.0,
                 qPrintable(QStringLiteral("%1 came %2 s after its mix point, its tick held the window thread %3 s, "
                                           "and it was held %4 s before since the mix point, the machine took %5 s of it")
                                .arg(b.chemin).arg(b.retard).arg(b.tenue).arg(b.retenue).arg(b.machine)));
    }
    if (!aleatoire) {
        // In list order no entry played twice and none was passed over: the played entries
        // follow one another in the original order (the gone and undecodable ones left).
        QStringList joues;
        for (const Bascule& b : a.bascules) joues << b.chemin;
        QStringList ordre;
        for (const QString& c : joues)
            if (!ordre.contains(c)) ordre << c;
        QCOMPARE(ordre, joues);
        QStringList attendu;
        for (int i = 0; i < 14; ++i)
            if (i != 2) attendu << a.dossier + QStringLiteral("/piste%1.mp3").arg(i, 2, 10, QLatin1Char('0'));
        QStringList sous_suite;
        for (const QString& c : attendu)
            if (joues.contains(c)) sous_suite << c;
        QCOMPARE(sous_suite, joues.mid(0, sous_suite.size()));
    }
    for (const QString& t : boites_vues.textes)
        QVERIFY2(!t.contains(QStringLiteral("Numéro d'enregistrement")) && !t.contains(QStringLiteral("hors limites")) &&
                     !t.contains(QStringLiteral("ATTENTION ERREUR")),
                 qPrintable(t));
    QCOMPARE(maj_liste_en_cours, Faux);
    // The rows are the list file's records; the undecodable and gone entries left, the added
    // ones came once each.
    QCOMPARE(a.fichier(), a.vue());
    const QStringList lignes = a.vue();
    // In list order the undecodable row was met early and left for good.
    if (!aleatoire) QVERIFY(!lignes.contains(a.dossier + QStringLiteral("/texte.mp3")));
    for (const QString& c : ajoutes) QCOMPARE(lignes.count(c), 1);
}

SONAVEL_TEST_MAIN(TestAntenneEtTravaux)
#include "test_antenne_et_travaux.moc"
