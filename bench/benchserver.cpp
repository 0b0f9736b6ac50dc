#include "bench/benchserver.h"

#include "platform/db/database.h"
#include "schema/deliveredschema.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

namespace bench {

namespace {

const QString Script = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/support/pg-server.sh");

// The server's info file: host, port and user lines.
QString adminText(const QString &dir)
{
    QFile f(dir + QStringLiteral("/info"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString host, port, user;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString l = QString::fromUtf8(line);
        const QString v = l.section(QLatin1Char('='), 1);
        if (l.startsWith(QLatin1String("host=")))
            host = v;
        else if (l.startsWith(QLatin1String("port=")))
            port = v;
        else if (l.startsWith(QLatin1String("user=")))
            user = v;
    }
    return platform::db::ConnectionString::postgres(host, port.toInt(), user,
                                                    QStringLiteral("postgres"))
        .toString();
}

} // namespace

void openToServer(const QString &dir)
{
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                   QFileDevice::ExeOther | QFileDevice::ExeGroup |
                                   QFileDevice::ReadGroup);
}

BenchServer::BenchServer(const QString &dir, const QString &name) : m_dir(dir)
{
    m_text = qEnvironmentVariable("QUORVEL_BENCH_PG");
    if (!m_text.isEmpty())
        return;
    if (QProcess::execute(Script, {QStringLiteral("start"), dir}) != 0)
        return;
    m_own = true;
    try {
        const QString admin = adminText(dir);
        platform::db::Database server;
        server.setConnectionString(admin);
        server.open();
        server.execute(QStringLiteral("CREATE DATABASE ") + name);
        platform::db::ConnectionString cs = platform::db::ConnectionString::parse(admin);
        cs.setValue(QStringLiteral("database"), name);
        platform::db::Database db;
        db.setConnectionString(cs.toString());
        db.open();
        schema::createDatabase(db);
        m_text = cs.toString();
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "The benchmark database could not be made: " << e.description()
                            << "\n";
    }
}

BenchServer::~BenchServer()
{
    if (m_own)
        QProcess::execute(Script, {QStringLiteral("stop"), m_dir});
}

} // namespace bench
