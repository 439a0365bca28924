// Pictures whose file never opens (a FIFO waits in open() for a writer): asked for, decoded
// ahead or not, they fail at once as a missing picture would, and the pictures queued behind
// them still load. A watchdog ends the run should a load hang.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <thread>

#include "platform/controles.h"
#include "platform/images.h"
#include "support/sonavel_test.h"

namespace {
// Aborts the program, with what it was doing, unless destroyed within the limit.
class ChienDeGarde {
public:
    ChienDeGarde(const char* quoi, std::chrono::seconds limite)
        : m_fil([this, quoi, limite] {
              std::unique_lock<std::mutex> l(m_m);
              if (!m_cv.wait_for(l, limite, [this] { return m_fini; })) {
                  std::fprintf(stderr, "FAIL: %s still waits after %lld s\n", quoi, (long long)limite.count());
                  std::abort();
              }
          }) {}
    ~ChienDeGarde() {
        {
            std::lock_guard<std::mutex> l(m_m);
            m_fini = true;
        }
        m_cv.notify_one();
        m_fil.join();
    }

private:
    std::mutex m_m;
    std::condition_variable m_cv;
    bool m_fini = false;
    std::thread m_fil;
};
}  // namespace

class TestImagesBloquantes : public QObject {
    Q_OBJECT
private slots:
    void fifo_comme_image_manquante() {
        const QString dossier = sonavel_test::dossier_programme();
        const QString fifo = dossier + "fond_fifo.jpg";
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QImage rouge(8, 8, QImage::Format_RGB32);
        rouge.fill(Qt::red);
        QVERIFY(rouge.save(dossier + "apres_fifo.png", "PNG"));

        // Decoded ahead, the FIFO first: the worker must not stay in it.
        {
            ChienDeGarde garde("the pictures decoded ahead", std::chrono::seconds(60));
            precharger_images({fifo, dossier + "apres_fifo.png"});
            QPixmap p;
            QVERIFY(!charger_image(fifo, p));
            QVERIFY(p.isNull());
            QVERIFY(charger_image(dossier + "apres_fifo.png", p));
            QCOMPARE(p.toImage().pixelColor(0, 0), QColor(Qt::red));
            oublier_images_prechargees();
        }
        // Read when asked, through a picture control and the background of a window.
        {
            ChienDeGarde garde("a picture read when asked", std::chrono::seconds(60));
            QPixmap p;
            QVERIFY(!charger_image(fifo, p));
            Image image;
            QVERIFY(!image.setPicture(fifo));
            QVERIFY(image.setPicture(dossier + "apres_fifo.png"));
        }
    }
};

SONAVEL_TEST_MAIN(TestImagesBloquantes)
#include "test_images_bloquantes.moc"
