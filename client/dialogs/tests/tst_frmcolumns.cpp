#include "client/dialogs/frmcolumns.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "platform/style/colours.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using clientdialogs::frmColumns;
using dialogtest::RecordingBrowser;

namespace {

// A message list of three named columns and one without a caption.
struct Lists
{
    rowlane::FListView messages;
    QPointer<frmColumns> chooser = new frmColumns;

    Lists()
    {
        auto &columns = messages.ListViewCtrl()->ColumnHeaders();
        columns.Add(QStringLiteral("From"), QStringLiteral("From"), 1500);
        columns.Add(QStringLiteral("Subject"), QStringLiteral("Subject"), 2500);
        columns.Add(QString(), QString(), 300);
        columns.Add(QStringLiteral("Received"), QStringLiteral("Received"), 1800);
        messages.Refresh();
        messages.resize(500, 200);
        messages.show();
        chooser->setFlvListView(&messages);
        chooser->Populate();
        chooser->show();
    }
    ~Lists() { delete chooser; }

    QStringList offered() const
    {
        QStringList texts;
        for (int i = 1; i <= chooser->lvColumns()->ListItems().Count(); ++i)
            texts << chooser->lvColumns()->ListItems().Item(i).Text();
        return texts;
    }
};

} // namespace

class TestColumns : public QObject
{
    Q_OBJECT
private slots:
    void offersNamedColumnsButTheFiller();
    void untickHidesAndTickRestores();
    void hiddenColumnIsOfferedUnticked();
    void closeBoxUnchecksTheTools();
    void iconMenuAndListFollowTheWindow();
};

void TestColumns::offersNamedColumnsButTheFiller()
{
    Lists f;
    QCOMPARE(f.chooser->windowTitle(), QStringLiteral("Columns"));
    QCOMPARE(f.offered(), (QStringList{"From", "Subject", "Received"}));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(f.chooser->lvColumns()->ListItems().Item(i).Checked());
    QVERIFY(QTest::qWaitForWindowExposed(f.chooser));
    dialogtest::saveScreenshot(f.chooser, QStringLiteral("client_columns.png"));
}

void TestColumns::untickHidesAndTickRestores()
{
    Lists f;
    QVERIFY(QTest::qWaitForWindowExposed(f.chooser));
    auto *subject = f.messages.headerButton(2);
    auto &column = f.messages.ListViewCtrl()->ColumnHeaders().Item(QStringLiteral("Subject"));

    dialogtest::clickCheck(f.chooser->lvColumns(), 1);
    QVERIFY(!f.chooser->lvColumns()->ListItems().Item(2).Checked());
    QVERIFY(subject->Hide());
    QCOMPARE(column.Width(), 0.f);
    QCOMPARE(f.messages.ListViewCtrl()->columnWidth(1), 0);

    dialogtest::clickCheck(f.chooser->lvColumns(), 1);
    QVERIFY(!subject->Hide());
    QCOMPARE(subject->Width(), 2500.f);
    QCOMPARE(column.Width(), 2500.f);
    QVERIFY(f.messages.ListViewCtrl()->columnWidth(1) > 0);
}

void TestColumns::hiddenColumnIsOfferedUnticked()
{
    Lists f;
    f.messages.headerButton(1)->setHide(true);
    f.chooser->Populate();
    QCOMPARE(f.offered().size(), 3);
    QVERIFY(!f.chooser->lvColumns()->ListItems().Item(1).Checked());
    // Filling the list changes no column.
    QVERIFY(f.messages.headerButton(1)->Hide());
    QVERIFY(!f.messages.headerButton(2)->Hide());
}

void TestColumns::closeBoxUnchecksTheTools()
{
    Lists f;
    QSignalSpy closed(f.chooser.data(), &frmColumns::Closed);
    f.chooser->hide(); // switched off: kept, tools untouched
    QVERIFY(f.chooser);
    QCOMPARE(closed.count(), 0);
    f.chooser->show();
    f.chooser->close();
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(!f.chooser); // the close box unloads it
}

void TestColumns::iconMenuAndListFollowTheWindow()
{
    Lists f;
    auto *menus = f.chooser->findChild<pulldex::uctlPulldex *>();
    QVERIFY(menus);
    QVERIFY(menus->SubClass());
    QCOMPARE(menus->hwnd(), f.chooser.data());
    QCOMPARE(menus->BackColor(), qint32(platform::style::SuiteBgr));

    // The list fills what the title bar and the frame leave, at any size.
    QVERIFY(QTest::qWaitForWindowExposed(f.chooser));
    const QSize before = f.chooser->size();
    const QSize listBefore = f.chooser->lvColumns()->size();
    f.chooser->resize(before + QSize(80, 160));
    QTRY_COMPARE(f.chooser->lvColumns()->size(), listBefore + QSize(80, 160));

    f.chooser->close();
    QTRY_VERIFY(!f.chooser || !menus->SubClass());
}

QTEST_MAIN(TestColumns)
#include "tst_frmcolumns.moc"
