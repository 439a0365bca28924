#pragma once
// The benches' floors in plain C and their reading: what the least a step can cost is, and
// the median of runs taken in pairs with it.
#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace planchers {
inline double mediane(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The aim printed beside a figure: "aim <= 2x", or "aim < 200 ms" when `strict`, and "over the
// aim" after a figure that misses it. A bench says so; it never fails.
inline std::string but(double figure, double aim, const char* unite = "x", bool strict = false) {
    const bool manque = strict ? figure >= aim : figure > aim;
    char s[80];
    std::snprintf(s, sizeof s, "aim %s %g%s%s", strict ? "<" : "<=", aim, unite, manque ? "  over the aim" : "");
    return s;
}

// A safe write of `octets` as `nom` in `dossier`: a temporary file written and fsynced, renamed
// over the final one, the folder fsynced. Nanoseconds.
inline qint64 ecriture_sure(const QByteArray& dossier, const QByteArray& octets, const char* nom = "plancher.dfm") {
    const QByteArray provisoire = dossier + "/.plancher.tmp", final = dossier + '/' + nom;
    QElapsedTimer t;
    t.start();
    const int fd = ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const char* p = octets.constData();
    size_t reste = size_t(octets.size());
    while (fd >= 0 && reste > 0) {
        const ssize_t n = ::write(fd, p, reste);
        if (n <= 0) break;
        p += n;
        reste -= size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(provisoire.constData(), final.constData());
    const int d = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(d);
    ::close(d);
    return t.nsecsElapsed();
}
}  // namespace planchers
