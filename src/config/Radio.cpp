/*
 * Starts the program. Main joins the arguments after the program name with spaces, stores the
 * result as the command line and raises the start-up flag, then calls demarrer before entering the
 * event loop. The command line and the flag live in function-local statics and are reached only
 * through their getters and setters. demarrer reads the display settings and then shows the
 * splash; if any wrapped step fails, all three display keys are rewritten with start-up values.
 */
#include "config/Radio.h"

#include <QApplication>
#include <QTimer>

#include "config/etat.h"
#include "config/reglages_radio.h"
#include "config/table_reglages.h"
#include "platform/chaines.h"
#include "platform/conversions.h"
#include "platform/jalons.h"
#include "platform/media.h"
#include "platform/programme.h"
#include "windows/Chargement.h"
#include "windows/Radio_FM.h"

namespace Radio {
namespace {
// A function-local static is built on first use, so it exists before any caller reads it, whatever
// order globals are set up in.
QString& ligne_commande() {
    static QString l;
    return l;
}
bool& demarrage() {
    static bool d = false;
    return d;
}
}  // namespace

QString version_texte() {
    return QStringLiteral("%1.%2.%3").arg(VersionMajeure).arg(VersionMineure).arg(VersionRevision);
}

QString Command() { return ligne_commande(); }
void definir_ligne_commande(const QString& texte) { ligne_commande() = texte; }

// Example: `  "a b.mp3"  ` is trimmed to `"a b.mp3"` and loses its quotes, giving a b.mp3; a lone
// `"` is kept, because stripping needs at least two characters.
QString fichier_de_ligne_commande(const QString& ligne) {
    const QString f = rt::Trim(ligne);
    const QChar guillemet(u'"');
    if (f.size() >= 2 && f.startsWith(guillemet) && f.endsWith(guillemet)) return f.mid(1, f.size() - 2);
    return f;
}

bool demarrage_en_cours() { return demarrage(); }
void definir_demarrage(bool en_cours) { demarrage() = en_cours; }

void demarrer() {
    ReprendreSurErreur essayer;
    // Each wrapped step runs even if an earlier one failed. The read of type_affichage is not
    // wrapped.
    essayer([] { programme::aller_au_dossier(); });
    type_affichage = lire_reglage(cle::Config, cle::type_affichage);
    essayer([] { coul_label = rt::CLng(lire_reglage(cle::Couleur_liste, cle::coul_label)); });
    essayer([] { coul_fenètre = rt::CLng(lire_reglage(cle::Couleur_liste, cle::coul_fenetre)); });
    // A failed folder change counts too. When Number reports any failure, all three keys get
    // start-up values and both colour globals take the default button colours.
    if (essayer.Number() > 0) {
        ecrire_reglage_discret(cle::Couleur_liste, cle::coul_label, QString::fromUtf8(valeur::coul_label_demarrage));
        coul_label = couleur::TexteBouton;
        ecrire_reglage_discret(cle::Couleur_liste, cle::coul_fenetre, QString::fromUtf8(valeur::coul_fenetre_demarrage));
        coul_fenètre = couleur::FaceBouton;
        ecrire_reglage_discret(cle::Config, cle::type_affichage, QString::fromUtf8(valeur::T_perso));
    }
    jalons::marquer("reglages_affichage");
    Radio_FM::precharger_images_du_chargement();
    // The splash takes "main_.jpg" when first activated, before its first paint: the picture
    // is decoded on a worker while the window comes up.
    Chargement& splash = Chargement::instance();
    jalons::au_premier_affichage(splash, "chargement_affiche");
    splash.Show();
    // Without a window manager the splash may never be activated: the first activation is
    // also asked for once the event loop runs.
    QTimer::singleShot(0, &splash, [] {
        if (Chargement::existe()) Chargement::instance().Form_Activate();
    });
}

int Main(int argc, char** argv) {
    jalons::marquer("main");
    programme::preparer_plateforme();
    QApplication app(argc, argv);
    jalons::marquer("qapplication");
    programme::affichage_ouvert();
    QApplication::setApplicationName(QStringLiteral("Sonavel_V5"));
    QStringList arguments = QApplication::arguments();
    // The first argument is the program itself.
    arguments.removeFirst();
    definir_ligne_commande(arguments.join(QLatin1Char(' ')));
    // Set before demarrer so that creating the main window runs the start-up sequence.
    definir_demarrage(true);
    installer_fins_du_systeme();
    demarrer();
    return app.exec();
}
}  // namespace Radio
