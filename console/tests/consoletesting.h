#pragma once

#include "console/mainwindow/consolechild.h"
#include "console/mainwindow/mdiconsole.h"
#include "console/records/account.h"
#include "console/records/consolestate.h"
#include "console/records/userlog.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/db/database.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"
#include "user/dialogs/logonwindow.h"
#include "user/dialogs/userwindows.h"
#include "user/userconnection.h"
#include "user/userlist.h"
#include "user/users.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace consoletest {

// A database with an administrator ADMIN and a user ANN (both "pw"), the
// settings in a temp folder, the logon window behind the user library and
// every message box recorded.
struct Fixture
{
    testsupport::TempRegistry registry;
    testsupport::TestDatabase t;
    pickwell::ScriptedAnswers boxes;
    user::UserWindows windows;
    qint32 adminId = 0;
    qint32 annId = 0;

    Fixture()
    {
        user::setLibraryConnection(t.shared());
        user::Users::setDialogs(&windows);
        adminId = addUser(QStringLiteral("ADMIN"), true);
        annId = addUser(QStringLiteral("ANN"), false);
    }
    ~Fixture()
    {
        if (wardell::MdiConsole *main = wardell::MdiConsole::instance())
            delete main;
        wardell::ConsoleState::instance().clear();
        user::Users::setDialogs(nullptr);
        user::setLibraryConnection(nullptr);
    }

    platform::db::Database &db() { return t.db(); }
    qint32 addUser(const QString &login, bool admin)
    {
        user::Users u;
        u.LoginName = login;
        u.FirstName = login;
        u.LastName = QStringLiteral("Tester");
        u.Password = QStringLiteral("pw");
        u.AdminStatus = admin;
        return u.Save(QStringLiteral("ADD")) ? u.userid : 0;
    }
    int logonRows(const QString &login = QString())
    {
        return db()
            .scalar(login.isEmpty() ? QStringLiteral("SELECT COUNT(*) FROM tuserlogcontrol")
                                    : QStringLiteral("SELECT COUNT(*) FROM tuserlogcontrol WHERE "
                                                     "sUserLoginName = ?"),
                    login.isEmpty() ? QVariantList() : QVariantList{login})
            .toInt();
    }

    // The console's state as start-up leaves it, ADMIN logged on.
    void startedAsAdmin()
    {
        wardell::ConsoleState &s = wardell::ConsoleState::instance();
        s.connection = t.shared();
        s.user = std::make_shared<user::Users>();
        s.user->Connect(t.shared());
        if (!s.user->logOn(QStringLiteral("ADMIN"), QStringLiteral("pw")).loggedOn)
            qFatal("ADMIN could not log on");
        s.loggedOn = true;
        s.account = std::make_shared<wardell::Account>();
        s.account->Connect(t.shared());
        s.account->Validate = true;
    }
};

// Runs `act` on the logon window once one is up. The splash window lets
// events run before the log-on, so the window is waited for.
inline void whenLogonShown(std::function<void(user::LogonWindow *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, tries = 0]() mutable {
        auto *w = qobject_cast<user::LogonWindow *>(QApplication::activeModalWidget());
        if (!w && ++tries < 1000)
            return;
        poll->stop();
        poll->deleteLater();
        QVERIFY2(w, "no logon window came up");
        act(w);
        if (w->isVisible())
            w->reject();
    });
    poll->start();
}

// Types a log-on into the logon window the next Login opens, as a user does:
// the name, Tab, the password, Enter. An empty name cancels with Escape.
inline void logOnWhenAsked(const QString &name, const QString &password = QStringLiteral("pw"))
{
    whenLogonShown([name, password](user::LogonWindow *w) {
        if (name.isEmpty()) {
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(w->txtLogin(), name);
        QTest::keyClick(w->txtLogin(), Qt::Key_Tab);
        QTest::keyClicks(w->txtPassword(), password);
        QTest::keyClick(w->txtPassword(), Qt::Key_Return);
    });
}

// A list window as the console's list windows behave, over a plain list:
// the rows come from the records, activation switches the edit tools on.
class ListWindow : public QListWidget, public wardell::ConsoleChild
{
public:
    explicit ListWindow(const QString &name) : m_name(name)
    {
        setObjectName(name);
        setWindowTitle(name);
        resize(360, 200);
    }
    ~ListWindow() override
    {
        if (wardell::MdiConsole *main = wardell::MdiConsole::instance())
            main->EnableEditTools(false);
    }
    QString formName() const override { return m_name; }
    void Populate() override
    {
        ++populated;
        clear();
        wardell::ConsoleState &s = wardell::ConsoleState::instance();
        if (m_name == QLatin1String("frmAccount")) {
            if (s.account->Refresh() && s.account->ActCollection)
                for (int i = 0; i < s.account->ActCollection->count(); ++i)
                    addItem(s.account->ActCollection->at(i).Displayname);
        } else if (m_name == QLatin1String("frmUser")) {
            if (s.user && s.user->UCollection)
                for (const user::UserCollection &u : *s.user->UCollection) {
                    auto *item = new QListWidgetItem(u.LoginName, this);
                    item->setData(Qt::UserRole + 2,
                                  QStringList{u.LoginName, u.FirstName, u.LastName,
                                              QString::number(u.userid)});
                }
        } else if (m_name == QLatin1String("frmUserMonitor")) {
            wardell::UserLog log;
            if (log.Refresh())
                for (int i = 0; i < log.UserCollect->count(); ++i) {
                    const wardell::UserCollection &row = log.UserCollect->at(i);
                    auto *item = new QListWidgetItem(row.UserName, this);
                    item->setData(Qt::UserRole, row.UserID);
                    item->setData(Qt::UserRole + 1, row.SessionKey);
                }
        }
    }
    std::optional<Row> selectedRow() const override
    {
        const QListWidgetItem *item = currentItem();
        if (!item)
            return std::nullopt;
        Row row;
        row.text = item->text();
        row.tag = item->data(Qt::UserRole).toString();
        row.columns = item->data(Qt::UserRole + 2).toStringList();
        if (row.columns.isEmpty())
            row.columns = {item->text()};
        row.sessionKey = item->data(Qt::UserRole + 1).toString();
        return row;
    }
    // Selects the row of that text.
    void select(const QString &text)
    {
        const auto found = findItems(text, Qt::MatchExactly);
        if (!found.isEmpty())
            setCurrentItem(found.first());
    }

    int populated = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QListWidget::showEvent(event);
        Populate();
        if (wardell::MdiConsole *main = wardell::MdiConsole::instance())
            main->EnableEditTools(true);
    }

private:
    QString m_name;
};

class ListWindows : public wardell::ConsoleChildWindows
{
public:
    ListWindows() { install(this); }
    ~ListWindows() override { install(nullptr); }
    QWidget *create(const QString &formName, wardell::ListWindowHost &) override
    {
        return new ListWindow(formName);
    }
};

} // namespace consoletest
