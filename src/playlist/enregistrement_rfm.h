#pragma once
// An entry of an older list ("*.rfm", import only): one 410-byte record, the list record
// without its start field, so the duration sits at byte 402:
//   chemin 0..199, fin_lecture 200..299, genre 300..399, volume 400 (int16), duree_piste 402..409.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

struct TypeEnregRfm {
    QString chemin;
    QString fin_lecture;
    QString genre;
    int16_t volume = 0;
    QString duree_piste;
};

namespace enreg_rfm {
constexpr int Longueur = 410;

// The entry of a record as stored (texts keep their padding).
TypeEnregRfm decoder(const QByteArray& octets);
// Whether a record is a list entry: it names a file (a record of zeros or spaces, as in a
// zero-filled or sparse file, is not one).
bool est_une_entree(const TypeEnregRfm& e);
// Whether an entry's volume holds what an old list stores: from the deck level -4000 to the
// percent 100. The end field is not judged: a text that is not a number is kept as it is.
bool plausible(const TypeEnregRfm& e);
// Every complete record of a file's bytes; a trailing part of a record is not read.
QVector<TypeEnregRfm> decoder_tout(const QByteArray& contenu);
}  // namespace enreg_rfm
