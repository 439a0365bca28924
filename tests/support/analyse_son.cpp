/*
 * Measures levels in 16-bit mono recordings. dbfs turns an RMS into decibels relative to 32768,
 * and niveau takes the RMS of a window. niveau_ton isolates one frequency at ServeurSon::Frequence
 * with the Goertzel recurrence. entendu slides 50-ms windows over a time span and adds 0.05 s for
 * each window where that tone reaches the threshold.
 */
#include "support/analyse_son.h"

#include <algorithm>
#include <cmath>

#include "support/serveur_son.h"

namespace analyse_son {
// The RMS is floored at 1e-3, so an all-zero window still gives a finite level instead of the
// logarithm of zero.
double dbfs(double rms) { return 20 * std::log10(std::max(rms, 1e-3) / 32768.0); }

double niveau(const int16_t* e, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += double(e[i]) * e[i];
    return dbfs(std::sqrt(s / n));
}

double niveau_ton(const int16_t* e, int n, int frequence) {
    const double c = 2 * std::cos(2 * M_PI * frequence / ServeurSon::Frequence);
    double s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        const double s = e[i] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // After the recurrence, s1² + s2² − c·s1·s2 is the squared magnitude of the frequency's bin;
    // it is clamped at 0 against rounding.
    const double puissance = std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2);
    // 2·sqrt(power)/n is the sine's peak amplitude, and dividing by √2 turns that peak into the
    // RMS dbfs expects.
    return dbfs(2 * std::sqrt(puissance) / n / std::sqrt(2.0));
}

double entendu(const QVector<int16_t>& e, int frequence, double de, double a, double seuil) {
    constexpr int Fenetre = ServeurSon::Frequence / 20;
    double r = 0;
    // Window w covers seconds w/20 to (w+1)/20, and only whole windows inside the recording count;
    // for example, de=1 and a=2 test windows 20 to 39.
    for (qint64 w = std::max<qint64>(0, qint64(de * 20)); (w + 1) * Fenetre <= e.size() && w < a * 20; ++w)
        if (niveau_ton(e.constData() + w * Fenetre, Fenetre, frequence) >= seuil) r += 0.05;
    return r;
}
}  // namespace analyse_son
