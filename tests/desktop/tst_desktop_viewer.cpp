// The report viewer program on a desk, reached as the parameter screen reaches
// it: its "Preview Window" with two reports, its menus by keyboard and mouse,
// the box of a refused launch in front and closed with Enter, and its end once
// the last client has let go.
#include "desktopsuite.h"
#include "reports/viewer/gazettoproxy.h"
#include "reports/viewer/tests/viewerfixture.h"

#include <QPointer>
#include <csignal>
#include <thread>

using desktoptest::Suite;

class TestDesktopViewer : public QObject
{
    Q_OBJECT

private slots:
    void previewWindowOnADesk()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        testsupport::Desktop &d = s.d();
        // The viewer starts from this process, with the desk's environment.
        for (const QString &key : s.env.keys())
            qputenv(key.toLocal8Bit(), s.env.value(key).toLocal8Bit());
        QProcess reg;
        reg.setProcessEnvironment(s.env);
        reg.start(desktoptest::bin(QStringLiteral("common/gazetto")),
                  {QStringLiteral("/regserver")});
        QVERIFY(reg.waitForFinished(20000) && reg.exitCode() == 0);
        const QString report = viewertest::writeNumbersReport(s.tmp.path());

        auto viewer = std::make_unique<gazetto::GazettoProxy>();
        const qint64 pid = viewer->serverProcessId();
        QCOMPARE(viewer->LaunchReport(report, QStringLiteral("Long"), viewertest::numberedRows(300),
                                      false, QString(), QStringLiteral("Three hundred")),
                 0L);
        QCOMPARE(viewer->LaunchReport(report, QStringLiteral("Short"), viewertest::numberedRows(3),
                                      false, QString(), QStringLiteral("Three")),
                 0L);
        const quint64 frame = d.waitForWindow(pid, QStringLiteral("^Preview Window"));
        QVERIFY(frame);
        d.activate(frame);
        QVERIFY(d.waitForActive(frame));
        d.screenshot(QStringLiteral("viewer-1-two-reports"));
        desktoptest::checkMenuBar(d, pid, frame, {QStringLiteral("f"), QStringLiteral("w")},
                                  QStringLiteral("viewer-2"));
        if (QTest::currentTestFailed())
            return;

        // A refused launch waits on its box; a person reads it and presses Enter.
        QStringList answered;
        std::thread person([&] {
            const quint64 box = d.waitForWindow(pid, QStringLiteral("Quorvel Says"), 15000);
            if (!box || !d.waitForActive(box))
                return;
            answered << d.title(box).trimmed();
            d.screenshot(QStringLiteral("viewer-3-refused"));
            d.key(QStringLiteral("Return"));
            d.waitUntilGone(box);
        });
        const long refused = viewer->LaunchReport(s.tmp.filePath(QStringLiteral("Numbers.RPT")),
                                                  QStringLiteral("Upper"));
        person.join();
        QCOMPARE(refused, -1L);
        QCOMPARE(answered, QStringList{QStringLiteral("Quorvel Says")});

        viewer.reset();
        QElapsedTimer clock;
        clock.start();
        while (::kill(pid_t(pid), 0) == 0 && clock.elapsed() < 10000)
            QThread::msleep(100);
        QVERIFY2(::kill(pid_t(pid), 0) != 0, "the viewer did not end after its last client");
    }
};

QTEST_MAIN(TestDesktopViewer)
#include "tst_desktop_viewer.moc"
