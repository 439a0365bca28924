// Figures for the playlist window's list file: opening a list into the view and rewriting it
// (sauve_tout), beside reading the same bytes raw and writing them two ways: a plain write
// (open, write, close: the floor) and the safe write (temporary file, fsync, rename, which
// sauve_tout uses), at several sizes so that a step growing faster than the rows shows. Then
// the file check of 10,000 and 100,000 rows with no entry missing and with 50 missing, from
// the command to its end, beside its floor: a plain C loop that reads the list file, cuts
// each record's path and stats it; and the longest the window thread was held meanwhile.
//   bench_liste [sauve_tout | verification [ROUNDS]]   (the check's rounds: 7 by default)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "planchers.h"
#include "config/etat.h"
#include "platform/boites.h"
#include "platform/fichiers.h"
#include "platform/programme.h"
#include "platform/travail.h"
#include "playlist/enregistrement_liste.h"
#include "playlist/travail_liste.h"
#include "support/liste_exemple.h"
#include "support/repondeur.h"
#include "support/suivi_boucle.h"
#include "support/sonavel_test.h"
#include "windows/Liste_son.h"
#include "windows/Radio_FM.h"

namespace {
double ms(qint64 ns) { return double(ns) / 1e6; }

// A save asked, then its write on the list's writer thread waited for (asleep): the time to
// the disk. The window thread's own share is what sauve_tout took before it returned.
struct TempsSauvegarde {
    qint64 fenetre_ns = 0, total_ns = 0;
};
TempsSauvegarde sauver_et_attendre(Liste_son& l) {
    TempsSauvegarde r;
    QElapsedTimer t;
    t.start();
    l.sauve_tout();
    r.fenetre_ns = t.nsecsElapsed();
    travail::attendre_ecritures(600000, 0, {}, travail::Pendant::Rien);
    r.total_ns = t.nsecsElapsed();
    QApplication::processEvents();  // the write's answer, outside the figure
    return r;
}

// Waits for the list's long work to end, its closing box answered; false past the limit.
bool attendre_fin(int limite_s) {
    return sonavel_test::attendre([] { return travail::en_cours() == 0 && !travail_liste::occupe(); },
                                  limite_s * 1000LL);
}

// The file check beside its floor at each size, in rounds: the two sides in pairs, the side
// that runs first alternating, the medians of the rounds. The main window is built and shown
// first, as it is in the program whenever the list window can be asked for a check. The check
// is timed from the command to the moment the work ends (its closing box answered), taken by
// the work itself, not by a wait loop's turn.
void banc_verification(const QTemporaryDir& dir, int tours) {
    const QString musique = dir.filePath(QStringLiteral("musique"));
    QDir().mkpath(musique);
    for (int i = 0; i < 1000; ++i) QFile(musique + QStringLiteral("/piste_%1.mp3").arg(i)).open(QIODevice::WriteOnly);
    Radio_FM::instance().show();
    QCoreApplication::processEvents();
    // The list file of each size as a save writes it, every row in it, for the floor.
    const QString liste_plancher = dir.filePath(QStringLiteral("plancher_liste.dfm"));
    const QByteArray fichier_liste = QFile::encodeName(liste_plancher);
    std::printf("%8s %8s %12s %14s %8s %16s   (medians of %d alternated rounds)\n", "rows", "missing", "file check",
                "floor", "ratio", "longest hold", tours);
    for (int lignes : {10000, 100000}) {
        for (int manquants : {0, 50}) {
            QStringList chemins;
            for (int i = 0; i < lignes; ++i) {
                const bool absent = manquants && i % (lignes / manquants) == lignes / manquants / 2;
                chemins << musique + (absent ? QStringLiteral("/absent_%1.mp3").arg(i)
                                             : QStringLiteral("/piste_%1.mp3").arg(i % 1000));
            }
            std::vector<double> verif, plancher, ecriture, rapports, tenues;
            int presents = 0, restent = 0;
            for (int tour = 0; tour < tours; ++tour) {
                // The floor, in C: the list file read, each record's path cut out of it (its
                // padding trimmed) and stated.
                auto mesurer_plancher = [&] {
                    QElapsedTimer t;
                    t.start();
                    presents = 0;
                    // Read by blocks of records into one buffer used again, as C would.
                    static std::vector<char> bloc(size_t(4096) * enreg_liste::Longueur);
                    char chemin[enreg_liste::LargeurChemin + 1];
                    const int fd = ::open(fichier_liste.constData(), O_RDONLY | O_CLOEXEC);
                    for (;;) {
                        size_t lus = 0;
                        while (fd >= 0 && lus < bloc.size()) {
                            const ssize_t n = ::read(fd, bloc.data() + lus, bloc.size() - lus);
                            if (n <= 0) break;
                            lus += size_t(n);
                        }
                        for (size_t r = 0; r + enreg_liste::Longueur <= lus; r += enreg_liste::Longueur) {
                            int n = enreg_liste::LargeurChemin;
                            while (n > 0 && (bloc[r + size_t(n) - 1] == ' ' || bloc[r + size_t(n) - 1] == '\0')) --n;
                            std::memcpy(chemin, bloc.data() + r, size_t(n));
                            chemin[n] = '\0';
                            struct stat st;
                            if (::stat(chemin, &st) == 0 && S_ISREG(st.st_mode)) ++presents;
                        }
                        if (lus < bloc.size()) break;
                    }
                    if (fd >= 0) ::close(fd);
                    plancher.push_back(t.nsecsElapsed() / 1e9);
                };
                auto mesurer_verification = [&] {
                    Liste_son::decharger();
                    Liste_son& l = Liste_son::instance();
                    for (const QString& chemin : chemins) l.ListView1.AddItem(chemin);
                    // The first save of rows just added fills every cell of the view; the list is on
                    // screen when the user asks for the check: neither is the check's.
                    sauver_et_attendre(l);
                    l.show();
                    QCoreApplication::processEvents();
                    Repondeur r;
                    r.attendre_message();
                    QElapsedTimer t;
                    qint64 fin = -1;
                    double tenue = 0;
                    {
                        SuiviBoucle suivi(2);
                        t.start();
                        l.prechar_Click();
                        travail_liste::apres([&] {
                            fin = t.nsecsElapsed();
                            tenue = suivi.plus_long_ecart_ms();
                        });
                        if (!attendre_fin(600) || fin < 0) {
                            std::printf("file check of %d rows: no end after 600 s, stopped\n", lignes);
                            std::exit(1);
                        }
                    }
                    verif.push_back(fin / 1e9);
                    tenues.push_back(tenue);
                    restent = l.ListView1.ListCount();
                    // What the one write of the list at the end costs, alone.
                    ecriture.push_back(sauver_et_attendre(l).total_ns / 1e9);
                };
                if (tour == 0) {
                    Liste_son::decharger();
                    Liste_son& l = Liste_son::instance();
                    for (const QString& chemin : chemins) l.ListView1.AddItem(chemin);
                    sauver_et_attendre(l);
                    QFile::remove(liste_plancher);
                    QFile::copy(dir.filePath(QStringLiteral("liste.dfm")), liste_plancher);
                }
                if (tour % 2) {
                    mesurer_verification();
                    mesurer_plancher();
                } else {
                    mesurer_plancher();
                    mesurer_verification();
                }
                rapports.push_back(verif.back() / plancher.back());
            }
            // The figure is the median of the pairs' ratios: a moment of load biases one pair.
            const double v = planchers::mediane(verif), p = planchers::mediane(plancher),
                         rapport = planchers::mediane(rapports),
                         tenue = *std::max_element(tenues.begin(), tenues.end());
            std::printf("%8d %8d %10.3f s %12.3f s %7.2fx %13.0f ms   (ratio %s; hold, the longest of the rounds: %s; "
                        "pairs: min %.2fx, max %.2fx; a save alone %.3f s; %d rows left, %d found by the floor)\n",
                        lignes, manquants, v, p, rapport, tenue, planchers::but(rapport, 1.5).c_str(),
                        planchers::but(tenue, 200, " ms", true).c_str(),
                        *std::min_element(rapports.begin(), rapports.end()),
                        *std::max_element(rapports.begin(), rapports.end()), planchers::mediane(ecriture), restent,
                        presents);
        }
    }
    std::printf("aims: file check <= 1.5x the floor (read the list file, cut each path, stat it); the window thread "
                "held < 200 ms at a time by the check\n");
}

// sauve_tout of a long list after an edit (one row changed, as every edit saves), until its
// write is on disk, beside the plain C safe write of the same bytes, runs interleaved. The aim:
// at most 1.5x the floor, at 10,000 and 100,000 rows alike (linear in rows); the window
// thread's share (the view turned into bytes) beside it, and the first save after the list
// opens (every row turned into bytes), once.
void sauve_tout_contre_c(const QTemporaryDir& dir, const QString& source) {
    std::printf("\n%8s %14s %16s %8s %14s %16s %18s\n", "rows", "sauve_tout", "C safe write", "ratio", "per row",
                "window's share", "first save, window");
    for (int n : {10000, 100000}) {
        fichiers::reecrire_fichier(source, sonavel_test::liste_exemple(n));
        Liste_son::decharger();
        Liste_son& l = Liste_son::instance();
        l.A_liste_Click();
        QApplication::processEvents();
        const QByteArray octets = fichiers::lire_fichier(source);
        const double premiere = ms(sauver_et_attendre(l).fenetre_ns);
        // Pairs whose first side alternates, many of them: the figure is the median of the
        // pairs' ratios, so a moment of load biases one pair, never the figure.
        std::vector<double> sauve, plancher, rapports, fenetre;
        for (int essai = 0; essai < 15; ++essai) {
            double s = 0, c = 0;
            auto mesurer_sauve = [&] {
                ListView::setSubItem(l.ListView1.ListItem(1 + int(qint64(essai) * 7919 % n)), 4,
                                     QString::number(essai % 100));
                const TempsSauvegarde t = sauver_et_attendre(l);
                s = ms(t.total_ns);
                fenetre.push_back(ms(t.fenetre_ns));
            };
            auto mesurer_plancher = [&] { c = ms(planchers::ecriture_sure(QFile::encodeName(dir.path()), octets)); };
            if (essai % 2) {
                mesurer_plancher();
                mesurer_sauve();
            } else {
                mesurer_sauve();
                mesurer_plancher();
            }
            sauve.push_back(s);
            plancher.push_back(c);
            rapports.push_back(s / c);
        }
        const double s = planchers::mediane(sauve), c = planchers::mediane(plancher);
        std::printf("%8d %11.1f ms %13.1f ms %7.2fx %11.2f us %13.1f ms %15.1f ms   %s   (pairs' ratios: median; "
                    "min %.2fx, max %.2fx)\n",
                    n, s, c, planchers::mediane(rapports), s * 1000.0 / n, planchers::mediane(fenetre), premiere,
                    planchers::but(planchers::mediane(rapports), 1.5).c_str(),
                    *std::min_element(rapports.begin(), rapports.end()),
                    *std::max_element(rapports.begin(), rapports.end()));
    }
    std::printf("aim: sauve_tout, to the disk, <= 1.5x the C safe write at 10k and 100k rows\n\n");
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    programme::definir_dossier(dir.path() + QStringLiteral("/"));
    const QString source = dir.filePath("source.dfm");
    boites::definir_interception([&](const boites::Demande&) {
        boites::Reponse r;
        r.fichier = source;
        return r;
    });

    // "bench_liste sauve_tout" and "bench_liste verification" print those figures alone.
    if (argc > 1 && qstrcmp(argv[1], "sauve_tout") == 0) {
        sauve_tout_contre_c(dir, source);
        Liste_son::decharger();
        return 0;
    }
    const int tours = argc > 2 ? qMax(1, atoi(argv[2])) : 7;
    if (argc > 1 && qstrcmp(argv[1], "verification") == 0) {
        banc_verification(dir, tours);
        Radio_FM::instance().Timer1.setEnabled(false);
        Radio_FM::instance().Timer4.setEnabled(false);
        Liste_son::decharger();
        return 0;
    }
    std::printf("%8s %12s %12s %12s %12s %12s %14s\n", "rows", "raw read", "open", "plain write", "safe write",
                "sauve_tout", "open+save/1k");
    for (int n : {1000, 5000, 10000, 20000}) {
        fichiers::reecrire_fichier(source, sonavel_test::liste_exemple(n));
        QElapsedTimer t;
        t.start();
        const QByteArray octets = fichiers::lire_fichier(source);
        const qint64 lecture_brute = t.nsecsElapsed();

        Liste_son::decharger();
        Liste_son& l = Liste_son::instance();
        t.restart();
        l.A_liste_Click();
        QApplication::processEvents();
        const qint64 ouverture = t.nsecsElapsed();

        t.restart();
        {
            QFile simple(dir.filePath("simple.dfm"));
            simple.open(QIODevice::WriteOnly | QIODevice::Truncate);
            simple.write(octets);
        }
        const qint64 ecriture_simple = t.nsecsElapsed();
        t.restart();
        fichiers::reecrire_fichier(dir.filePath("brut.dfm"), octets);
        const qint64 ecriture_sure = t.nsecsElapsed();

        Radio::etat_lecture.placer_curseur(n / 2);
        const qint64 sauvegarde = sauver_et_attendre(l).total_ns;
        if (l.ListView1.ListCount() != n) std::printf("unexpected row count %d\n", l.ListView1.ListCount());

        std::printf("%8d %10.1f ms %9.1f ms %9.1f ms %9.1f ms %9.1f ms %11.2f ms\n", n, ms(lecture_brute),
                    ms(ouverture), ms(ecriture_simple), ms(ecriture_sure), ms(sauvegarde),
                    ms(ouverture + sauvegarde) / (n / 1000.0));
        if (n == 10000)
            std::printf("%8s open %s, sauve_tout %s\n", "", planchers::but(ms(ouverture), 300, " ms").c_str(),
                        planchers::but(ms(sauvegarde), 150, " ms").c_str());
    }
    std::printf("aim at 10000 rows: open <= 300 ms, sauve_tout <= 150 ms\n");
    sauve_tout_contre_c(dir, source);

    banc_verification(dir, tours);
    Radio_FM::instance().Timer1.setEnabled(false);
    Radio_FM::instance().Timer4.setEnabled(false);
    Liste_son::decharger();
    return 0;
}
