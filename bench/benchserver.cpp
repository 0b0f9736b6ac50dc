#include "bench/benchserver.h"

#include "platform/db/database.h"
#include "schema/deliveredschema.h"
#include "tests/support/peerinfo.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

namespace bench {

namespace {

const QString Script = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/support/pg-server.sh");

// The maintenance database of the server started in `dir`.
QString adminText(const QString &dir)
{
    const auto info = testsupport::readInfoFile(dir + QStringLiteral("/info"));
    return platform::db::ConnectionString::postgres(
               info.value(QStringLiteral("host")), info.value(QStringLiteral("port")).toInt(),
               info.value(QStringLiteral("user")), QStringLiteral("postgres"))
        .toString();
}

// Makes the delivered tables where they are missing.
void withSchema(const QString &text)
{
    platform::db::Database db;
    db.setConnectionString(text);
    db.open();
    if (!schema::holdsSchema(db))
        schema::createDatabase(db);
}

} // namespace

void openToServer(const QString &dir)
{
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                   QFileDevice::ExeOther | QFileDevice::ExeGroup |
                                   QFileDevice::ReadGroup);
}

BenchServer::BenchServer(const QString &dir, const QString &name, bool keepData)
    : m_dir(dir), m_keep(keepData)
{
    m_text = qEnvironmentVariable("QUORVEL_BENCH_PG");
    if (!m_text.isEmpty()) {
        withSchema(m_text);
        return;
    }
    if (QProcess::execute(Script, scriptArguments(QStringLiteral("start"))) != 0)
        return;
    m_own = true;
    m_text = database(name);
}

QStringList BenchServer::scriptArguments(const QString &action) const
{
    QStringList arguments{action, m_dir};
    if (m_keep)
        arguments << QStringLiteral("keep");
    return arguments;
}

QString BenchServer::database(const QString &name)
{
    if (!m_own)
        return m_text;
    try {
        const QString admin = adminText(m_dir);
        platform::db::Database server;
        server.setConnectionString(admin);
        server.open();
        if (!server.queryFirst(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"),
                               {name}))
            server.execute(QStringLiteral("CREATE DATABASE ") + name);
        platform::db::ConnectionString cs = platform::db::ConnectionString::parse(admin);
        cs.setValue(QStringLiteral("database"), name);
        withSchema(cs.toString());
        return cs.toString();
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "The benchmark database could not be made: " << e.description()
                            << "\n";
    }
    return {};
}

BenchServer::~BenchServer()
{
    if (m_own)
        QProcess::execute(Script, scriptArguments(QStringLiteral("stop")));
}

} // namespace bench
