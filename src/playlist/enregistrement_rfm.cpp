/*
 * Splits an old list's bytes into fixed-length records and reads each record's fields at fixed
 * offsets; the two checks judge a decoded entry without changing it.
 */
#include "playlist/enregistrement_rfm.h"

#include "platform/enregistrements.h"

namespace enreg_rfm {

TypeEnregRfm decoder(const QByteArray& octets) {
    TypeEnregRfm e;
    e.chemin = champ::lire_texte(octets, 0, 200);
    e.fin_lecture = champ::lire_texte(octets, 200, 100);
    e.genre = champ::lire_texte(octets, 300, 100);
    e.volume = champ::lire_entier16(octets, 400);
    e.duree_piste = champ::lire_texte(octets, 402, 8);
    return e;
}

bool est_une_entree(const TypeEnregRfm& e) { return !e.chemin.trimmed().isEmpty(); }

bool plausible(const TypeEnregRfm& e) { return e.volume >= -4000 && e.volume <= 100; }

QVector<TypeEnregRfm> decoder_tout(const QByteArray& contenu) {
    QVector<TypeEnregRfm> r;
    // Integer division drops a trailing partial record: 825 bytes give 2 records.
    const int n = int(contenu.size() / Longueur);
    r.reserve(n);
    for (int i = 0; i < n; ++i) r.append(decoder(contenu.mid(qsizetype(i) * Longueur, Longueur)));
    return r;
}
}  // namespace enreg_rfm
