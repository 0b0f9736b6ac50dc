#include "client/core/attachmentfolders.h"
#include "client/core/attachments.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messageloader.h"
#include "client/core/quoteblock.h"
#include "clientfixture.h"
#include "platform/db/database.h"
#include "recordingwindow.h"
#include "user/users.h"

#include <QSignalSpy>
#include <QTest>

using clienttest::RecordingWindow;
using pendrel::ClientTexts;
using pendrel::Message;

namespace {

// A received mail as the Inbox would hand it over.
void fillReceived(Message &m)
{
    m.SetMessageID(52);
    m.SetThreadId(345);
    m.setFrom(QStringLiteral("Ann Customer <ann@example.com>"));
    m.setToo(QStringLiteral("support@quorvel.test; bob@example.com"));
    m.setCc(QStringLiteral("carl@example.com; sales@quorvel.test; Ann <ANN@example.com>"));
    m.setBcc(QStringLiteral("hidden@example.com"));
    m.setReplyTo(QStringLiteral("reply@example.com"));
    m.setSubject(QStringLiteral("Quote"));
    m.setBody(QStringLiteral("Please quote."));
    m.setDateOfReceipt(QStringLiteral("02/03/2024 10:00:00"));
    m.SetStatus(1);
}

QString quoteOf(Message &m)
{
    return pendrel::quoteBlock(m.From(), m.DateOfReceipt(), m.Too(), m.Subject(), m.Body());
}

} // namespace

class TestMessage : public QObject
{
    Q_OBJECT

private slots:
    void freshMessage()
    {
        Message m;
        QCOMPARE(m.Action(), 0);
        QCOMPARE(m.DatabaseTable(), 0);
        QCOMPARE(m.Attachments()->Count(), 0);
        QCOMPARE(m.Attachments()->Parent(), &m);
        QVERIFY(m.ToCcBcc.isEmpty());
        QVERIFY(!m.Show());
        QVERIFY(m.window() == nullptr);
    }

    void composing_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<bool>("attachmentsKept");
        QTest::newRow("reply") << int(pendrel::atcReply) << true << false;
        QTest::newRow("reply to all") << int(pendrel::atcReplyToAll) << true << true;
        QTest::newRow("forward") << int(pendrel::atcForward) << true << true;
        QTest::newRow("escalate") << int(pendrel::atcEscalate) << true << true;
        QTest::newRow("read") << int(pendrel::atcRead) << false << true;
        QTest::newRow("out of range") << 9 << false << true;
    }

    void composing()
    {
        QFETCH(int, action);
        QFETCH(bool, quoted);
        QFETCH(bool, attachmentsKept);
        clienttest::Fixture f;
        Message m;
        fillReceived(m);
        m.Attachments()->Add(
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("a.txt")));
        const QString quote = quoteOf(m);
        m.setAction(action);
        QCOMPARE(m.Action(), action);
        QCOMPARE(m.Body(), quoted ? quote : QStringLiteral("Please quote."));
        QCOMPARE(m.Attachments()->Count(), attachmentsKept ? 1 : 0);
        QCOMPARE(m.Attachments()->Parent(), &m);
        QCOMPARE(m.From(), QStringLiteral("Ann Customer <ann@example.com>"));
    }

    void newMailEmptiesTheHeader()
    {
        clienttest::Fixture f;
        Message m;
        fillReceived(m);
        m.SetReferenceMessageID(40);
        m.setTrimmedSubject(QStringLiteral("Quote"));
        m.Attachments()->Add(
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("a.txt")));
        m.setAction(pendrel::atcNew);
        QCOMPARE(m.MessageID(), 0);
        QCOMPARE(m.ThreadId(), 0);
        QCOMPARE(m.Status(), 0);
        for (const QString &field : {m.From(), m.Too(), m.Cc(), m.Bcc(), m.Subject(), m.Body()})
            QVERIFY(field.isEmpty());
        QCOMPARE(m.Attachments()->Count(), 0);
        QCOMPARE(m.ReplyTo(), QStringLiteral("reply@example.com"));
        QCOMPARE(m.TrimmedSubject(), QStringLiteral("Quote"));
        QCOMPARE(m.ReferenceMessageID(), 40);
    }

    void showFillsTheWindow_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QString>("messageFrom");
        QTest::addColumn<QString>("messageCc");
        QTest::newRow("reply") << int(pendrel::atcReply) << "RE:Quote"
                               << "Ann Customer <ann@example.com>"
                               << ""
                               << "Ann Customer <ann@example.com>"
                               << "";
        QTest::newRow("unset action replies") << 0 << "RE:Quote"
                                              << "Ann Customer <ann@example.com>"
                                              << ""
                                              << "Ann Customer <ann@example.com>"
                                              << "";
        // Only the sender: the other recipients are not carried over.
        QTest::newRow("reply to all") << int(pendrel::atcReplyToAll) << "RE:Quote"
                                      << "Ann Customer <ann@example.com>"
                                      << ""
                                      << "Ann Customer <ann@example.com>"
                                      << "";
        QTest::newRow("forward") << int(pendrel::atcForward) << "FWD:Quote"
                                 << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("escalate") << int(pendrel::atcEscalate) << "XLD:345:Quote"
                                  << ""
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("new") << int(pendrel::atcNew) << ""
                             << ""
                             << ""
                             << ""
                             << "";
    }

    void showFillsTheWindow()
    {
        QFETCH(int, action);
        QFETCH(QString, subject);
        QFETCH(QString, to);
        QFETCH(QString, cc);
        QFETCH(QString, messageFrom);
        QFETCH(QString, messageCc);
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        fillReceived(m);
        m.setAction(action);
        const QString body = m.Body();
        m.setShow(true);
        RecordingWindow *w = windows.last();
        QVERIFY(w);
        QCOMPARE(w->message, &m);
        QCOMPARE(w->subject, subject);
        QCOMPARE(w->address.value(RecordingWindow::ToField), to);
        QCOMPARE(w->address.value(RecordingWindow::CcField), cc);
        QCOMPARE(w->body, body);
        QCOMPARE(m.From(), messageFrom);
        QCOMPARE(m.Cc(), messageCc);
        if (action != pendrel::atcRead && action != pendrel::atcNew)
            QVERIFY(m.Bcc().isEmpty());
        QVERIFY(w->address.value(RecordingWindow::BccField).isEmpty());
        const QString prefix = subject.left(subject.size() - m.Subject().size());
        QCOMPARE(w->windowCaption, prefix + QStringLiteral(" Message - ") + m.Subject());
        QVERIFY(w->readOnlyButton.isEmpty());
        QVERIFY(!w->attachmentListVisible);
    }

    void readModeLocksTheWindow()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        fillReceived(m);
        m.setAction(pendrel::atcRead);
        m.setShow(true);
        RecordingWindow *w = windows.last();
        QCOMPARE(w->readOnlyButton, ClientTexts::FromButton);
        QCOMPARE(w->address.value(RecordingWindow::ToField), m.From());
        QCOMPARE(w->address.value(RecordingWindow::CcField), m.Too());
        QCOMPARE(w->address.value(RecordingWindow::BccField), m.Cc());
        QCOMPARE(w->subject, QStringLiteral("Quote"));
    }

    void showAppliesTheUsersEditor()
    {
        clienttest::Fixture f;
        f.user()->editview = 2;
        f.user()->font = QStringLiteral("Verdana");
        clienttest::WindowFactory windows;
        Message m;
        m.setShow(true);
        QCOMPARE(windows.last()->editorView, int(RecordingWindow::cRichTextView));
        QCOMPARE(windows.last()->font, QStringLiteral("Verdana"));
    }

    void showTwiceOpensOneWindow()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        m.setShow(true);
        m.setShow(true);
        QCOMPARE(windows.windows.size(), 1);
        QVERIFY(m.Show());
    }

    void multiReplyWindow()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        pendrel::client().MultiReplyMode = true;
        Message m;
        fillReceived(m);
        m.setAction(pendrel::atcReply);
        m.setShow(true);
        RecordingWindow *w = windows.last();
        QCOMPARE(w->multiReply, ClientTexts::MultipleReply);
        QCOMPARE(w->body, m.Body());
        QVERIFY(w->subject.isEmpty());
        QCOMPARE(w->windowCaption, QStringLiteral("Message"));
    }

    void windowGivenBackWhileLoading()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        windows.releaseOnOpen = true;
        Message m;
        fillReceived(m);
        m.setShow(true);
        QVERIFY(m.Show());
        QVERIFY(windows.last()->subject.isEmpty());
    }

    void bodyReadsTheEditor()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        m.setBody(QStringLiteral("typed before"));
        m.setShow(true);
        windows.last()->body = QStringLiteral("edited");
        QCOMPARE(m.Body(), QStringLiteral("edited"));
        m.ReleaseWindow();
        windows.last()->body = QStringLiteral("after release");
        QCOMPARE(m.Body(), QStringLiteral("edited"));
    }

    void attachmentsStayListed_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("from");
        QTest::newRow("forward") << int(pendrel::atcForward) << ""
                                 << "";
        QTest::newRow("reply to all, with Cc")
            << int(pendrel::atcReplyToAll) << "Ann Customer <ann@example.com>"
            << "Ann Customer <ann@example.com>";
    }

    void attachmentsStayListed()
    {
        QFETCH(int, action);
        QFETCH(QString, to);
        QFETCH(QString, from);
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        fillReceived(m);
        const QString a =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("a.txt"));
        const QString b =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 52, QStringLiteral("b.pdf"));
        m.Attachments()->Add(a);
        m.Attachments()->Add(b);
        m.setAction(action);
        QCOMPARE(m.Attachments()->Count(), 2);
        m.setShow(true);
        QVERIFY(windows.last()->attachmentListVisible);
        QCOMPARE(windows.last()->listed, (QStringList{a, b}));
        QCOMPARE(windows.last()->address.value(RecordingWindow::ToField), to);
        QVERIFY(windows.last()->address.value(RecordingWindow::CcField).isEmpty());
        QVERIFY(windows.last()->address.value(RecordingWindow::BccField).isEmpty());
        QCOMPARE(m.From(), from);
        QVERIFY(m.Cc().isEmpty());
        QVERIFY(m.Bcc().isEmpty());
    }

    void attachmentEventsReachTheWindow()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        clienttest::RecordingOpener opener;
        const QString picked =
            f.addAttachmentFile(pendrel::AttachmentFolders::Sent, 7, QStringLiteral("picked.txt"));
        windows.pick = picked;
        Message m;
        m.setShow(true);
        m.Attachments()->Add();
        QCOMPARE(m.Attachments()->Count(), 1);
        QCOMPARE(m.Attachments()->Item(1)->Path, picked);
        QCOMPARE(windows.last()->listed, QStringList{picked});
        m.Attachments()->Execute(QStringLiteral("picked.txt"));
        QCOMPARE(opener.opened, QStringList{picked});
        m.Attachments()->Remove(1);
        QCOMPARE(windows.last()->deleted, QStringList{QStringLiteral("picked.txt")});
        QCOMPARE(m.Attachments()->Count(), 0);
    }

    void choosingNothingAddsNothing()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        m.setShow(true);
        f.boxes().clear();
        m.Attachments()->Add();
        QCOMPARE(m.Attachments()->Count(), 0);
        QCOMPARE(f.boxes().count(), 0);
    }

    void carriedAttachmentsReportToTheNewHolder()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message old;
        Message fresh;
        fresh.SetAttachments(old.sharedAttachments());
        QCOMPARE(fresh.Attachments()->Parent(), &old);
        old.setShow(true);
        fresh.setShow(true);
        windows.pick =
            f.addAttachmentFile(pendrel::AttachmentFolders::Sent, 8, QStringLiteral("x.txt"));
        windows.windows.at(1)->pick = windows.pick;
        fresh.Attachments()->Add();
        QCOMPARE(windows.windows.at(1)->listed.size(), 1);
        QCOMPARE(windows.windows.at(0)->listed.size(), 0);
    }

    void attachmentFolder_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("trailingSlash");
        QTest::newRow("inbox") << int(pendrel::dtcInbox) << "Received Messages" << false;
        QTest::newRow("inbox, root with slash")
            << int(pendrel::dtcInbox) << "Received Messages" << true;
        QTest::newRow("sent") << int(pendrel::dtcSentItems) << "Sent Messages" << false;
        QTest::newRow("outbox") << int(pendrel::dtcOUTbox) << "Sent Messages" << true;
    }

    void attachmentFolder()
    {
        QFETCH(int, table);
        QFETCH(QString, folder);
        QFETCH(bool, trailingSlash);
        clienttest::Fixture f;
        pendrel::client().AttachmentsRoot = f.root() + (trailingSlash ? "/" : "");
        f.addAttachmentFile(folder, 812, QStringLiteral("b.txt"));
        f.addAttachmentFile(folder, 812, QStringLiteral("a.txt"));
        f.addAttachmentFile(folder == QLatin1String("Sent Messages") ? "Received Messages"
                                                                     : "Sent Messages",
                            812, QStringLiteral("other.txt"));
        Message m;
        m.SetMessageID(812);
        m.setDatabaseTable(table);
        m.LoadAttachmentFolder();
        QCOMPARE(m.Attachments()->Count(), 2);
        QCOMPARE(m.Attachments()->Item(1)->Name, QStringLiteral("a.txt"));
        QCOMPARE(m.Attachments()->Item(QStringLiteral("b.txt"))->Name, QStringLiteral("b.txt"));
        Message none;
        none.SetMessageID(813);
        none.LoadAttachmentFolder();
        QCOMPARE(none.Attachments()->Count(), 0);
    }

    void loadingFromARow_data()
    {
        QTest::addColumn<QVariant>("direction");
        QTest::addColumn<int>("table");
        QTest::newRow("received") << QVariant(1) << int(pendrel::dtcInbox);
        QTest::newRow("sent") << QVariant(2) << int(pendrel::dtcSentItems);
        QTest::newRow("queued") << QVariant(3) << int(pendrel::dtcOUTbox);
        QTest::newRow("unknown") << QVariant(7) << 0;
        QTest::newRow("empty") << QVariant() << 0;
    }

    void loadingFromARow()
    {
        QFETCH(QVariant, direction);
        QFETCH(int, table);
        clienttest::Fixture f;
        f.addAttachmentFile(pendrel::AttachmentFolders::subFolderFor(table), 61,
                            QStringLiteral("doc.txt"));
        criteria::Recordset rows(
            {},
            f.db().query(
                QStringLiteral("SELECT 61 AS MessageID, 52 AS ReferenceID, 30 AS ThreadID, "
                               "'Ann <ann@x.com>' AS FromID, 'to@q.test' AS Too, 'cc' AS Cc, "
                               "'bcc' AS Bcc, 'r@x.com' AS ReplyTo, 'RE: Hi' AS Subject, 1 AS "
                               "Attachment, 'Body' AS Body, 1 AS Status, 'Hi' AS TrimmedSubject, "
                               "? AS DtOfReceipt, NULL AS DtOfSender, 0 AS DeletFlag, ? AS "
                               "Direction, 'Support' AS AccountName, 1 AS Escalate, 3 AS OwnerId, "
                               "0 AS MaskId, 0 AS Priority, 12 AS Age, 2 AS ThreadStatus, 255 AS "
                               "ncolor"),
                {QStringLiteral("2024-03-02 10:00:00"), direction}));
        const auto m = pendrel::LoadMessageFromRecordset(rows, 1);
        QVERIFY(m);
        QCOMPARE(m->MessageID(), 61);
        QCOMPARE(m->ReferenceMessageID(), 52);
        QCOMPARE(m->ThreadId(), 30);
        QCOMPARE(m->From(), QStringLiteral("Ann <ann@x.com>"));
        QCOMPARE(m->DateOfReceipt(), QStringLiteral("02/03/2024 10:00:00"));
        QCOMPARE(m->DateOfSender(), QString());
        QCOMPARE(m->OwnerId(), 3);
        QCOMPARE(m->Age(), 12);
        QCOMPARE(m->Color(), 255);
        QCOMPARE(m->ThreadStatus(), 2);
        QVERIFY(m->Escalate());
        QCOMPARE(m->AccountName(), QStringLiteral("Support"));
        QCOMPARE(m->DatabaseTable(), table);
        QCOMPARE(m->Attachments()->Count(), 1);
        QCOMPARE(m->user(), f.user());
    }

    void rowThatCannotBeRead()
    {
        clienttest::Fixture f;
        criteria::Recordset rows(
            {},
            f.db().query(QStringLiteral(
                "SELECT 1 AS MessageID, 0 AS ReferenceID, 1 AS ThreadID, '' AS FromID, '' AS Too, "
                "'' AS Cc, '' AS Bcc, '' AS ReplyTo, '' AS Subject, NULL AS Attachment, '' AS "
                "Body, 1 AS Status, '' AS TrimmedSubject, NULL AS DtOfReceipt, NULL AS "
                "DtOfSender, 0 AS DeletFlag, 1 AS Direction, '' AS AccountName, 0 AS Escalate, "
                "NULL AS OwnerId, 0 AS MaskId, 0 AS Priority, 0 AS Age, 1 AS ThreadStatus, 0 AS "
                "ncolor")));
        f.boxes().clear();
        QVERIFY(!pendrel::LoadMessageFromRecordset(rows, 1));
        QCOMPARE(f.boxes().count(), 1);
        QVERIFY(!pendrel::LoadMessageFromRecordset(rows, 2));
        criteria::Recordset unopened;
        QVERIFY(!pendrel::LoadMessageFromRecordset(unopened, 1));
        QCOMPARE(f.boxes().count(), 2);
    }
};

QTEST_MAIN(TestMessage)
#include "tst_message.moc"
