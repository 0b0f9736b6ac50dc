#pragma once

// What the desktop tests with mail share: the mail server on the suite's data folder
// polling the tests' Dovecot mailbox (and sending through the tests' SMTP server), and
// looks into the database the programs share.
#include "desktopsuite.h"
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"
#include "server/mailflow/accountsecrets.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

#include <QTcpServer>
#include <functional>

namespace desktoptest {

// A connection of the test's own; the programs hold the file for moments.
inline std::unique_ptr<platform::db::Database> openDatabase(const QString &file)
{
    auto db = std::make_unique<platform::db::Database>();
    db->setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
    try {
        db->open();
        return db;
    } catch (const std::exception &) {
        return nullptr;
    }
}

inline QVariant scalar(const QString &file, const QString &sql)
{
    for (int i = 0; i < 20; ++i) {
        if (auto db = openDatabase(file)) {
            try {
                return db->scalar(sql);
            } catch (const std::exception &) {
            }
        }
        QThread::msleep(100);
    }
    return {};
}

inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (done())
            return true;
        QThread::msleep(300);
    }
    return done();
}

// The mail server started on `s`, with the account "Help desk" on `mailbox` and, with
// `sink`, the sending account "Outgoing" on it; its first poll is still to come. The
// server stays in `server`; false when it did not get so far (its output says why).
inline bool startServing(Suite &s, testsupport::PopMailbox &mailbox, testsupport::SmtpSink *sink,
                         std::unique_ptr<testsupport::DesktopProgram> &server)
{
    // The alert server listens on a free port of its own: other desks of the machine
    // run theirs at the same time.
    {
        QTcpServer probe;
        auto db = openDatabase(s.database());
        if (!db || !probe.listen(QHostAddress::LocalHost))
            return false;
        db->execute(QStringLiteral("UPDATE tSettings SET Parameter2 = ? WHERE nRowID = 2"),
                    {int(probe.serverPort())});
    }
    server = s.start(QStringLiteral("quorvel-server"));
    QString publicKey;
    if (!waitFor(
            [&] {
                publicKey = scalar(s.database(), QStringLiteral("SELECT Parameter1 FROM tSettings "
                                                                "WHERE nRowID = 3"))
                                .toString();
                return !publicKey.isEmpty();
            },
            30000))
        return false;
    {
        auto db = openDatabase(s.database());
        if (!db)
            return false;
        const QString insert = QStringLiteral(
            "INSERT INTO tAccount (sDisplayName, sLoginId, sPassword, sMailAddress, "
            "bIncludeAccount, nServerType, sPopAddress, sSmtpAddress, bDefault) VALUES (?, ?, "
            "?, ?, ?, 1, ?, ?, ?)");
        db->execute(insert, {QStringLiteral("Help desk"), mailbox.user(),
                             mailflow::AccountSecrets::seal(publicKey, mailbox.password()),
                             QStringLiteral("help@ours.example"), true, mailbox.address(),
                             QString(), sink == nullptr});
        if (sink)
            db->execute(insert, {QStringLiteral("Outgoing"), sink->user(),
                                 mailflow::AccountSecrets::seal(publicKey, sink->password()),
                                 QStringLiteral("help@ours.example"), false, QString(),
                                 sink->address(), true});
    }
    return true;
}

// Once the server's poll stored `mails` mails, they and their threads are made the
// administrator's, so they are in his Inbox; false when they did not come.
inline bool awaitStored(Suite &s, int mails)
{
    if (!waitFor(
            [&] {
                return scalar(s.database(), QStringLiteral("SELECT count(*) FROM tMessages"))
                           .toInt() == mails;
            },
            75000))
        return false;
    auto db = openDatabase(s.database());
    if (!db)
        return false;
    const QString admin =
        QStringLiteral("(SELECT nUserId FROM tUserDetails WHERE lower(sUserLoginName) = 'admin')");
    db->execute(QStringLiteral("UPDATE tMessages SET nOwnerId = ") + admin);
    db->execute(QStringLiteral("UPDATE tThread SET nOwnerId = ") + admin);
    return true;
}

// The server started as above and the mails of its next poll in the administrator's Inbox.
inline bool serveMailbox(Suite &s, testsupport::PopMailbox &mailbox, testsupport::SmtpSink *sink,
                         int mails, std::unique_ptr<testsupport::DesktopProgram> &server)
{
    return startServing(s, mailbox, sink, server) && awaitStored(s, mails);
}

// The desk a browser test starts from: `mails` in the tests' mailbox, fetched by the
// mail server into the administrator's Inbox, and the client logged on by keyboard.
// The client's main window, or 0 with `why` naming what failed.
inline quint64 inboxOnADesk(Suite &s, testsupport::PopMailbox &mailbox,
                            const QList<QByteArray> &mails,
                            std::unique_ptr<testsupport::DesktopProgram> &server,
                            std::unique_ptr<testsupport::DesktopProgram> &client,
                            const QString &shot, QString &why)
{
    if (!s.prepare()) {
        why = QStringLiteral("the desk's database could not be made");
        return 0;
    }
    for (const QByteArray &mail : mails)
        mailbox.add(mail);
    if (!serveMailbox(s, mailbox, nullptr, int(mails.size()), server)) {
        why = server ? server->output() : QStringLiteral("the mail server did not start");
        return 0;
    }
    const quint64 main = clientLoggedOn(s, client, shot);
    if (!main)
        why = client->output();
    return main;
}

} // namespace desktoptest
