// Any bytes as the settings file: read through the store as the programs read it, and through
// the profile reader directly, with names drawn from the input. No crash, every read ends, and a
// value set in any file reads back as it was set.
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include "platform/ini.h"
#include "platform/reglages.h"

namespace {
void verifier(bool condition) {
    if (!condition) std::abort();
}

QString texte(FuzzedDataProvider& fdp, size_t taille) {
    const std::string octets = fdp.ConsumeRandomLengthString(taille);
    return QString::fromUtf8(octets.data(), int(octets.size()));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store's file in a folder of this run.
    const QString dossier = (QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
                            QStringLiteral("/sonavel_fuzz_reglages_%1").arg(getpid());
    QDir().mkpath(dossier + QStringLiteral("/Sonavel"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t taille) {
    FuzzedDataProvider fdp(data, taille);
    const QString application = texte(fdp, 12), section = texte(fdp, 12), cle = texte(fdp, 12);
    const QString valeur = texte(fdp, 40);
    const std::string brut = fdp.ConsumeRemainingBytesAsString();
    const QByteArray contenu(brut.data(), int(brut.size()));

    {
        QFile f(reglages::chemin_fichier());
        verifier(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        verifier(f.write(contenu) == contenu.size());
    }
    reglages::lire(application, section, cle, QStringLiteral("défaut"));

    const ini::Fichier fichier(contenu);
    const QString nom_section = application + QLatin1Char('/') + section;
    fichier.valeur(nom_section, cle);
    if (ini::noms_valides(nom_section, cle)) {
        // Names as a write gives them.
        const ini::Fichier relu(fichier.avec_valeur(nom_section.trimmed(), cle.trimmed(), valeur));
        const QString* v = relu.valeur(nom_section, cle);
        verifier(v && *v == valeur);
    }
    return 0;
}
