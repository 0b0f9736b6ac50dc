#pragma once

#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"
#include "user/userconnection.h"
#include "user/userdialogs.h"
#include "user/users.h"

#include <QTest>

namespace usertest {

// A fresh database that the user library works on for one test.
struct Fixture
{
    testsupport::TestDatabase t;
    Fixture() { user::setLibraryConnection(t.shared()); }
    ~Fixture() { user::setLibraryConnection(nullptr); }

    platform::db::Database &db() { return t.db(); }

    // Adds a user through the library; 0 when it was refused.
    qint32 add(const QString &login, const QString &password, bool admin = false,
               bool disabled = false)
    {
        user::Users u;
        u.LoginName = login;
        u.FirstName = QStringLiteral("First ") + login;
        u.LastName = QStringLiteral("Last ") + login;
        u.Password = password;
        u.AdminStatus = admin;
        u.AccountDisabled = disabled;
        u.AllowRead = u.AllowReply = u.AllowClose = true;
        return u.Save(QStringLiteral("ADD")) ? u.userid : 0;
    }

    // A log-on row of another machine, as a user logged on elsewhere leaves it.
    void addOtherLogon(const QString &login, qint32 id)
    {
        db().execute(QStringLiteral("INSERT INTO tuserlogcontrol (sUserLoginName, sMachineName, "
                                    "dDate, nUserId, sSessionId) VALUES (?, 'ELSEWHERE', ?, ?, ?)"),
                     {login, platform::dates::nowSeconds(), id, QStringLiteral("other-") + login});
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toInt();
    }
    int userCount() { return count(QStringLiteral("SELECT count(*) FROM tUserDetails")); }
    int counter()
    {
        return count(
            QStringLiteral("SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = 'User'"));
    }
};

// The library's windows as its own tests have them, installed while this
// lives: no window opens, and every message the library shows is kept.
class Boxes : public user::UserDialogs
{
public:
    Boxes() { user::Users::setDialogs(this); }
    ~Boxes() override { user::Users::setDialogs(nullptr); }
    Boxes(const Boxes &) = delete;
    Boxes &operator=(const Boxes &) = delete;

    bool showLogon(user::Users &) override { return false; }
    void showChangePassword(user::Users &) override {}
    void showOptions(user::Users &) override {}
    bool showUserProperties(user::Users &, const QString &) override { return false; }
    void showMessage(const QString &text) override { messages << text; }

    int count() const { return int(messages.size()); }
    QStringList messages;
};

} // namespace usertest
