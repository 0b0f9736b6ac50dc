#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/iconmenu/iconmenustyle.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "dialogs/dialogstate.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/printwindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/rptformat.h"
#include "reports/viewer/cgazetto.h"
#include "reports/viewer/frmgazetto.h"
#include "reports/viewer/frmmdigazetto.h"
#include "reports/viewer/pageview.h"
#include "reports/viewer/tests/viewerfixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using gazetto::cGazetto;
using gazetto::frmGazetto;
using gazetto::frmMdiGazetto;

namespace {

reports::ReportRows rows(int n)
{
    return viewertest::numberedRows(n);
}

int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

void click(const char *toolName)
{
    frmMdiGazetto *frame = frmMdiGazetto::current();
    QVERIFY(frame);
    emit frame->ab()->toolClick(frame->tool(QString::fromLatin1(toolName)));
}

// OK on the print dialog with the PDF printer, which then asks for the file.
void okToPdf(pickwell::PrintWindow *w, const QString &file)
{
    dialogtesting::whenShown<pickwell::OpenSaveWindow>([file](pickwell::OpenSaveWindow *save) {
        save->listFolder(QFileInfo(file).absolutePath());
        save->nameBox()->setText(QFileInfo(file).fileName());
        QTest::mouseClick(save->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
}

QString pageText()
{
    return frmMdiGazetto::current()->tool(QStringLiteral("Cmdpagedisplay"))->caption();
}

// The window's layout runs on after its first page; the whole report, once it is done.
bool laidOut(frmGazetto *w)
{
    return QTest::qWaitFor(
        [w] { return w->layoutComplete() && w->pageTotal() == w->CrystalReport1().pageCount(); });
}

// The pages of the whole report, laid out here.
int pagesOf(const QString &report, int rows)
{
    return reports::layoutReport(reports::RptFormat::load(report), viewertest::numberedRows(rows),
                                 QString(), QDateTime::currentDateTime())
        .pageCount();
}

bool enabled(const char *toolName)
{
    return frmMdiGazetto::current()->tool(QString::fromLatin1(toolName))->enabled();
}

} // namespace

class TestGazetto : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_report;

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        m_report = viewertest::writeNumbersReport(m_dir.path());
        QVERIFY(!m_report.isEmpty());
    }
    void init() { pickwell::dialogState() = pickwell::DialogState{}; }

    void aWrongFileNameIsRefused()
    {
        pickwell::ScriptedAnswers answers;
        cGazetto viewer;
        for (const QString &path : {m_dir.filePath("Numbers.RPT"), QString()}) {
            QCOMPARE(viewer.LaunchReport(path, "Numbers", rows(3)), -1L);
            QCOMPARE(
                answers.texts().last(),
                QStringLiteral("Pl. Check the Crystal Report file name and .rpt extension.\r\n"));
        }
        QVERIFY(!frmMdiGazetto::current());
        QCOMPARE(viewer.count(), 0);
    }

    void onePageAndItsButtons()
    {
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(m_report, "Numbers", rows(10), false, "", "Ten"), 0L);
        QVERIFY(frmMdiGazetto::current());
        QCOMPARE(pageText(), QStringLiteral("  1 of 1"));
        for (const char *b : {"tblrptserverfirstpage", "tblrptserverpreviouspage",
                              "tblrptservernextpage", "tblrptserverlastpage"})
            QVERIFY2(!enabled(b), b);
        QCOMPARE(frmMdiGazetto::current()->tool("Cbozoomer")->listIndex(), 5);
        QCOMPARE(viewer.window(1)->windowTitle(), QStringLiteral("Numbers"));
    }

    void theFrameDrawsItsMenusWithIcons()
    {
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(m_report, "Numbers", rows(10)), 0L);
        frmMdiGazetto *frame = frmMdiGazetto::current();
        auto *menus = frame->findChild<pulldex::uctlPulldex *>();
        QVERIFY(menus && menus->SubClass() && menus->SysMenu());
        QCOMPARE(menus->hwnd(), frame);
        QCOMPARE(menus->BackColor(), qint32(platform::style::SuiteBgr));
        // The animation's slot ends the toolbar, hidden with its control.
        commandbar::Band *bar = frame->ab()->band(QStringLiteral("tblrptserver"));
        commandbar::Tool *slot = bar->toolAt(bar->count() - 1);
        QCOMPARE(slot->name(), QStringLiteral("tlbAnimate"));
        QVERIFY(!slot->visible() && slot->hostedControl() && !slot->hostedControl()->isVisible());
        for (const char *band : {"popmenufile", "popmenuwindow"}) {
            auto *menu =
                qobject_cast<QMenu *>(frame->ab()->band(QString::fromLatin1(band))->widget());
            QVERIFY(menu);
            QVERIFY(dynamic_cast<pulldex::IconMenuStyle *>(menu->style()));
            for (QAction *a : menu->actions())
                QVERIFY2(menus->recordOf(a), qPrintable(a->text()));
        }
        auto *file =
            qobject_cast<QMenu *>(frame->ab()->band(QStringLiteral("popmenufile"))->widget());
        file->popup(frame->mapToGlobal(QPoint(8, 24)));
        QTRY_VERIFY(file->isVisible());
        dialogtesting::saveScreenshot(*file, QStringLiteral("gazetto-file-menu.png"));
        file->close();
    }

    void pagingZoomAndTwoWindows()
    {
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(m_report, "Long", rows(480), false, "", "Long"), 0L);
        frmGazetto *first = viewer.window(1);
        QVERIFY(laidOut(first));
        QCOMPARE(first->pageTotal(), 10);
        click("tblrptserverlastpage");
        click("tblrptserverfirstpage");
        click("tblrptservernextpage");
        QCOMPARE(first->currentPage(), 2);
        QCOMPARE(pageText(), QStringLiteral("  2 of 10"));
        QVERIFY(enabled("tblrptserverpreviouspage") && enabled("tblrptservernextpage"));
        // Page Width zooms to 59.
        commandbar::Tool *zoom = frmMdiGazetto::current()->tool("Cbozoomer");
        zoom->setListIndex(1);
        emit frmMdiGazetto::current()->ab()->listChange(zoom);
        QCOMPARE(first->pageView()->zoom(), 59);

        QCOMPARE(viewer.LaunchReport(m_report, "Short", rows(3), false, "", "Short"), 0L);
        QCOMPARE(frmMdiGazetto::current()->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(pageText(), QStringLiteral("  1 of 1"));
        QCOMPARE(zoom->listIndex(), 5);
        dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                      QStringLiteral("gazetto-two-windows.png"));
        // Back to the first: its own page, zoom and buttons.
        frmMdiGazetto::current()->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        QCOMPARE(pageText(), QStringLiteral("  2 of 10"));
        QCOMPARE(zoom->listIndex(), 1);
        QVERIFY(enabled("tblrptserverpreviouspage"));
        click("mnuwindowcascade");
        dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                      QStringLiteral("gazetto-cascade.png"));
    }

    // Tile Horizontal stacks the windows in full-width rows, Tile Vertical sets
    // them side by side in full-height columns.
    void tilesEachTheirWay()
    {
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(m_report, "One", rows(3), false, "", "One"), 0L);
        QCOMPARE(viewer.LaunchReport(m_report, "Two", rows(3), false, "", "Two"), 0L);
        QMdiArea *area = frmMdiGazetto::current()->mdiArea();
        const QRect room = area->viewport()->rect();
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        QCOMPARE(windows.size(), 2);
        windows.first()->showMaximized();
        click("mnuwindowtilehorizontal");
        for (QMdiSubWindow *w : windows) {
            QVERIFY(!w->isMaximized());
            QCOMPARE(w->geometry().width(), room.width());
            QVERIFY(qAbs(w->geometry().height() - room.height() / 2) <= 1);
        }
        QCOMPARE(windows[0]->geometry().left(), windows[1]->geometry().left());
        QVERIFY(windows[0]->geometry().top() != windows[1]->geometry().top());
        dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                      QStringLiteral("gazetto-tile-horizontal.png"));
        click("mnuwindowtilevertical");
        for (QMdiSubWindow *w : windows) {
            QCOMPARE(w->geometry().height(), room.height());
            QVERIFY(qAbs(w->geometry().width() - room.width() / 2) <= 1);
        }
        QCOMPARE(windows[0]->geometry().top(), windows[1]->geometry().top());
        QVERIFY(windows[0]->geometry().left() != windows[1]->geometry().left());
        dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                      QStringLiteral("gazetto-tile-vertical.png"));
    }

    // Page 1 shows while the rest is laid out; Last Page then waits for the last page
    // and shows it with the report's total, and a print has every page.
    void theLastPageWhileLayingOut()
    {
        cGazetto viewer;
        const int n = 200000, total = pagesOf(m_report, n);
        QCOMPARE(viewer.LaunchReport(m_report, "Long", rows(n), false, "", "Long"), 0L);
        frmGazetto *w = viewer.window(1);
        QCOMPARE(w->currentPage(), 1);
        const bool underWay = !w->layoutComplete();
        if (underWay) {
            QVERIFY2(pageText().endsWith(QLatin1Char('+')), qPrintable(pageText()));
            QVERIFY(enabled("tblrptservernextpage") && enabled("tblrptserverlastpage"));
            dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                          QStringLiteral("gazetto-first-page-laying-out.png"));
            // The whole page, its footer's total as far as it is known.
            dialogtesting::saveScreenshot(
                *w->pageView()->widget(),
                QStringLiteral("gazetto-first-page-laying-out-paper.png"));
        }
        click("tblrptserverlastpage");
        if (underWay && !w->layoutComplete()) {
            QCOMPARE(w->pageWanted(), -1);
            QCOMPARE(w->pageView()->cursor().shape(), Qt::BusyCursor);
        }
        QVERIFY(laidOut(w));
        QTRY_COMPARE(w->currentPage(), total);
        QCOMPARE(w->pageTotal(), total);
        QCOMPARE(w->pageWanted(), 0);
        QCOMPARE(pageText(), QStringLiteral("  %1 of %1").arg(total));
        QVERIFY(!enabled("tblrptservernextpage") && !enabled("tblrptserverlastpage"));
        QVERIFY(enabled("tblrptserverfirstpage") && enabled("tblrptserverpreviouspage"));
        const reports::ReportPage last = w->CrystalReport1().pages().page(total - 1);
        QVERIFY(std::any_of(last.items.begin(), last.items.end(), [&](const auto &item) {
            return item.text == QStringLiteral("Page %1 of %1").arg(total);
        }));
        click("tblrptservernextpage");
        QCOMPARE(w->currentPage(), total);
        click("tblrptserverfirstpage");
        QCOMPARE(pageText(), QStringLiteral("   1 of %1").arg(total));
        dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                      QStringLiteral("gazetto-first-page-laid-out.png"));
    }

    // Closing the window or letting go of the last object (a log-off) while the
    // layout goes on stops it.
    void closingWhileLayingOutStopsTheLayout_data()
    {
        QTest::addColumn<bool>("logOff");
        QTest::newRow("window closed") << false;
        QTest::newRow("object released") << true;
    }
    void closingWhileLayingOutStopsTheLayout()
    {
        QFETCH(bool, logOff);
        const int n = 200000, total = pagesOf(m_report, n);
        auto viewer = std::make_unique<cGazetto>();
        QCOMPARE(viewer->LaunchReport(m_report, "Long", rows(n), false, "", "Long"), 0L);
        QPointer<frmGazetto> w = viewer->window(1);
        const reports::PageModel kept = w->CrystalReport1().pages();
        const bool underWay = !kept.complete();
        if (logOff)
            viewer.reset();
        else
            w->parentWidget()->close();
        QTRY_VERIFY(!w);
        QTRY_VERIFY(kept.complete());
        if (underWay)
            QVERIFY(kept.pageCount() < total);
        QCOMPARE(frmMdiGazetto::current() == nullptr, logOff);
    }

    // Print asked for while the layout goes on prints every page.
    void printingWhileLayingOutPrintsEveryPage()
    {
        cGazetto viewer;
        const int n = 100000, total = pagesOf(m_report, n);
        QCOMPARE(viewer.LaunchReport(m_report, "Long", rows(n), false, "", "Long"), 0L);
        frmGazetto *window = viewer.window(1);
        const QString file = m_dir.filePath(QStringLiteral("whole.pdf"));
        auto &state = pickwell::dialogState();
        state.printer = std::make_shared<QPrinter>();
        state.printer->setOutputFormat(QPrinter::PdfFormat);
        state.printer->setOutputFileName(file);
        dialogtesting::whenShown<pickwell::PrintWindow>(
            [&](pickwell::PrintWindow *w) { okToPdf(w, file); });
        click("tblrptserverprint");
        QCOMPARE(pdfPages(file), total);
        QVERIFY(window->layoutComplete());
        QTRY_COMPARE(window->pageTotal(), total);
        QCOMPARE(pageText(), QStringLiteral("  1 of %1").arg(total));
    }

    void printingARange()
    {
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(m_report, "Long", rows(480), false, "", "Long"), 0L);
        frmGazetto *window = viewer.window(1);
        window->Zoom(150);
        const QString file = m_dir.filePath(QStringLiteral("range.pdf"));
        auto &state = pickwell::dialogState();
        state.printer = std::make_shared<QPrinter>();
        state.printer->setOutputFormat(QPrinter::PdfFormat);
        state.printer->setOutputFileName(file);
        dialogtesting::whenShown<pickwell::PrintWindow>([&](pickwell::PrintWindow *w) {
            QTest::mouseClick(w->pagesOption(), Qt::LeftButton);
            w->fromBox()->setText(QStringLiteral("2"));
            w->toBox()->setText(QStringLiteral("3"));
            okToPdf(w, file);
        });
        click("tblrptserverprint");
        QCOMPARE(pdfPages(file), 2);
        QCOMPARE(window->pageView()->zoom(), 150);

        // Cancel prints nothing.
        QFile::remove(file);
        dialogtesting::whenShown<pickwell::PrintWindow>([&](pickwell::PrintWindow *w) {
            QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        });
        click("mnufileprint");
        QVERIFY(!QFile::exists(file));

        // A first page past the end prints nothing and says so.
        pickwell::ScriptedAnswers answers;
        dialogtesting::whenShown<pickwell::PrintWindow>([&](pickwell::PrintWindow *w) {
            QTest::mouseClick(w->pagesOption(), Qt::LeftButton);
            w->fromBox()->setText(QStringLiteral("12"));
            w->toBox()->setText(QStringLiteral("14"));
            okToPdf(w, file);
        });
        click("tblrptserverprint");
        QVERIFY(!QFile::exists(file));
        QCOMPARE(answers.count(), 1);
        QVERIFY(answers.texts().last().contains(QLatin1String("nothing was printed")));
    }

    void lifetime()
    {
        {
            auto one = std::make_unique<cGazetto>();
            auto two = std::make_unique<cGazetto>();
            QCOMPARE(one->LaunchReport(m_report, "One", rows(3)), 0L);
            QCOMPARE(two->LaunchReport(m_report, "Two", rows(3)), 0L);
            QPointer<frmMdiGazetto> frame = frmMdiGazetto::current();
            QCOMPARE(frame->mdiArea()->subWindowList().size(), 2);
            one.reset();
            QVERIFY(frame);
            two.reset();
            QVERIFY(!frame);
        }
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(m_report, "One", rows(3)), 0L);
        QPointer<frmMdiGazetto> frame = frmMdiGazetto::current();
        click("mnufileexit");
        QTRY_VERIFY(!frame);
        QCOMPARE(viewer.LaunchReport(m_report, "Again", rows(3)), 0L);
        QVERIFY(frmMdiGazetto::current());
        QVERIFY(frmMdiGazetto::current() != frame);
        QCOMPARE(viewer.count(), 2);
    }

    // A pipe or a device given as the report is refused, not waited on or read.
    void anUnreadableReportClosesTheFrame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "Missing.rpt"
                                 << "No such file";
        QTest::newRow("a pipe") << "Pipe.rpt"
                                << "no regular file";
        QTest::newRow("a link to /dev/zero") << "Zero.rpt"
                                             << "no regular file";
    }
    void anUnreadableReportClosesTheFrame()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const QString path = m_dir.filePath(name);
        if (name == QLatin1String("Pipe.rpt") && !QFileInfo::exists(path))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        if (name == QLatin1String("Zero.rpt") && !QFileInfo(path).isSymLink())
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        pickwell::ScriptedAnswers answers;
        cGazetto viewer;
        QCOMPARE(viewer.LaunchReport(path, "Odd", rows(3)), -1L);
        QCOMPARE(answers.count(), 2);
        QVERIFY2(answers.texts().first().contains(QLatin1String("cannot be opened: ")) &&
                     answers.texts().first().contains(why),
                 qPrintable(answers.texts().first()));
        QVERIFY(
            answers.texts().last().startsWith(QLatin1String("Unrecoverable error has occured.")));
        QTRY_VERIFY(!frmMdiGazetto::current());
    }

    void directPrintNeedsNoFrame()
    {
        cGazetto viewer;
        const QString file = m_dir.filePath(QStringLiteral("direct.pdf"));
        auto &state = pickwell::dialogState();
        state.printer = std::make_shared<QPrinter>();
        state.printer->setOutputFormat(QPrinter::PdfFormat);
        state.printer->setOutputFileName(file);
        dialogtesting::whenShown<pickwell::PrintWindow>(
            [&](pickwell::PrintWindow *w) { okToPdf(w, file); });
        QCOMPARE(viewer.LaunchReport(m_report, "Direct", rows(120), true, "", "Direct"), 0L);
        QVERIFY(!frmMdiGazetto::current());
        QCOMPARE(pdfPages(file), 3);
    }
};

QTEST_MAIN(TestGazetto)
#include "tst_gazetto.moc"
