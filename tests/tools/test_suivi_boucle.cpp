// The watch's count of the window thread's wait for a core, and of the threads it is asked to
// follow by name, which the real-sound test leaves out of the program's steps as the machine's
// share: it must count a thread that works beside a busy loop on its core, and only within the
// span asked; the loop's gaps leave it out too.
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include "support/sonavel_test.h"
#include "support/suivi_boucle.h"

class TestSuiviBoucle : public QObject {
    Q_OBJECT

private slots:
    void attente_d_un_fil_qui_travaille_a_cote_d_une_boucle() {
        if (!QFile::exists(QStringLiteral("/proc/self/task/%1/schedstat").arg(gettid())))
            QSKIP("this kernel keeps no run-queue times");
        // The watch's control thread keeps every core: it is made before this thread is pinned.
        // This thread is followed by name too, as the sound's threads are.
        SuiviBoucle suivi(5, [](const QByteArray& nom) { return nom == "fil_suivi"; });
        char nom[16] = {};
        QVERIFY(pthread_getname_np(pthread_self(), nom, sizeof nom) == 0);
        QVERIFY(pthread_setname_np(pthread_self(), "fil_suivi") == 0);
        cpu_set_t avant;
        QVERIFY(pthread_getaffinity_np(pthread_self(), sizeof avant, &avant) == 0);
        const int coeur = sched_getcpu();
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(coeur, &un);
        QVERIFY(pthread_setaffinity_np(pthread_self(), sizeof un, &un) == 0);
        struct Retour {
            cpu_set_t c;
            const char* nom;
            ~Retour() {
                pthread_setaffinity_np(pthread_self(), sizeof c, &c);
                pthread_setname_np(pthread_self(), nom);
            }
        } retour{avant, nom};
        // Two loops on that core: working beside them the thread waits two thirds of the time
        // and runs one third, so its run time read in place of its wait would show too little.
        QProcess boucles[2];
        for (QProcess& b : boucles) {
            sonavel_test::finir_avec_le_test(b);
            b.start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(coeur), QStringLiteral("sh"),
                                                QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            QVERIFY(b.waitForStarted(10000));
        }
        QThread::msleep(200);

        // 400 ms of work on the shared core: about 270 ms of waiting, never more than the span.
        const qint64 debut = suivi.maintenant_ns();
        QElapsedTimer travail;
        travail.start();
        volatile unsigned long n = 0;
        while (travail.elapsed() < 400) ++n;
        const qint64 fin_travail = suivi.maintenant_ns();
        // Then asleep: the span after the work counts none of it.
        QThread::msleep(300);
        const qint64 fin = suivi.maintenant_ns();
        for (QProcess& b : boucles) {
            b.kill();
            b.waitForFinished(5000);
        }

        const double en_travaillant = suivi.attente_fenetre_ms(debut, fin_travail);
        const double en_dormant = suivi.attente_fenetre_ms(fin_travail, fin);
        // Followed by name, read every tenth wake: the span's edges lose up to 50 ms each.
        const double suivi_travaillant = suivi.attente_fils_ms(debut, fin_travail);
        const double suivi_dormant = suivi.attente_fils_ms(fin_travail, fin);
        const QString texte = QStringLiteral("working: %1 ms, asleep: %2 ms; followed by name: %3 ms, %4 ms")
                                  .arg(en_travaillant)
                                  .arg(en_dormant)
                                  .arg(suivi_travaillant)
                                  .arg(suivi_dormant);
        qInfo("%s", qPrintable(texte));
        // The trace names the thread that waited longest first.
        const QString fils = suivi.fils_entre(debut, fin_travail, 1);
        QVERIFY2(fils.startsWith(QStringLiteral("fil_suivi (%1): ").arg(gettid())), qPrintable(fils));
        QVERIFY2(en_travaillant >= 180 && en_travaillant <= (fin_travail - debut) / 1e6, qPrintable(texte));
        QVERIFY2(en_dormant < en_travaillant / 2, qPrintable(texte));
        QVERIFY2(suivi_travaillant >= en_travaillant - 100 && suivi_travaillant <= (fin_travail - debut) / 1e6,
                 qPrintable(texte));
        QVERIFY2(suivi_dormant < en_travaillant / 2, qPrintable(texte));
        // A span with no reading inside counts nothing.
        QCOMPARE(suivi.attente_fenetre_ms(fin, fin + 1), 0.0);
        // The loop's gap (this whole function holds it) less the machine's share leaves that
        // wait out.
        const double propre = suivi.plus_long_ecart_propre_ms(), brut = suivi.plus_long_ecart_ms();
        QVERIFY2(propre <= brut - en_travaillant + 1,
                 qPrintable(texte + QStringLiteral(", gap %1 ms, less the machine's share %2 ms").arg(brut).arg(propre)));
    }

    // While the control reads the followed threads, a stop (here a sleep in the name test,
    // as a lock held by a thread without a core would stop it) is the machine's share; the
    // reading's own work is not.
    void arret_pendant_la_lecture_des_fils() {
        std::atomic<int> faire{0};  // 1: stop 300 ms, 2: work 40 ms on a core; once
        SuiviBoucle suivi(5, [&faire](const QByteArray&) {
            const int f = faire.exchange(0);
            if (f == 1) QThread::msleep(300);
            timespec t0{}, t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
            if (f == 2)
                do clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
                while ((t.tv_sec - t0.tv_sec) * 1000000000LL + (t.tv_nsec - t0.tv_nsec) < 40000000);
            return false;
        });
        for (int f : {1, 2}) {
            QThread::msleep(100);
            const qint64 debut = suivi.maintenant_ns();
            faire = f;
            QTRY_COMPARE_WITH_TIMEOUT(faire.load(), 0, 10000);
            // Past the stop: the control counts a gap once it wakes again.
            QThread::msleep(500);
            const qint64 fin = suivi.maintenant_ns();
            const double manque = suivi.manque_temoin_ms(debut, fin), duree = (fin - debut) / 1e6;
            const QString texte = QStringLiteral("missed %1 ms of %2 ms").arg(manque).arg(duree);
            if (f == 1) QVERIFY2(manque >= 250, qPrintable(QStringLiteral("a stop: ") + texte));
            else QVERIFY2(manque <= duree - 40, qPrintable(QStringLiteral("40 ms of work: ") + texte));
        }
    }
};

SONAVEL_TEST_MAIN(TestSuiviBoucle)
#include "test_suivi_boucle.moc"
