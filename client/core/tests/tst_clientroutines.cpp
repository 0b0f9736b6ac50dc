#include "client/core/application.h"
#include "client/core/attachmentfolders.h"
#include "client/core/clientconfiguration.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/colourpalette.h"
#include "client/core/fetchedvalues.h"
#include "client/core/quoteblock.h"
#include "client/core/shellopenfile.h"
#include "client/core/showerrortext.h"
#include "client/core/trimmedsubject.h"
#include "clientfixture.h"
#include "dialogs/cdlg.h"
#include "recordingwindow.h"

#include <QFile>
#include <QTest>

using pendrel::client;
using pendrel::ClientTexts;

class TestClientRoutines : public QObject
{
    Q_OBJECT

private slots:
    void showErrorTextFollowsTheSwitch()
    {
        pickwell::ScriptedAnswers boxes;
        pendrel::Application app;
        pendrel::ShowErrorText(QStringLiteral("Something failed"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Something failed"));
        QCOMPARE(boxes.last().caption, pickwell::cdlg::StandardCaption);
        QCOMPARE(boxes.last().buttons, int(pickwell::PendrelOkOnly));
        QCOMPARE(boxes.last().icon, int(pickwell::Pendrelinformation));

        app.setShowErrorMessages(false);
        pendrel::ShowErrorText(QStringLiteral("Not shown"));
        QCOMPARE(boxes.count(), 1);
    }

    void newestApplicationIsCurrent()
    {
        pendrel::Application first;
        QCOMPARE(client().CurrentApplication.data(), &first);
        {
            pendrel::Application second;
            QCOMPARE(client().CurrentApplication.data(), &second);
            QVERIFY(second.ShowErrorMessages());
        }
        QVERIFY(client().CurrentApplication.isNull());
    }

    void colourPalette()
    {
        pendrel::InitColourPalette();
        const auto &p = client().ColourPalette;
        QCOMPARE(p[0], 0xFFFFFFu);
        QCOMPARE(p[1], 0xC0C0FFu);
        QCOMPARE(p[17], 0x0000FFu);
        QCOMPARE(p[26], 0x0040C0u);
        QCOMPARE(p[27], 0x0040C0u);
        QCOMPARE(p[28], 0x00C000u);
        QCOMPARE(p[29], 0x00C000u);
        QCOMPARE(p[32], 0x000000u);
        QCOMPARE(p[39], 0x400040u);
    }

    void defaultSender_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sender");
        QTest::newRow("address") << "help@quorvel.test"
                                 << "Help Desk <help@quorvel.test>";
        QTest::newRow("empty address") << ""
                                       << "Help Desk <>";
    }

    void defaultSender()
    {
        QFETCH(QString, address);
        QFETCH(QString, sender);
        clienttest::Fixture f;
        f.db().execute(QStringLiteral("UPDATE tAccount SET bDefault = 0"));
        f.db().execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sMailAddress, "
                                      "bDefault) VALUES ('Help Desk', ?, 1)"),
                       {address});
        pendrel::LoadClientConfiguration();
        QCOMPARE(client().DefaultSender, sender);
        QCOMPARE(client().DefaultAccountName, QStringLiteral("Help Desk"));
        QCOMPARE(client().AttachmentsRoot, f.root());
    }

    void noDefaultAccountKeepsTheSender()
    {
        clienttest::Fixture f;
        f.db().execute(QStringLiteral("UPDATE tAccount SET bDefault = 0"));
        f.db().execute(QStringLiteral("UPDATE tConfig SET sAttachmentsPath = '/srv/att/'"));
        f.boxes().clear();
        pendrel::LoadClientConfiguration();
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(client().AttachmentsRoot, QStringLiteral("/srv/att/"));
        QCOMPARE(client().DefaultSender, QStringLiteral("Support <support@quorvel.test>"));
    }

    void trimmedSubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("prefixes and apostrophe") << "RE: FWD: Quote's terms"
                                                 << "Quote s terms";
        QTest::newRow("letter case counts") << "Re: Offer"
                                            << "Re: Offer";
        QTest::newRow("FW") << "FW: FW: Invoice"
                            << "Invoice";
        QTest::newRow("inner prefix") << "Price RE: list"
                                      << "Price  list";
        QTest::newRow("apostrophe at the end") << "Bob'"
                                               << "Bob";
        QTest::newRow("empty") << ""
                               << "";
    }

    void trimmedSubject()
    {
        QFETCH(QString, subject);
        QFETCH(QString, trimmed);
        QCOMPARE(pendrel::trimmedSubjectOf(subject), trimmed);
    }

    void quoteBlock()
    {
        QCOMPARE(pendrel::quoteBlock(QStringLiteral("Ann <ann@x.com>"),
                                     QStringLiteral("02/03/2024 10:00:00"),
                                     QStringLiteral("support@q.test"), QStringLiteral("Hello"),
                                     QStringLiteral("Old body")),
                 QStringLiteral("\r\n\r\n ----Original Message----- \r\n\r\n"
                                "\tFrom: Ann <ann@x.com>\r\n"
                                "\tSent: 02/03/2024 10:00:00\r\n"
                                "\tTo: support@q.test\r\n"
                                "\tSubject: Hello\r\n\r\n"
                                "Old body"));
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("leading");
        QTest::newRow("integer") << QVariant(12) << 12 << 12;
        QTest::newRow("half to even down") << QVariant(2.5) << 2 << 2;
        QTest::newRow("half to even up") << QVariant(3.5) << 4 << 4;
        QTest::newRow("text") << QVariant(QStringLiteral(" 7")) << 7 << 7;
        QTest::newRow("negative half") << QVariant(-2.5) << -2 << -2;
        QTest::newRow("64-bit") << QVariant(qlonglong(-2147483648LL)) << -2147483647 - 1
                                << -2147483647 - 1;
        QTest::newRow("unsigned") << QVariant(uint(2147483647u)) << 2147483647 << 2147483647;
    }

    void wholeNumbers()
    {
        QFETCH(QVariant, value);
        QFETCH(int, whole);
        QFETCH(int, leading);
        QCOMPARE(pendrel::wholeNumber(value, QStringLiteral("x")), whole);
        QCOMPARE(pendrel::leadingWholeNumber(value), leading);
    }

    // Whole numbers past 32 bits overflow, as their texts did.
    void wholeNumbersOutOfRange()
    {
        for (const QVariant &v : {QVariant(qlonglong(2147483648LL)), QVariant(uint(4000000000u)),
                                  QVariant(qulonglong(std::numeric_limits<quint64>::max()))}) {
            QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                     pendrel::wholeNumber(v, QStringLiteral("x")));
            QVERIFY_THROWS_EXCEPTION(platform::ComError, pendrel::leadingWholeNumber(v));
        }
    }

    void numbersThatAreNot()
    {
        QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                 pendrel::wholeNumber(QVariant(), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(
            platform::ComError,
            pendrel::wholeNumber(QVariant(QStringLiteral("abc")), QStringLiteral("x")));
        QCOMPARE(pendrel::leadingWholeNumber(QVariant(QStringLiteral("12abc"))), 12);
        QCOMPARE(pendrel::leadingWholeNumber(QVariant(QStringLiteral("abc"))), 0);
        QCOMPARE(pendrel::leadingWholeNumber(QVariant()), 0);
        // A null number column, as a fetch gives it.
        const QVariant nullNumber(QMetaType::fromType<qlonglong>());
        QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                 pendrel::wholeNumber(nullNumber, QStringLiteral("x")));
        QCOMPARE(pendrel::leadingWholeNumber(nullNumber), 0);
    }

    void attachmentFolderWithOrWithoutSlash()
    {
        using pendrel::AttachmentFolders;
        const QString a = AttachmentFolders::folderOf(QStringLiteral("/srv/att"),
                                                      AttachmentFolders::Received, 812);
        const QString b = AttachmentFolders::folderOf(QStringLiteral("/srv/att/"),
                                                      AttachmentFolders::Received, 812);
        QCOMPARE(a, QStringLiteral("/srv/att/Received Messages/812"));
        QCOMPARE(b, a);
        QCOMPARE(AttachmentFolders::folderOf(QString(), AttachmentFolders::Sent, 1), QString());
        QCOMPARE(AttachmentFolders::subFolderFor(pendrel::dtcSentItems), AttachmentFolders::Sent);
        QCOMPARE(AttachmentFolders::subFolderFor(pendrel::dtcOUTbox), AttachmentFolders::Sent);
        QCOMPARE(AttachmentFolders::subFolderFor(pendrel::dtcInbox), AttachmentFolders::Received);
        QCOMPARE(AttachmentFolders::subFolderFor(0), AttachmentFolders::Received);
    }

    void shellOpenFile()
    {
        clienttest::Fixture f;
        clienttest::RecordingOpener opener;
        const QString doc = f.addAttachmentFile(pendrel::AttachmentFolders::Received, 5,
                                                QStringLiteral("report.pdf"));
        f.boxes().clear();
        pendrel::ShellOpenFile(doc);
        QCOMPARE(opener.opened, QStringList{doc});
        QCOMPARE(f.boxes().count(), 0);

        opener.answer = false;
        pendrel::ShellOpenFile(doc);
        QCOMPARE(f.boxes().texts(), QStringList{ClientTexts::shellFailure(31)});
    }

    void shellOpenFileRefuses_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file") << "missing" << ClientTexts::shellFailure(2);
        QTest::newRow("missing folder") << "nofolder" << ClientTexts::shellFailure(3);
        QTest::newRow("outside the tree") << "outside" << ClientTexts::OutsideAttachments;
        QTest::newRow("link out of the tree") << "link" << ClientTexts::OutsideAttachments;
        QTest::newRow("neighbour with the root's name as prefix")
            << "neighbour" << ClientTexts::OutsideAttachments;
    }

    void shellOpenFileRefuses()
    {
        QFETCH(QString, which);
        QFETCH(QString, text);
        clienttest::Fixture f;
        clienttest::RecordingOpener opener;
        QTemporaryDir elsewhere;
        const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("secret.txt"));
        QFile(outside).open(QIODevice::WriteOnly);
        QString path;
        if (which == QLatin1String("missing"))
            path = QFileInfo(f.addAttachmentFile(pendrel::AttachmentFolders::Received, 1,
                                                 QStringLiteral("a.txt")))
                       .dir()
                       .filePath(QStringLiteral("gone.txt"));
        else if (which == QLatin1String("nofolder"))
            path = QDir(f.root()).filePath(QStringLiteral("nowhere/gone.txt"));
        else if (which == QLatin1String("outside"))
            path = outside;
        else if (which == QLatin1String("link")) {
            path = QDir(f.root()).filePath(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(outside, path));
        } else {
            const QString neighbour = f.root() + QStringLiteral("-other");
            QDir().mkpath(neighbour);
            path = QDir(neighbour).filePath(QStringLiteral("x.txt"));
            QFile(path).open(QIODevice::WriteOnly);
        }
        f.boxes().clear();
        pendrel::ShellOpenFile(path);
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(f.boxes().last().text,
                 text.contains(QStringLiteral("%1")) ? text.arg(path) : text);
        if (which == QLatin1String("neighbour"))
            QDir(f.root() + QStringLiteral("-other")).removeRecursively();
    }

    void programFilesAskFirst_data()
    {
        QTest::addColumn<long>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no") << long(pickwell::AnswerNo) << false;
        QTest::newRow("close box") << long(pickwell::AnswerCancel) << false;
        QTest::newRow("yes") << long(pickwell::AnswerYes) << true;
    }

    void programFilesAskFirst()
    {
        QFETCH(long, answer);
        QFETCH(bool, opened);
        clienttest::Fixture f;
        clienttest::RecordingOpener opener;
        const QString tool = f.addAttachmentFile(pendrel::AttachmentFolders::Received, 9,
                                                 QStringLiteral("tool.sh"), "#!/bin/sh\n");
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(pendrel::isProgramFile(tool));
        f.boxes().clear();
        f.boxes().enqueue(answer);
        pendrel::ShellOpenFile(tool);
        QCOMPARE(f.boxes().count(), 1);
        QCOMPARE(f.boxes().last().buttons, int(pickwell::PendrelYesNo));
        QCOMPARE(opener.opened.size(), opened ? 1 : 0);
    }

    // Without its execute bit a program is known by its name or by its bytes,
    // and each one asks before it opens.
    void programsByNameOrContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("program");
        for (const char *name : {"run.bat", "run.cmd", "run.vbs", "run.ps1", "start.lnk",
                                 "tool.deb", "tool.rpm", "app.flatpakref", "app.snap", "page.html",
                                 "page.htm", "logo.svg", "RUN.BAT", "setup.exe", "tool.sh"})
            QTest::newRow(name) << name << QByteArray("contents") << true;
        QFile self(QCoreApplication::applicationFilePath());
        QVERIFY(self.open(QIODevice::ReadOnly));
        QTest::newRow("ELF named invoice.pdf") << "invoice.pdf" << self.read(4096) << true;
        QTest::newRow("PE named letter.doc")
            << "letter.doc" << QByteArray("MZ\x90\0\x03\0\0\0\x04\0\0\0", 12) << true;
        QTest::newRow("web page named notes.txt")
            << "notes.txt"
            << QByteArray("<!DOCTYPE html>\n<html><body><script>x()</script></body></html>\n")
            << true;
        QTest::newRow("SVG named photo.png")
            << "photo.png"
            << QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                          "<script>x()</script></svg>\n")
            << true;
        QTest::newRow("shell script named notes.txt")
            << "notes.txt" << QByteArray("#!/bin/sh\nrm -rf ~\n") << true;
        QTest::newRow("plain text") << "notes.txt" << QByteArray("Dear sir,\nthanks.\n") << false;
        QTest::newRow("PDF") << "report.pdf" << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
                             << false;
        QTest::newRow("JPEG") << "photo.jpg"
                              << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01", 14) << false;
    }
    void programsByNameOrContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(bool, program);
        clienttest::Fixture f;
        clienttest::RecordingOpener opener;
        const QString path =
            f.addAttachmentFile(pendrel::AttachmentFolders::Received, 3, name, contents);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(pendrel::isProgramFile(path), program);
        f.boxes().clear();
        f.boxes().enqueue(pickwell::AnswerNo);
        pendrel::ShellOpenFile(path);
        QCOMPARE(f.boxes().count(), program ? 1 : 0);
        if (program)
            QCOMPARE(f.boxes().last().text,
                     ClientTexts::ProgramQuestion.arg(QFileInfo(path).fileName()));
        QCOMPARE(opener.opened, program ? QStringList() : QStringList{path});
    }
};

QTEST_MAIN(TestClientRoutines)
#include "tst_clientroutines.moc"
