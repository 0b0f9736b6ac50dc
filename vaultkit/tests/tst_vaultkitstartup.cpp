#include "connection/dialogs/connectwindow.h"
#include "connection/dialogs/connectwindows.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "schema/deliveredschema.h"
#include "user/dialogs/logonwindow.h"
#include "user/dialogs/userwindows.h"
#include "vaultkit/databaseform.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/startup.h"
#include "vaultkit/tests/toolfixture.h"
#include "vaultkit/vaultkittexts.h"

#include <QLineEdit>

using dialogtesting::whenShown;
using vaultkit::VaultkitTexts;
using vaulttest::ToolFixture;

namespace {

void logOnAs(const QString &name, const QString &password)
{
    whenShown<user::LogonWindow>([name, password](user::LogonWindow *w) {
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClicks(w->txtLogin(), name);
        QTest::keyClicks(w->txtPassword(), password);
        QTest::keyClick(w->txtPassword(), Qt::Key_Return);
    });
}

int logonRows(ToolFixture &f)
{
    return f.db().scalar(QStringLiteral("SELECT count(*) FROM tuserlogcontrol")).toInt();
}

} // namespace

class TestVaultkitStartup : public QObject
{
    Q_OBJECT

    connection::ConnectWindows m_connect;
    user::UserWindows m_logon;

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        connection::ConnectionObj::setDialog(&m_connect);
        user::Users::setDialogs(&m_logon);
    }
    void cleanupTestCase()
    {
        user::Users::setDialogs(nullptr);
        connection::ConnectionObj::setDialog(nullptr);
    }

    void administratorAdmitted()
    {
        ToolFixture f;
        schema::addAdministrator(f.db(), QStringLiteral("admin"), QStringLiteral("install-pw"));
        pickwell::ScriptedAnswers boxes;
        logOnAs(QStringLiteral("admin"), QStringLiteral("install-pw"));
        const auto utility = vaultkit::startUp();
        QVERIFY(utility);
        QCOMPARE(boxes.texts(), QStringList{VaultkitTexts::MakeSureNobody});
        QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
        QCOMPARE(boxes.last().icon, 5); // 0 is outside the box's icons
        QVERIFY(utility->form()->isVisible());
        QVERIFY(utility->databaseFound());
        // The tool's log-on row is gone and its connection closed: the file can be compacted.
        QCOMPARE(logonRows(f), 0);
        if (!testsupport::TestDatabase::onPostgres()) {
            f.db().close();
            utility->Compact();
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.last().text, vaultkit::VaultkitTexts::Compacted);
            QVERIFY(QFileInfo::exists(f.files().backupFile()));
            QCOMPARE(ToolFixture::customers(f.file()), 0);
        }
        utility->form()->close();
    }

    void nonAdministratorRefused()
    {
        ToolFixture f;
        QVERIFY(f.users.add(QStringLiteral("BOB"), QStringLiteral("secret")));
        pickwell::ScriptedAnswers boxes;
        logOnAs(QStringLiteral("bob"), QStringLiteral("secret"));
        QVERIFY(!vaultkit::startUp());
        QCOMPARE(boxes.texts(), QStringList{VaultkitTexts::OnlyAdministrators});
        QCOMPARE(logonRows(f), 0);
    }

    void logonCancelledEndsSilently()
    {
        ToolFixture f;
        pickwell::ScriptedAnswers boxes;
        whenShown<user::LogonWindow>([](user::LogonWindow *w) { w->cancel(); });
        QVERIFY(!vaultkit::startUp());
        QCOMPARE(boxes.count(), 0);
    }

    // Without a stored setting the connection window asks; cancelling it ends the program.
    void connectionCancelled()
    {
        testsupport::TempRegistry reg;
        pickwell::ScriptedAnswers boxes;
        whenShown<connection::ConnectWindow>([](connection::ConnectWindow *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QVERIFY(!vaultkit::startUp());
        QCOMPARE(boxes.texts(), QStringList{VaultkitTexts::ErrorInConnecting});
        QCOMPARE(boxes.last().icon, 7);
    }
};

QTEST_MAIN(TestVaultkitStartup)
#include "tst_vaultkitstartup.moc"
