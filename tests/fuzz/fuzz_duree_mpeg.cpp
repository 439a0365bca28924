// Any bytes through the length of an MPEG stream: from memory, and from a file by every way the
// program takes (header, estimate, search, walk). Each ends, with no crash and no read out of
// bounds; a length found is finite and not negative, and the walk counts the same from a file
// (read block by block) as from memory. A run of one byte is now and then put inside the bytes,
// so that files larger than the reads' blocks are tried too.
#include "platform/media_mpeg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {
void verifier(bool condition) {
    if (!condition) std::abort();
}

void verifier_duree(const std::optional<double>& d) {
    verifier(!d || (std::isfinite(*d) && *d >= 0));
}

QString chemin_essai() {
    const QString dossier = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/sonavel_fuzz_duree_%2.mp3").arg(dossier).arg(getpid());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t taille) {
    FuzzedDataProvider fdp(data, taille);
    // Now and then: past the header reads' block (64 KiB) and a walk step's view (16 KiB).
    const bool bourrage = fdp.ConsumeIntegralInRange<uint8_t>(0, 7) == 0;
    const uint32_t longueur_bourrage = fdp.ConsumeIntegralInRange<uint32_t>(0, 80 * 1024);
    const uint8_t octet_bourrage = fdp.ConsumeIntegral<uint8_t>();
    const uint32_t place = fdp.ConsumeIntegral<uint32_t>();
    const std::string reste = fdp.ConsumeRemainingBytesAsString();
    QByteArray octets(reste.data(), int(reste.size()));
    if (bourrage)
        octets.insert(octets.isEmpty() ? 0 : int(place % uint32_t(octets.size() + 1)),
                      QByteArray(int(longueur_bourrage), char(octet_bourrage)));

    const auto en_memoire = media_mpeg::duree(reinterpret_cast<const uint8_t*>(octets.constData()), octets.size());
    verifier_duree(en_memoire);

    const QString chemin = chemin_essai();
    {
        QFile f(chemin);
        verifier(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        verifier(f.write(octets) == octets.size());
    }
    media_mpeg::oublier_durees();
    verifier_duree(media_mpeg::duree_rapide(chemin));
    verifier_duree(media_mpeg::duree_estimee(chemin));
    media_mpeg::parcours_necessaire(chemin);
    media_mpeg::contient_mpeg(chemin);
    media_mpeg::oublier_durees();
    const auto parcours = media_mpeg::duree_parcours(chemin);
    verifier(parcours.has_value() == en_memoire.has_value() && (!parcours || *parcours == *en_memoire));
    verifier_duree(media_mpeg::duree_fichier(chemin));
    QFile::remove(chemin);
    return 0;
}
