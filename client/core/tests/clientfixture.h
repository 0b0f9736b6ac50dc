#pragma once

#include "client/core/application.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

namespace pendrel {
class Message;
}
namespace user {
class Users;
}

namespace clienttest {

// What a test of the client's objects works on: a fresh database as the
// client's connection, an attachments root in a temp folder, a default mail
// account, the scripted message box and an Application whose user is logged
// on with the rights asked for.
class Fixture
{
public:
    // `privileges`: Read Reply Assign Delete Close, as five "1"/"0".
    explicit Fixture(const QString &privileges = QStringLiteral("11111"));
    // The same on a database made elsewhere (a benchmark's store): the accounts and the
    // user a kept store has from an earlier run are taken as they are.
    Fixture(std::shared_ptr<platform::db::Database> store, const QString &privileges);
    ~Fixture();

    platform::db::Database &db() { return t.db(); }
    pendrel::Application &app() { return *m_app; }
    std::shared_ptr<user::Users> user() const;
    qint32 userId() const;
    QString root() const { return m_root.path(); }
    pickwell::ScriptedAnswers &boxes() { return m_boxes; }

    // Another user; the logged-on user's list is loaded again so it knows him.
    qint32 addUser(const QString &login, const QString &privileges = QStringLiteral("11111"));
    // Loads the logged-on user's record, rights and user list again.
    void reloadUser();

    void addThread(qint32 id, int status, qint32 owner = 0, const QString &state = "Just Arrived");
    // A stored mail (direction 1 received, 2 sent).
    void addMail(qint32 id, qint32 thread, int direction, qint32 owner = 0, qint32 reference = 0,
                 const QString &subject = QStringLiteral("Subject"));
    void addQueued(qint32 id, qint32 thread, qint32 owner = 0, qint32 reference = 0);
    // The client's object for a stored mail, as a fetch would load it, with the user.
    std::unique_ptr<pendrel::Message> stored(qint32 id, qint32 thread, int table, qint32 owner = 0);
    // A file in the mail's attachment folder.
    QString addAttachmentFile(const QString &subFolder, qint32 messageId, const QString &name,
                              const QByteArray &contents = "contents");
    void setCounter(const QString &key, qint32 last);

    int count(const QString &sql, const QVariantList &params = {});
    QVariant value(const QString &sql, const QVariantList &params = {});

    testsupport::TestDatabase t;

private:
    void setUp(const QString &privileges);

    QTemporaryDir m_root;
    pickwell::ScriptedAnswers m_boxes;
    std::unique_ptr<pendrel::Application> m_app;
};

} // namespace clienttest
