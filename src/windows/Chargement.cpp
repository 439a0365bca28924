#include "windows/Chargement.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "config/reglages_radio.h"
#include "platform/jalons.h"
#include "platform/media.h"
#include "platform/programme.h"
#include "windows/Radio_FM.h"

Chargement::Chargement() {
    setWindowTitle(QStringLiteral("Sonavel"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    resize(480, 300);
    Image1.setStretch(true);
}

void Chargement::Form_Load() {
    programme::aller_au_dossier();
    // A frameless splash: the picture fills the whole window.
    Image1.setGeometry(rect());
}

void Chargement::Form_Activate() {
    if (m_active) return;
    m_active = true;
    Radio::ReprendreSurErreur essayer;
    essayer([] { programme::aller_au_dossier(); });
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::BusyCursor);
    if (!m_image_posee) {
        m_image_posee = true;
        Image1.setPicture(QStringLiteral("main_.jpg"));
    }
    repaint();
    essayer([] {
        jalons::marquer("activation");
        Radio_FM& principale = Radio_FM::instance();
        jalons::au_premier_affichage(principale, "affichee");
        // GStreamer's one-time costs (its plugin list, the decoders and sinks loaded) are paid
        // in a thread once the main window is painted, so they neither hold the first file
        // loaded nor compete with the windows coming up; a window never painted (a start that
        // goes straight to the mini player) starts them a little later all the same.
        static bool prechauffage_prevu = false;
        if (!prechauffage_prevu) {
            prechauffage_prevu = true;
            jalons::apres_premier_affichage(principale, [] { FilgraphManager::prechauffer_en_fond(); });
            QTimer::singleShot(2000, qApp, [] { FilgraphManager::prechauffer_en_fond(); });
        }
        // A start that sent the main window to the task bar (a file named on the command line)
        // keeps it there: showing and raising it again would bring it back on some window
        // managers, after the load's own check.
        if (!principale.isMinimized()) principale.Show();
    });
    m_active = false;
    if (Radio_FM::existe() && Radio_FM::instance().isVisible()) {
        QApplication::restoreOverrideCursor();
        // Unloaded once this event is over: the window must not go while its handler runs.
        QTimer::singleShot(0, qApp, [] {
            if (!Chargement::existe()) return;
            int16_t annuler = -1;
            Chargement::instance().Form_Unload(annuler);
            if (!annuler) Chargement::decharger();
        });
    }
}

void Chargement::Form_Unload(int16_t& Cancel) { Cancel = 0; }

void Chargement::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}
