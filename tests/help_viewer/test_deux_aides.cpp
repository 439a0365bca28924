// Two starts of the real help viewer on one help file (the main window's "Aide" clicked twice),
// under a window manager, keys typed through the X server: the second start brings the open
// viewer in front and ends, so no second viewer ever saves over the notes of the first; when
// the open viewer cannot answer, the second says so in French and ends. A viewer killed
// outright blocks no later start. Skipped without an X display, a window manager and xdotool.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QWidget>
#include <csignal>

#include "platform/rtf.h"
#include "support/cadres.h"
#include "support/sonavel_test.h"

namespace {
QString xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// The first visible window of the process whose title matches, "" when none shows.
QString fenetre_montree(const QProcess& p, const QString& titre) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(p.processId()), QStringLiteral("--name"), titre})
        .section(QLatin1Char('\n'), 0, 0);
}

// The same, waited for while the process runs.
QString fenetre_de(const QProcess& p, const QString& titre) {
    for (int i = 0; i < 300; ++i) {
        const QString id = fenetre_montree(p, titre);
        if (!id.isEmpty() || p.state() == QProcess::NotRunning) return id;
        QTest::qWait(100);
    }
    return QString();
}

QString active() { return xdotool({QStringLiteral("getactivewindow")}); }

QString texte_du_fichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QTextDocument doc;
    rtf::lire(f.readAll(), doc);
    return doc.toPlainText();
}
}  // namespace

class TestDeuxAides : public QObject {
    Q_OBJECT
    QTemporaryDir m_dossier;
    QString m_aide;
    QList<QProcess*> m_lances;

    // A viewer started from the program folder, as the main window starts it.
    QProcess* lancer() {
        auto* p = new QProcess(this);
        p->setWorkingDirectory(m_dossier.path());
        p->start(m_dossier.filePath(QStringLiteral("Aide_Sonavel")), {});
        m_lances << p;
        return p;
    }

private slots:
    void initTestCase() {
        if (const QString manque = cadres_test::sans_touches_reelles(); !manque.isEmpty()) QSKIP(qPrintable(manque));
        // A program folder of its own: the viewer keeps its help file beside itself.
        QVERIFY(QFile::copy(QStringLiteral(SONAVEL_DOSSIER_PROGRAMMES "/Aide_Sonavel"), m_dossier.filePath(QStringLiteral("Aide_Sonavel"))));
        m_aide = m_dossier.filePath(QStringLiteral("aide_sonavel_V5.rtf"));
    }
    void init() {
        sonavel_test::nouveau_programme();
        QFile f(m_aide);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Aide de d\\'e9part}");
    }
    void cleanup() {
        for (QProcess* p : std::as_const(m_lances)) {
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGCONT);
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        m_lances.clear();
    }

    // The second start brings the first viewer in front, with the keyboard, and ends without a
    // window: the note typed in the first, then more typed after the second start, are saved.
    void deuxieme_lancement_amene_la_premiere() {
        QProcess* a = lancer();
        const QString fenetre_a = fenetre_de(*a, QStringLiteral("^Aide programme Sonavel V5$"));
        QVERIFY(!fenetre_a.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(active(), fenetre_a, 10000);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), fenetre_a, QStringLiteral("300"),
                 QStringLiteral("300"), QStringLiteral("click"), QStringLiteral("1")});
        cadres_test::taper(QStringLiteral("ctrl+End"));
        xdotool({QStringLiteral("type"), QStringLiteral(" note un")});

        // The user goes back to the main window, and clicks "Aide" again.
        QWidget principale;
        principale.setWindowTitle(QStringLiteral("Principale"));
        cadres_test::cadre_montre(principale);
        principale.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principale, 10000));
        QProcess* b = lancer();
        QVERIFY2(b->waitForFinished(15000), "the second start is still running");
        QCOMPARE(b->exitStatus(), QProcess::NormalExit);
        QCOMPARE(b->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(active(), fenetre_a, 10000);

        xdotool({QStringLiteral("type"), QStringLiteral(" et deux")});
        cadres_test::taper(QStringLiteral("Escape"));
        QVERIFY(a->waitForFinished(10000));
        QCOMPARE(texte_du_fichier(m_aide), QStringLiteral("Aide de départ note un et deux"));
    }

    // An open viewer that cannot answer (stopped): the second start says so and ends on OK.
    // Killed outright, a viewer leaves no lock behind: the next start shows the help.
    void premiere_sans_reponse_puis_tuee() {
        QProcess* a = lancer();
        QVERIFY(!fenetre_de(*a, QStringLiteral("^Aide programme Sonavel V5$")).isEmpty());
        ::kill(pid_t(a->processId()), SIGSTOP);
        QProcess* b = lancer();
        const QString boite = fenetre_de(*b, QStringLiteral("^Aide_Sonavel$"));
        QVERIFY2(!boite.isEmpty(), "the second start showed no message");
        QVERIFY(fenetre_montree(*b, QStringLiteral("^Aide programme")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(active(), boite, 10000);
        cadres_test::taper(QStringLiteral("Return"));
        QVERIFY(b->waitForFinished(10000));
        QCOMPARE(b->exitCode(), 0);
        const QString dit = QString::fromUtf8(b->readAllStandardError());
        QVERIFY2(dit.contains(QStringLiteral("L'aide Sonavel est déjà ouverte")), qPrintable(dit));
        ::kill(pid_t(a->processId()), SIGCONT);
        QVERIFY(a->state() == QProcess::Running);

        ::kill(pid_t(a->processId()), SIGKILL);
        QVERIFY(a->waitForFinished(5000));
        QProcess* c = lancer();
        QVERIFY(!fenetre_de(*c, QStringLiteral("^Aide programme Sonavel V5$")).isEmpty());
        QCOMPARE(texte_du_fichier(m_aide), QStringLiteral("Aide de départ"));
    }
};

SONAVEL_TEST_MAIN(TestDeuxAides)
#include "test_deux_aides.moc"
