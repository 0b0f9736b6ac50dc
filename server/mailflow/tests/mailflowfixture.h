#pragma once

#include "dialogs/scriptedanswers.h"
#include "server/mailflow/mailflowcontext.h"
#include "tests/support/testdatabase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {
class PopMailbox;
class SmtpSink;
} // namespace testsupport

// A fresh database with a configuration for the mail server's runs: the
// attachments and log folders, the key file for account passwords, the error
// boxes recorded instead of shown.
class MailFlowFixture
{
public:
    MailFlowFixture();

    platform::db::Database &db() { return t.db(); }
    mailflow::MailFlowContext context();

    struct Account
    {
        QString name;
        QString popAddress;
        QString login;
        QString password; // clear; stored sealed
        QString smtpAddress;
        QString mailAddress;
        bool include = true;
        int serverType = 1;
        bool isDefault = false;
    };
    void addAccount(const Account &a);
    // An account that fetches that mailbox, with help@ours.example as its address.
    static Account popAccount(const QString &name, const testsupport::PopMailbox &box,
                              int serverType = 1);
    // The default account, sending through that SMTP server.
    static Account smtpAccount(const QString &name, const testsupport::SmtpSink &sink);
    void addTemplate(qint32 id, const QString &text);

    // One queued mail as the client's Message.Send writes it; the files go
    // into "Sent Messages/<id>".
    struct Queued
    {
        QString from = QStringLiteral("Agent <agent@ours.example>");
        QString to;
        QString cc;
        QString bcc;
        QString subject = QStringLiteral("queued");
        QString body = QStringLiteral("queued text");
        qint32 threadId = 0;
        bool deleted = false;
        QList<QPair<QString, QByteArray>> files;
    };
    qint32 queue(const Queued &q);

    QString receivedFolder(qint32 msgId) const;
    QByteArray fileContent(const QString &path) const;
    // The server log's lines, without their quotes.
    QStringList logLines() const;
    // The line is `text` followed by the time as "mm/dd/yyyy hh:mm:ss".
    static bool isTimedLine(const QString &line, const QString &text);

    testsupport::TestDatabase t;
    QString attachments;
    QString logs;
    QString keyFile;
    bool leaveMessages = false;
    bool autoReply = false;
    qint32 templateId = 0;
    pickwell::ScriptedAnswers boxes;
};
