#include "client/core/attachmentfolders.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"
#include "user/users.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using pendrel::ClientTexts;
using pendrel::Message;

namespace {

// Thread 30: received mails 40, 52 and 61, sent mail 55 following 52.
void addThread30(clienttest::Fixture &f, qint32 owner)
{
    f.addThread(30, 1, owner);
    f.addMail(40, 30, 1, owner);
    f.addMail(52, 30, 1, owner, 40);
    f.addMail(55, 30, 2, owner, 52);
    f.addMail(61, 30, 1, owner, 55);
}

int owners(clienttest::Fixture &f, const char *table, qint32 owner)
{
    return f.count(
        QStringLiteral("SELECT count(*) FROM %1 WHERE nOwnerId = ?").arg(QLatin1String(table)),
        {owner});
}

} // namespace

class TestMessageStore : public QObject
{
    Q_OBJECT

private slots:
    void assignMovesTheConversation()
    {
        clienttest::Fixture f;
        const qint32 three = f.addUser(QStringLiteral("THREE"));
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        addThread30(f, three);
        f.addQueued(90, 30, three);
        f.addThread(31, 1, three);
        f.addMail(80, 31, 1, three);
        auto m = f.stored(52, 30, pendrel::dtcInbox, three);
        QSignalSpy assigned(m.get(), &Message::Assigned);
        QVERIFY(m->Assign(seven));
        QCOMPARE(assigned.count(), 1);
        QCOMPARE(assigned.first().at(0).toInt(), three);
        QCOMPARE(assigned.first().at(1).toInt(), seven);
        QCOMPARE(m->OwnerId(), seven);
        QCOMPARE(owners(f, "tMessages", seven), 4);
        QCOMPARE(owners(f, "tTempOutbox", seven), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread WHERE nThreadId = 30")),
                 seven);
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread WHERE nThreadId = 31")),
                 three);
    }

    void assignRefused_data()
    {
        QTest::addColumn<QString>("privileges");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown user")
            << "11111"
            << "unknown" << int(pendrel::dtcInbox) << ClientTexts::InvalidUser;
        QTest::newRow("only in the outbox")
            << "11111"
            << "known" << int(pendrel::dtcOUTbox) << ClientTexts::NotFoundInInbox;
        QTest::newRow("no assign right")
            << "11011"
            << "known" << int(pendrel::dtcInbox) << ClientTexts::NoAssignPermission;
    }

    void assignRefused()
    {
        QFETCH(QString, privileges);
        QFETCH(QString, target);
        QFETCH(int, table);
        QFETCH(QString, text);
        clienttest::Fixture f(privileges);
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        addThread30(f, 0);
        f.addQueued(90, 30, 0);
        auto m = table == pendrel::dtcOUTbox ? f.stored(90, 30, table) : f.stored(52, 30, table);
        QSignalSpy assigned(m.get(), &Message::Assigned);
        f.boxes().clear();
        QVERIFY(!m->Assign(target == QLatin1String("known") ? seven : 999));
        QCOMPARE(f.boxes().texts(), QStringList{text});
        QCOMPARE(assigned.count(), 0);
        QCOMPARE(owners(f, "tMessages", 0), 4);
        QCOMPARE(owners(f, "tTempOutbox", 0), 1);
    }

    void assignToNobody()
    {
        clienttest::Fixture f;
        addThread30(f, 3);
        auto m = f.stored(52, 30, pendrel::dtcInbox, 3);
        QSignalSpy assigned(m.get(), &Message::Assigned);
        f.boxes().clear();
        QVERIFY(!m->Assign(0));
        QCOMPARE(assigned.count(), 0);
        QCOMPARE(f.boxes().count(), 0);
    }

    void assignWithoutThreadMovesTheMailAlone()
    {
        clienttest::Fixture f;
        const qint32 seven = f.addUser(QStringLiteral("SEVEN"));
        f.addMail(7, 0, 1, 0);
        f.addMail(8, 0, 1, 0);
        f.addQueued(9, 0, 0);
        auto m = f.stored(7, 0, pendrel::dtcInbox);
        QVERIFY(m->Assign(seven));
        QCOMPARE(owners(f, "tMessages", seven), 1);
        QCOMPARE(owners(f, "tTempOutbox", seven), 0);
    }

    void markDeleted_data()
    {
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("takesOwner");
        QTest::newRow("unassigned becomes the deleting user's") << 0 << true;
        QTest::newRow("owned keeps its owner") << 3 << false;
    }

    void markDeleted()
    {
        QFETCH(int, owner);
        QFETCH(bool, takesOwner);
        clienttest::Fixture f;
        addThread30(f, owner);
        auto m = f.stored(52, 30, pendrel::dtcInbox, owner);
        QSignalSpy deleted(m.get(), &Message::Deleted);
        QVERIFY(m->Delete());
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toInt(), int(pendrel::dmcMark));
        QCOMPARE(f.count(QStringLiteral("SELECT nDeleteFlag FROM tMessages WHERE nMsgId = 52")), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tMessages WHERE nMsgId = 52")),
                 takesOwner ? f.userId() : owner);
        QCOMPARE(m->DeleteFlag(), 0);
        // A mail whose row is gone is not marked and says so; no other row changes.
        auto gone = f.stored(99, 30, pendrel::dtcInbox, owner);
        QSignalSpy goneDeleted(gone.get(), &Message::Deleted);
        f.boxes().clear();
        QVERIFY(!gone->Delete());
        QCOMPARE(f.boxes().texts(), QStringList{pendrel::ClientTexts::MessageNotFound});
        QCOMPARE(goneDeleted.count(), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1")),
                 1);

        QSignalSpy undeleted(m.get(), &Message::UnDeleted);
        QVERIFY(m->UnDelete());
        QCOMPARE(undeleted.count(), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT nDeleteFlag FROM tMessages WHERE nMsgId = 52")), 0);
    }

    void markedQueuedMailComesBack()
    {
        clienttest::Fixture f;
        f.addQueued(90, 0, f.userId());
        auto m = f.stored(90, 0, pendrel::dtcOUTbox, f.userId());
        QVERIFY(m->Delete(pendrel::dmcMark));
        QCOMPARE(f.count(QStringLiteral("SELECT nDeleteFlag FROM tTempOutbox")), 1);
        QVERIFY(m->UnDelete());
        QCOMPARE(f.count(QStringLiteral("SELECT nDeleteFlag FROM tTempOutbox")), 0);
    }

    void permanentDeleteRelinks()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        const QString file =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("a.txt"));
        auto m = f.stored(52, 30, pendrel::dtcInbox, f.userId());
        QSignalSpy threadDeleted(m.get(), &Message::ThreadDeleted);
        QVERIFY(m->Delete(pendrel::dmcPermanent));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 52")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT nReferenceMsgId FROM tMessages WHERE nMsgId = 55")),
                 40);
        QVERIFY(!QDir(QFileInfo(file).path()).exists());
        QCOMPARE(threadDeleted.count(), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThread")), 1);
    }

    void permanentDeleteOfASentMail()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        f.addMail(58, 30, 2, f.userId(), 52);
        f.addMail(63, 30, 1, f.userId(), 58);
        const QString file =
            f.addAttachmentFile(pendrel::AttachmentFolders::Sent, 58, QStringLiteral("s.txt"));
        auto m = f.stored(58, 30, pendrel::dtcSentItems, f.userId());
        QVERIFY(m->Delete(pendrel::dmcPermanent));
        // The mail that answered it now follows the sent mail before it.
        QCOMPARE(f.count(QStringLiteral("SELECT nReferenceMsgId FROM tMessages WHERE nMsgId = 63")),
                 55);
        QVERIFY(!QDir(QFileInfo(file).path()).exists());
    }

    void deletingTheLastMailRemovesTheThread()
    {
        clienttest::Fixture f;
        f.addThread(30, 1, f.userId());
        f.addMail(52, 30, 1, f.userId());
        f.addQueued(90, 30, f.userId(), 52);
        f.db().execute(QStringLiteral("INSERT INTO tThreadCategories (nThreadId, nCategoryId) "
                                      "VALUES (30, 1)"));
        auto m = f.stored(52, 30, pendrel::dtcInbox, f.userId());
        QStringList order;
        connect(m.get(), &Message::ThreadDeleted, this, [&] { order << "ThreadDeleted"; });
        connect(m.get(), &Message::Deleted, this, [&] { order << "Deleted"; });
        QVERIFY(m->Delete(pendrel::dmcPermanent));
        QCOMPARE(order, (QStringList{"ThreadDeleted", "Deleted"}));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThread")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThreadCategories")), 0);
        const auto q = testsupport::firstRow(f.db(), QStringLiteral("SELECT * FROM tTempOutbox"));
        QCOMPARE(q.toInt("nThreadId"), 0);
        QCOMPARE(q.toInt("nReferenceMsgId"), 0);
    }

    void permanentDeleteOfAQueuedMail()
    {
        clienttest::Fixture f;
        f.addThread(30, 1, f.userId());
        f.addQueued(90, 30, f.userId());
        const QString file =
            f.addAttachmentFile(pendrel::AttachmentFolders::Sent, 90, QStringLiteral("q.txt"));
        auto m = f.stored(90, 30, pendrel::dtcOUTbox, f.userId());
        QSignalSpy threadDeleted(m.get(), &Message::ThreadDeleted);
        QVERIFY(m->Delete(pendrel::dmcPermanent));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThread")), 1);
        QCOMPARE(threadDeleted.count(), 0);
        QVERIFY(!QDir(QFileInfo(file).path()).exists());
    }

    void deleteRefused_data()
    {
        QTest::addColumn<QString>("privileges");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("text");
        QTest::newRow("no delete right")
            << "11101" << int(pendrel::dmcMark) << 52 << int(pendrel::dtcInbox)
            << ClientTexts::NoDeletePermission;
        QTest::newRow("gone, mark") << "11111" << int(pendrel::dmcMark) << 99
                                    << int(pendrel::dtcInbox) << ClientTexts::MessageNotFound;
        QTest::newRow("gone, permanent") << "11111" << int(pendrel::dmcPermanent) << 99
                                         << int(pendrel::dtcInbox) << ClientTexts::MessageNotFound;
        QTest::newRow("deleted items table")
            << "11111" << int(pendrel::dmcMark) << 52 << int(pendrel::dtcDeletedItems)
            << ClientTexts::MessageNotFound;
    }

    void deleteRefused()
    {
        QFETCH(QString, privileges);
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(int, table);
        QFETCH(QString, text);
        clienttest::Fixture f(privileges);
        addThread30(f, f.userId());
        const QString file =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("a.txt"));
        auto m = f.stored(id, 30, table, f.userId());
        QSignalSpy deleted(m.get(), &Message::Deleted);
        f.boxes().clear();
        QVERIFY(!m->Delete(type));
        QCOMPARE(f.boxes().texts(), QStringList{text});
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 0")),
                 4);
        QVERIFY(QFile::exists(file));
        QVERIFY(!f.db().inTransaction());
    }

    void undeleteNeedsTheDeleteRight_data()
    {
        QTest::addColumn<QString>("privileges");
        QTest::addColumn<bool>("restored");
        QTest::newRow("with the right") << "11111" << true;
        QTest::newRow("without it") << "11101" << false;
    }
    void undeleteNeedsTheDeleteRight()
    {
        QFETCH(QString, privileges);
        QFETCH(bool, restored);
        clienttest::Fixture f(privileges);
        addThread30(f, f.userId());
        f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1"));
        auto m = f.stored(52, 30, pendrel::dtcInbox, f.userId());
        QSignalSpy undeleted(m.get(), &Message::UnDeleted);
        f.boxes().clear();
        QCOMPARE(m->UnDelete(), restored);
        QCOMPARE(f.boxes().texts(),
                 restored ? QStringList() : QStringList{ClientTexts::NoDeletePermission});
        QCOMPARE(undeleted.count(), restored ? 1 : 0);
        QCOMPARE(f.count(QStringLiteral("SELECT nDeleteFlag FROM tMessages WHERE nMsgId = 52")),
                 restored ? 0 : 1);
        QVERIFY(!f.db().inTransaction());
    }
};

QTEST_MAIN(TestMessageStore)
#include "tst_messagestore.moc"
