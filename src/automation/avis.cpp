#include "automation/avis.h"

#include "config/etat.h"
#include "config/journal.h"
#include "windows/err_form.h"

namespace avis {
void afficher(const QString& texte, bool a_la_suite) {
    err_form& f = err_form::instance();
    const QString avant = f.Label1.Caption();
    f.Label1.setCaption(a_la_suite && f.isVisible() && !avant.isEmpty() ? avant + QStringLiteral("\r") + texte : texte);
    f.Show();
}

void signaler(const QString& texte) {
    // Shown first: a journal that cannot be written adds its own line under it.
    afficher(texte);
    if (Radio::journal_actif == Vrai) journal::ecrire(journal::horodatage() + QStringLiteral(" ") + texte.simplified());
}
}  // namespace avis
