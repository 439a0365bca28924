// Memory of the playlist's information update run again and again, as a studio does over days:
// resident memory of a list of 3,100 rows (copies of five short generated files, MP3 and WAV,
// tagged or not) after the first whole-list update, then after each of the next ones, and the
// growth per update. Aim: memory after N updates within a few MB of memory after one.
// SONAVEL_BENCH_MAJ sets the number of updates (default 6), SONAVEL_BENCH_LIGNES the rows;
// SONAVEL_BENCH_VERIFIER=1 runs the file check first, as the update does by default. Prints
// figures only.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

#include "config/etat.h"
#include "platform/travail.h"
#include "playlist/travail_liste.h"
#include "support/fixtures.h"
#include "support/repondeur.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

namespace {
int nombre(const char* variable, int defaut) {
    const int n = qEnvironmentVariableIntValue(variable);
    return n > 0 ? n : defaut;
}

void attendre_fin(int limite_s) {
    if (!sonavel_test::attendre([] { return travail::en_cours() == 0 && !travail_liste::occupe(); },
                                limite_s * 1000LL)) {
        std::printf("the update did not end within %d s: stopped\n", limite_s);
        std::exit(1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

int main(int argc, char** argv) {
    sonavel_test::preparer_environnement();
    QApplication app(argc, argv);
    sonavel_test::nouveau_programme();
    const int tours = std::max(2, nombre("SONAVEL_BENCH_MAJ", 6));
    const int kLignes = nombre("SONAVEL_BENCH_LIGNES", 3100);
    QTemporaryDir racine;
    const QString sources[] = {fixtures::mp3(3), fixtures::mp3(5), fixtures::mp3(4, fixtures::Debit::Variable),
                               fixtures::mp3(6, fixtures::Debit::Variable, true), fixtures::wav(2)};
    QStringList fichiers;
    for (int i = 0; i < 5; ++i) {
        const QString c = racine.filePath(QStringLiteral("f%1.%2").arg(i).arg(i == 4 ? "wav" : "mp3"));
        QFile::copy(sources[i], c);
        fichiers << c;
    }
    Liste_son& l = Liste_son::instance();
    for (int i = 0; i < kLignes; ++i) l.ListView1.AddItem(fichiers[i % 5]);
    l.sauve_tout();
    Radio::maj_sans_prechargement = qEnvironmentVariableIntValue("SONAVEL_BENCH_VERIFIER") == 1 ? Faux : Vrai;

    std::printf("Information update of a %d-row list, %d times; resident memory (aim: after N within a few MB "
                "of after 1)\n",
                kLignes, tours);
    std::printf("before: %ld kB\n", sonavel_test::memoire_residente_ko());
    long apres_un = 0;
    for (int tour = 1; tour <= tours; ++tour) {
        Repondeur r;
        r.attendre_message(boites::Non);
        QElapsedTimer t;
        t.start();
        l.a_mettre_a_jour_liste_Click();
        attendre_fin(3600);
        Radio_FM::instance().Timer1.setEnabled(false);
        Radio_FM::instance().Timer4.setEnabled(false);
        malloc_trim(0);
        const long ko = sonavel_test::memoire_residente_ko();
        if (tour == 1) apres_un = ko;
        std::printf("after update %d (%.1f s): %ld kB, %+.1f MB since update 1\n", tour, t.elapsed() / 1000.0, ko,
                    (ko - apres_un) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
