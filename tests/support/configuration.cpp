/*
 * Test helpers for start-up and settings. They write small 8×8 pictures under the names the
 * start-up shows, and empty the settings after waiting for pending writes. They read a key with a
 * sentinel default, and swap the program's end handler for one that throws, which termine uses to
 * tell whether a call ended the program.
 */
#include "support/configuration.h"

#include <QFile>
#include <QImage>

#include "config/reglages_radio.h"
#include "platform/programme.h"
#include "platform/reglages.h"

namespace sonavel_test {
void images_du_demarrage() {
    for (const char* nom : {"fond_noir1.jpg", "Liste_sonavel1.jpg", "Logo_liste1.gif", "Menu_fichier_noir.gif",
                            "Open_noir.gif", "bouton_fleche_noir.gif", "tplay_noir.gif"})
        QImage(8, 8, QImage::Format_RGB32).save(programme::dossier() + QString::fromUtf8(nom), "PNG");
}

void vider_reglages() {
    // Waiting first matters: a write finishing after the removal would bring the file back.
    reglages::attendre(30000, false);  // a write under way would bring the file back
    QFile::remove(reglages::chemin_fichier());
}

QString reglage(const char* section, const char* cle) {
    return Radio::lire_reglage(section, cle, QStringLiteral("<absent>"));
}

FinInterceptee::FinInterceptee() {
    // definir_fin returns the previous handler, which the destructor restores, so nested
    // interceptions unwind in reverse order.
    m_avant = Radio::definir_fin([] { throw FinProgramme{}; });
}
FinInterceptee::~FinInterceptee() { Radio::definir_fin(std::move(m_avant)); }

bool termine(const std::function<void()>& f) {
    FinInterceptee fin;
    try {
        f();
    } catch (const FinProgramme&) {
        return true;
    }
    return false;
}
}  // namespace sonavel_test
