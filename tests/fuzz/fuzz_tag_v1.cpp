// Any file and any field values through the ID3v1 reader and writer: no crash, a write keeps
// the audio byte for byte, and what was written reads back as it was set.
#include "tags/TypeTagV1.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {
// Aborting rather than returning makes libFuzzer report a failed check as a crash and keep the
// input that caused it.
void verifier(bool condition) {
    if (!condition) std::abort();
}

// The process id keeps parallel fuzzing workers off each other's file; /dev/shm, when it exists,
// is a memory-backed folder, so the writes for each input stay off the disk.
QString chemin_essai() {
    const QString dossier = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/sonavel_fuzz_tag_%2.mp3").arg(dossier).arg(getpid());
}

// Up to 80 bytes become one field value, read by a further drawn flag either as UTF-8 or as UTF-16
// units with the high byte first, so lone surrogates and characters beyond Latin-1 reach the
// setters too; for example the bytes 0x00 0x41 give "A", and an odd last byte is dropped.
QString texte(FuzzedDataProvider& fdp) {
    const std::string octets = fdp.ConsumeRandomLengthString(80);
    if (fdp.ConsumeBool()) return QString::fromUtf8(octets.data(), int(octets.size()));
    QString unites;
    for (size_t i = 0; i + 1 < octets.size(); i += 2)
        unites += QChar(char16_t((uint8_t(octets[i]) << 8) | uint8_t(octets[i + 1])));
    return unites;
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t taille) {
    FuzzedDataProvider fdp(data, taille);
    const std::string brut = fdp.ConsumeRandomLengthString(600);
    const QByteArray fichier(brut.data(), int(brut.size()));
    const QString chemin = chemin_essai();
    {
        QFile f(chemin);
        verifier(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        verifier(f.write(fichier) == fichier.size());
    }
    const bool assez_long = fichier.size() >= 128;
    // An ID3v1 block sits in the last 128 bytes, and its marker is matched case-insensitively; a
    // file under 128 bytes counts as untagged.
    const bool marque = assez_long && fichier.right(128).left(3).toUpper() == "TAG";

    TypeTagV1 lu;
    const TypeTagV1 copie = lu.lire_tag(chemin);
    verifier(lu.Valide() == marque && copie.Valide() == marque);
    // ID3v1.1 holds a track behind a zero byte and a comment of 28; otherwise the comment has 30.
    const bool avec_piste = marque && fichier[fichier.size() - 3] == '\0' && fichier[fichier.size() - 2] != '\0';
    // Example: a tagged file whose comment slot ends in the bytes 0 and 7 holds track 7, so its
    // comment may have at most 28 characters.
    verifier(copie.Titre().size() <= 30 && copie.Commentaire().size() <= (avec_piste ? 28 : 30));
    verifier(avec_piste || copie.Piste() == 0);
    verifier(lu.Genre() == 255 || (lu.Genre() >= 0 && lu.Genre() <= 147));

    TypeTagV1 tag;
    tag.setValide(fdp.ConsumeBool());
    tag.setTitre(texte(fdp));
    tag.setArtiste(texte(fdp));
    tag.setAlbum(texte(fdp));
    tag.setAnnee(texte(fdp));
    tag.setCommentaire(texte(fdp));
    tag.setPiste(fdp.ConsumeIntegral<int16_t>());
    tag.setGenre(fdp.ConsumeIntegral<int32_t>());
    // These values are later compared with what comes back from zero-padded slots, so the setters
    // must already have dropped every NUL character.
    for (const QString& t : {tag.Titre(), tag.Artiste(), tag.Album(), tag.Annee(), tag.Commentaire()})
        verifier(!t.contains(QChar(0)));

    const bool piste_ok = tag.Piste() >= 0 && tag.Piste() <= 255;
    const bool ecrit = tag.ecrire_tag(chemin);
    // A valid tag with track 300 on a 200-byte file must fail; an invalid tag is a removal and is
    // written whatever its track.
    verifier(ecrit == (assez_long && (!tag.Valide() || piste_ok)));
    const QByteArray apres = contenu(chemin);
    if (!ecrit) {
        verifier(apres == fichier);
    } else {
        // Example: a 1000-byte file ending in a tag keeps its first 872 bytes; the write adds 128
        // bytes back for a valid tag and nothing for an invalid one.
        const QByteArray corps = marque ? fichier.left(fichier.size() - 128) : fichier;
        verifier(apres.size() == corps.size() + (tag.Valide() ? 128 : 0));
        verifier(apres.startsWith(corps));
        if (tag.Valide()) {
            TypeTagV1 relu;
            relu.lire_tag(chemin);
            verifier(relu.Valide());
            verifier(relu.Titre() == tag.Titre() && relu.Artiste() == tag.Artiste() &&
                     relu.Album() == tag.Album() && relu.Annee() == tag.Annee() &&
                     relu.Piste() == tag.Piste());
            // A track leaves room for 28 characters of comment; without one all 30 are kept.
            verifier(relu.Commentaire() == (tag.Piste() != 0 ? tag.Commentaire().left(28) : tag.Commentaire()));
            // Any genre above 147 comes back as 255; for example setGenre(200) reads back 255.
            verifier(relu.Genre() == (tag.Genre() <= 147 ? tag.Genre() : 255));
        }
    }
    QFile::remove(chemin);
    return 0;
}
