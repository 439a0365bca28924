// Window timers: Enabled and Interval apart, no ticks at interval 0, a new interval restarts
// the count, a tick never re-enters its own handler; no box is shown from a tick, and the
// test support fails a test whose tick shows a modal window.
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/boites.h"
#include "platform/erreur.h"
#include "platform/timer.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"

class TestTimer : public QObject {
    Q_OBJECT
private slots:
    void ne_tourne_que_active_avec_intervalle() {
        Timer t;
        int tics = 0;
        t.Tick = [&] { ++tics; };
        t.setInterval(5);
        QTest::qWait(40);
        QCOMPARE(tics, 0);  // interval set, not enabled
        t.setInterval(0);
        t.setEnabled(true);
        QVERIFY(!t.actif());
        QTest::qWait(40);
        QCOMPARE(tics, 0);  // enabled, interval 0: never ticks
        t.setInterval(5);
        QTRY_VERIFY_WITH_TIMEOUT(tics >= 2, 2000);
        t.setEnabled(false);
        const int fige = tics;
        QTest::qWait(30);
        QCOMPARE(tics, fige);
        QVERIFY(!t.Enabled());
        QCOMPARE(t.Interval(), 5);  // the interval stays when disabled
    }

    void nouvel_intervalle_relance_le_compte() {
        Timer t(nullptr, 1000);
        t.Tick = [] {};
        t.setEnabled(true);
        QTest::qWait(300);
        QVERIFY(t.restant_ms() <= 720);
        // Counted anew from the call: a second less the time since (a busy machine may take
        // some between the two calls), less 50 ms of rounding.
        QElapsedTimer depuis;
        depuis.start();
        t.setInterval(1000);
        const int restant = t.restant_ms();
        QVERIFY2(restant >= 950 - depuis.elapsed(), qPrintable(QStringLiteral("%1 ms left, %2 ms after the call")
                                                                   .arg(restant)
                                                                   .arg(depuis.elapsed())));
        // Enabling an enabled timer does not restart it.
        QTest::qWait(100);
        t.setEnabled(true);
        QVERIFY(t.restant_ms() <= 930);
    }

    void intervalle_hors_limites_refuse() {
        Timer t;
        for (int v : {-1, 65536}) {
            try {
                t.setInterval(v);
                QFAIL("accepted");
            } catch (const Erreur& e) {
                QCOMPARE(e.numero(), 380);
            }
        }
        QCOMPARE(t.Interval(), 0);
    }

    void pas_de_reentree_pendant_une_boucle_imbriquee() {
        Timer t(nullptr, 5);
        int profondeur = 0, profondeur_max = 0, tics = 0;
        t.Tick = [&] {
            ++tics;
            profondeur_max = std::max(profondeur_max, ++profondeur);
            if (tics == 1) {
                // What a modal message box does inside a tick.
                QEventLoop boucle;
                QTimer::singleShot(80, &boucle, &QEventLoop::quit);
                boucle.exec();
            }
            --profondeur;
        };
        t.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(tics >= 3, 3000);
        QCOMPARE(profondeur_max, 1);
        QVERIFY(!t.dans_tick());
    }

    void declencher_direct_et_destruction_dans_le_tick() {
        auto* t = new Timer;
        int tics = 0;
        t->declencher();  // no handler: nothing
        t->Tick = [&] {
            ++tics;
            delete t;  // a window unloaded by its own timer
        };
        t->declencher();
        QCOMPARE(tics, 1);
    }

    // Asked in a tick (the timer's own, or a handler run without it), a box goes to the notice
    // and is answered as its default button or cancelled, never shown nor given to the
    // interception; outside a tick it is a box again.
    void boite_dans_un_tick_dite_sans_fenetre() {
        QStringList dits;
        boites::definir_avis([&](const QString& t) { dits << t; });
        Timer t;
        int reponse = 0;
        QString saisie = QStringLiteral("?");
        bool annule = false;
        t.Tick = [&] {
            reponse = MsgBox(QStringLiteral("Continuer ?"), 292);
            saisie = InputBox(QStringLiteral("Nom"), QString(), QStringLiteral("a"), &annule);
        };
        t.declencher();  // the guards fail the test on any box that reaches them
        QCOMPARE(reponse, int(boites::Non));
        QVERIFY(saisie.isEmpty() && annule);
        {
            const Timer::PendantUnTick tick;
            QCOMPARE(MsgBox(QStringLiteral("Fichier non trouvé"), boites::Critique), int(boites::OK));
        }
        QCOMPARE(dits, (QStringList{QStringLiteral("Continuer ?"), QStringLiteral("Nom"), QStringLiteral("Fichier non trouvé")}));
        QVERIFY(!Timer::tick_en_cours());
        Repondeur r;
        r.attendre_message(boites::Oui);
        QCOMPARE(MsgBox(QStringLiteral("Continuer ?"), 292), int(boites::Oui));
        boites::definir_avis({});
    }

    // The support's check: a modal window shown on purpose inside a tick fails the test; the
    // same window outside a tick does not.
    void fenetre_modale_dans_un_tick_echoue() {
        auto modale = [] {
            QDialog d;
            d.setWindowTitle(QStringLiteral("Tenue"));
            QTimer::singleShot(0, &d, &QDialog::reject);
            d.exec();
        };
        Timer t;
        t.Tick = modale;
        sonavel_test::CaptureEchecs echecs;
        modale();
        QVERIFY(echecs.messages().isEmpty());
        t.declencher();
        QCOMPARE(echecs.messages(), QStringList{QStringLiteral("fenêtre modale « Tenue » ouverte pendant un tick")});
    }
};

SONAVEL_TEST_MAIN(TestTimer)
#include "test_timer.moc"
