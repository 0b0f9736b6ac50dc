// A team on one database: N agent processes, each its own log-on and connection, list,
// open, assign, take new mail, delete and restore, close and reply through the client's
// object model, while the mail server receives mail into the same database (half of it
// continuing the agents' conversations). On SQLite and on PostgreSQL.
//
// Prints, per backend and team size: operations, errors by kind, p50/p99 per kind and of
// all writes, the receipt rate beside the agents and alone, and the checks: every mail
// served stored once, one owner per conversation, every reported assignment standing
// (the last one of each conversation is its owner) and every reported reply queued once.
//
// Environment: BENCH_AGENTS (team sizes, "5 20 50"), BENCH_SECONDS (each team's run, 60),
// BENCH_MAILS (stored mails, 50000), BENCH_INCOMING (mails received beside the agents and
// alone, 1000 each), BENCH_PAUSE_MS (an agent's mean pause between operations, 0),
// BENCH_BACKENDS ("sqlite pg"), BENCH_RUNS (runs of each team, 3; their medians follow them),
// BENCH_QUICK=1 (5 agents, 15 s, 5000 mails, 200 incoming, one run). The PostgreSQL server
// takes connections for the largest team (QUORVEL_PG_MAX_CONNECTIONS, when not set).
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "bench/loadaverage.h"
#include "bench/memorypop3.h"
#include "client/core/application.h"
#include "client/core/clientconfiguration.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/core/pendrelconstants.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "schema/deliveredschema.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/mailflow.h"
#include "user/userconnection.h"
#include "user/users.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <memory>

namespace {

using platform::db::Database;

constexpr int Threads = 5000; // conversations of the stored mails

int envInt(const char *name, int quick, int full)
{
    if (qEnvironmentVariableIsSet(name))
        return qEnvironmentVariableIntValue(name);
    return qEnvironmentVariableIntValue("BENCH_QUICK") ? quick : full;
}

QString agentLogin(int i)
{
    return QStringLiteral("AGENT%1").arg(i);
}

std::shared_ptr<Database> connect(const QString &text)
{
    auto db = std::make_shared<Database>();
    db->setConnectionString(text);
    db->open();
    return db;
}

// ---------------------------------------------------------------- one agent (a child)

struct Agent
{
    int index = 0;
    std::shared_ptr<Database> db;
    pendrel::Application app;
    pickwell::ScriptedAnswers boxes;
    QList<qint32> team; // every agent's user id
    QTextStream out{stdout};
    int replies = 0;

    qint32 me() const { return app.User->userid; }

    // Times one operation; a box it showed is its error, by its text.
    template <typename Work> void timed(const char *kind, bool write, Work work)
    {
        boxes.clear();
        QElapsedTimer clock;
        clock.start();
        bool ok = false;
        QString failure;
        try {
            ok = work();
        } catch (const platform::ComError &e) {
            failure = e.description();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        for (const QString &text : boxes.texts()) {
            if (text != pendrel::ClientTexts::TakeOwnership && failure.isEmpty())
                failure = text;
        }
        if (!ok && failure.isEmpty())
            failure = QStringLiteral("refused without a word");
        out << "L " << kind << ' ' << (write ? 1 : 0) << ' ' << ms << '\n';
        // Another agent changed the owner since the list was read: the right answer, told.
        static const QString ownerChanged =
            pendrel::ClientTexts::OwnerChanged.section(QStringLiteral("%1"), 0, 0);
        if (!failure.isEmpty() && failure.startsWith(ownerChanged))
            out << "F " << kind << '\n';
        else if (!failure.isEmpty())
            out << "E " << kind << ' ' << failure.simplified().left(90) << '\n';
    }

    bool list(const QString &folder, qint32 owner, int type)
    {
        return app.Fetch(folder, type, {owner, owner}) && app.MessageCount() >= 0;
    }

    // Reported with the times it began and ended: the commit came in between.
    bool assign(pendrel::Message &m, qint32 to)
    {
        const qint32 thread = m.ThreadId();
        const qint64 began = QDateTime::currentMSecsSinceEpoch();
        const bool ok = m.Assign(to);
        if (ok)
            out << "A " << thread << ' ' << to << ' ' << began << ' '
                << QDateTime::currentMSecsSinceEpoch() << '\n';
        return ok;
    }

    std::shared_ptr<pendrel::Message> pick()
    {
        const int n = app.MessageCount();
        if (n <= 0)
            return nullptr;
        return app.Messages(1 + QRandomGenerator::global()->bounded(qMin(n, 200)));
    }

    void step()
    {
        const int r = QRandomGenerator::global()->bounded(100);
        if (r < 30) {
            timed("list", false,
                  [&] { return list(QStringLiteral("Inbox"), me(), pendrel::mtcMessages); });
        } else if (r < 50) {
            timed("open", false, [&] {
                auto m = pick();
                return !m || !m->Body().isNull();
            });
        } else if (r < 60) {
            // Another agent's conversation given to him: the list first, as an agent does.
            list(QStringLiteral("Inbox"), me(), pendrel::mtcMessages);
            auto m = pick();
            if (!m)
                return;
            const qint32 to = team.at(QRandomGenerator::global()->bounded(team.size()));
            if (to == me())
                return;
            timed("assign", true, [&] { return assign(*m, to); });
        } else if (r < 68) {
            // New mail taken from the unassigned list.
            list(QStringLiteral("Inbox"), 0, pendrel::mtcMessages);
            auto m = pick();
            if (!m)
                return;
            timed("take", true, [&] { return assign(*m, me()); });
        } else if (r < 78) {
            list(QStringLiteral("Inbox"), me(), pendrel::mtcMessages);
            auto m = pick();
            if (!m)
                return;
            timed("delete", true, [&] { return m->Delete(pendrel::dmcMark); });
            timed("restore", true, [&] { return m->UnDelete(); });
        } else if (r < 83) {
            list(QStringLiteral("Inbox"), me(), pendrel::mtcThreads);
            const int n = app.ThreadCount();
            if (n <= 0)
                return;
            auto t = app.Threads(1 + QRandomGenerator::global()->bounded(qMin(n, 50)));
            if (!t)
                return;
            timed("close", true, [&] { return t->CloseThread(); });
        } else {
            list(QStringLiteral("Inbox"), me(), pendrel::mtcMessages);
            auto m = pick();
            if (!m)
                return;
            const QString subject =
                QStringLiteral("RE: reply %1 of agent %2").arg(++replies).arg(index);
            timed("reply", true, [&] {
                m->setAction(pendrel::atcReply);
                m->setToo(QStringLiteral("customer@cust.example"));
                m->setSubject(subject);
                const bool ok = m->Send();
                if (ok)
                    out << "R " << subject << '\n';
                return ok;
            });
        }
    }
};

int runAgent(int index, const QString &connection, int seconds, int pauseMs)
{
    Agent a;
    a.index = index;
    a.db = connect(connection);
    a.boxes.setFallback(pickwell::AnswerYes);
    user::setLibraryConnection(a.db);
    pendrel::client().ClientConnection = a.db;
    pendrel::LoadClientConfiguration();
    a.app.User = std::make_shared<user::Users>();
    a.app.User->LoginName = agentLogin(index);
    if (!a.app.User->loadRecord())
        return 2;
    for (const auto &row : a.db->query(
             QStringLiteral("SELECT nUserId FROM tUserDetails WHERE sUserLoginName LIKE 'AGENT%'")))
        a.team << row.toInt(QStringLiteral("nUserId"));
    a.out << "ready\n";
    a.out.flush();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < qint64(seconds) * 1000) {
        a.step();
        if (pauseMs > 0)
            QThread::msleep(QRandomGenerator::global()->bounded(2 * pauseMs + 1));
    }
    a.out << "done\n";
    a.out.flush();
    return 0;
}

// ---------------------------------------------------------------- the team (the parent)

QByteArray incomingMail(int n, int threads)
{
    // Even numbers continue a stored conversation, odd ones come from new customers.
    const int t = 1 + (n * 7919) % threads;
    const QByteArray from = n % 2 == 0 ? "Customer <c" + QByteArray::number(t) + "@cust.example>"
                                       : "New <new" + QByteArray::number(n) + "@cust.example>";
    const QByteArray subject =
        n % 2 == 0 ? "Question " + QByteArray::number(t) : "Incoming " + QByteArray::number(n);
    return "From: " + from + "\r\nTo: help@ours.example\r\nSubject: " + subject +
           "\r\nMessage-ID: <in" + QByteArray::number(n) +
           "@cust.example>\r\nContent-Type: text/plain\r\n\r\nMail " + QByteArray::number(n) +
           " of the benchmark.\r\n";
}

void fillStore(Database &db, int mails, int agents, const QString &root)
{
    db.execute(QStringLiteral("UPDATE tConfig SET sAttachmentsPath = ?"), {root});
    user::setLibraryConnection(std::shared_ptr<Database>(&db, [](Database *) {}));
    QList<qint32> ids;
    for (int i = 1; i <= agents; ++i) {
        user::Users u;
        u.LoginName = u.FirstName = u.LastName = agentLogin(i);
        u.Password = QStringLiteral("secret");
        u.setPrivileges(QStringLiteral("11111"));
        if (!u.Save(QStringLiteral("ADD")))
            throw std::runtime_error("an agent could not be added");
        ids << u.userid;
    }
    user::setLibraryConnection(nullptr);
    const QString numbers = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    // Conversation t is agent (t mod N)'s, with the customer c<t>.
    db.begin();
    for (int i = 0; i < agents; ++i) {
        db.execute(numbers + QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, "
                                            "nStatus, sState, nOwnerId, dtOpenedDate) SELECT i, "
                                            "'Question ' || i, 1, 'Just Arrived', ?, ? FROM n "
                                            "WHERE i % ? = ?"),
                   {Threads, ids.at(i), QDateTime::currentDateTime(), agents, i});
    }
    db.execute(numbers + QStringLiteral(
                             "INSERT INTO tMessages (nMsgId, nThreadId, sFrom, sTo, sSubject, "
                             "sTrimmedSubject, sMsgBody, nDirection, nOwnerId, nStatus, "
                             "dtDateOfReceipt) SELECT i, t.nThreadId, 'Customer <c' || "
                             "t.nThreadId || '@cust.example>', 'help@ours.example', 'Question ' "
                             "|| t.nThreadId, 'Question ' || t.nThreadId, 'Body', CASE WHEN i % "
                             "5 = 0 THEN 2 ELSE 1 END, t.nOwnerId, 1, ? FROM n JOIN tThread t ON "
                             "t.nThreadId = 1 + (i % ?)"),
               {mails, QDateTime::currentDateTime(), Threads});
    db.execute(QStringLiteral("DELETE FROM tAutonumbers WHERE sFieldName IN ('Messages', "
                              "'Threads')"));
    db.execute(QStringLiteral("INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1) VALUES "
                              "('Messages', ?, 0), ('Threads', ?, 0)"),
               {mails + 1000, Threads + 10});
    db.commit();
}

struct Figures
{
    QMap<QString, std::vector<double>> ms; // by kind
    std::vector<double> writes;
    QMap<QString, int> errors;   // "kind: text"
    QMap<QString, int> refusals; // by kind: the owner had changed since the list was read
    struct Assignment
    {
        qint64 began = 0;
        qint64 ended = 0;
        qint32 to = 0;
    };
    QHash<qint32, QList<Assignment>> assigned; // by thread
    int assignments = 0;
    QStringList replies;
};

void readAgent(const QByteArray &output, Figures &f)
{
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> p = line.split(' ');
        if (p.size() >= 4 && p[0] == "L") {
            f.ms[QString::fromUtf8(p[1])].push_back(p[3].toDouble());
            if (p[2] == "1")
                f.writes.push_back(p[3].toDouble());
        } else if (p.size() >= 3 && p[0] == "E") {
            // One kind whoever the owner named is.
            QString text = QString::fromUtf8(line.mid(p[0].size() + p[1].size() + 2));
            text.replace(QRegularExpression(QStringLiteral("AGENT\\d+")),
                         QStringLiteral("<agent>"));
            ++f.errors[QString::fromUtf8(p[1]) + QStringLiteral(": ") + text];
        } else if (p.size() >= 5 && p[0] == "A") {
            ++f.assignments;
            f.assigned[p[1].toInt()].append({p[3].toLongLong(), p[4].toLongLong(), p[2].toInt()});
        } else if (p.size() >= 2 && p[0] == "F") {
            ++f.refusals[QString::fromUtf8(p[1])];
        } else if (line.startsWith("R ")) {
            f.replies << QString::fromUtf8(line.mid(2));
        }
    }
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// One receive run of `mails` new mails; mails a second.
double receive(const std::shared_ptr<Database> &db, const QString &work, int from, int mails,
               const mailflow::AccountSecrets &secrets, const QString &keyFile)
{
    QList<QByteArray> all;
    for (int n = from; n < from + mails; ++n)
        all << incomingMail(n, Threads);
    const bench::MemoryPop3 pop(all);
    // The peer numbers its mails from 1 each time: the ids of the last run are not these.
    db->execute(QStringLiteral("DELETE FROM tPopUidl"));
    db->execute(QStringLiteral("DELETE FROM tAccount WHERE sDisplayName = 'Support'"));
    db->execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sLoginId, sPassword, "
                               "bIncludeAccount, nServerType, sPopAddress, bDefault) VALUES "
                               "('Support', 'u', ?, 1, 1, ?, 1)"),
                {mailflow::AccountSecrets::seal(secrets.publicKeyText(), QStringLiteral("p")),
                 pop.address()});
    mailflow::MailFlowContext context;
    context.db = db;
    context.attachmentsPath = work + QStringLiteral("/attachments");
    context.logPath = work;
    context.keyFile = keyFile;
    context.showError = [](const QString &text, const QString &) {
        QTextStream(stderr) << "bench_team: the mail server says: " << text << "\n";
    };
    mailflow::MailFlow flow(context);
    QElapsedTimer clock;
    clock.start();
    flow.ReceiveAccounts(QString());
    return mails / (double(clock.nsecsElapsed()) / 1e9);
}

// What the median line of a team's runs is made of.
struct TeamRun
{
    double operationsPerSecond = 0;
    double writeP50 = 0;
    double writeP99 = 0;
    double receiptAlone = 0;
    double receiptBeside = 0;
    int errors = 0;
    int refusals = 0;
    int failedAgents = 0;
    bool checksHold = false;
};

TeamRun runTeam(QTextStream &out, const QString &backend, const QString &connection, int agents,
                int seconds, int pauseMs, int incoming, const QString &work)
{
    const QString keyFile = work + QStringLiteral("/mail-server.key");
    const auto secrets = mailflow::AccountSecrets::open(keyFile);
    const auto server = connect(connection);
    const double alone = receive(server, work, 1, incoming, secrets, keyFile);

    std::vector<std::unique_ptr<QProcess>> team;
    for (int i = 1; i <= agents; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->setStandardErrorFile(work + QStringLiteral("/agent%1.err").arg(i));
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("agent"), QString::number(i), connection, QString::number(seconds),
                  QString::number(pauseMs)});
        team.push_back(std::move(p));
    }
    std::vector<QByteArray> outputs(team.size());
    for (size_t i = 0; i < team.size(); ++i) {
        while (!outputs[i].contains("ready\n") && team[i]->state() != QProcess::NotRunning) {
            team[i]->waitForReadyRead(1000);
            outputs[i] += team[i]->readAllStandardOutput();
        }
    }
    // The mail server polls, a batch of new mail each time, as long as the agents work.
    const auto working = [&] {
        return std::any_of(team.begin(), team.end(),
                           [](const auto &p) { return p->state() != QProcess::NotRunning; });
    };
    QElapsedTimer clock;
    clock.start();
    int received = 0;
    double receiptBusy = 0;
    const int poll = qMax(1, incoming / 5);
    while (working()) {
        QElapsedTimer one;
        one.start();
        receive(server, work, 1 + incoming + received, poll, secrets, keyFile);
        receiptBusy += double(one.nsecsElapsed()) / 1e9;
        received += poll;
        for (auto &p : team) // keeps the agents' pipes from filling
            p->waitForReadyRead(0);
    }
    const double beside = received / qMax(receiptBusy, 1e-9);
    const double receiptSeconds = double(clock.elapsed()) / 1000;
    const int servedMails = incoming + received;
    Figures f;
    int crashed = 0;
    for (size_t i = 0; i < team.size(); ++i) {
        while (team[i]->state() != QProcess::NotRunning) {
            team[i]->waitForFinished(1000);
            outputs[i] += team[i]->readAllStandardOutput();
        }
        outputs[i] += team[i]->readAllStandardOutput();
        if (team[i]->exitStatus() != QProcess::NormalExit || team[i]->exitCode() != 0) {
            ++crashed;
            QFile err(work + QStringLiteral("/agent%1.err").arg(i + 1));
            err.open(QIODevice::ReadOnly);
            const QList<QByteArray> lines = err.readAll().trimmed().split('\n');
            out << "  agent " << i + 1 << " ended with " << team[i]->exitCode() << ": "
                << QString::fromUtf8(lines.last()).left(200) << "\n";
        }
        readAgent(outputs[i], f);
    }

    // The checks.
    const int served =
        server
            ->scalar(QStringLiteral("SELECT count(DISTINCT sMsgBody) FROM tMessages "
                                    "WHERE sMsgBody LIKE 'Mail % of the benchmark.%'"))
            .toInt();
    const int servedRows = server
                               ->scalar(QStringLiteral("SELECT count(*) FROM tMessages WHERE "
                                                       "sMsgBody LIKE 'Mail % of the benchmark.%'"))
                               .toInt();
    const int staged = server->scalar(QStringLiteral("SELECT count(*) FROM tTempInbox")).toInt();
    const int twoOwners =
        server
            ->scalar(QStringLiteral("SELECT count(*) FROM (SELECT nThreadId FROM (SELECT "
                                    "nThreadId, nOwnerId FROM tMessages WHERE nThreadId > 0 "
                                    "UNION ALL SELECT nThreadId, nOwnerId FROM tTempOutbox "
                                    "WHERE nThreadId > 0) AS o GROUP BY nThreadId HAVING "
                                    "count(DISTINCT nOwnerId) > 1) AS t"))
            .toInt();
    int lostAssignments = 0;
    for (auto it = f.assigned.cbegin(); it != f.assigned.cend(); ++it) {
        const qint32 owner = server
                                 ->scalar(QStringLiteral("SELECT nOwnerId FROM tThread WHERE "
                                                         "nThreadId = ?"),
                                          {it.key()})
                                 .toInt();
        // The last to commit is one that had not ended when the last of them began; of two
        // that overlap, either.
        qint64 lastBegan = 0;
        for (const auto &a : *it)
            lastBegan = qMax(lastBegan, a.began);
        const bool stands = std::any_of(it->begin(), it->end(), [&](const auto &a) {
            return a.ended >= lastBegan && a.to == owner;
        });
        if (!stands)
            ++lostAssignments;
    }
    int repliesNotOnce = 0;
    for (const QString &subject : std::as_const(f.replies)) {
        if (server
                ->scalar(QStringLiteral("SELECT count(*) FROM tTempOutbox WHERE sSubject = ?"),
                         {subject})
                .toInt() != 1)
            ++repliesNotOnce;
    }

    const auto fixed = [](double v, int d) { return QString::number(v, 'f', d); };
    out << "== " << backend << ", " << agents << " agents, " << seconds << " s, pause " << pauseMs
        << " ms\n";
    int operations = 0;
    for (auto it = f.ms.cbegin(); it != f.ms.cend(); ++it) {
        operations += int(it->size());
        out << "  " << it.key() << ": " << it->size() << " ops, p50 "
            << fixed(percentile(*it, 0.5), 1) << " ms, p99 " << fixed(percentile(*it, 0.99), 1)
            << " ms\n";
    }
    out << "  operations: " << operations << " (" << fixed(operations / double(seconds), 1)
        << "/s)\n";
    out << "  writes: p50 " << fixed(percentile(f.writes, 0.5), 1) << " ms, p99 "
        << fixed(percentile(f.writes, 0.99), 1) << " ms\n";
    int errors = 0;
    for (auto it = f.errors.cbegin(); it != f.errors.cend(); ++it) {
        errors += it.value();
        out << "  error x" << it.value() << ": " << it.key() << "\n";
    }
    int refusals = 0;
    for (auto it = f.refusals.cbegin(); it != f.refusals.cend(); ++it) {
        refusals += it.value();
        out << "  refused x" << it.value() << ": " << it.key()
            << ", the owner had changed since the list was read\n";
    }
    out << "  errors: " << errors << ", agents that failed: " << crashed
        << (crashed ? " (their output: " + work + "/agent*.err)" : QString()) << "\n";
    out << "  receipt: alone " << fixed(alone, 1) << " mails/s, beside the agents "
        << fixed(beside, 1) << " mails/s (" << fixed(beside / alone, 2) << "x; " << received
        << " mails in " << fixed(receiptSeconds, 1) << " s)\n";
    out << "  check, every mail stored once: " << servedRows << " rows of " << served
        << " mails of " << servedMails << " served, " << staged << " left staged: "
        << (servedRows == servedMails && served == servedMails && staged == 0 ? "holds" : "FAILS")
        << "\n";
    out << "  check, one owner per conversation: " << twoOwners
        << " with two or more: " << (twoOwners == 0 ? "holds" : "FAILS") << "\n";
    out << "  check, reported assignments: " << f.assignments << ", " << lostAssignments
        << " conversations whose last one does not stand: "
        << (lostAssignments == 0 ? "holds" : "FAILS") << "\n";
    out << "  check, reported replies: " << f.replies.size() << ", " << repliesNotOnce
        << " not queued once: " << (repliesNotOnce == 0 ? "holds" : "FAILS") << "\n";
    out << "  load average: " << bench::loadAverage() << "\n";
    out.flush();
    TeamRun r;
    r.operationsPerSecond = operations / double(seconds);
    r.writeP50 = percentile(f.writes, 0.5);
    r.writeP99 = percentile(f.writes, 0.99);
    r.receiptAlone = alone;
    r.receiptBeside = beside;
    r.errors = errors;
    r.refusals = refusals;
    r.failedAgents = crashed;
    r.checksHold = servedRows == servedMails && served == servedMails && staged == 0 &&
                   twoOwners == 0 && lostAssignments == 0 && repliesNotOnce == 0;
    return r;
}

void printMedians(QTextStream &out, const QString &backend, int agents,
                  const std::vector<TeamRun> &runs)
{
    const auto of = [&runs](auto field) {
        std::vector<double> v;
        for (const TeamRun &r : runs)
            v.push_back(double(field(r)));
        return bench::median(v);
    };
    const auto fixed = [](double v, int d) { return QString::number(v, 'f', d); };
    const bool hold = std::all_of(runs.begin(), runs.end(), [](const TeamRun &r) {
        return r.checksHold && r.errors == 0 && r.failedAgents == 0;
    });
    out << "== median of " << runs.size() << " runs: " << backend << ", " << agents
        << " agents: " << fixed(of([](const TeamRun &r) { return r.operationsPerSecond; }), 1)
        << " operations/s, writes p50 " << fixed(of([](const TeamRun &r) { return r.writeP50; }), 1)
        << " ms, p99 " << fixed(of([](const TeamRun &r) { return r.writeP99; }), 1)
        << " ms, errors " << of([](const TeamRun &r) { return r.errors; })
        << ", receipt beside the agents "
        << fixed(of([](const TeamRun &r) { return r.receiptBeside; }), 1)
        << " mails/s against alone (the baseline) "
        << fixed(of([](const TeamRun &r) { return r.receiptAlone; }), 1)
        << " mails/s; every check and no error in every run: " << (hold ? "yes" : "NO") << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 6 && args.at(1) == QLatin1String("agent"))
        return runAgent(args.at(2).toInt(), args.at(3), args.at(4).toInt(), args.at(5).toInt());

    QTextStream out(stdout);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK");
    const QStringList sizes =
        qEnvironmentVariable("BENCH_AGENTS",
                             quick ? QStringLiteral("5") : QStringLiteral("5 20 50"))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList backends = qEnvironmentVariable("BENCH_BACKENDS", QStringLiteral("sqlite pg"))
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int seconds = envInt("BENCH_SECONDS", 15, 60);
    const int mails = envInt("BENCH_MAILS", 5000, 50000);
    const int incoming = envInt("BENCH_INCOMING", 200, 1000);
    const int pauseMs = envInt("BENCH_PAUSE_MS", 0, 0);
    const int runs = qMax(1, envInt("BENCH_RUNS", 1, 3));
    // Each agent holds up to 4 connections, the mail server 3, the bench's own few.
    int largest = 0;
    for (const QString &size : sizes)
        largest = qMax(largest, size.toInt());
    if (!qEnvironmentVariableIsSet("QUORVEL_PG_MAX_CONNECTIONS"))
        qputenv("QUORVEL_PG_MAX_CONNECTIONS", QByteArray::number(qMax(200, 4 * largest + 40)));

    QTemporaryDir dir;
    dir.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_KEEP"));
    bench::openToServer(dir.path());
    std::unique_ptr<bench::BenchServer> pg;
    int run = 0;
    try {
        for (const QString &backend : backends) {
            for (const QString &size : sizes) {
                const int agents = size.toInt();
                std::vector<TeamRun> results;
                for (int repeat = 0; repeat < runs; ++repeat) {
                    const QString work = dir.filePath(QStringLiteral("run%1").arg(++run));
                    QDir().mkpath(work);
                    QString connection;
                    if (backend == QLatin1String("pg")) {
                        if (!pg)
                            pg = std::make_unique<bench::BenchServer>(
                                dir.filePath(QStringLiteral("pg")), QStringLiteral("team0"));
                        connection = pg->database(QStringLiteral("team%1").arg(run));
                        if (connection.isEmpty()) {
                            out << "bench_team: no PostgreSQL server; skipped\n";
                            continue;
                        }
                    } else {
                        const QString file = work + QStringLiteral("/quorvel.db");
                        schema::createSqliteFile(file);
                        connection = QStringLiteral("provider=SQLite;DATA SOURCE=") + file;
                    }
                    {
                        const auto db = connect(connection);
                        fillStore(*db, mails, agents, work);
                    }
                    results.push_back(runTeam(out, backend, connection, agents, seconds, pauseMs,
                                              incoming, work));
                }
                if (!results.empty())
                    printMedians(out, backend, agents, results);
            }
        }
    } catch (const platform::ComError &e) {
        out << "bench_team: " << e.description() << "\n";
        return 1;
    } catch (const std::exception &e) {
        out << "bench_team: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
