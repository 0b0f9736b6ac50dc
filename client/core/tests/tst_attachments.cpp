#include "client/core/attachmentfolders.h"
#include "client/core/attachments.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "clientfixture.h"
#include "recordingwindow.h"

#include <QSignalSpy>
#include <QTest>

using pendrel::AttachmentFolders;
using pendrel::Attachments;
using pendrel::ClientTexts;
using pendrel::Message;

class TestAttachments : public QObject
{
    Q_OBJECT

private slots:
    void blankNameWhileNotShown()
    {
        clienttest::Fixture f;
        Message m;
        QSignalSpy adding(m.Attachments(), &Attachments::Adding);
        f.boxes().clear();
        m.Attachments()->Add(QStringLiteral("   "));
        QCOMPARE(m.Attachments()->Count(), 0);
        QCOMPARE(adding.count(), 0);
        QCOMPARE(f.boxes().count(), 0);
    }

    void itemsByPositionAndName()
    {
        clienttest::Fixture f;
        Message m;
        const QString a = f.addAttachmentFile(AttachmentFolders::Received, 1, "a.txt");
        const QString b = f.addAttachmentFile(AttachmentFolders::Received, 1, "b.pdf");
        m.Attachments()->Add(a, QStringLiteral("ignored key"));
        m.Attachments()->Add(b);
        QCOMPARE(m.Attachments()->Count(), 2);
        QCOMPARE(m.Attachments()->Item(2)->Path, b);
        QCOMPARE(m.Attachments()->Item(QStringLiteral("a.txt"))->Path, a);
        m.Attachments()->Remove(QStringLiteral("a.txt"));
        QCOMPARE(m.Attachments()->Count(), 1);
        QCOMPARE(m.Attachments()->Item(1)->Name, QStringLiteral("b.pdf"));
        QVERIFY(QFile::exists(a)); // removing an item deletes no file
    }

    void sameNameFromAnotherFolder()
    {
        clienttest::Fixture f;
        Message m;
        m.Attachments()->Add(f.addAttachmentFile(AttachmentFolders::Received, 1, "a.txt"));
        f.boxes().clear();
        m.Attachments()->Add(f.addAttachmentFile(AttachmentFolders::Received, 2, "a.txt"));
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::FileAlreadyAttached});
        QCOMPARE(m.Attachments()->Count(), 1);
    }

    void failuresChangeNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("missing file") << "add missing";
        QTest::newRow("position out of range") << "item 5";
        QTest::newRow("unknown name") << "remove unknown";
        QTest::newRow("open unknown") << "execute 0";
    }

    void failuresChangeNothing()
    {
        QFETCH(QString, step);
        clienttest::Fixture f;
        Message m;
        m.Attachments()->Add(f.addAttachmentFile(AttachmentFolders::Received, 1, "a.txt"));
        f.boxes().clear();
        if (step == QLatin1String("add missing"))
            m.Attachments()->Add(QDir(f.root()).filePath(QStringLiteral("nothing.txt")));
        else if (step == QLatin1String("item 5"))
            QVERIFY(!m.Attachments()->Item(5));
        else if (step == QLatin1String("remove unknown"))
            m.Attachments()->Remove(QStringLiteral("b.txt"));
        else
            m.Attachments()->Execute(0);
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(m.Attachments()->Count(), 1);
    }

    void executeOnlyWhileShown()
    {
        clienttest::Fixture f;
        clienttest::RecordingOpener opener;
        Message m;
        const QString a = f.addAttachmentFile(AttachmentFolders::Received, 1, "a.txt");
        m.Attachments()->Add(a);
        m.Attachments()->Execute(1);
        QVERIFY(opener.opened.isEmpty());
        clienttest::WindowFactory windows;
        m.setShow(true);
        m.Attachments()->Execute(1);
        QCOMPARE(opener.opened, QStringList{a});
    }

    void listLetGoByItsMessage()
    {
        clienttest::Fixture f;
        Message m;
        const QString a = f.addAttachmentFile(AttachmentFolders::Received, 1, "a.txt");
        m.Attachments()->Add(a);
        m.Attachments()->setParentMessage(nullptr);
        f.boxes().clear();
        m.Attachments()->Add(f.addAttachmentFile(AttachmentFolders::Received, 1, "b.txt"));
        m.Attachments()->Remove(1);
        QCOMPARE(f.boxes().count(), 2);
        QCOMPARE(m.Attachments()->Count(), 1);
    }
};

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
