#pragma once
// Real boxes and dialogs in a test: the interception is lifted while a function runs, and the
// test acts on the modal window it shows with real events.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/boites.h"
#include "support/repondeur.h"

namespace sonavel_test {
// Runs f with real windows (no interception), acting on the first modal window through
// `agir` as soon as it shows. A window that never becomes modal is closed after a while, so
// the test fails instead of waiting.
template <typename F, typename A>
void avec_vraie_fenetre(F&& f, A&& agir) {
    const boites::Interception garde = boites::definir_interception({});
    QTimer t;
    t.setInterval(10);
    QElapsedTimer attente, depuis_action;
    attente.start();
    QPointer<QWidget> vue;
    QObject::connect(&t, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (attente.elapsed() > 10000) {
            t.stop();
            sonavel_test::echec("aucune fenêtre modale, ou elle ne se ferme pas");
            for (QWidget* x : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(x)) d->reject();
            return;
        }
        if (!w) return;
        // On a busy machine a file dialog may still be filling its model when it is first
        // answered, and then stays open: answer it again until it closes.
        if (w != vue || depuis_action.elapsed() > 500) {
            vue = w;
            depuis_action.start();
            agir(w);
        }
    });
    t.start();
    f();
    t.stop();
    boites::definir_interception(garde);
}
}  // namespace sonavel_test
