#pragma once
// A private sound server for one test: PulseAudio with one null output, on its own socket in a
// fresh folder, started without the user's session (no session bus, no autospawn, no daemon),
// stopped when it goes; and a recording of what that output plays, from its monitor.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <cstdint>

class ServeurSon {
public:
    // The recording's sample rate (mono, 16 bits).
    static constexpr int Frequence = 8000;

    ServeurSon();
    ~ServeurSon();
    ServeurSon(const ServeurSon&) = delete;
    ServeurSon& operator=(const ServeurSon&) = delete;

    // Whether the server answers; what went wrong when it does not.
    bool pret() const { return m_pret; }
    QString erreur() const { return m_erreur; }
    // The GStreamer sink that plays on the null output.
    QString sink() const;

    // Starts recording the output; the samples recorded so far (the recording goes on).
    bool enregistrer();
    QVector<int16_t> echantillons() const;
    void arreter_enregistrement();

private:
    QTemporaryDir m_dossier;
    QProcess m_serveur;
    QProcess m_enregistreur;
    bool m_pret = false;
    QString m_erreur;
    QString adresse() const;
    QString fichier_son() const;
};
