#pragma once
// A private sound server for one test: PulseAudio with one null output, on its own socket in a
// fresh folder, started without the user's session (no session bus, no autospawn, no daemon),
// stopped when it goes; and a recording of what that output plays, from its monitor. Beside it a
// control: a plain GStreamer tone stream into a null output of its own, recorded the same way,
// so that a drop-out the machine caused (the control drops out too) is told from the program's.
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

    // Starts the control stream and the recording of both outputs (once the control sounds);
    // the samples recorded so far (the recordings go on).
    bool enregistrer();
    QVector<int16_t> echantillons() const;
    QVector<int16_t> echantillons_temoin() const;
    // The index in echantillons() of the control's sample 0 (both recordings measured at one
    // moment; within a recorder's chunk, 50 ms).
    qint64 decalage_temoin() const { return m_decalage; }
    // Whether the control stream played until the recordings stopped.
    bool temoin_a_tenu() const { return m_temoin_a_tenu; }
    void arreter_enregistrement();
    // The control's tone (Hz) and level: a sine at half scale.
    static constexpr int FrequenceTemoin = 1000;

private:
    QTemporaryDir m_dossier;
    QProcess m_serveur;
    QProcess m_enregistreur;
    QProcess m_temoin;
    QProcess m_enregistreur_temoin;
    qint64 m_decalage = 0;
    bool m_temoin_a_tenu = false;
    bool m_pret = false;
    QString m_erreur;
    QString adresse() const;
    QString fichier_son() const;
    QString fichier_temoin() const;
    bool demarrer_enregistreur(QProcess& p, const QString& sortie, const QString& fichier);
};
