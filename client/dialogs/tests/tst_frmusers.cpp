#include "client/core/tests/clientfixture.h"
#include "client/dialogs/frmusers.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QTest>

using clientdialogs::frmUsers;
using dialogtest::RecordingBrowser;

namespace {

QStringList listed(const frmUsers &picker)
{
    QStringList names;
    for (int i = 1; i <= picker.lvUsers()->ListItems().Count(); ++i)
        names << picker.lvUsers()->ListItems().Item(i).Text();
    return names;
}

QList<int> checkedRows(const frmUsers &picker)
{
    QList<int> rows;
    for (int i = 1; i <= picker.lvUsers()->ListItems().Count(); ++i)
        if (picker.lvUsers()->ListItems().Item(i).Checked())
            rows << i - 1;
    return rows;
}

// The logged-on user, two colleagues and a disabled one.
struct Colleagues
{
    clienttest::Fixture f;
    RecordingBrowser browser;
    qint32 ann = f.addUser(QStringLiteral("ann"));
    qint32 bob = f.addUser(QStringLiteral("bob"));
    qint32 gone = f.addUser(QStringLiteral("gone"));

    Colleagues()
    {
        f.db().execute(QStringLiteral("UPDATE tUserDetails SET sUserStatus = 1 WHERE nUserId = ?"),
                       {gone});
        f.reloadUser();
        // What the browser window fills after log-on.
        f.app().UserCollection = f.user()->UCollection;
    }
};

} // namespace

class TestUsers : public QObject
{
    Q_OBJECT
private slots:
    void listsOthersButNotDisabled();
    void oneCheckAtATime();
    void okAssignsTheCheckedUser();
    void nothingCheckedAssignsNothing();
    void cancelAndEscapeAssignNothing();
};

void TestUsers::listsOthersButNotDisabled()
{
    Colleagues c;
    frmUsers picker(c.f.app(), c.browser);
    QCOMPARE(picker.windowTitle(), QStringLiteral("Assign"));
    QCOMPARE(listed(picker), (QStringList{"ann", "bob"}));
    QCOMPARE(picker.lvUsers()->ListItems().Item(2).Key(), user::UserCollection::accessKeyOf(c.bob));
    QCOMPARE(picker.fbOk()->Text(), QStringLiteral("OK"));
    QCOMPARE(picker.fbCancel()->Text(), QStringLiteral("Cancel"));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    dialogtest::clickCheck(picker.lvUsers(), 0);
    dialogtest::saveScreenshot(&picker, QStringLiteral("client_assign.png"));
}

void TestUsers::oneCheckAtATime()
{
    Colleagues c;
    frmUsers picker(c.f.app(), c.browser);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    dialogtest::clickCheck(picker.lvUsers(), 0);
    QCOMPARE(checkedRows(picker), (QList<int>{0}));
    QCOMPARE(picker.lvUsers()->SelectedItem().Index(), 1);
    dialogtest::clickCheck(picker.lvUsers(), 1);
    QCOMPARE(checkedRows(picker), (QList<int>{1}));
    QCOMPARE(picker.lvUsers()->SelectedItem().Index(), 2);
}

void TestUsers::okAssignsTheCheckedUser()
{
    Colleagues c;
    // An id of several digits comes back whole from its key.
    c.f.db().execute(QStringLiteral("UPDATE tUserDetails SET nUserId = 1234 WHERE nUserId = ?"),
                     {c.bob});
    c.f.reloadUser();
    c.f.app().UserCollection = c.f.user()->UCollection;
    frmUsers picker(c.f.app(), c.browser);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    dialogtest::clickCheck(picker.lvUsers(), 0);
    dialogtest::clickCheck(picker.lvUsers(), 1);
    QTest::mouseClick(picker.fbOk(), Qt::LeftButton);
    QCOMPARE(c.browser.assigned, (QList<qint32>{1234}));
    QVERIFY(!picker.isVisible());

    frmUsers again(c.f.app(), c.browser);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    dialogtest::clickCheck(again.lvUsers(), 0);
    QTest::keyClick(&again, Qt::Key_Return);
    QCOMPARE(c.browser.assigned, (QList<qint32>{1234, c.ann}));
}

void TestUsers::nothingCheckedAssignsNothing()
{
    Colleagues c;
    frmUsers picker(c.f.app(), c.browser);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    dialogtest::clickRow(picker.lvUsers(), 0); // selected, not checked
    QCOMPARE(picker.lvUsers()->SelectedItem().Index(), 1);
    QTest::mouseClick(picker.fbOk(), Qt::LeftButton);

    frmUsers unchecked(c.f.app(), c.browser);
    unchecked.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unchecked));
    dialogtest::clickCheck(unchecked.lvUsers(), 1);
    dialogtest::clickCheck(unchecked.lvUsers(), 1);
    QTest::mouseClick(unchecked.fbOk(), Qt::LeftButton);
    QVERIFY(c.browser.assigned.isEmpty());
}

void TestUsers::cancelAndEscapeAssignNothing()
{
    Colleagues c;
    frmUsers picker(c.f.app(), c.browser);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    dialogtest::clickCheck(picker.lvUsers(), 0);
    QTest::mouseClick(picker.fbCancel(), Qt::LeftButton);
    QVERIFY(!picker.isVisible());

    frmUsers escaped(c.f.app(), c.browser);
    escaped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&escaped));
    dialogtest::clickCheck(escaped.lvUsers(), 0);
    QTest::keyClick(escaped.lvUsers(), Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QVERIFY(c.browser.assigned.isEmpty());

    // Only the logged-on user and a disabled one: nothing to pick.
    clienttest::Fixture alone;
    const qint32 off = alone.addUser(QStringLiteral("off"));
    alone.db().execute(QStringLiteral("UPDATE tUserDetails SET sUserStatus = 1 WHERE nUserId = ?"),
                       {off});
    alone.reloadUser();
    alone.app().UserCollection = alone.user()->UCollection;
    frmUsers empty(alone.app(), c.browser);
    QCOMPARE(empty.lvUsers()->ListItems().Count(), 0);
}

QTEST_MAIN(TestUsers)
#include "tst_frmusers.moc"
