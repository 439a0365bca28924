// Figures for the platform core, each beside its floor in plain C, in pairs whose order turns
// round after round; the times are medians of the rounds, the ratio the median of the pairs':
//   - a 10 000-entry list of 418-byte records written safely (fichiers::reecrire_fichier) beside
//     the C safe write of the same bytes (temporary file, fsync, rename, folder fsync);
//   - the same list read the way the program reads a list (one record file, record after
//     record, each decoded into an entry) beside a C read of the whole file;
//   - one entry read as a deck reads the entry it plays (enreg_liste::lire opens the file each
//     time) beside a C open, pread of the record, close.
// A settings read has no floor of its own: it answers from the store's copy in memory, and its
// figure is there to show it stays a lookup (microseconds), not a read of the store's file.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "planchers.h"
#include "platform/enregistrements.h"
#include "platform/fichiers.h"
#include "platform/reglages.h"
#include "playlist/enregistrement_liste.h"
#include "support/liste_exemple.h"

namespace {
double ms(qint64 ns) { return double(ns) / 1e6; }

// The whole file read in C: one open, reads into one buffer, close.
qint64 lecture_en_c(const QByteArray& chemin, qint64& somme) {
    QElapsedTimer t;
    t.start();
    std::vector<char> tampon;
    const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        tampon.resize(size_t(::lseek(fd, 0, SEEK_END)));
        size_t lu = 0;
        while (lu < tampon.size()) {
            const ssize_t n = ::pread(fd, tampon.data() + lu, tampon.size() - lu, off_t(lu));
            if (n <= 0) break;
            lu += size_t(n);
        }
        ::close(fd);
    }
    for (size_t i = 0; i < tampon.size(); i += 418) somme += tampon[i];
    return t.nsecsElapsed();
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    QCoreApplication app(argc, argv);
    const int n = 10000, tours = 9;
    const QString liste = dir.filePath("liste.dfm");
    const QByteArray c_liste = QFile::encodeName(liste), c_dossier = QFile::encodeName(dir.path());
    const QByteArray octets = sonavel_test::liste_exemple(n);
    fichiers::reecrire_fichier(liste, octets);

    std::vector<double> ecriture, ecriture_c, lecture, lecture_c, unitaire, unitaire_c;
    qint64 total = 0;
    for (int tour = 0; tour < tours; ++tour) {
        const bool c_d_abord = tour % 2;
        QElapsedTimer t;

        auto ecrire = [&] {
            t.restart();
            fichiers::reecrire_fichier(liste, octets);
            ecriture.push_back(ms(t.nsecsElapsed()));
        };
        auto ecrire_c = [&] { ecriture_c.push_back(ms(planchers::ecriture_sure(c_dossier, octets))); };
        // The program's list load: one open, every record read and decoded in turn.
        auto lire = [&] {
            t.restart();
            FichierEnregistrements f(liste, enreg_liste::Longueur, FichierEnregistrements::Acces::Lecture);
            const int nombre = f.nombre();
            for (int i = 1; i <= nombre; ++i) {
                const TypeEnregListe e = enreg_liste::decoder(f.lire(i));
                total += e.chemin.trimmed().size() + e.duree_piste.size() + e.volume;
            }
            lecture.push_back(ms(t.nsecsElapsed()));
        };
        auto lire_c = [&] { lecture_c.push_back(ms(lecture_en_c(c_liste, total))); };
        // One entry at a time, 200 entries across the list.
        auto un = [&] {
            t.restart();
            for (int i = 1; i <= 200; ++i) total += enreg_liste::lire(liste, i * 50).volume;
            unitaire.push_back(double(t.nsecsElapsed()) / 200 / 1e3);
        };
        auto un_c = [&] {
            t.restart();
            char r[418];
            for (int i = 1; i <= 200; ++i) {
                const int fd = ::open(c_liste.constData(), O_RDONLY | O_CLOEXEC);
                if (::pread(fd, r, sizeof r, off_t(i * 50 - 1) * 418) > 0) total += r[0];
                ::close(fd);
            }
            unitaire_c.push_back(double(t.nsecsElapsed()) / 200 / 1e3);
        };
        auto paire = [c_d_abord](const auto& nous, const auto& c) {
            if (c_d_abord) c();
            nous();
            if (!c_d_abord) c();
        };
        paire(ecrire, ecrire_c);
        paire(lire, lire_c);
        paire(un, un_c);
    }

    reglages::ecrire("Sonavel V5", "Config", "Mix", "6");
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10000; ++i) (void)reglages::lire("Sonavel V5", "config", "MIX");
    const qint64 reglage = t.nsecsElapsed() / 10000;

    using planchers::mediane;
    std::printf("list of %d records, median of %d rounds, each beside its C floor (checksum %lld)\n", n, tours,
                static_cast<long long>(total));
    std::printf("%-44s %10s %10s %8s %8s\n", "", "ours", "C floor", "ratio", "aim");
    auto ligne = [](const char* quoi, const char* unite, const std::vector<double>& a, const std::vector<double>& b,
                    double but) {
        std::vector<double> rapports;
        for (size_t i = 0; i < a.size(); ++i) rapports.push_back(a[i] / b[i]);
        std::printf("%-44s %7.1f %-2s %7.1f %-2s %7.2fx   %s\n", quoi, mediane(a), unite, mediane(b), unite,
                    mediane(rapports), but > 0 ? planchers::but(mediane(rapports), but).c_str() : "-");
    };
    ligne("safe rewrite (reecrire_fichier)", "ms", ecriture, ecriture_c, 1.5);
    ligne("load and decode, record after record", "ms", lecture, lecture_c, 0);
    ligne("one entry read (file opened each time)", "us", unitaire, unitaire_c, 0);
    std::printf("(the load and the entry read decode each record into an entry of text fields: their floors show\n"
                " what the disk costs; no aim against them, the list window's open has its aim in bench_liste)\n");
    std::printf("one settings read: %.2f us (no floor: answered from memory, it is to stay a lookup)\n",
                reglage / 1e3);
    return 0;
}
