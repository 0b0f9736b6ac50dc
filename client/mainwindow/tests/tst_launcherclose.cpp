// The administrator's forced disconnect while the report launcher and one of
// its parameter screens wait: both unwind before they are let go of, and the
// main window goes after them.
#include "client/mainwindow/lofranolauncher.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "mainwindowtesting.h"
#include "reports/launcher/clsrptlauncher.h"
#include "reports/launcher/frmparams.h"
#include "reports/launcher/frmrptlauncher.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

using mainwindowtest::Client;

namespace {

template <typename W> W *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

} // namespace

class TestLauncherClose : public QObject
{
    Q_OBJECT

private slots:
    void forcedDisconnectWithAParameterScreenOpen()
    {
        lofrano::registerLauncherParts();
        pendrel::ReportLauncher::setFactory(
            [] { return std::make_unique<mainwindow::LofranoLauncher>(); });
        Client c;
        QVERIFY(c.start());
        QPointer<mainwindow::mdiPendrel> main = &c.main();
        QPointer<lofrano::frmRptLauncher> catalogue;
        QPointer<lofrano::frmParams> screen;
        QTimer::singleShot(0, this, [&] {
            catalogue = shownWindow<lofrano::frmRptLauncher>();
            QVERIFY(catalogue);
            rowlane::ListItemCollection &items = catalogue->lvwReports()->ListItems();
            for (int i = 1; i <= items.Count(); ++i)
                if (items.Item(i).Text() == QLatin1String("Open Threads By Owner"))
                    catalogue->lvwReports()->setSelectedItem(items.Item(i));
            QTimer::singleShot(0, this, [&] {
                screen = shownWindow<lofrano::frmParams>();
                QVERIFY(screen);
                dialogtest::saveScreenshot(screen, QStringLiteral("launcher-forced-close.png"));
                main->ClosedByAdmin = true;
                main->close();
            });
            catalogue->mnuParam_Click();
        });
        main->StartReports();
        QVERIFY(!shownWindow<lofrano::frmParams>());
        QVERIFY(!shownWindow<lofrano::frmRptLauncher>());
        QTRY_VERIFY(!main);
        QTRY_VERIFY(!catalogue);
        QVERIFY(!pendrel::client().ClientConnection);
        pendrel::client().CurrentApplication = &c.f.app();
        pendrel::ReportLauncher::setFactory(nullptr);
    }
};

QTEST_MAIN(TestLauncherClose)
#include "tst_launcherclose.moc"
