/*
 * Builds the media files the tests use, either by running GStreamer pipelines written as text with
 * a %1 where the file sink goes, or by writing given bytes. Each public maker picks a file name
 * from its parameters and then goes through fabriquer. fabriquer returns an existing file at once;
 * otherwise it writes a temporary file and renames it into dossier(). son() and image() supply the
 * raw audio and video sources, counted in 10 ms audio buffers or 25 fps frames. nom_ms() puts the
 * length in milliseconds into the name, so files of different lengths never share a name.
 * DisqueLent throttles media_mpeg reads for the life of the object.
 */
#include "support/fixtures.h"

#include <gst/gst.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cmath>

#include "platform/media_mpeg.h"

namespace fixtures {
namespace {
// audiotestsrc sends 10 ms buffers: lengths are whole numbers of them.
int tampons(double secondes) { return int(std::lround(secondes * 100)); }

// Raw 44.1 kHz stereo source of the given waveform; 441 samples per buffer make each buffer 10 ms,
// so 2.5 s gives num-buffers=250.
QString son(double secondes, const char* onde = "sine") {
    return QStringLiteral("audiotestsrc wave=%1 num-buffers=%2 samplesperbuffer=441 ! "
                          "audio/x-raw,rate=44100,channels=2,format=S16LE")
        .arg(QLatin1String(onde))
        .arg(tampons(secondes));
}

// Test picture at 25 frames a second, with the frame count rounded: 1.03 s gives 26 frames.
QString image(double secondes) {
    return QStringLiteral("videotestsrc pattern=smpte num-buffers=%1 ! "
                          "video/x-raw,width=320,height=240,framerate=25/1")
        .arg(std::lround(secondes * 25));
}

// Puts the length in milliseconds into the name: ("wav", 2.5, "wav") gives wav_2500ms.wav, the
// name a later run looks for to reuse the file.
QString nom_ms(const char* prefixe, double secondes, const char* extension) {
    return QStringLiteral("%1_%2ms.%3")
        .arg(QLatin1String(prefixe))
        .arg(std::lround(secondes * 1000))
        .arg(QLatin1String(extension));
}

// ecrire makes the file under the name it is given and returns what failed, or nothing.
// Writes to a unique temporary name and renames, so that tests running side by side never see
// half a file.
template <class Ecrire>
QString fabriquer(const QString& nom, Ecrire ecrire) {
    const QString chemin = dossier() + QLatin1Char('/') + nom;
    // An existing file is returned without being checked or rebuilt, so a changed pipeline needs a
    // new name or an emptied folder.
    if (QFileInfo::exists(chemin)) return chemin;
    // The UUID suffix keeps concurrent makers of the same fixture from writing into one temporary
    // file.
    const QString temp = chemin + QStringLiteral(".%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString echec = ecrire(temp);
    if (!echec.isEmpty()) {
        QFile::remove(temp);
        // qFatal ends the process, so a fixture that cannot be made stops the whole test
        // executable rather than one test.
        qFatal("fixture %s: %s", qPrintable(nom), qPrintable(echec));
    }
    // When the rename fails, the temporary copy is dropped, and the check below decides whether
    // another writer left the final file.
    if (!QFile::rename(temp, chemin)) QFile::remove(temp);  // another process made it first
    if (!QFileInfo::exists(chemin)) qFatal("fixture %s could not be made", qPrintable(nom));
    return chemin;
}

// Runs a pipeline whose description has %1 where the output file goes.
QString encoder(const QString& nom, const QString& description) {
    return fabriquer(nom, [&](const QString& temp) {
        // GStreamer is initialised on the first fixture that needs encoding, so byte-only fixtures
        // do not need it.
        if (!gst_is_initialized()) gst_init(nullptr, nullptr);
        // arg fills the lowest placeholder, so every description built below leaves %1 free for
        // the sink.
        const QString texte = description.arg(QStringLiteral("filesink location=\"%1\"").arg(temp));
        GError* e = nullptr;
        GstElement* p = gst_parse_launch(texte.toUtf8().constData(), &e);
        // A parse can return a pipeline and still set an error, so either case counts as failure;
        // the message comes from the GError when there is one.
        if (!p || e) return QString::fromUtf8(e ? e->message : "?");
        gst_element_set_state(p, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(p);
        // Waits up to 300 s for end of stream or an error; end of stream with no error means the
        // file is complete.
        GstMessage* m = gst_bus_timed_pop_filtered(
            bus, 300 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        QString echec;
        if (!m) echec = QStringLiteral("timed out");
        else if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) {
            gst_message_parse_error(m, &e, nullptr);
            echec = QString::fromUtf8(e->message);
            g_error_free(e);
        }
        if (m) gst_message_unref(m);
        gst_object_unref(bus);
        // The pipeline goes to NULL before its last unref so that the file sink has closed its
        // file before fabriquer renames it.
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
        return echec;
    });
}

QString ecrire_octets(const QString& nom, const QByteArray& octets) {
    return fabriquer(nom, [&](const QString& temp) {
        QFile f(temp);
        // A short write counts as a failure, as an open error does; an empty array writes a
        // zero-length file.
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            return f.errorString();
        return QString();
    });
}
}  // namespace

QString dossier() {
    // Computed once per process: the environment variable wins over the build-time folder, which
    // wins over a folder under the system temp path.
    static const QString d = [] {
        QString chemin = qEnvironmentVariable("SONAVEL_FIXTURE_DIR");
#ifdef SONAVEL_FIXTURE_DIR
        if (chemin.isEmpty()) chemin = QStringLiteral(SONAVEL_FIXTURE_DIR);
#endif
        if (chemin.isEmpty()) chemin = QDir::tempPath() + QStringLiteral("/sonavel-fixtures");
        // Created here so that every maker can write into it without checking.
        QDir().mkpath(chemin);
        return chemin;
    }();
    return d;
}

QString mp3(double secondes, Debit debit, bool xing) {
    const bool variable = debit == Debit::Variable;
    // The Xing file is made from the plain file of the same length and rate, which the recursive
    // call builds or reuses. The two-string arg puts that path in %2 and writes %1 back for
    // encoder.
    if (xing)  // the same stream with a Xing header in front
        return encoder(nom_ms(variable ? "mp3_vbr_xing" : "mp3_cbr_xing", secondes, "mp3"),
                       QStringLiteral("filesrc location=\"%2\" ! mpegaudioparse ! xingmux ! %1")
                           .arg(QStringLiteral("%1"), mp3(secondes, debit, false)));
    if (!variable)
        return encoder(nom_ms("mp3_cbr", secondes, "mp3"),
                       son(secondes) + " ! lamemp3enc target=bitrate bitrate=128 cbr=true ! %1");
    // A tenth of silence, then white noise: the bit rate jumps from the lowest to the highest.
    const double silence = std::round(secondes * 10) / 100;
    // The encoder and the %1 sink follow the concat element in one chain; the two sources come
    // after as separate chains that link into c.
    return encoder(nom_ms("mp3_vbr", secondes, "mp3"),
                   "concat name=c ! lamemp3enc target=quality quality=2 ! %1 " +
                       son(silence, "silence") + " ! c. " +
                       son(secondes - silence, "white-noise") + " ! c.");
}

QString ton(double secondes, int frequence) {
    // The chained arg calls fill %1 with the frequency and %2 with the buffers, then replace %3
    // with a literal %1 kept for encoder.
    return encoder(QStringLiteral("ton_%1hz_%2ms.mp3").arg(frequence).arg(std::lround(secondes * 1000)),
                   QStringLiteral("audiotestsrc wave=sine freq=%1 volume=0.5 num-buffers=%2 samplesperbuffer=441 ! "
                                  "audio/x-raw,rate=44100,channels=2,format=S16LE ! "
                                  "lamemp3enc target=bitrate bitrate=128 cbr=true ! %3")
                       .arg(frequence)
                       .arg(tampons(secondes))
                       .arg(QStringLiteral("%1")));
}

QString wav(double secondes) {
    return encoder(nom_ms("wav", secondes, "wav"), son(secondes) + " ! wavenc ! %1");
}

QString wma(double secondes) {
    return encoder(nom_ms("wma", secondes, "wma"),
                   son(secondes) + " ! audioconvert ! avenc_wmav2 ! asfmux ! %1");
}

QString avi(double secondes, bool avec_son) {
    // The video chain ends at the sink; the sound chain, when wanted, links into the muxer named
    // m.
    QString d = image(secondes) + " ! jpegenc ! avimux name=m ! %1";
    if (avec_son) d += " " + son(secondes) + " ! m.";
    return encoder(nom_ms(avec_son ? "avi" : "avi_muet", secondes, "avi"), d);
}

QString mpeg(double secondes) {
    return encoder(nom_ms("mpeg", secondes, "mpg"),
                   image(secondes) + " ! mpeg2enc format=0 ! mpegvideoparse ! avmux_mpeg name=m ! %1 " +
                       son(secondes) + " ! audioconvert ! avenc_mp2 ! mpegaudioparse ! m.");
}

QString mpeg_audio(double secondes, int couche, int frequence) {
    // Any layer other than 2 gets the MP3 encoder.
    const QString encodeur = couche == 2 ? QStringLiteral("avenc_mp2 bitrate=64000")
                                         : QStringLiteral("lamemp3enc target=bitrate bitrate=64 cbr=true");
    // One arg call fills both %1, so layer 2 at 22050 Hz for 1 s is named
    // mpeg_l2_22050hz_1000ms.mp2.
    return encoder(QStringLiteral("mpeg_l%1_%2hz_%3ms.mp%1").arg(couche).arg(frequence).arg(std::lround(secondes * 1000)),
                   son(secondes) + QStringLiteral(" ! audioconvert ! audioresample ! audio/x-raw,channels=1,rate=%1 ! ")
                                       .arg(frequence) + encodeur + " ! %1");
}

QString aac_adts(double secondes) {
    return encoder(nom_ms("aac_adts", secondes, "aac"),
                   son(secondes) + " ! audioconvert ! avenc_aac ! aacparse ! "
                                   "audio/mpeg,stream-format=adts ! %1");
}

QString octets(const QString& nom, const QByteArray& contenu) { return ecrire_octets(nom, contenu); }

// Forty repeats of a 39-byte text give a 1560-byte file that is not sound.
QString texte_nomme_mp3() {
    return ecrire_octets(QStringLiteral("texte.mp3"),
                         QByteArray("Ceci n'est pas un son.\nJuste du texte.\n").repeated(40));
}

QString png_nomme_mp3() {
    // A single test frame encoded as a real 64×64 PNG, kept under an .mp3 name.
    return encoder(QStringLiteral("image_png.mp3"),
                   QStringLiteral("videotestsrc num-buffers=1 ! video/x-raw,width=64,height=64 ! "
                                  "pngenc ! %1"));
}

// Zero bytes under an .mp3 name.
QString fichier_vide() { return ecrire_octets(QStringLiteral("vide.mp3"), QByteArray()); }
// Sets the media_mpeg read throttle for the object's lifetime; the destructor passes 0.
DisqueLent::DisqueLent(int64_t octets_par_seconde) { media_mpeg::brider_lecture(octets_par_seconde); }
DisqueLent::~DisqueLent() { media_mpeg::brider_lecture(0); }
}  // namespace fixtures
