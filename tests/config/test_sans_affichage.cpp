// Started without any display, both programs say so in French and English and end with code 1,
// never with an abort.
#include <QProcess>
#include <QTemporaryDir>

#include "support/sonavel_test.h"

// Each row runs one program as a child process from a temporary copy of the programs folder and
// checks how it exits and what it writes on stderr.
class TestSansAffichage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dossier;

private slots:
    void initTestCase() {
        // Every later start uses this copy, so the whole test case stops here if the copy fails.
        QVERIFY(sonavel_test::copier_dossier_programmes(QStringLiteral(SONAVEL_DOSSIER_PROGRAMMES), m_dossier.path()));
    }
    void message_et_code_1_data() {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("display");
        QTest::newRow("Sonavel_V5, no DISPLAY") << "Sonavel_V5" << QString();
        QTest::newRow("Sonavel_V5, unreachable DISPLAY") << "Sonavel_V5" << ":1999";
        QTest::newRow("Aide_Sonavel, no DISPLAY") << "Aide_Sonavel" << QString();
    }
    void message_et_code_1() {
        QFETCH(QString, programme);
        QFETCH(QString, display);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three are removed so the child inherits no display or platform choice from the
        // test's own environment; only the unreachable row then sets DISPLAY again.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start(m_dossier.filePath(programme), {});
        // A program that hangs fails here within 30 s instead of blocking the run.
        QVERIFY(p.waitForFinished(30000));
        // A normal exit tells code 1 apart from a crash or abort.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString erreurs = QString::fromUtf8(p.readAllStandardError());
        // The whole of stderr is printed when the text is missing.
        QVERIFY2(erreurs.contains("un affichage graphique est nécessaire"), qPrintable(erreurs));
        QVERIFY2(erreurs.contains("a graphical display is needed"), qPrintable(erreurs));
    }
};

SONAVEL_TEST_MAIN(TestSansAffichage)
#include "test_sans_affichage.moc"
