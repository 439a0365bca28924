// A list being saved survives a kill at any moment: a child process rewrites a 10,000-row
// list over and over and is killed (SIGKILL) at random moments; after each kill the list file
// is the old content or the new one, whole.
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include "config/etat.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "playlist/fichier_liste.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"

namespace {
constexpr int Lignes = 10000;
constexpr const char* VariableEcrivain = "SONAVEL_ECRIVAIN_LISTE";

// Every cell filled, so the defaults of the rewrite play no part; the two versions differ in
// every record.
void remplir(Liste_son& l, const QString& genre) {
    if (l.ListView1.ListCount() == 0)
        for (int i = 1; i <= Lignes; ++i) {
            QTreeWidgetItem* r = l.ListView1.AddItem(QStringLiteral("/musique/titre %1.mp3").arg(i));
            for (int c = 1; c <= 5; ++c) r->setText(c, QStringLiteral("1"));
        }
    for (int i = 0; i < Lignes; ++i) l.ListView1.topLevelItem(i)->setText(3, genre);
}

// The child: rewrites the default list of the given program folder until it is killed.
int ecrire_sans_fin(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    programme::definir_dossier(qEnvironmentVariable(VariableEcrivain));
    Liste_son& l = Liste_son::instance();
    remplir(l, QStringLiteral("A"));  // the rows made once, outside the timed rewrites
    for (bool b = true;; b = !b) {
        QElapsedTimer tour;
        tour.start();
        remplir(l, b ? QStringLiteral("B") : QStringLiteral("A"));
        l.sauve_tout();
        // How long one rewrite takes on this machine now: the parent kills within two of them.
        std::printf("ok %lld\n", static_cast<long long>(tour.elapsed()));
        fflush(stdout);
    }
}

// One lane of kills: its own folder and list, its own children one after the other.
struct Voie {
    int nouveaux = 0;
    qint64 attentes_ms = 0;
    QString erreur;
};
Voie tuer(const QString& dossier, const QByteArray& a, const QByteArray& b, int essais) {
    Voie v;
    const QString liste = dossier + QStringLiteral("liste.dfm");
    if (!QDir().mkpath(dossier)) {
        v.erreur = QStringLiteral("cannot make ") + dossier;
        return v;
    }
    fichiers::reecrire_fichier(liste, a);
    for (int essai = 0; essai < essais; ++essai) {
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(VariableEcrivain), dossier);
        enfant.setProcessEnvironment(env);
        enfant.start(QCoreApplication::applicationFilePath(), {});
        if (!enfant.waitForStarted()) {
            v.erreur = QStringLiteral("the writer did not start: ") + enfant.errorString();
            return v;
        }
        // Once it has written at least once, let it run a random time within two of its own
        // rewrites (fsync under load, sanitizers): the kill falls in a save or between two,
        // and a slow moment of the machine does not lengthen the later kills' waits.
        while (!enfant.canReadLine())
            if (!enfant.waitForReadyRead(60000)) {
                v.erreur = QStringLiteral("the writer wrote nothing in 60 s: ") + QString::fromLocal8Bit(enfant.readAllStandardError());
                enfant.kill();
                enfant.waitForFinished();
                return v;
            }
        const QByteArray ok = enfant.readLine().trimmed();
        const int attente_ms = QRandomGenerator::global()->bounded(2 * std::max(1, ok.mid(3).toInt()));
        v.attentes_ms += attente_ms;
        QThread::msleep(attente_ms);
        enfant.kill();
        if (!enfant.waitForFinished()) {
            v.erreur = QStringLiteral("the writer outlived its kill");
            return v;
        }
        if (!ok.startsWith("ok ")) {
            v.erreur = QString::fromLatin1(ok);
            return v;
        }
        const QByteArray apres = fichiers::lire_fichier(liste);
        if (apres != a && apres != b) {
            v.erreur = QStringLiteral("%1, kill %2: %3 bytes, neither version").arg(liste).arg(essai).arg(apres.size());
            return v;
        }
        if (apres == b) ++v.nouveaux;
    }
    return v;
}
}  // namespace

class TestListeCoupure : public QObject {
    Q_OBJECT
private slots:
    void tuee_cent_fois_jamais_coupee() {
        Liste_son& l = Liste_son::instance();
        remplir(l, QStringLiteral("A"));
        const QByteArray a = fichier_liste::octets_de_la_vue(l.ListView1);
        remplir(l, QStringLiteral("B"));
        const QByteArray b = fichier_liste::octets_de_la_vue(l.ListView1);
        // Four lanes side by side, 25 kills each: a writer's start (its rows, under the
        // sanitizers on a loaded machine) is most of a kill's time.
        constexpr int Voies = 4;
        std::vector<Voie> voies(Voies);
        std::vector<std::thread> fils;
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < Voies; ++i)
            fils.emplace_back([&, i] {
                try {
                    voies[i] = tuer(programme::dossier() + QStringLiteral("voie%1/").arg(i), a, b, 100 / Voies);
                } catch (const std::exception& e) {  // a list that cannot be written or read
                    voies[i].erreur = QString::fromUtf8(e.what());
                }
            });
        for (std::thread& f : fils) f.join();
        int nouveaux = 0;
        qint64 attentes_ms = 0;
        for (const Voie& v : voies) {
            QVERIFY2(v.erreur.isEmpty(), qPrintable(v.erreur));
            nouveaux += v.nouveaux;
            attentes_ms += v.attentes_ms;
        }
        std::printf("%d of 100 kills found the newer version; their waits %.1f s of %.1f s in all\n", nouveaux,
                    attentes_ms / 1000.0, total.elapsed() / 1000.0);
        // Both versions were seen: the kills did fall between saves and not only before one.
        QVERIFY(nouveaux > 0 && nouveaux < 100);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(VariableEcrivain)) return ecrire_sans_fin(argc, argv);
    sonavel_test::preparer_environnement();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonavel_V5");
    sonavel_test::nouveau_programme();
    TestListeCoupure tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_liste_coupure.moc"
