#pragma once

#include "connection/connectionobj.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "tests/support/tempregistry.h"
#include "user/tests/userfixture.h"
#include "vaultkit/toolfiles.h"

#include <QDir>
#include <QFileInfo>

namespace vaulttest {

// A fresh database named by the stored setting, as the tool finds it.
struct ToolFixture
{
    testsupport::TempRegistry reg;
    usertest::Fixture users;

    ToolFixture()
    {
        platform::Registry().setValue(connection::ConnectionObj::RegistryKey,
                                      connection::ConnectionObj::DbPathValue,
                                      users.t.connectionText());
    }

    platform::db::Database &db() { return users.db(); }
    QString file() const
    {
        return platform::db::ConnectionString::parse(users.t.connectionText())
            .value(QStringLiteral("DATA SOURCE"));
    }
    vaultkit::ToolFiles files() const { return vaultkit::ToolFiles(file()); }
    QStringList folderEntries() const
    {
        return QDir(QFileInfo(file()).absolutePath())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Adds `kept` rows a compaction must keep, and `dropped` more that are
    // deleted again to leave free pages.
    void fill(int kept, int dropped)
    {
        const int first =
            db().scalar(QStringLiteral("SELECT coalesce(max(nCustID), 0) FROM tCustomer")).toInt();
        for (int i = first + 1; i <= first + kept + dropped; ++i)
            db().execute(
                QStringLiteral("INSERT INTO tCustomer (nCustID, sEMail, sDisplayname) "
                               "VALUES (?, ?, ?)"),
                {i, QStringLiteral("c%1@example.com").arg(i), QString(400, QLatin1Char('x'))});
        db().execute(QStringLiteral("DELETE FROM tCustomer WHERE nCustID > ?"), {first + kept});
    }

    // The rows of a database file, read on a connection of its own.
    static int customers(const QString &file)
    {
        platform::db::Database other;
        other.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
        other.open();
        const int n = other.scalar(QStringLiteral("SELECT count(*) FROM tCustomer")).toInt();
        other.close();
        return n;
    }
};

} // namespace vaulttest
