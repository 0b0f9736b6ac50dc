#include "mailflowfixture.h"

#include "dialogs/cdlg.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "server/mailflow/accountsecrets.h"
#include "tests/support/popmailbox.h"
#include "tests/support/smtpsink.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

MailFlowFixture::MailFlowFixture()
{
    attachments = t.tempPath(QStringLiteral("attachments"));
    logs = t.tempPath(QStringLiteral("logs"));
    keyFile = t.tempPath(QStringLiteral("settings/mail-server.key"));
    QDir().mkpath(attachments);
    QDir().mkpath(logs);
    boxes.setFallback(pickwell::AnswerOk);
}

mailflow::MailFlowContext MailFlowFixture::context()
{
    mailflow::MailFlowContext c;
    c.db = t.shared();
    c.attachmentsPath = attachments + QLatin1Char('/');
    c.logPath = logs;
    c.leaveMessages = leaveMessages;
    c.autoReply = autoReply;
    c.templateId = templateId;
    c.keyFile = keyFile;
    // The server's box, so that the scripted answers see what it would show.
    c.showError = [](const QString &description, const QString &sameAs) {
        pickwell::MessageBoxRequest box;
        box.text = description;
        box.sameAs = sameAs;
        pickwell::dialogs().showdialog(box);
    };
    return c;
}

void MailFlowFixture::addAccount(const Account &a)
{
    const auto secrets = mailflow::AccountSecrets::open(keyFile);
    db().execute(
        QStringLiteral("INSERT INTO tAccount (sDisplayName, sLoginId, sPassword, "
                       "sMailAddress, bIncludeAccount, nServerType, sPopAddress, "
                       "sSmtpAddress, bDefault) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.name, a.login,
         a.password.isEmpty() ? QString()
                              : mailflow::AccountSecrets::seal(secrets.publicKeyText(), a.password),
         a.mailAddress, a.include, a.serverType, a.popAddress, a.smtpAddress, a.isDefault});
}

MailFlowFixture::Account
MailFlowFixture::popAccount(const QString &name, const testsupport::PopMailbox &box, int serverType)
{
    Account a;
    a.name = name;
    a.popAddress = box.address();
    a.login = box.user();
    a.password = box.password();
    a.mailAddress = QStringLiteral("help@ours.example");
    a.serverType = serverType;
    return a;
}

MailFlowFixture::Account MailFlowFixture::smtpAccount(const QString &name,
                                                      const testsupport::SmtpSink &sink)
{
    Account a;
    a.name = name;
    a.login = sink.user();
    a.password = sink.password();
    a.smtpAddress = sink.address();
    a.mailAddress = QStringLiteral("help@ours.example");
    a.isDefault = true;
    return a;
}

bool MailFlowFixture::isTimedLine(const QString &line, const QString &text)
{
    static const QRegularExpression time(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    return line.startsWith(text) && time.match(line.mid(text.size())).hasMatch();
}

void MailFlowFixture::addTemplate(qint32 id, const QString &text)
{
    db().execute(QStringLiteral("INSERT INTO tTemplate (nTemplateId, sTemplateName, sTemplateText) "
                                "VALUES (?, 'Ack', ?)"),
                 {id, text});
}

qint32 MailFlowFixture::queue(const Queued &q)
{
    const qint32 id = platform::db::NextAutoNumber(QStringLiteral("Messages"), db());
    db().execute(
        QStringLiteral("INSERT INTO tTempOutbox (nMsgId, nThreadId, sFrom, sTo, sCc, sBcc, "
                       "sSubject, sTrimmedSubject, sMsgBody, nDeleteFlag, nAttachmentCount, "
                       "nOwnerId, nDirection, nThreadStatus, sAccountName) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 3, 0, 'Support')"),
        {id, q.threadId, q.from, q.to, q.cc, q.bcc, q.subject, q.subject, q.body, q.deleted,
         int(q.files.size())});
    if (!q.files.isEmpty()) {
        const QString folder = attachments + QStringLiteral("/Sent Messages/%1").arg(id);
        QDir().mkpath(folder);
        for (const auto &f : q.files) {
            QFile file(folder + QLatin1Char('/') + f.first);
            if (!file.open(QIODevice::WriteOnly) || file.write(f.second) != f.second.size())
                qFatal("cannot write %s", qPrintable(file.fileName()));
        }
    }
    return id;
}

QString MailFlowFixture::receivedFolder(qint32 msgId) const
{
    return attachments + QStringLiteral("/Received Messages/%1").arg(msgId);
}

QByteArray MailFlowFixture::fileContent(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList MailFlowFixture::logLines() const
{
    QStringList lines;
    const QString text = QString::fromUtf8(fileContent(logs + QStringLiteral("/Pendrel.log")));
    for (QString line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
            line = line.mid(1, line.size() - 2);
        lines.append(line);
    }
    return lines;
}
