#include "dialogs/scriptedanswers.h"
#include "platform/db/threadstatuscopy.h"
#include "tests/support/testdatabase.h"
#include "views/criteria/querytexts.h"
#include "views/tests/mailfixture.h"
#include "views/view/foldersource.h"
#include "views/view/viewobject.h"

#include <QTest>

using namespace view;
using testsupport::TestDatabase;
using viewstest::Mail;
using IdList = QList<qint64>;

namespace {

// The mail ids a folder of user 7 lists.
IdList folderOf7(int direction)
{
    ViewObject v;
    v.setName(ViewObject::SysView);
    v.setDirection(direction);
    v.setBaseObject(QStringLiteral("Messages"));
    v.setParameter1(QStringLiteral("7"));
    if (!v.Refresh())
        return {-1};
    const auto rows = v.Fetch();
    return rows && rows->isOpen() ? viewstest::column(*rows, "MessageID") : IdList{-1};
}

// Mails whose copy of the thread status is not their thread's (0 without a thread).
int staleCopies(platform::db::Database &db)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM tMessages m WHERE m.nThreadStatus IS "
                               "DISTINCT FROM COALESCE((SELECT t.nStatus FROM tThread t WHERE "
                               "t.nThreadId = m.nThreadId), 0)"))
        .toInt();
}

} // namespace

// The fixture: user 7's mail in every folder, with mail that no folder of
// user 7 may list (deleted, another owner, a state without a rung).
class TestFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;

    static void fill(platform::db::Database &db)
    {
        viewstest::addThread(db, 1, 1);                            // open
        viewstest::addThread(db, 2, 2);                            // follow-up
        viewstest::addThread(db, 3, 0);                            // closed
        viewstest::addThread(db, 4, 1, QStringLiteral("Nowhere")); // no rung in tStatus
        auto mail = [&](qint32 id, qint32 thread, int direction, qint32 owner, int deleted) {
            Mail m;
            m.id = id;
            m.thread = thread;
            m.direction = direction;
            m.owner = owner;
            m.deleted = deleted;
            viewstest::addMail(db, m);
        };
        mail(101, 1, 1, 7, 0);
        mail(102, 1, 1, 7, 1); // deleted
        mail(103, 1, 1, 8, 0); // another owner
        mail(104, 2, 1, 7, 0);
        mail(105, 3, 1, 7, 0);
        mail(106, 4, 1, 7, 0); // state without a rung
        mail(107, 1, 2, 7, 0); // sent
        mail(108, 1, 1, 7, 0);
        mail(109, 3, 2, 7, 1); // sent, deleted
        for (auto [id, owner, deleted] : {std::tuple{201, 7, 0}, {202, 7, 1}, {203, 8, 0}}) {
            Mail m;
            m.id = id;
            m.thread = 1;
            m.direction = 3;
            m.owner = owner;
            m.deleted = deleted;
            viewstest::addMail(db, m, QStringLiteral("tTempOutbox"));
        }
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        fill(m_t->db());
        ViewObject().Connect(m_t->shared());
    }
    void cleanup()
    {
        ViewObject().DisConnect();
        m_t.reset();
    }

    void folder_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<IdList>("expected");
        QTest::newRow("inbox") << int(vdInbox) << "Messages"
                               << "7" << IdList{101, 104, 108};
        QTest::newRow("inbox threads") << int(vdInbox) << "Threads"
                                       << "7" << IdList{1, 2};
        QTest::newRow("inbox of 8") << int(vdInbox) << "Messages"
                                    << "8" << IdList{103};
        QTest::newRow("outbox") << int(vdOutbox) << "Messages"
                                << "7" << IdList{201};
        QTest::newRow("sent") << int(vdSentitems) << "Messages"
                              << "7" << IdList{107};
        QTest::newRow("deleted") << int(vdDeletedItems) << "Messages"
                                 << "7" << IdList{102, 109};
        QTest::newRow("closed") << int(vdClosed) << "Messages"
                                << "7" << IdList{105};
        QTest::newRow("closed threads") << int(vdClosed) << "Threads"
                                        << "7" << IdList{3};
        QTest::newRow("follow-up") << int(vdFollowUp) << "Messages"
                                   << "7" << IdList{104};
        QTest::newRow("thread 1") << int(vdThreadMessages) << "Messages"
                                  << "1" << IdList{101, 103, 107, 108};
        QTest::newRow("unassigned") << int(vdInbox) << "Messages"
                                    << "0" << IdList{};
    }
    void folder()
    {
        QFETCH(int, direction);
        QFETCH(QString, base);
        QFETCH(QString, parameter);
        QFETCH(IdList, expected);
        pickwell::ScriptedAnswers boxes;
        ViewObject v;
        v.setName(ViewObject::SysView);
        v.setDirection(direction);
        v.setBaseObject(base);
        v.setParameter1(parameter);
        QVERIFY(v.Refresh());
        const auto rows = v.Fetch();
        QVERIFY(rows && rows->isOpen());
        QCOMPARE(boxes.count(), 0);
        const bool threads = base == QLatin1String("Threads");
        QCOMPARE(viewstest::column(*rows, threads ? "ThreadID" : "MessageID"), expected);
        QCOMPARE(rows->fields(), threads ? criteria::threadFields() : criteria::messageFields());
        if (!expected.isEmpty()) {
            rows->moveFirst();
            QCOMPARE(rows->value("ncolor").toInt(), 32768); // the rung's colour
            if (!threads && direction != vdThreadMessages)
                QCOMPARE(rows->value("OwnerId").toString(), parameter);
        }
    }

    // A saved view loaded before must not narrow the folders, with or without
    // a "SysView" row of their own.
    void folderIgnoresEarlierView_data()
    {
        QTest::addColumn<bool>("sysViewRow");
        QTest::newRow("with SysView row") << true;
        QTest::newRow("without SysView row") << false;
    }
    void folderIgnoresEarlierView()
    {
        QFETCH(bool, sysViewRow);
        if (!sysViewRow)
            m_t->db().execute(QStringLiteral("DELETE FROM tViewHeader WHERE sName = 'SysView'"));
        ViewObject v;
        v.setName(QStringLiteral("Only 104"));
        v.setDescription(QStringLiteral("one mail"));
        v.setBaseObject(QStringLiteral("Messages"));
        v.setMaskSql(QStringLiteral(" Messages.Attachments Equals 99"));
        v.setOwnerID(7);
        QVERIFY(v.Save());
        QVERIFY(v.Refresh());
        QVERIFY(!v.Sql().isEmpty());
        v.setName(ViewObject::SysView);
        v.setDirection(vdInbox);
        v.setParameter1(QStringLiteral("7"));
        QVERIFY(v.Refresh());
        const auto rows = v.Fetch();
        QVERIFY(rows && rows->isOpen());
        QCOMPARE(viewstest::column(*rows, "MessageID"), (IdList{101, 104, 108}));
    }

    // Whatever changes a thread's status or a mail's thread, the folders that
    // go by thread status follow it.
    void statusChangesMoveMail_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<IdList>("inbox");
        QTest::addColumn<IdList>("closed");
        QTest::addColumn<IdList>("followUp");
        QTest::newRow("as filled")
            << QStringList{} << IdList{101, 104, 108} << IdList{105} << IdList{104};
        QTest::newRow("thread closed")
            << QStringList{"UPDATE tThread SET nStatus = 0 WHERE nThreadId = 1"} << IdList{104}
            << IdList{101, 105, 108} << IdList{104};
        QTest::newRow("closed thread followed up, then reopened")
            << QStringList{"UPDATE tThread SET nStatus = 2 WHERE nThreadId = 3",
                           "UPDATE tThread SET nStatus = 1, sDescription = 'x' WHERE nThreadId = 3"}
            << IdList{101, 104, 105, 108} << IdList{} << IdList{104};
        QTest::newRow("mail moved to another thread")
            << QStringList{"UPDATE tMessages SET nThreadId = 3 WHERE nMsgId = 101"}
            << IdList{104, 108} << IdList{101, 105} << IdList{104};
        QTest::newRow("mail before its thread")
            << QStringList{"INSERT INTO tMessages (nMsgId, nThreadId, nDirection, nOwnerId) "
                           "VALUES (120, 9, 1, 7)",
                           "INSERT INTO tThread (nThreadId, nStatus, sState) VALUES (9, 0, "
                           "'Critical')"}
            << IdList{101, 104, 108} << IdList{105, 120} << IdList{104};
        QTest::newRow("thread removed and made again")
            << QStringList{"DELETE FROM tThread WHERE nThreadId = 2",
                           "INSERT INTO tThread (nThreadId, nStatus, sState) VALUES (2, 0, "
                           "'Critical')"}
            << IdList{101, 108} << IdList{104, 105} << IdList{};
        QTest::newRow("thread renumbered")
            << QStringList{"UPDATE tThread SET nThreadId = 5 WHERE nThreadId = 3",
                           "INSERT INTO tThread (nThreadId, nStatus, sState) VALUES (3, 2, "
                           "'Critical')"}
            << IdList{101, 104, 105, 108} << IdList{} << IdList{104, 105};
        QTest::newRow("copy written by hand")
            << QStringList{"UPDATE tMessages SET nThreadStatus = 2 WHERE nMsgId = 105",
                           "UPDATE tMessages SET nThreadStatus = 0 WHERE nMsgId = 101"}
            << IdList{101, 104, 108} << IdList{105} << IdList{104};
    }
    void statusChangesMoveMail()
    {
        QFETCH(QStringList, changes);
        platform::db::Database &db = m_t->db();
        for (const QString &change : changes)
            db.execute(change);
        QCOMPARE(staleCopies(db), 0);
        QTEST(folderOf7(vdInbox), "inbox");
        QTEST(folderOf7(vdClosed), "closed");
        QTEST(folderOf7(vdFollowUp), "followUp");
    }

    // A database made before the copy gets it, with its mail's copies, once.
    void databaseWithoutCopyGetsIt()
    {
        platform::db::Database &db = m_t->db();
        const bool sqlite = db.dialect() == platform::db::Dialect::Sqlite;
        const QStringList removed =
            sqlite ? QStringList{"DROP TRIGGER tMessages_threadstatus_insert",
                                 "DROP TRIGGER tMessages_threadstatus_update",
                                 "DROP TRIGGER tThread_status_insert",
                                 "DROP TRIGGER tThread_status_update",
                                 "DROP TRIGGER tThread_status_delete",
                                 "DROP INDEX ix_tMessages_threadstatus",
                                 "DROP INDEX ix_tMessages_statusowners",
                                 "ALTER TABLE tMessages DROP COLUMN nThreadStatus"}
                   : QStringList{"DROP TRIGGER tMessages_threadstatus ON tMessages",
                                 "DROP TRIGGER tThread_status ON tThread",
                                 "ALTER TABLE tMessages DROP COLUMN nThreadStatus"};
        for (const QString &r : removed)
            db.execute(r);
        db.execute(QStringLiteral("UPDATE tThread SET nStatus = 2 WHERE nThreadId = 1"));
        platform::db::applyThreadStatusCopy(db);
        platform::db::applyThreadStatusCopy(db);
        QCOMPARE(staleCopies(db), 0);
        QCOMPARE(folderOf7(vdFollowUp), (IdList{101, 104, 108}));
        db.execute(QStringLiteral("UPDATE tThread SET nStatus = 0 WHERE nThreadId = 2"));
        QCOMPARE(folderOf7(vdClosed), (IdList{104, 105}));
        QCOMPARE(staleCopies(db), 0);
    }

    // The point of the copy: the closed mail of one owner is found in the index,
    // not by reading the owner's inbox.
    void closedFolderReadsItsIndex()
    {
        platform::db::Database &db = m_t->db();
        if (db.dialect() != platform::db::Dialect::Sqlite)
            QSKIP("the plan is checked on SQLite; bench_folders prints both");
        const auto source = folderSource(vdClosed);
        QString plan;
        for (const auto &row : db.query(
                 QStringLiteral("EXPLAIN QUERY PLAN ") +
                     criteria::listQuery(QStringLiteral("Messages"), true, source.sql, db.dialect())
                         .sql,
                 {7}))
            plan += row.value(3).toString() + QLatin1Char('\n');
        QVERIFY2(plan.contains(QLatin1String("ix_tMessages_threadstatus")), qPrintable(plan));
    }

    void unknownDirectionFailsWithAMessage()
    {
        pickwell::ScriptedAnswers boxes;
        ViewObject v;
        v.setName(ViewObject::SysView);
        v.setBaseObject(QStringLiteral("Messages"));
        v.setDirection(9);
        const auto rows = v.Fetch();
        QVERIFY(rows && !rows->isOpen());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
        QCOMPARE(boxes.last().icon, int(pickwell::PendrelCritical));
    }

    void withoutConnectionFailsWithAMessage()
    {
        ViewObject().DisConnect();
        pickwell::ScriptedAnswers boxes;
        ViewObject v;
        v.setName(ViewObject::SysView);
        v.setBaseObject(QStringLiteral("Messages"));
        v.setDirection(vdInbox);
        v.setParameter1(QStringLiteral("7"));
        const auto rows = v.Fetch();
        QVERIFY(rows && !rows->isOpen());
        QCOMPARE(boxes.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
