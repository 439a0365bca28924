// Edits of the list on a slow disk, slowed from outside the program: every fsync of a child
// process delayed 5 s by strace (as a slow or stalling share). The child opens a 3,000-row
// list, deletes a row (a save that now takes 10 s: the file's sync, then its folder's), then
// deletes five more rows with the list window's own Delete while that save is under way. The
// window thread's longest gap during the five edits stays within 0.2 s of its longest gap in
// the same slow save without edits, and a tick due every 250 ms (list play's pace) is never
// late by more than that either; once the writes are over the file holds the newest rows.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"
#include "support/disque_lent.h"
#include "support/sonavel_test.h"
#include "support/suivi_boucle.h"
#include "windows/Liste_son.h"

using namespace Radio;

namespace {
constexpr const char* VariableEnfant = "SONAVEL_ENFANT_DISQUE_LENT";
constexpr int Lignes = 3000;
constexpr int DelaiFsyncS = 5;

QByteArray liste_de(int n) {
    QByteArray octets;
    for (int i = 1; i <= n; ++i) {
        TypeEnregListe e;
        e.chemin = QStringLiteral("/musique/titre%1.mp3").arg(i);
        e.fin_lecture = QStringLiteral("100.00");
        e.genre = QStringLiteral("divers");
        e.volume = 100;
        e.duree_piste = QStringLiteral("00:03:00");
        octets += enreg_liste::encoder(e);
    }
    return octets;
}

// Ticks due every `periode_ms` while it lives, read on the watch's clock: the latest one's
// lateness, less the machine's share of it (a busy machine takes the process now and then), and
// raw.
class Tic {
public:
    Tic(int periode_ms, const SuiviBoucle& suivi)
        : m_periode_ns(qint64(periode_ms) * 1000000), m_suivi(suivi), m_debut_ns(suivi.maintenant_ns()) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { noter(m_suivi.maintenant_ns()); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(periode_ms);
    }
    // Up to now, the tick still due included.
    double retard_propre_ms() {
        noter(m_suivi.maintenant_ns(), false);
        return m_propre_ms;
    }
    double retard_brut_ms() const { return m_brut_ms; }

private:
    void noter(qint64 maintenant, bool tic = true) {
        const qint64 du = m_debut_ns + (m_n + 1) * m_periode_ns;
        if (tic) ++m_n;
        if (maintenant <= du) return;
        m_brut_ms = std::max(m_brut_ms, (maintenant - du) / 1e6);
        m_propre_ms = std::max(m_propre_ms, m_suivi.duree_propre_ms(du, maintenant));
    }
    const qint64 m_periode_ns;
    const SuiviBoucle& m_suivi;
    const qint64 m_debut_ns;
    QTimer m_timer;
    qint64 m_n = 0;
    double m_propre_ms = 0, m_brut_ms = 0;
};

void supprimer_la_premiere(Liste_son& l) {
    l.ListView1.setSelectedItem(l.ListView1.ListItem(1));
    l.supprime_Click();
}

// The child, under strace: prints "mesure GAP_EDITS GAP_CONTROL TICK_LATE SAVE_MS STILL_SAVING TICK_LATE_RAW".
int enfant(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    programme::definir_dossier(qEnvironmentVariable(VariableEnfant));
    Liste_son& l = Liste_son::instance();
    chemin_liste = QStringLiteral("liste.dfm");
    l.charge_liste();
    if (l.ListView1.ListCount() != Lignes) {
        std::printf("erreur %d rows opened\n", l.ListView1.ListCount());
        return 1;
    }
    const QString fichier = fichier_liste::chemin_complet(chemin_liste);
    QElapsedTimer sauvegarde;
    sauvegarde.start();
    supprimer_la_premiere(l);  // the slow save
    // Its write has its temporary file: the sync is under way.
    if (!QTest::qWaitFor([&] { return EcritureRetenue::ecriture_en_cours(fichier); }, 5000)) {
        std::printf("erreur no write under way\n");
        return 1;
    }
    double temoin = 0;
    {
        SuiviBoucle suivi;
        QTest::qWait(1000);
        temoin = suivi.plus_long_ecart_propre_ms();
    }
    double ecart = 0, retard = 0, retard_brut = 0;
    {
        SuiviBoucle suivi;
        Tic tic(250, suivi);
        for (int i = 0; i < 5; ++i) {
            supprimer_la_premiere(l);
            QTest::qWait(100);
        }
        QTest::qWait(300);
        ecart = suivi.plus_long_ecart_propre_ms();
        retard = tic.retard_propre_ms();
        retard_brut = tic.retard_brut_ms();
    }
    const bool encore = EcritureRetenue::ecriture_en_cours(fichier);
    if (!QTest::qWaitFor([] { return travail::ecritures_en_cours() == 0 && travail::en_cours() == 0; }, 120000)) {
        std::printf("erreur the writes never ended\n");
        return 1;
    }
    const qint64 duree = sauvegarde.elapsed();
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != fichier_liste::octets_de_la_vue(l.ListView1) ||
        l.ListView1.ListCount() != Lignes - 6 || l.sauvegarde_en_echec) {
        std::printf("erreur the file does not hold the newest rows\n");
        return 1;
    }
    std::printf("mesure %.1f %.1f %.1f %lld %d %.1f\n", ecart, temoin, retard, static_cast<long long>(duree),
                encore ? 1 : 0, retard_brut);
    std::fflush(stdout);
    return 0;
}
}  // namespace

class TestSauvegardeDisqueLent : public QObject {
    Q_OBJECT
private slots:
    void cinq_suppressions_pendant_une_sauvegarde_lente() {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty()) QSKIP("strace is not installed");
        const QString dossier = programme::dossier() + QStringLiteral("lent/");
        QVERIFY(QDir().mkpath(dossier));
        fichiers::reecrire_fichier(dossier + QStringLiteral("liste.dfm"), liste_de(Lignes));
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(VariableEnfant), dossier);
        enfant.setProcessEnvironment(env);
        sonavel_test::finir_avec_le_test(enfant);
        enfant.start(strace, {QStringLiteral("-f"), QStringLiteral("--seccomp-bpf"), QStringLiteral("-qq"),
                              QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                              QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                              QStringLiteral("inject=fsync:delay_enter=%1s").arg(DelaiFsyncS),
                              QCoreApplication::applicationFilePath()});
        QVERIFY(enfant.waitForStarted());
        QVERIFY2(enfant.waitForFinished(180000), "the child did not end in 180 s");
        const QString sortie = QString::fromLocal8Bit(enfant.readAllStandardOutput());
        const QString erreurs = QString::fromLocal8Bit(enfant.readAllStandardError());
        if (erreurs.contains(QStringLiteral("ptrace")) || erreurs.contains(QStringLiteral("seccomp")))
            QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") + erreurs.left(300)));
        const int i = sortie.indexOf(QStringLiteral("mesure "));
        QVERIFY2(enfant.exitCode() == 0 && i >= 0, qPrintable(sortie + erreurs.right(2000)));
        const QStringList m = sortie.mid(i + 7).split(QLatin1Char('\n')).first().split(QLatin1Char(' '));
        QCOMPARE(m.size(), 6);
        const double ecart = m[0].toDouble(), temoin = m[1].toDouble(), retard = m[2].toDouble();
        const qint64 duree = m[3].toLongLong();
        std::printf("fsync +%d s, %d rows: window thread's longest gap during 5 Deletes %.1f ms (%.1f ms in the same "
                    "slow save without edits); a 250-ms tick at most %.1f ms late (%s ms raw); each less the "
                    "machine's share; the writes over in %.1f s\n",
                    DelaiFsyncS, Lignes, ecart, temoin, retard, qPrintable(m[5]), duree / 1000.0);
        std::fflush(stdout);
        // The delay did hold the save: its two syncs at least.
        QVERIFY2(duree >= 2 * DelaiFsyncS * 1000 - 500, qPrintable(QStringLiteral("writes over in %1 ms").arg(duree)));
        QVERIFY2(m[4] == QStringLiteral("1"), "the slow save ended before the edits were made");
        QVERIFY2(ecart <= temoin + 200,
                 qPrintable(QStringLiteral("window held %1 ms (%2 ms without edits)").arg(ecart).arg(temoin)));
        QVERIFY2(retard <= temoin + 200, qPrintable(QStringLiteral("a tick %1 ms late").arg(retard)));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(VariableEnfant)) return enfant(argc, argv);
    sonavel_test::preparer_environnement();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonavel_V5");
    sonavel_test::nouveau_programme();
    TestSauvegardeDisqueLent tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_sauvegarde_disque_lent.moc"
