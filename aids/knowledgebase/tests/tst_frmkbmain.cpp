#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/frmkbmain.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/printwindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "kbtesting.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "tests/support/showntext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace lorekeep;
using testsupport::TestDatabase;
namespace style = platform::style;

namespace {

const QString Placeholder = QStringLiteral("       Click on title to display the article here");
const QString NoResult = QStringLiteral(
    "\n       Search did not produce any results. Change your search criteria and try again\n\n"
    "       Click on title to display the article here");

void clickTool(frmKBmain *w, const QString &name)
{
    commandbar::Band *band = w->abrKb()->band(QStringLiteral("tbrButtons"));
    auto *toolbar = qobject_cast<QToolBar *>(band->widget());
    QVERIFY(toolbar);
    const QList<QAction *> actions = band->actions();
    for (int i = 0; i < band->count(); ++i)
        if (band->toolAt(i)->name() == name) {
            QTest::mouseClick(toolbar->widgetForAction(actions.at(i)), Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(name));
}

void clickRow(QTableWidget *grid, int row)
{
    const QRect cell = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList titlesOf(QTableWidget *grid)
{
    QStringList titles;
    for (int row = 0; row < grid->rowCount(); ++row)
        titles << grid->item(row, 0)->text();
    return titles;
}

// A requester of articles, as a message window is.
class Taker : public QObject
{
public:
    Taker(cKB &kb, bool close)
    {
        connect(&kb, &cKB::ArticleFetched, this,
                [this, close](QObject *requester, const QString &article, bool *closeKB) {
                    if (requester != this)
                        return;
                    taken << article;
                    *closeKB = close;
                });
    }
    QStringList taken;
};

} // namespace

class TestFrmKbMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<cKB> m_kb;

    frmKBmain *open(const QString &keyword = QString(), bool searchText = false,
                    QObject *requester = nullptr)
    {
        m_kb->LaunchKB(keyword, searchText, requester);
        frmKBmain *w = m_kb->window();
        // The Content list is filled 10 ms after the window shows; it always gets a row.
        if (!QTest::qWaitFor([w] { return w && w->grdList()->rowCount() > 0; }, 10000))
            qWarning("the Content list was not filled");
        return w;
    }

    void add(const QString &title, const QString &text)
    {
        pickwell::ScriptedAnswers quiet;
        QVERIFY(m_kb->AddKBArticle(title, QStringLiteral("1"), text));
    }

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        m_kb = std::make_unique<cKB>();
        m_kb->conKB(m_t->shared());
    }
    void cleanup()
    {
        m_kb.reset();
        m_t.reset();
    }

    void emptyTableShowsNoArticles()
    {
        pickwell::ScriptedAnswers answers;
        frmKBmain *w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("KnowledgeBase"));
        QCOMPARE(titlesOf(w->grdList()), QStringList{QStringLiteral("No Articles Found")});
        QCOMPARE(w->ftxtArticle()->toPlainText(), NoResult);
        clickRow(w->grdList(), 0);
        QCOMPARE(w->ftxtArticle()->toPlainText(), Placeholder);
        // Neither Print nor Insert Article takes the placeholder.
        clickTool(w, QStringLiteral("tbriPrint"));
        clickTool(w, QStringLiteral("tbriInsertArticle"));
        QCOMPARE(answers.texts(),
                 (QStringList{QStringLiteral("Select An Article And Click Print"),
                              QStringLiteral("Empty Article Need Not Be Inserted")}));
        QCOMPARE(w->ftsOptype()->tabText(0), QStringLiteral("&Content"));
        QCOMPARE(w->ftsOptype()->tabText(1), QStringLiteral("&Search"));
        QCOMPARE(w->ftsOptype()->tabText(2), QStringLiteral("&Add"));
        QCOMPARE(w->grdList()->horizontalHeaderItem(0)->text(),
                 QStringLiteral("Click Item To View"));
        w->close();
    }

    void contentListsAndShowsArticles()
    {
        add(QStringLiteral("Printer jam"), QStringLiteral("Open the tray and pull the sheet."));
        add(QStringLiteral("Password reset"), QStringLiteral("Use the reset page."));
        frmKBmain *w = open();
        QCOMPARE(titlesOf(w->grdList()), (QStringList{"Printer jam", "Password reset"}));
        QCOMPARE(w->ftxtArticle()->toPlainText(), Placeholder);
        clickRow(w->grdList(), 1);
        QCOMPARE(w->ftxtArticle()->toPlainText(), QStringLiteral("Use the reset page."));
        QVERIFY(w->articleShown());
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("kb-content.png")));
        w->close();
    }

    // The grid's tip names the shown article by its title, as it stands.
    void titleTipShowsTheTitleAsItStands()
    {
        const QString device = QStringLiteral("<img src=\"/dev/zero\">");
        const QString sender = QStringLiteral("\"A<b></b>\" <x@y>");
        add(device, QStringLiteral("First"));
        add(sender, QStringLiteral("Second"));
        frmKBmain *w = open();
        QTableWidget *grid = w->grdList();
        QCOMPARE(titlesOf(grid), (QStringList{device, sender}));
        for (int row = 0; row < 2; ++row) {
            clickRow(grid, row);
            const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
            QCOMPARE(testsupport::shownTipText(grid, at), row == 0 ? device : sender);
        }
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("kb-markup-title.png")));
        w->close();
    }

    void searchByTitleAndByKeyWords()
    {
        add(QStringLiteral("Printer jam"), QStringLiteral("Open the tray and pull the sheet."));
        add(QStringLiteral("50% discount"), QStringLiteral("Quote code SPRING."));
        pickwell::ScriptedAnswers answers;
        frmKBmain *w = open(QStringLiteral("tray"));
        QCOMPARE(w->ftsOptype()->currentIndex(), 1);
        QVERIFY(w->frSearch()->isVisible());
        QCOMPARE(titlesOf(w->grdSearch()), QStringList{QStringLiteral("No Articles Found")});
        QTest::mouseClick(w->chkTitleText(), Qt::LeftButton);
        QTest::mouseClick(w->cmdSearch(), Qt::LeftButton);
        QCOMPARE(titlesOf(w->grdSearch()), QStringList{QStringLiteral("Printer jam")});
        QCOMPARE(w->ftxtArticle()->toPlainText(),
                 QStringLiteral("Open the tray and pull the sheet."));
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("kb-search.png")));

        for (const char *literal : {"'", "%", "_", "["}) {
            w->txtSearch()->setText(QLatin1String(literal));
            QTest::keyClick(w->txtSearch(), Qt::Key_Return);
            const QStringList expected = QLatin1String(literal) == QLatin1String("%")
                                             ? QStringList{QStringLiteral("50% discount")}
                                             : QStringList{QStringLiteral("No Articles Found")};
            QCOMPARE(titlesOf(w->grdSearch()), expected);
        }
        // The start text searches nothing.
        w->txtSearch()->setText(QStringLiteral("Text To Search"));
        QTest::mouseClick(w->cmdSearch(), Qt::LeftButton);
        QCOMPARE(titlesOf(w->grdSearch()), QStringList{QStringLiteral("No Articles Found")});
        QCOMPARE(w->ftxtArticle()->toPlainText(), NoResult);
        QCOMPARE(answers.count(), 0);
        w->close();
    }

    void addPageValidatesAndStores()
    {
        pickwell::ScriptedAnswers answers;
        m_kb->setUserId(QStringLiteral("jane"));
        frmKBmain *w = open();
        QTest::mouseClick(w->ftsOptype(), Qt::LeftButton, {}, w->ftsOptype()->tabRect(2).center());
        QVERIFY(w->frAdd()->isVisible());
        QCOMPARE(w->txtCreatedBy()->text(), QStringLiteral("jane"));
        QCOMPARE(w->ftxtArticle()->toPlainText(), QString());
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("kb-add.png")));
        // Done answers its access letter, and Enter or Space once it has the focus.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtTitle()->setFocus();
        QTest::keyClick(w->txtTitle(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.last().text, QStringLiteral("The Article Should Have A Title"));
        w->cmdAddDone()->setFocus();
        QTest::keyClick(w->cmdAddDone(), Qt::Key_Space);
        QCOMPARE(answers.count(), 2);
        QTest::mouseClick(w->cmdAddDone(), Qt::LeftButton);
        QCOMPARE(answers.last().text, QStringLiteral("The Article Should Have A Title"));
        w->txtTitle()->setText(QStringLiteral("Backups"));
        w->txtCreatedBy()->clear();
        QTest::mouseClick(w->cmdAddDone(), Qt::LeftButton);
        QCOMPARE(answers.last().text, QStringLiteral("'Created By' Box Is Empty  "));
        w->txtCreatedBy()->setText(QStringLiteral("jane"));
        QTest::mouseClick(w->cmdAddDone(), Qt::LeftButton);
        QCOMPARE(answers.last().text, QStringLiteral("You Haven't Entered The Article"));
        QTest::keyClicks(w->ftxtArticle(), QStringLiteral("Run the nightly job."));
        QTest::mouseClick(w->cmdAddDone(), Qt::LeftButton);
        QCOMPARE(answers.last().text, QStringLiteral("Article Added To Knowledge Base"));
        QCOMPARE(kbtest::articleCount(*m_t), 1);
        QVERIFY(w->txtTitle()->text().isEmpty());
        QVERIFY(w->txtCreatedBy()->text().isEmpty());
        QVERIFY(w->ftxtArticle()->toPlainText().isEmpty());
        w->close();
    }

    void resizeSnapsBackAndSplitterKeepsItsLimits()
    {
        frmKBmain *w = open();
        w->resize(style::toPixels(4000), style::toPixels(6000));
        QTRY_COMPARE(w->width(), style::toPixels(frmKBmain::MinWidthTwips));
        w->resize(style::toPixels(7000), style::toPixels(2000));
        QTRY_COMPARE(w->height(), style::toPixels(frmKBmain::MinHeightTwips));
        w->resize(style::toPixels(9000), style::toPixels(6000));
        QTRY_COMPARE(w->size(), QSize(style::toPixels(9000), style::toPixels(6000)));

        QWidget *splitter = w->imgSplitter();
        auto drag = [&](int toTwips) {
            const QPoint grab(splitter->width() / 2, splitter->height() / 2);
            QTest::mousePress(splitter, Qt::LeftButton, {}, grab);
            QVERIFY(w->dragBar()->isVisible());
            QMouseEvent move(QEvent::MouseMove,
                             QPointF(grab + QPoint(style::toPixels(toTwips) - splitter->x(), 0)),
                             splitter->mapToGlobal(QPointF(grab)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(splitter, &move);
            QTest::mouseRelease(splitter, Qt::LeftButton, {},
                                grab + QPoint(style::toPixels(toTwips) - splitter->x(), 0));
        };
        const int before = w->tabStripTwips();
        drag(1000); // left of 2350 twips: not followed
        QVERIFY(qAbs(w->tabStripTwips() - before) <= 15);
        drag(8500); // closer than 1000 twips to the right edge: not followed
        QVERIFY(qAbs(w->tabStripTwips() - before) <= 15);
        drag(4500);
        QVERIFY2(qAbs(w->tabStripTwips() - 4500) <= 30,
                 qPrintable(QString::number(w->tabStripTwips())));
        QVERIFY(!w->dragBar()->isVisible());
        // The title column takes the grid's width once the splitter moved.
        QCOMPARE(w->grdList()->columnWidth(0), w->grdList()->viewport()->width());
        w->close();
    }

    void insertReachesOnlyTheRequester()
    {
        add(QStringLiteral("Greeting"), QStringLiteral("Dear customer,"));
        Taker asking(*m_kb, false);
        Taker other(*m_kb, true);
        QPointer<frmKBmain> w = open(QString(), false, &asking);
        clickRow(w->grdList(), 0);
        clickTool(w, QStringLiteral("tbriInsertArticle"));
        QCOMPARE(asking.taken, QStringList{QStringLiteral("Dear customer,")});
        QVERIFY(other.taken.isEmpty());
        QVERIFY(w && w->isVisible()); // the requester left CloseKB false

        Taker closing(*m_kb, true);
        m_kb->LaunchKB(QString(), false, &closing);
        QCOMPARE(m_kb->window(), w.data());
        clickTool(w, QStringLiteral("tbriInsertArticle"));
        QCOMPARE(closing.taken, QStringList{QStringLiteral("Dear customer,")});
        QCOMPARE(asking.taken.size(), 1);
        QTRY_VERIFY(!w);
        QVERIFY(!m_kb->window());
        // The next launch opens a fresh window.
        m_kb->LaunchKB();
        QVERIFY(m_kb->window());
        m_kb->window()->close();
    }

    void printGoesToTheChosenPrinter()
    {
        add(QStringLiteral("Greeting"), QStringLiteral("Dear customer, thank you."));
        frmKBmain *w = open();
        clickRow(w->grdList(), 0);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("article.pdf"));
        dialogtesting::whenShown<pickwell::PrintWindow>([&](pickwell::PrintWindow *p) {
            const int pdf = p->printerBox()->findText(pickwell::PrintWindow::PdfPrinterName);
            QVERIFY(pdf >= 0);
            p->printerBox()->setCurrentIndex(pdf);
            emit p->printerBox()->activated(pdf);
            // OK asks for the PDF file in the save window.
            dialogtesting::whenShown<pickwell::OpenSaveWindow>([&](pickwell::OpenSaveWindow *save) {
                save->listFolder(dir.path());
                save->nameBox()->setText(QStringLiteral("article"));
                QTest::mouseClick(save->saveButton(), Qt::LeftButton);
            });
            QTest::mouseClick(p->okButton(), Qt::LeftButton);
        });
        clickTool(w, QStringLiteral("tbriPrint"));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));

        // Cancel prints nothing.
        QFile::remove(file);
        dialogtesting::whenShown<pickwell::PrintWindow>(
            [](pickwell::PrintWindow *p) { QTest::mouseClick(p->cancelButton(), Qt::LeftButton); });
        clickTool(w, QStringLiteral("tbriPrint"));
        QVERIFY(!QFile::exists(file));
        w->close();
    }
};

QTEST_MAIN(TestFrmKbMain)
#include "tst_frmkbmain.moc"
