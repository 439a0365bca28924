// Any bytes as a list file (418-byte records): read into the list view as the program opens a
// list, then every row read back as the commands take it and the save's bytes made. No crash,
// every step ends, one row per whole record, and the saved list reads back with as many rows.
#include <QApplication>
#include <QTreeWidgetItem>
#include <cstdlib>

#include "platform/liste_vue.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/fichier_liste.h"

namespace {
void verifier(bool condition) {
    if (!condition) std::abort();
}
ListView* g_vue = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static ListView vue;
    g_vue = &vue;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t taille) {
    const QByteArray contenu(reinterpret_cast<const char*>(data), int(taille));
    const int n = int(taille / enreg_liste::Longueur);
    ListView& vue = *g_vue;
    vue.clear();
    fichier_liste::ajouter_lignes(vue, contenu);
    verifier(vue.topLevelItemCount() == n);
    for (int i = 0; i < n; ++i) {
        fichier_liste::entree_lue(enreg_liste::decoder(contenu.mid(qsizetype(i) * enreg_liste::Longueur, enreg_liste::Longueur)));
        fichier_liste::entree_lue(fichier_liste::entree_de_ligne(vue.topLevelItem(i)));
    }
    fichier_liste::completer_cellules(vue);
    const QByteArray sauve = fichier_liste::octets_de_la_vue(vue);
    verifier(sauve.size() == qsizetype(n) * enreg_liste::Longueur);
    vue.clear();
    fichier_liste::ajouter_lignes(vue, sauve);
    verifier(vue.topLevelItemCount() == n);
    return 0;
}
