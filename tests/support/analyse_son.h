#pragma once
// Reading a recording of ServeurSon (mono, 16 bits, ServeurSon::Frequence): the level of a
// stretch and of one tone in it, so that a test whose files are each a tone of their own tells
// from the sound alone what played when.
#include <QVector>
#include <cstdint>

namespace analyse_son {
// The RMS of 16-bit samples in dB below full scale (-60 for silence).
double dbfs(double rms);
// The level of a window of n samples (dBFS).
double niveau(const int16_t* e, int n);
// The level of one frequency in a window (Goertzel), as the RMS of a sine (dBFS).
double niveau_ton(const int16_t* e, int n, int frequence);
// Seconds, in 50-ms windows, from second `de` to second `a` of the recording, in which that
// tone sounds at `seuil` dBFS or above.
double entendu(const QVector<int16_t>& e, int frequence, double de, double a, double seuil = -30);
}  // namespace analyse_son
