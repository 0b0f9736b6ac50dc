#include "client/core/attachments.h"
#include "client/core/clienterrors.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/savedmessagefile.h"
#include "client/core/shellopenfile.h"
#include "clientfixture.h"
#include "platform/core/propertybag.h"
#include "recordingwindow.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <sys/stat.h>

using pendrel::ClientTexts;
using pendrel::Message;
using pendrel::SavedMessageFile;

namespace {

void fill(Message &m)
{
    m.SetAccountName(QStringLiteral("Support"));
    m.SetAge(12);
    m.setBcc(QStringLiteral("bcc@x.com"));
    m.setCc(QStringLiteral("cc@x.com"));
    m.SetColor(255);
    m.setDatabaseTable(pendrel::dtcInbox);
    m.setDateOfReceipt(QStringLiteral("02/03/2024 10:00:00"));
    m.setDateOfSender(QStringLiteral("02/03/2024 09:59:00"));
    m.setDeleteFlag(1);
    m.setEscalate(true);
    m.setFrom(QStringLiteral("Ann <ann@x.com>"));
    m.setLastUpdatedDate(QStringLiteral("03/03/2024"));
    m.setLastUser(4);
    m.setMaskId(5);
    m.SetMessageID(812);
    m.setOwnerId(3);
    m.setPriority(2);
    m.SetReferenceMessageID(800);
    m.setReplyTo(QStringLiteral("reply@x.com"));
    m.SetStatus(1);
    m.setSubject(QStringLiteral("Quote's terms \u00e9"));
    m.SetThreadId(30);
    m.setToo(QStringLiteral("support@q.test"));
    m.setTrimmedSubject(QStringLiteral("Quote s terms"));
}

// The stored mail that fill() describes, as another user's.
void storeFilled(clienttest::Fixture &f)
{
    f.addThread(30, 1, 3);
    f.addMail(812, 30, 1, 3, 800, QStringLiteral("Quote's terms \u00e9"));
    f.db().execute(QStringLiteral("UPDATE tMessages SET sFrom = 'Ann <ann@x.com>' WHERE nMsgId = "
                                  "812"));
}

QByteArray framed(const QByteArray &body, quint16 version = 1)
{
    QByteArray out = QByteArrayLiteral("QVQM\r\n\x1a\n");
    const quint16 v = qToBigEndian(version);
    const quint64 n = qToBigEndian(quint64(body.size()));
    out.append(reinterpret_cast<const char *>(&v), 2);
    out.append(reinterpret_cast<const char *>(&n), 8);
    out.append(QCryptographicHash::hash(body, QCryptographicHash::Sha256));
    return out + body;
}

QByteArray textEntry(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    const quint32 n = qToBigEndian(quint32(utf8.size()));
    return QByteArray(reinterpret_cast<const char *>(&n), 4) + utf8;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestSavedMessage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        storeFilled(f);
        QTemporaryDir elsewhere;
        const QString a = QDir(elsewhere.path()).filePath(QStringLiteral("a.txt"));
        const QString b = QDir(elsewhere.path()).filePath(QStringLiteral("b.pdf"));
        write(a, "first");
        write(b, QByteArray(70000, 'x'));
        Message m;
        fill(m);
        m.setAction(pendrel::atcReply);
        m.setBody(QStringLiteral("My answer"));
        m.Attachments()->Add(a);
        m.Attachments()->Add(b);
        const QString path = f.t.tempPath(QStringLiteral("saved.vqm"));
        QVERIFY(SavedMessageFile::save(m, path));

        const SavedMessageFile::Opened opened = SavedMessageFile::open(path);
        QVERIFY(opened.message);
        QVERIFY(!opened.show);
        QVERIFY(windows.windows.isEmpty());
        Message &r = *opened.message;
        QCOMPARE(r.AccountName(), m.AccountName());
        QCOMPARE(r.Action(), int(pendrel::atcReply));
        QCOMPARE(r.Age(), 12);
        QCOMPARE(r.Bcc(), m.Bcc());
        QCOMPARE(r.Body(), QStringLiteral("My answer"));
        QCOMPARE(r.Cc(), m.Cc());
        QCOMPARE(r.Color(), 255);
        QCOMPARE(r.DatabaseTable(), int(pendrel::dtcInbox));
        QCOMPARE(r.DateOfReceipt(), m.DateOfReceipt());
        QCOMPARE(r.DateOfSender(), m.DateOfSender());
        QCOMPARE(r.DeleteFlag(), 1);
        QVERIFY(r.Escalate());
        QCOMPARE(r.From(), m.From());
        QCOMPARE(r.LastUpdatedDate(), m.LastUpdatedDate());
        QCOMPARE(r.LastUser(), 4);
        QCOMPARE(r.MaskId(), 5);
        QCOMPARE(r.MessageID(), 812);
        QCOMPARE(r.OwnerId(), 3);
        QCOMPARE(r.Priority(), 2);
        QCOMPARE(r.ReferenceMessageID(), 800);
        QCOMPARE(r.ReplyTo(), m.ReplyTo());
        QCOMPARE(r.Status(), 1);
        QCOMPARE(r.Subject(), m.Subject());
        QCOMPARE(r.ThreadId(), 30);
        QCOMPARE(r.Too(), m.Too());
        QCOMPARE(r.TrimmedSubject(), m.TrimmedSubject());
        QCOMPARE(r.user(), f.user());
        QCOMPARE(r.Attachments()->Count(), 2);
        QCOMPARE(r.Attachments()->Item(1)->Name, QStringLiteral("a.txt"));
        QFile copy(r.Attachments()->Item(2)->Path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray(70000, 'x'));
        QVERIFY(r.Attachments()->Item(2)->Path != b);

        // Unpacked attachments are the client's own files: they may be opened.
        clienttest::RecordingOpener opener;
        pendrel::ShellOpenFile(r.Attachments()->Item(1)->Path);
        QCOMPARE(opener.opened, QStringList{r.Attachments()->Item(1)->Path});
    }

    // A file names a stored mail by its number and table; it stands for that
    // mail only when the mail is there with the file's sender and subject, else
    // it is a new mail that Delete and Assign cannot turn on any row.
    void aFileStandsForItsMailOnlyAsStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stands");
        QTest::newRow("as stored") << "" << true;
        QTest::newRow("no such mail") << "number" << false;
        QTest::newRow("another sender") << "from" << false;
        QTest::newRow("another subject") << "subject" << false;
        QTest::newRow("another table") << "outbox" << false;
        QTest::newRow("no table of mail") << "deleted items" << false;
    }
    void aFileStandsForItsMailOnlyAsStored()
    {
        QFETCH(QString, change);
        QFETCH(bool, stands);
        clienttest::Fixture f;
        const qint32 other = f.addUser(QStringLiteral("OTHER"));
        storeFilled(f);
        QTemporaryDir elsewhere;
        const QString a = QDir(elsewhere.path()).filePath(QStringLiteral("a.txt"));
        write(a, "first");
        Message m;
        fill(m);
        m.setAction(pendrel::atcReply);
        m.setBody(QStringLiteral("My answer"));
        m.Attachments()->Add(a);
        if (change == QLatin1String("number"))
            m.SetMessageID(813);
        else if (change == QLatin1String("from"))
            m.setFrom(QStringLiteral("Eve <eve@x.com>"));
        else if (change == QLatin1String("subject"))
            m.setSubject(QStringLiteral("RE: Quote's terms"));
        else if (change == QLatin1String("outbox"))
            m.setDatabaseTable(pendrel::dtcOUTbox);
        else if (change == QLatin1String("deleted items"))
            m.setDatabaseTable(pendrel::dtcDeletedItems);
        const QString path = f.t.tempPath(QStringLiteral("crafted.vqm"));
        QVERIFY(SavedMessageFile::save(m, path));

        f.boxes().clear();
        const auto opened = SavedMessageFile::open(path);
        QVERIFY(opened.message);
        Message &r = *opened.message;
        QCOMPARE(f.boxes().count(), 0);
        QCOMPARE(r.Subject(), m.Subject());
        QCOMPARE(r.From(), m.From());
        QCOMPARE(r.Too(), m.Too());
        QCOMPARE(r.Body(), QStringLiteral("My answer"));
        QCOMPARE(r.Attachments()->Count(), 1);
        if (stands) {
            QCOMPARE(r.MessageID(), 812);
            QCOMPARE(r.ThreadId(), 30);
            QCOMPARE(r.DatabaseTable(), int(pendrel::dtcInbox));
            QCOMPARE(r.Action(), int(pendrel::atcReply));
            return;
        }
        QCOMPARE(r.MessageID(), 0);
        QCOMPARE(r.ReferenceMessageID(), 0);
        QCOMPARE(r.ThreadId(), 0);
        QCOMPARE(r.DatabaseTable(), 0);
        QCOMPARE(r.OwnerId(), 0);
        QCOMPARE(r.DeleteFlag(), 0);
        QCOMPARE(r.Status(), 0);
        QCOMPARE(r.Action(), int(pendrel::atcNew));
        QVERIFY(!r.Escalate());

        QVERIFY(!r.Delete(pendrel::dmcMark));
        QVERIFY(!r.Delete(pendrel::dmcPermanent));
        QVERIFY(!r.Assign(other));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nMsgId = 812 AND "
                                        "nDeleteFlag = 0 AND nOwnerId = 3")),
                 1);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tThread WHERE nThreadId = 30 AND "
                                        "nOwnerId = 3")),
                 1);
    }

    // The file is its owner's alone, whatever the umask and an earlier file's mode; a
    // save removes the full copies an earlier save killed before its rename left
    // beside it, and nothing else.
    void savedAloneAndLeftoversRemoved()
    {
        clienttest::Fixture f;
        const QDir folder(f.t.tempPath());
        const QString path = folder.filePath(QStringLiteral("m.vqm"));
        write(path, "an earlier file");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        const QStringList leftovers{QStringLiteral("m.vqm.Ab3xY9"), QStringLiteral("m.vqm.000000")};
        const QStringList kept{QStringLiteral("m.vqm.txt"), QStringLiteral("m.vqm.Ab3xY9z"),
                               QStringLiteral("m.vqm.Ab-xY9"), QStringLiteral("n.vqm.Ab3xY9"),
                               QStringLiteral("m.vqmAb3xY9z")};
        for (const QString &name : leftovers + kept)
            write(folder.filePath(name), QByteArray(1000, 'c'));
        QVERIFY(folder.mkdir(QStringLiteral("m.vqm.dir123")));

        const mode_t before = ::umask(0);
        Message m;
        fill(m);
        const bool saved = SavedMessageFile::save(m, path);
        ::umask(before);
        QVERIFY(saved);
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(SavedMessageFile::open(path).message);
        for (const QString &name : leftovers)
            QVERIFY2(!folder.exists(name), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(folder.exists(name), qPrintable(name));
        QVERIFY(folder.exists(QStringLiteral("m.vqm.dir123")));

        // A new file, too.
        const QString fresh = folder.filePath(QStringLiteral("fresh.vqm"));
        QVERIFY(SavedMessageFile::save(m, fresh));
        QCOMPARE(QFileInfo(fresh).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void shownMessageIsNotOpenedAgain()
    {
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        Message m;
        fill(m);
        m.setShow(true);
        const QString path = f.t.tempPath(QStringLiteral("shown.vqm"));
        QVERIFY(SavedMessageFile::save(m, path));
        const auto opened = SavedMessageFile::open(path);
        QVERIFY(opened.message);
        QVERIFY(opened.show);
        QVERIFY(!opened.message->Show());
        QCOMPARE(windows.windows.size(), 1);
    }

    void bagWithoutShow()
    {
        platform::PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Subject"), QStringLiteral("Hi"));
        Message m;
        m.ReadProperties(bag);
        QCOMPARE(m.Subject(), QStringLiteral("Hi"));
        QVERIFY(!m.Show());
        QCOMPARE(m.Action(), 0);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("garbage") << "garbage" << ClientTexts::NotASavedMessage;
        QTest::newRow("empty file") << "empty" << ClientTexts::NotASavedMessage;
        QTest::newRow("truncated") << "truncated" << ClientTexts::SavedMessageDamaged;
        QTest::newRow("one byte changed") << "altered" << ClientTexts::SavedMessageDamaged;
        QTest::newRow("newer version") << "newer" << ClientTexts::SavedMessageNewer;
        QTest::newRow("length beyond the body") << "overlong" << ClientTexts::SavedMessageDamaged;
        QTest::newRow("unknown value type") << "badtype" << ClientTexts::SavedMessageDamaged;
        QTest::newRow("oversized") << "oversized" << ClientTexts::SavedMessageTooLarge;
        QTest::newRow("attachment naming a local file")
            << "localpath" << ClientTexts::SavedMessageDamaged;
        QTest::newRow("file under another property")
            << "strayfile" << ClientTexts::SavedMessageDamaged;
    }

    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        clienttest::Fixture f;
        clienttest::WindowFactory windows;
        const QString good = f.t.tempPath(QStringLiteral("good.vqm"));
        Message m;
        fill(m);
        QVERIFY(SavedMessageFile::save(m, good));
        QFile g(good);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QByteArray bytes = g.readAll();
        const QString path = f.t.tempPath(QStringLiteral("bad.vqm"));
        const quint32 one = qToBigEndian(quint32(1));
        const QByteArray count(reinterpret_cast<const char *>(&one), 4);
        const quint32 twoEntries = qToBigEndian(quint32(2));
        const QByteArray two(reinterpret_cast<const char *>(&twoEntries), 4);
        // A file of this machine that a crafted message would name as its attachment.
        const QString secret = f.t.tempPath(QStringLiteral("private.txt"));
        write(secret, "not for mailing");
        if (kind == QLatin1String("garbage"))
            bytes = QByteArray("PK\x03\x04 this is a zip, not a message", 33);
        else if (kind == QLatin1String("empty"))
            bytes.clear();
        else if (kind == QLatin1String("truncated"))
            bytes.chop(7);
        else if (kind == QLatin1String("altered"))
            bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x20);
        else if (kind == QLatin1String("newer"))
            bytes[9] = 2;
        else if (kind == QLatin1String("overlong"))
            bytes = framed(count + textEntry(QStringLiteral("Subject")) + QByteArray(1, '\x01') +
                           QByteArray("\x7f\xff\xff\xff", 4));
        else if (kind == QLatin1String("badtype"))
            bytes = framed(count + textEntry(QStringLiteral("Subject")) + QByteArray(1, '\x09'));
        else if (kind == QLatin1String("localpath"))
            bytes = framed(two + textEntry(QStringLiteral("Attachment1")) + QByteArray(1, '\x01') +
                           textEntry(secret) + textEntry(QStringLiteral("AttachmentCount")) +
                           QByteArray(1, '\x02') + QByteArray("\0\0\0\x01", 4));
        else if (kind == QLatin1String("strayfile"))
            bytes = framed(count + textEntry(QStringLiteral("Subject")) + QByteArray(1, '\x04') +
                           textEntry(QStringLiteral("a.txt")) + QByteArray(7, '\0') +
                           QByteArray(1, '\x01') + "x");
        write(path, bytes);
        if (kind == QLatin1String("oversized")) {
            QFile big(path);
            QVERIFY(big.resize(SavedMessageFile::MaxBytes + 1)); // sparse, nothing written
        }
        f.boxes().clear();
        const auto opened = SavedMessageFile::open(path);
        QVERIFY(!opened.message);
        QCOMPARE(f.boxes().count(), 1);
        const QString shown = f.boxes().last().text;
        QVERIFY2(shown.startsWith(text.section(QStringLiteral("%1"), 0, 0)), qPrintable(shown));
        QVERIFY(windows.windows.isEmpty());
        QVERIFY(!shown.contains(QStringLiteral("private.txt")));
    }

    void attachmentNamesStayInTheirFolder()
    {
        clienttest::Fixture f;
        const quint32 two = qToBigEndian(quint32(2));
        const quint64 n = qToBigEndian(quint64(4));
        const QString path = f.t.tempPath(QStringLiteral("foreign.vqm"));
        write(path, framed(QByteArray(reinterpret_cast<const char *>(&two), 4) +
                           textEntry(QStringLiteral("Attachment1")) + QByteArray(1, '\x04') +
                           textEntry(QStringLiteral("../../escaped.txt")) +
                           QByteArray(reinterpret_cast<const char *>(&n), 8) + "evil" +
                           textEntry(QStringLiteral("AttachmentCount")) + QByteArray(1, '\x02') +
                           QByteArray("\0\0\0\x01", 4)));
        const auto opened = SavedMessageFile::open(path);
        QVERIFY(opened.message);
        QCOMPARE(opened.message->Attachments()->Count(), 1);
        const QFileInfo unpacked(opened.message->Attachments()->Item(1)->Path);
        QCOMPARE(unpacked.fileName(), QStringLiteral("escaped.txt"));
        QVERIFY(unpacked.absolutePath().startsWith(QDir::tempPath()));
        QVERIFY(!QFile::exists(QDir(f.t.tempPath()).filePath(QStringLiteral("escaped.txt"))));
    }
};

QTEST_MAIN(TestSavedMessage)
#include "tst_savedmessage.moc"
