#include "client/core/attachmentfolders.h"
#include "client/core/attachments.h"
#include "client/core/clienterrors.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "recordingwindow.h"
#include "tests/support/testdatabase.h"
#include "user/users.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using pendrel::ClientTexts;
using pendrel::Message;

namespace {

// Thread 30 with received mails 40, 52 and 61 and the sent mail 55.
void addThread30(clienttest::Fixture &f, qint32 owner)
{
    f.addThread(30, 1, owner);
    f.addMail(40, 30, 1, owner);
    f.addMail(52, 30, 1, owner, 0, QStringLiteral("RE: FWD: Quote's terms"));
    f.addMail(55, 30, 2, owner, 52);
    f.addMail(61, 30, 1, owner, 55);
    f.setCounter(QStringLiteral("Messages"), 100);
}

// Mail 52 as the Inbox hands it over, composed for `action`.
std::unique_ptr<Message> mail52(clienttest::Fixture &f, qint32 owner, int action)
{
    auto m = std::make_unique<Message>();
    m->SetMessageID(52);
    m->SetThreadId(30);
    m->setDatabaseTable(pendrel::dtcInbox);
    m->setOwnerId(owner);
    m->setFrom(QStringLiteral("Customer <customer@example.com>"));
    m->setSubject(QStringLiteral("RE: FWD: Quote's terms"));
    m->setBody(QStringLiteral("Body of 52"));
    m->SetStatus(1);
    m->SetUser(f.user());
    m->setAction(action);
    m->setToo(QStringLiteral("customer@example.com"));
    return m;
}

int counter(clienttest::Fixture &f)
{
    return f.count(QStringLiteral("SELECT nLastNumber FROM tAutonumbers WHERE sFieldName = "
                                  "'Messages'"));
}

int queued(clienttest::Fixture &f)
{
    return f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox"));
}

} // namespace

class TestSend : public QObject
{
    Q_OBJECT

private slots:
    void replyWritesTheRow()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        m->setCc(QStringLiteral("cc@example.com"));
        QSignalSpy after(m.get(), &Message::AfterSend);
        QVERIFY(m->Send());
        QCOMPARE(after.count(), 1);
        const auto row = testsupport::firstRow(f.db(), QStringLiteral("SELECT * FROM tTempOutbox"));
        QCOMPARE(row.toInt("nMsgId"), 101);
        QCOMPARE(row.toInt("nReferenceMsgId"), 61);
        QCOMPARE(row.toInt("nThreadId"), 30);
        QCOMPARE(row.text("sFrom"), QStringLiteral("Support <support@quorvel.test>"));
        QCOMPARE(row.text("sTo"), QStringLiteral("customer@example.com"));
        QCOMPARE(row.text("sCc"), QStringLiteral("cc@example.com"));
        QCOMPARE(row.text("sSubject"), QStringLiteral("RE: FWD: Quote's terms"));
        QCOMPARE(row.text("sTrimmedSubject"), QStringLiteral("Quote s terms"));
        QCOMPARE(row.text("sMsgBody"), m->Body());
        QCOMPARE(row.toInt("nDirection"), 3);
        QCOMPARE(row.toInt("nThreadStatus"), 0);
        QCOMPARE(row.toInt("nOwnerId"), f.userId());
        QCOMPARE(row.toInt("nStatus"), 1);
        QCOMPARE(row.toInt("nDeleteFlag"), 0);
        QCOMPARE(row.toInt("bEscalate"), 0);
        QCOMPARE(row.toInt("nAttachmentCount"), 0);
        QCOMPARE(row.text("sAccountName"), QStringLiteral("Support"));
        QVERIFY(row.isNull("dtDateOfReceipt"));
        QCOMPARE(m->From(), QStringLiteral("Support <support@quorvel.test>"));
        QCOMPARE(m->MessageID(), 52);

        QVERIFY(m->Send());
        QCOMPARE(queued(f), 2);
    }

    void threadAndReference_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("escalate");
        QTest::addColumn<int>("thread");
        QTest::addColumn<int>("reference");
        QTest::newRow("forward starts anew") << int(pendrel::atcForward) << false << 0 << 0;
        QTest::newRow("escalation keeps the thread")
            << int(pendrel::atcEscalate) << true << 30 << 61;
        QTest::newRow("reply to all") << int(pendrel::atcReplyToAll) << false << 30 << 61;
    }

    void threadAndReference()
    {
        QFETCH(int, action);
        QFETCH(bool, escalate);
        QFETCH(int, thread);
        QFETCH(int, reference);
        clienttest::Fixture f;
        addThread30(f, f.userId());
        auto m = mail52(f, f.userId(), action);
        m->setEscalate(escalate);
        QVERIFY(m->Send());
        const auto row = testsupport::firstRow(f.db(), QStringLiteral("SELECT * FROM tTempOutbox"));
        QCOMPARE(row.toInt("nThreadId"), thread);
        QCOMPARE(row.toInt("nReferenceMsgId"), reference);
        QCOMPARE(row.toInt("bEscalate"), action == pendrel::atcEscalate ? 1 : 0);
    }

    void newMailHasNoThread()
    {
        clienttest::Fixture f;
        f.addMail(7, 0, 1, 0); // a mail filed without a thread
        Message m;
        m.SetUser(f.user());
        m.setAction(pendrel::atcNew);
        m.setToo(QStringLiteral("someone@example.com"));
        m.setSubject(QStringLiteral("Hello"));
        QVERIFY(m.Send());
        const auto row = testsupport::firstRow(f.db(), QStringLiteral("SELECT * FROM tTempOutbox"));
        QCOMPARE(row.toInt("nThreadId"), 0);
        QCOMPARE(row.toInt("nReferenceMsgId"), 0);
        QCOMPARE(f.boxes().count(), 0);
    }

    void threadWithoutReceivedMail()
    {
        clienttest::Fixture f;
        f.addThread(31, 1, f.userId());
        f.addMail(70, 31, 2, f.userId());
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        m->SetThreadId(31);
        QVERIFY(m->Send());
        QCOMPARE(f.count(QStringLiteral("SELECT nReferenceMsgId FROM tTempOutbox")), 0);
    }

    void attachmentsAreCopied()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        const QString a = f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52,
                                              QStringLiteral("a.txt"), "first");
        const QString b = f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52,
                                              QStringLiteral("b.pdf"), "second");
        auto m = mail52(f, f.userId(), pendrel::atcForward);
        m->Attachments()->Add(a);
        m->Attachments()->Add(b);
        QVERIFY(m->Send());
        const QString folder =
            pendrel::AttachmentFolders::folderOf(f.root(), pendrel::AttachmentFolders::Sent, 101);
        QFile copy(QDir(folder).filePath(QStringLiteral("b.pdf")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("second"));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("a.txt"))));
        QCOMPARE(f.count(QStringLiteral("SELECT nAttachmentCount FROM tTempOutbox")), 2);
    }

    void failureTakesBackRowAndFiles()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        const QString a =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("a.txt"));
        const QString b =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("b.pdf"));
        clienttest::WindowFactory windows;
        auto m = mail52(f, f.userId(), pendrel::atcForward);
        m->Attachments()->Add(a);
        m->Attachments()->Add(b);
        m->setShow(true);
        QVERIFY(QFile::remove(b)); // gone before the send copies it
        f.boxes().clear();
        QSignalSpy after(m.get(), &Message::AfterSend);
        QVERIFY(!m->Send());
        QCOMPARE(after.count(), 0);
        QCOMPARE(queued(f), 0);
        QCOMPARE(f.boxes().count(), 1);
        QVERIFY(windows.last()->closed);
        QVERIFY(!QDir(QDir(f.root()).filePath(pendrel::AttachmentFolders::Sent)).exists());
        QVERIFY(QFile::exists(a));
    }

    void readModeIsRefused()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        auto m = mail52(f, f.userId(), pendrel::atcRead);
        try {
            m->Send();
            QFAIL("no error raised");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), pendrel::errors::ReadModeRefused);
            QCOMPARE(e.description(), ClientTexts::CannotReplyFromReadMode);
        }
        QCOMPARE(counter(f), 100);
        QVERIFY(!f.db().inTransaction());
    }

    void emptyToIsRefused_data()
    {
        QTest::addColumn<bool>("multiReply");
        QTest::newRow("single reply") << false;
        QTest::newRow("multi-reply") << true;
    }

    void emptyToIsRefused()
    {
        QFETCH(bool, multiReply);
        clienttest::Fixture f;
        addThread30(f, f.userId());
        pendrel::client().MultiReplyMode = multiReply;
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        m->setToo(QStringLiteral("   "));
        try {
            m->Send();
            QFAIL("no error raised");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), pendrel::errors::TooEmpty);
            QCOMPARE(e.description(), ClientTexts::TooAddressEmpty);
        }
        QCOMPARE(queued(f), 0);
        QVERIFY(!f.db().inTransaction());
    }

    void cancelledBeforeSend()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        connect(m.get(), &Message::BeforeSend, this, [](bool &cancel) { cancel = true; });
        QVERIFY(!m->Send());
        QCOMPARE(queued(f), 0);
        QCOMPARE(counter(f), 100);
    }

    // No, as Escape answers, and the close box (Cancel) both decline.
    void ownershipDeclined_data()
    {
        QTest::addColumn<long>("answer");
        QTest::newRow("no") << long(pickwell::AnswerNo);
        QTest::newRow("close box") << long(pickwell::AnswerCancel);
    }
    void ownershipDeclined()
    {
        QFETCH(long, answer);
        clienttest::Fixture f;
        const qint32 other = f.addUser(QStringLiteral("OTHER"));
        addThread30(f, other);
        f.addQueued(90, 30, other);
        clienttest::WindowFactory windows;
        auto m = mail52(f, other, pendrel::atcReply);
        m->setShow(true);
        f.boxes().clear();
        f.boxes().enqueue(answer);
        QVERIFY(!m->Send());
        QCOMPARE(f.boxes().texts(),
                 (QStringList{ClientTexts::TakeOwnership, ClientTexts::SendFailed}));
        QCOMPARE(f.boxes().boxes().first().buttons, int(pickwell::PendrelYesNo));
        QCOMPARE(f.boxes().boxes().first().icon, int(pickwell::Pendrelinformation));
        QVERIFY(windows.last()->closed);
        QCOMPARE(queued(f), 1);
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nOwnerId = ?"), {other}),
            4);
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread")), other);
        QCOMPARE(m->OwnerId(), other);
        QVERIFY(!pendrel::client().MultiReplyMode);
        QCOMPARE(counter(f), 100);
    }

    void ownershipTaken()
    {
        clienttest::Fixture f;
        const qint32 other = f.addUser(QStringLiteral("OTHER"));
        addThread30(f, other);
        f.addQueued(90, 30, other);
        auto m = mail52(f, other, pendrel::atcReply);
        QSignalSpy assigned(m.get(), &Message::Assigned);
        f.boxes().clear();
        f.boxes().enqueue(pickwell::AnswerYes);
        QVERIFY(m->Send());
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(assigned.count(), 1);
        QCOMPARE(assigned.first().at(0).toInt(), other);
        QCOMPARE(assigned.first().at(1).toInt(), f.userId());
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nOwnerId = ?"),
                         {f.userId()}),
                 4);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox WHERE nOwnerId = ?"),
                         {f.userId()}),
                 2);
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread")), f.userId());
        QVERIFY(pendrel::client().MultiReplyMode);

        // Once taken, later sends do not ask again.
        auto again = mail52(f, other, pendrel::atcReply);
        QVERIFY(again->Send());
        QCOMPARE(f.boxes().count(), 1);
    }

    // The conversation's move is told once it is stored, and not at all when
    // the send fails after the question.
    void ownershipIsToldOnceStored()
    {
        clienttest::Fixture f;
        const qint32 other = f.addUser(QStringLiteral("OTHER"));
        addThread30(f, other);
        auto m = mail52(f, other, pendrel::atcReply);
        QList<bool> insideTransaction;
        connect(m.get(), &Message::Assigned, this,
                [&] { insideTransaction << pendrel::clientConnection().inTransaction(); });
        if (!testsupport::TestDatabase::onPostgres()) {
            f.db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tTempOutbox "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            f.boxes().clear();
            f.boxes().enqueue(pickwell::AnswerYes);
            QVERIFY(!m->Send());
            QCOMPARE(insideTransaction, QList<bool>());
            QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread")), other);
            f.db().execute(QStringLiteral("DROP TRIGGER refuse"));
        }
        f.boxes().clear();
        f.boxes().enqueue(pickwell::AnswerYes);
        QVERIFY(m->Send());
        QCOMPARE(insideTransaction, QList<bool>{false});
        QCOMPARE(f.count(QStringLiteral("SELECT nOwnerId FROM tThread")), f.userId());
    }

    void replyNeedsTheReplyRight()
    {
        clienttest::Fixture f(QStringLiteral("10111"));
        addThread30(f, f.userId());
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        f.boxes().clear();
        QVERIFY(!m->Send());
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::NoReplyPermission});
        QCOMPARE(queued(f), 0);

        Message fresh;
        fresh.SetUser(f.user());
        fresh.setAction(pendrel::atcNew);
        fresh.setToo(QStringLiteral("someone@example.com"));
        QVERIFY(fresh.Send());
    }

    void numberInUseIsPassedOver()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        f.addMail(101, 30, 2, f.userId()); // filed by a program that bypassed the counter
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        QVERIFY(m->Send());
        QCOMPARE(f.count(QStringLiteral("SELECT nMsgId FROM tTempOutbox")), 102);
    }

    void messageWithoutUser()
    {
        clienttest::Fixture f;
        addThread30(f, f.userId());
        auto m = mail52(f, f.userId(), pendrel::atcReply);
        m->SetUser(nullptr);
        f.boxes().clear();
        QVERIFY(!m->Send());
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(queued(f), 0);
    }
};

QTEST_MAIN(TestSend)
#include "tst_send.moc"
