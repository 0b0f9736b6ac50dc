#include "client/core/attachmentfolders.h"
#include "client/core/clienttexts.h"
#include "client/core/messagethread.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using pendrel::ClientTexts;
using pendrel::MessageThread;

namespace {

std::unique_ptr<MessageThread> threadObject(qint32 id, const QString &status)
{
    auto t = std::make_unique<MessageThread>();
    t->setThreadId(id);
    t->setStatus(status);
    return t;
}

// Thread 30 (open): received 40 and 52, sent 55, a queued reply; thread 31
// (follow-up): received 70 and 72, a queued reply. Both carry a category.
void addTwoThreads(clienttest::Fixture &f)
{
    f.addThread(30, 1, f.userId());
    f.addMail(40, 30, 1, f.userId());
    f.addMail(52, 30, 1, f.userId(), 40);
    f.addMail(55, 30, 2, f.userId(), 52);
    f.addQueued(90, 30, f.userId(), 52);
    f.addThread(31, 2, f.userId());
    f.addMail(70, 31, 1, f.userId());
    f.addMail(72, 31, 1, f.userId(), 70);
    f.addQueued(91, 31, f.userId(), 72);
    f.db().execute(QStringLiteral("INSERT INTO tThreadCategories (nThreadId, nCategoryId) VALUES "
                                  "(30, 1), (31, 2)"));
}

int rows(clienttest::Fixture &f, const QString &sql, const QVariantList &params = {})
{
    return f.count(sql, params);
}

} // namespace

class TestMessageThread : public QObject
{
    Q_OBJECT

private slots:
    void markAndUndelete()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        auto t = threadObject(30, "1");
        QSignalSpy deleted(t.get(), &MessageThread::Deleted);
        QVERIFY(t->Delete());
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toInt(), int(pendrel::dmcMark));
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nThreadId = 30 AND nDeleteFlag = 1"),
                 3);
        // Queued replies are marked, not dropped, so the mail server leaves them.
        QCOMPARE(rows(f, "SELECT nDeleteFlag FROM tTempOutbox WHERE nMsgId = 90"), 1);
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1"), 3);

        QSignalSpy undeleted(t.get(), &MessageThread::UnDeleted);
        QVERIFY(t->UnDelete());
        QCOMPARE(undeleted.count(), 1);
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1"), 0);
        QCOMPARE(rows(f, "SELECT count(*) FROM tTempOutbox WHERE nDeleteFlag = 1"), 0);
    }

    void permanentDelete()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        const QString received =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("r.txt"));
        const QString sent =
            f.addAttachmentFile(pendrel::AttachmentFolders::Sent, 55, QStringLiteral("s.txt"));
        auto t = threadObject(30, "1");
        bool committedWhenRaised = true;
        connect(t.get(), &MessageThread::Deleted, this,
                [&] { committedWhenRaised = !f.db().inTransaction(); });
        QVERIFY(t->Delete(pendrel::dmcPermanent));
        QVERIFY(!committedWhenRaised);
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nThreadId = 30"), 0);
        QCOMPARE(rows(f, "SELECT count(*) FROM tThread WHERE nThreadId = 30"), 0);
        QCOMPARE(rows(f, "SELECT count(*) FROM tThreadCategories WHERE nThreadId = 30"), 0);
        const auto q = testsupport::firstRow(
            f.db(), QStringLiteral("SELECT * FROM tTempOutbox WHERE nMsgId = 90"));
        QCOMPARE(q.toInt("nThreadId"), 0);
        QCOMPARE(q.toInt("nReferenceMsgId"), 0);
        QVERIFY(!QDir(QFileInfo(received).path()).exists());
        QVERIFY(!QDir(QFileInfo(sent).path()).exists());
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nThreadId = 31"), 2);
    }

    void otherDeleteTypes()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        auto t = threadObject(30, "1");
        QSignalSpy deleted(t.get(), &MessageThread::Deleted);
        QVERIFY(!t->Delete(3));
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1"), 0);
        auto none = threadObject(0, "1");
        QVERIFY(!none->Delete(pendrel::dmcMark));
    }

    void deleteNeedsTheRightUndeleteNone()
    {
        clienttest::Fixture f(QStringLiteral("11101"));
        addTwoThreads(f);
        f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 1 WHERE nThreadId = 30"));
        auto t = threadObject(30, "1");
        f.boxes().clear();
        QVERIFY(!t->Delete(pendrel::dmcPermanent));
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::NoDeletePermission});
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages"), 5);
        QVERIFY(t->UnDelete());
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1"), 0);
    }

    void failedDeleteLeavesEverything()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        const QString file =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("r.txt"));
        // The last statement of the deletion fails, as on a damaged database.
        f.db().execute(QStringLiteral("DROP TABLE tThreadCategories"));
        auto t = threadObject(30, "1");
        QSignalSpy deleted(t.get(), &MessageThread::Deleted);
        f.boxes().clear();
        QVERIFY(!t->Delete(pendrel::dmcPermanent));
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nThreadId = 30"), 3);
        QCOMPARE(rows(f, "SELECT count(*) FROM tThread"), 2);
        QVERIFY(QFile::exists(file));
    }

    void closing()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        auto t = threadObject(31, "2");
        QSignalSpy closed(t.get(), &MessageThread::Closed);
        QVERIFY(t->CloseThread());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(rows(f, "SELECT nStatus FROM tThread WHERE nThreadId = 31"), 0);
        QCOMPARE(testsupport::firstRow(f.db(),
                                       QStringLiteral("SELECT dtLastClosedDate FROM tThread WHERE "
                                                      "nThreadId = 31"))
                     .dateTime(QStringLiteral("dtLastClosedDate"))
                     .date(),
                 QDate::currentDate());
        QCOMPARE(t->Status(), QStringLiteral("2")); // a snapshot
    }

    void closingWithoutARow_data()
    {
        QTest::addColumn<int>("thread");
        QTest::addColumn<bool>("closes");
        QTest::newRow("thread 0 is refused") << 0 << false;
        // Deleted by another connection: the browser must still take its row away.
        QTest::newRow("a thread whose row is gone") << 99 << true;
    }

    void closingWithoutARow()
    {
        QFETCH(int, thread);
        QFETCH(bool, closes);
        clienttest::Fixture f(QStringLiteral("11111"));
        addTwoThreads(f);
        auto t = threadObject(thread, "2");
        QSignalSpy closed(t.get(), &MessageThread::Closed);
        f.boxes().clear();
        QCOMPARE(t->CloseThread(), closes);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(f.boxes().count(), 0);
        QCOMPARE(rows(f, "SELECT count(*) FROM tThread WHERE nStatus = 0"), 0);
    }

    void closingWithoutTheCloseRight()
    {
        clienttest::Fixture f(QStringLiteral("11110"));
        addTwoThreads(f);
        auto t = threadObject(31, "2");
        QSignalSpy closed(t.get(), &MessageThread::Closed);
        f.boxes().clear();
        QVERIFY(t->CloseThread());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(f.boxes().count(), 0);
        QCOMPARE(rows(f, "SELECT nStatus FROM tThread WHERE nThreadId = 31"), 0);
    }

    void commentIsStoredWithOneBlank_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << "Call back on Monday"
                              << "Call back on Monday ";
        QTest::newRow("empty note") << ""
                                    << " ";
        QTest::newRow("opened and closed again") << "Call back "
                                                 << "Call back  ";
    }

    void commentIsStoredWithOneBlank()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        clienttest::Fixture f;
        addTwoThreads(f);
        auto t = threadObject(30, "1");
        t->setComment(typed);
        QVERIFY(t->Save());
        QCOMPARE(
            f.value(QStringLiteral("SELECT sComment FROM tThread WHERE nThreadId = 30")).toString(),
            stored);
        // Deleted by another connection while its note was open: the user is told.
        auto gone = threadObject(99, "1");
        gone->setComment(QStringLiteral("x"));
        f.boxes().clear();
        QVERIFY(!gone->Save());
        QCOMPARE(f.boxes().texts(), QStringList{pendrel::ClientTexts::CommentThreadGone.arg(99)});
        QCOMPARE(rows(f, "SELECT count(*) FROM tThread"), 2);
    }

    void merge_data()
    {
        QTest::addColumn<int>("survivor");
        QTest::addColumn<QString>("survivorStatus");
        QTest::addColumn<int>("dragged");
        QTest::addColumn<QString>("draggedStatus");
        QTest::newRow("open takes follow-up") << 30 << "1" << 31 << "2";
        QTest::newRow("follow-up takes open") << 31 << "2" << 30 << "1";
    }

    void merge()
    {
        QFETCH(int, survivor);
        QFETCH(QString, survivorStatus);
        QFETCH(int, dragged);
        QFETCH(QString, draggedStatus);
        clienttest::Fixture f;
        addTwoThreads(f);
        auto target = threadObject(survivor, survivorStatus);
        auto other = threadObject(dragged, draggedStatus);
        QSignalSpy otherDeleted(other.get(), &MessageThread::Deleted);
        QSignalSpy targetDeleted(target.get(), &MessageThread::Deleted);
        QVERIFY(target->Merge(*other));
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nThreadId = ?", {survivor}), 5);
        QCOMPARE(rows(f, "SELECT count(*) FROM tTempOutbox WHERE nThreadId = ?", {survivor}), 2);
        QCOMPARE(rows(f, "SELECT nStatus FROM tThread WHERE nThreadId = ?", {survivor}), 2);
        QCOMPARE(rows(f, "SELECT count(*) FROM tThread WHERE nThreadId = ?", {dragged}), 0);
        // The other thread's first mail now answers this thread's newest root mail.
        const int root = survivor == 30 ? 40 : 70;
        const int first = survivor == 30 ? 70 : 40;
        QCOMPARE(rows(f, "SELECT nReferenceMsgId FROM tMessages WHERE nMsgId = ?", {first}), root);
        QCOMPARE(otherDeleted.count(), 1);
        QCOMPARE(otherDeleted.first().at(0).toInt(), int(pendrel::dmcPermanent));
        QCOMPARE(targetDeleted.count(), 0);
        QCOMPARE(target->Status(), survivorStatus);
    }

    void mergeWithItself()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        auto a = threadObject(30, "1");
        auto b = threadObject(30, "2");
        QVERIFY(!a->Merge(*b));
        QCOMPARE(rows(f, "SELECT nStatus FROM tThread WHERE nThreadId = 30"), 1);
    }

    void mergeIntoAThreadWithoutRoot()
    {
        clienttest::Fixture f;
        addTwoThreads(f);
        f.db().execute(
            QStringLiteral("UPDATE tMessages SET nReferenceMsgId = 99 WHERE nMsgId = 40"));
        auto target = threadObject(30, "1");
        auto other = threadObject(31, "2");
        QVERIFY(target->Merge(*other));
        QCOMPARE(rows(f, "SELECT count(*) FROM tMessages WHERE nThreadId = 30"), 5);
        QCOMPARE(rows(f, "SELECT nReferenceMsgId FROM tMessages WHERE nMsgId = 70"), 0);
    }
};

QTEST_MAIN(TestMessageThread)
#include "tst_messagethread.moc"
