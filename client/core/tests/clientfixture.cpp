#include "clientfixture.h"

#include "client/core/attachmentfolders.h"
#include "client/core/clientconfiguration.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "platform/core/dates.h"
#include "user/userconnection.h"
#include "user/users.h"

#include <QFile>
#include <QTest>

namespace clienttest {

Fixture::Fixture(const QString &privileges)
{
    setUp(privileges);
}

Fixture::Fixture(std::shared_ptr<platform::db::Database> store, const QString &privileges)
    : t(std::move(store))
{
    setUp(privileges);
}

void Fixture::setUp(const QString &privileges)
{
    m_boxes.setFallback(pickwell::AnswerOk);
    user::setLibraryConnection(t.shared());
    pendrel::client().ClientConnection = t.shared();
    db().execute(QStringLiteral("UPDATE tConfig SET sAttachmentsPath = ?"), {m_root.path()});
    if (count(QStringLiteral("SELECT COUNT(*) FROM tAccount")) == 0) {
        db().execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sMailAddress, bDefault) "
                                    "VALUES ('Support', 'support@quorvel.test', 1)"));
        db().execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sMailAddress, bDefault) "
                                    "VALUES ('Sales', 'sales@quorvel.test', 0)"));
    }
    m_app = std::make_unique<pendrel::Application>();
    const QString login = QStringLiteral("AGENT");
    if (count(QStringLiteral("SELECT COUNT(*) FROM tUserDetails WHERE sUserLoginName = ?"),
              {login}) == 0) {
        if (addUser(login, privileges) == 0)
            qFatal("The test user could not be added");
    } else {
        db().execute(
            QStringLiteral("UPDATE tUserDetails SET sPrivileges = ? WHERE sUserLoginName = ?"),
            {privileges, login});
    }
    m_app->User = std::make_shared<user::Users>();
    m_app->User->LoginName = login;
    reloadUser();
    pendrel::LoadClientConfiguration();
}

Fixture::~Fixture()
{
    m_app.reset();
    pendrel::client() = pendrel::ClientState();
    user::setLibraryConnection(nullptr);
}

std::shared_ptr<user::Users> Fixture::user() const
{
    return m_app->User;
}

qint32 Fixture::userId() const
{
    return m_app->User->userid;
}

qint32 Fixture::addUser(const QString &login, const QString &privileges)
{
    user::Users u;
    u.LoginName = login;
    u.FirstName = login;
    u.LastName = login;
    u.Password = QStringLiteral("secret");
    u.setPrivileges(privileges);
    if (!u.Save(QStringLiteral("ADD")))
        return 0;
    if (m_app->User)
        reloadUser();
    return u.userid;
}

void Fixture::reloadUser()
{
    m_app->User->loadRecord();
}

void Fixture::addThread(qint32 id, int status, qint32 owner, const QString &state)
{
    db().execute(QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nStatus, sState, "
                                "nOwnerId, dtOpenedDate) VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, QStringLiteral("Thread %1").arg(id), status, state, owner,
                  platform::dates::nowSeconds()});
}

void Fixture::addMail(qint32 id, qint32 thread, int direction, qint32 owner, qint32 reference,
                      const QString &subject)
{
    db().execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, nReferenceMsgId, sFrom, "
                                "sTo, sSubject, sTrimmedSubject, sMsgBody, nDirection, nOwnerId, "
                                "nStatus, dtDateOfReceipt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "1, ?)"),
                 {id, thread, reference, QStringLiteral("Customer <customer@example.com>"),
                  QStringLiteral("support@quorvel.test"), subject, subject,
                  QStringLiteral("Body of %1").arg(id), direction, owner,
                  platform::dates::nowSeconds()});
}

void Fixture::addQueued(qint32 id, qint32 thread, qint32 owner, qint32 reference)
{
    db().execute(QStringLiteral("INSERT INTO tTempOutbox (nMsgId, nThreadId, nReferenceMsgId, "
                                "sFrom, sTo, sSubject, nDirection, nOwnerId) VALUES (?, ?, ?, "
                                "'Support <support@quorvel.test>', 'customer@example.com', "
                                "'RE: Subject', 3, ?)"),
                 {id, thread, reference, owner});
}

std::unique_ptr<pendrel::Message> Fixture::stored(qint32 id, qint32 thread, int table, qint32 owner)
{
    auto m = std::make_unique<pendrel::Message>();
    m->SetMessageID(id);
    m->SetThreadId(thread);
    m->setDatabaseTable(table);
    m->setOwnerId(owner);
    m->SetUser(user());
    return m;
}

QString Fixture::addAttachmentFile(const QString &subFolder, qint32 messageId, const QString &name,
                                   const QByteArray &contents)
{
    QDir dir(pendrel::AttachmentFolders::folderOf(root(), subFolder, messageId));
    dir.mkpath(QStringLiteral("."));
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("Cannot write %s", qPrintable(f.fileName()));
    f.write(contents);
    return f.fileName();
}

void Fixture::setCounter(const QString &key, qint32 last)
{
    db().execute(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = ? WHERE sFieldName = ?"),
                 {last, key});
}

int Fixture::count(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params).toInt();
}

QVariant Fixture::value(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params);
}

} // namespace clienttest
