// Any bytes as an older list (".rfm", 410-byte records): the records decoded, judged and made
// into rows as the import does. No crash, every step ends, one entry per whole record.
#include <cstdlib>

#include "playlist/enregistrement_rfm.h"
#include "playlist/fichier_liste.h"

namespace {
void verifier(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t taille) {
    const QByteArray contenu(reinterpret_cast<const char*>(data), int(taille));
    const QVector<TypeEnregRfm> anciens = enreg_rfm::decoder_tout(contenu);
    verifier(anciens.size() == qsizetype(taille / enreg_rfm::Longueur));
    for (const TypeEnregRfm& ancien : anciens) {
        if (!enreg_rfm::est_une_entree(ancien)) continue;
        enreg_rfm::plausible(ancien);
        TypeEnregListe e;
        e.chemin = ancien.chemin;
        e.fin_lecture = ancien.fin_lecture;
        e.genre = ancien.genre;
        e.volume = ancien.volume;
        e.duree_piste = ancien.duree_piste;
        verifier(fichier_liste::cellules(e).size() == 6);
    }
    return 0;
}
