#include "server/alerts/tests/klaxofixture.h"

#include "connection/connectionobj.h"
#include "platform/registry/registry.h"
#include "platform/security/passwordhash.h"
#include "server/alerts/alertclass.h"
#include "tests/support/testdatabase.h"
#include "user/logonrows.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>

namespace klaxotest {

quint16 freePort()
{
    // Below the kernel's range for outgoing connections, so that no client
    // socket of a test running beside this one takes the port before use.
    for (int i = 0; i < 200; ++i) {
        const auto port = quint16(QRandomGenerator::global()->bounded(20000, 32000));
        QTcpServer probe;
        if (probe.listen(QHostAddress::Any, port))
            return port;
    }
    qFatal("No free port");
}

klaxo::AlertServerAddress prepareMachine(testsupport::TestDatabase &t)
{
    platform::Registry().setValue(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path"),
                                  t.connectionText());
    klaxo::AlertServerAddress a{QStringLiteral("127.0.0.1"), freePort()};
    t.db().execute(QStringLiteral("UPDATE tSettings SET Parameter1 = ?, Parameter2 = ? "
                                  "WHERE nRowID = 2"),
                   {a.host, a.port});
    return a;
}

QString logOn(platform::db::Database &db, qint32 userId, bool admin)
{
    const QString login = QStringLiteral("user%1").arg(userId);
    db.execute(QStringLiteral("INSERT INTO tUserDetails (nUserId, sUserLoginName, bAdminStatus) "
                              "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM tUserDetails "
                              "WHERE nUserId = ?)"),
               {userId, login, admin ? 1 : 0, userId});
    return user::LogonRows::add(db, login, QStringLiteral("testhost"), userId);
}

KlaxoProcess::KlaxoProcess(testsupport::TestDatabase &t, const QProcessEnvironment &environment)
{
    const QString holderToken = platform::security::randomToken();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(environment);
    env.insert(QString::fromLatin1(klaxo::HolderTokenVariable), holderToken);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Tests run side by side, so the free port can be taken between the probe
    // and the alert server's listen: a start that ends at once gets another.
    for (int attempt = 0; attempt < 5 && !m_holder; ++attempt) {
        m_address = prepareMachine(t);
        m_process.start(qEnvironmentVariable("QUORVEL_KLAXO"), {});
        if (!m_process.waitForStarted(10000))
            qFatal("Cannot start the alert server: %s", qPrintable(m_process.errorString()));
        // Listening takes a moment after the start.
        for (int i = 0; i < 100 && !m_holder && m_process.state() == QProcess::Running; ++i) {
            auto holder = std::make_unique<klaxo::CMyClassProxy>();
            try {
                holder->hold(m_address, holderToken);
                m_holder = std::move(holder);
            } catch (const platform::ComError &) {
                QTest::qWait(100);
            }
        }
        if (!m_holder && m_process.state() == QProcess::Running)
            qFatal("The alert server does not answer");
        if (!m_holder)
            m_process.waitForFinished(10000);
    }
    if (!m_holder)
        qFatal("The alert server ended at its start");
}

KlaxoProcess::~KlaxoProcess()
{
    m_holder.reset();
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(10000);
}

Peer::Peer(const klaxo::AlertServerAddress &address, const QString &session, bool exitsWhenClosed)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    QStringList args{address.host, QString::number(address.port), session};
    if (exitsWhenClosed)
        args << QStringLiteral("exits-when-closed");
    m_process.start(qEnvironmentVariable("QUORVEL_KLAXO_PEER"), args);
    const QString first = answer();
    if (first != QLatin1String("ready"))
        qFatal("The test client did not start: %s", qPrintable(first));
}

Peer::~Peer()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(10000);
}

void Peer::readLines()
{
    m_partial += m_process.readAllStandardOutput();
    qsizetype eol;
    while ((eol = m_partial.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_partial.left(eol));
        m_partial.remove(0, eol + 1);
        if (line.startsWith(QLatin1String("After")))
            m_events.append(line);
        else
            m_answers.append(line);
    }
}

void Peer::send(const QString &line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
}

QString Peer::answer(int ms)
{
    if (!QTest::qWaitFor([this] { return !m_answers.isEmpty(); }, ms))
        return QString();
    return m_answers.takeFirst();
}

QString Peer::command(const QString &line)
{
    send(line);
    return answer();
}

bool Peer::waitForEvent(const QString &event)
{
    return QTest::qWaitFor([&] { return m_events.contains(event); }, 30000);
}

} // namespace klaxotest
