// Any bytes through the length of an MPEG stream: from memory, and from a file by every way the
// program takes (header, estimate, search, walk). Each ends, with no crash and no read out of
// bounds; a length found is finite and not negative, and the walk counts the same from a file
// (read block by block) as from memory.
#include "platform/media_mpeg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>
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
    QByteArray octets(reinterpret_cast<const char*>(data), int(taille));
    // An input starting with "P" and five bytes of control: a run of one byte (up to 80 KiB, past
    // the header reads' block and a walk step's view) put inside the rest. Any other input is
    // the file as it is.
    if (taille >= 6 && data[0] == 'P') {
        const uint32_t longueur = (uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3]) % (80 * 1024 + 1);
        const char octet = char(data[4]);
        const uint8_t place = data[5];
        octets = octets.mid(6);
        octets.insert(int(octets.size() * place / 255), QByteArray(int(longueur), octet));
    }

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
