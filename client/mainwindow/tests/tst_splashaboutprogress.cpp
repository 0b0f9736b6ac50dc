#include "client/dialogs/tests/dialogtesting.h"
#include "client/mainwindow/frmabout.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/frmsplash.h"
#include "controls/flatbutton/flatbutton.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <functional>

using mainwindow::frmProgress;

class TestSplashAboutProgress : public QObject
{
    Q_OBJECT

private slots:
    void progressShowsTheShareDone()
    {
        QStringList seen;
        const int done = frmProgress::forEachItem("Multi Reply", 2, [&](int item) {
            frmProgress &w = frmProgress::instance();
            seen << QStringLiteral("%1 %2").arg(item).arg(w.lblPercent()->text());
            if (item == 2)
                dialogtest::saveScreenshot(&w, QStringLiteral("frmprogress.png"));
        });
        QCOMPARE(done, 2);
        QCOMPARE(seen, (QStringList{"1 0.00%", "2 50.00%"}));
        QVERIFY(!frmProgress::loaded() || !frmProgress::loaded()->isVisible());
    }

    void cancelStopsTheLoopBeforeItsNextItem()
    {
        QList<int> processed;
        const int done = frmProgress::forEachItem("Deleting", 5, [&](int item) {
            processed << item;
            if (item == 2) {
                frmProgress &w = frmProgress::instance();
                QCOMPARE(w.windowTitle(), QStringLiteral("Deleting"));
                QTest::mouseClick(w.FlatButton1(), Qt::LeftButton);
            }
        });
        QCOMPARE(done, 2);
        QCOMPARE(processed, (QList<int>{1, 2}));
        // A window loaded afresh starts at the design's range.
        QCOMPARE(frmProgress::instance().ProgressBar1()->minimum(), 0);
        frmProgress::instance().close();
    }

    void splashClosesOnAKeyOrAClick()
    {
        QPointer<mainwindow::frmSplash> splash = new mainwindow::frmSplash;
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        dialogtest::saveScreenshot(splash, QStringLiteral("frmsplash.png"));
        QTest::keyClick(splash, Qt::Key_Space);
        QTRY_VERIFY(!splash);

        splash = new mainwindow::frmSplash;
        splash->show();
        QTest::mouseClick(splash->Frame1(), Qt::LeftButton, {}, QPoint(100, 200));
        QTRY_VERIFY(!splash);
    }

    void aboutShowsTitleAndVersion()
    {
        QCoreApplication::setApplicationName("Quorvel Client");
        QCoreApplication::setApplicationVersion("1.00.0008");
        auto *about = new mainwindow::frmAbout;
        about->show();
        QCOMPARE(about->windowTitle(), QStringLiteral("About Quorvel Client"));
        QCOMPARE(about->lblVersion()->text(), QStringLiteral("Version 1.0.8"));
        QCOMPARE(about->lblTitle()->text(), QStringLiteral("Quorvel Client"));
        QCOMPARE(mainwindow::frmAbout::versionText("0.1"), QStringLiteral("Version 0.1.0"));
        QVERIFY(!about->lblDisclaimer()->text().contains(QStringLiteral("...")));
        QVERIFY(about->cmdOK()->isVisible());
        dialogtest::saveScreenshot(about, QStringLiteral("frmabout.png"));
        QPointer<mainwindow::frmAbout> gone = about;
        about->close();
        QTRY_VERIFY(!gone);

        // OK, Enter and Escape close it as well.
        for (const auto &press : QList<std::function<void(mainwindow::frmAbout *)>>{
                 [](mainwindow::frmAbout *a) { QTest::mouseClick(a->cmdOK(), Qt::LeftButton); },
                 [](mainwindow::frmAbout *a) { QTest::keyClick(a, Qt::Key_Return); },
                 [](mainwindow::frmAbout *a) { QTest::keyClick(a, Qt::Key_Escape); }}) {
            auto *box = new mainwindow::frmAbout;
            box->show();
            QVERIFY(QTest::qWaitForWindowActive(box));
            QPointer<mainwindow::frmAbout> closing = box;
            press(box);
            QTRY_VERIFY(!closing);
        }
    }
};

QTEST_MAIN(TestSplashAboutProgress)
#include "tst_splashaboutprogress.moc"
