#include "console/records/console.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QtTest>

using wardell::ColorCollection;
using wardell::ColorList;
using wardell::Console;

namespace {

// A refreshed settings record on a fresh database, its three folders real.
struct Fixture
{
    testsupport::TestDatabase t;
    pickwell::ScriptedAnswers boxes;
    Console record;
    QString folder;

    Fixture()
    {
        folder = t.tempPath(QStringLiteral("quorvel"));
        QDir().mkpath(folder);
        record.Connect(t.shared());
        if (!record.Refresh())
            qFatal("the seed row did not load");
        record.LogPath = record.ArchivePath = record.AttachmentPath = folder;
    }
    platform::db::Database &db() { return t.db(); }
    QVariant config(const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM tConfig").arg(QLatin1String(column)));
    }
    qint32 colour(const QString &table, const QString &nameColumn, const QString &name)
    {
        return db()
            .scalar(QStringLiteral("SELECT nColor FROM %1 WHERE %2 = ?").arg(table, nameColumn),
                    {name})
            .toInt();
    }
};

} // namespace

class TestSettingsRecord : public QObject
{
    Q_OBJECT

private slots:
    void refreshLoadsTheRowAndBothLists()
    {
        Fixture f;
        QCOMPARE(f.record.PollInterval, 1);
        QVERIFY(f.record.Age);
        QVERIFY(f.record.Log);
        QVERIFY(!f.record.AutoReply);
        QVERIFY(f.record.FilterColor);
        // The row of nId 0 is not offered.
        QCOMPARE(f.record.FilterColor->count(), 3);
        QVERIFY(!f.record.FilterColor->find(QStringLiteral("None")));
        QCOMPARE(f.record.FilterColor->find(QStringLiteral("escalated"))->Color, 255);
        QCOMPARE(f.record.AgeColor->count(), 3);
        QCOMPARE(f.record.AgeColor->find(QStringLiteral("Non Critical"))->Agefrom, 240);
        QCOMPARE(f.boxes.count(), 0);
    }

    void everySettingIsSaved()
    {
        Fixture f;
        f.record.PollInterval = 16;
        f.record.ArchiveInterval = 5;
        f.record.AgeInterval = 7;
        f.record.leaveMsg = true;
        f.record.Age = false;
        f.record.AutoReply = true;
        f.record.TemplateId = 4;
        f.record.Log = false;
        f.record.OverWriteLog = true;
        f.record.Archive = true;
        f.record.LogPath = f.folder + QStringLiteral("//");
        f.record.ArchivePath = QStringLiteral(" ") + f.folder + QStringLiteral(" ");
        QVERIFY(f.record.Save());
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.config("nPollInterval").toInt(), 16);
        QCOMPARE(f.config("nArchiveInterval").toInt(), 5);
        QCOMPARE(f.config("nAgeInterval").toInt(), 7);
        QCOMPARE(f.config("bLeaveMsg").toInt(), 1);
        QCOMPARE(f.config("bAge").toInt(), 0);
        QCOMPARE(f.config("bAutoReply").toInt(), 1);
        QCOMPARE(f.config("nTemplate").toInt(), 4);
        QCOMPARE(f.config("bLog").toInt(), 0);
        QCOMPARE(f.config("bOverwriteLog").toInt(), 1);
        QCOMPARE(f.config("bArchive").toInt(), 1);
        // One trailing separator, however the folder was given.
        const QString settled = f.folder + QLatin1Char('/');
        QCOMPARE(f.config("sLogPath").toString(), settled);
        QCOMPARE(f.config("sArchivePath").toString(), settled);
        QCOMPARE(f.config("sAttachmentsPath").toString(), settled);

        Console again;
        again.Connect(f.t.shared());
        QVERIFY(again.Refresh());
        QCOMPARE(again.AttachmentPath, settled);
        QCOMPARE(again.TemplateId, 4);
    }

    void theChecks_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text"); // empty: saved
        const QString poll = QStringLiteral("Polling interval not valid");
        QTest::newRow("poll 16") << "poll"
                                 << "16"
                                 << "";
        QTest::newRow("poll 1") << "poll"
                                << "1"
                                << "";
        QTest::newRow("poll 0") << "poll"
                                << "0" << poll;
        QTest::newRow("poll 17") << "poll"
                                 << "17" << poll;
        QTest::newRow("auto reply without template") << "template"
                                                     << "0"
                                                     << "Invalid template ";
        QTest::newRow("auto reply with template") << "template"
                                                  << "3"
                                                  << "";
        QTest::newRow("archive 0") << "archive"
                                   << "0"
                                   << "Archive interval not valid";
        QTest::newRow("archive 17") << "archive"
                                    << "17"
                                    << "Archive interval not valid";
        QTest::newRow("age 0") << "age"
                               << "0"
                               << "Age interval not valid";
        QTest::newRow("age 16") << "age"
                                << "16"
                                << "";
        QTest::newRow("relative log folder")
            << "log"
            << "logs"
            << "Log Path \"logs\" is not a folder given in full that exists and can be written to.";
        QTest::newRow("empty archive folder")
            << "archivepath"
            << ""
            << "Archive Path \"\" is not a folder given in full that exists and can be written to.";
        QTest::newRow("missing attachments folder")
            << "attachments"
            << "/no/such/folder"
            << "Attachment Path \"/no/such/folder\" is not a folder given in full that exists "
               "and can be written to.";
        QTest::newRow("threshold 90") << "threshold"
                                      << "90"
                                      << "";
        QTest::newRow("threshold 48:59") << "threshold"
                                         << "2939"
                                         << "";
        QTest::newRow("threshold 49 hours")
            << "threshold"
            << "2940"
            << "The age of \"Critical\" must be from 0 to 48 hours 59 minutes.";
        QTest::newRow("threshold -1")
            << "threshold"
            << "-1"
            << "The age of \"Critical\" must be from 0 to 48 hours 59 minutes.";
    }
    void theChecks()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, text);
        Fixture f;
        const int number = value.toInt();
        // Switches off do not spare a folder its check.
        f.record.Log = f.record.Archive = false;
        if (setting == QLatin1String("poll"))
            f.record.PollInterval = number;
        else if (setting == QLatin1String("template"))
            f.record.AutoReply = true, f.record.TemplateId = number;
        else if (setting == QLatin1String("archive"))
            f.record.ArchiveInterval = number;
        else if (setting == QLatin1String("age"))
            f.record.AgeInterval = number;
        else if (setting == QLatin1String("log"))
            f.record.LogPath = value;
        else if (setting == QLatin1String("archivepath"))
            f.record.ArchivePath = value;
        else if (setting == QLatin1String("attachments"))
            f.record.AttachmentPath = value;
        else if (setting == QLatin1String("threshold")) {
            auto ladder = std::make_shared<ColorList>();
            ladder->add(QStringLiteral("Critical"), {QStringLiteral("Critical"), 255, number});
            f.record.AgeColor = ladder;
        }
        QCOMPARE(f.record.Save(), text.isEmpty());
        // One message for a broken rule, and nothing written.
        QCOMPARE(f.boxes.texts(), text.isEmpty() ? QStringList() : QStringList{text});
        if (text.isEmpty() && setting == QLatin1String("threshold"))
            QCOMPARE(f.db()
                         .scalar(QStringLiteral("SELECT nAgeFrom FROM tStatus WHERE sStatus = ?"),
                                 {QStringLiteral("Critical")})
                         .toInt(),
                     number);
        if (!text.isEmpty())
            QVERIFY(f.config("sAttachmentsPath").toString().isEmpty());
    }

    void coloursAreMatchedByExactName()
    {
        Fixture f;
        auto filters = std::make_shared<ColorList>();
        filters->add(QStringLiteral("Escalated"), {QStringLiteral("Escalated"), 111, 0});
        filters->add(QStringLiteral("high priority"), {QStringLiteral("high priority"), 222, 0});
        filters->add(QStringLiteral("None"), {QStringLiteral("None"), 333, 0});
        filters->add(QStringLiteral("Nothing"), {QStringLiteral("Nothing"), 444, 0});
        f.record.FilterColor = filters;
        auto ladder = std::make_shared<ColorList>();
        ladder->add(QStringLiteral("Critical"), {QStringLiteral("Critical"), 555, 90});
        f.record.AgeColor = ladder;
        QVERIFY(f.record.Save());
        const QString ft = QStringLiteral("tFiltertype");
        const QString name = QStringLiteral("sName");
        QCOMPARE(f.colour(ft, name, QStringLiteral("Escalated")), 111);
        QCOMPARE(f.colour(ft, name, QStringLiteral("High Priority")), 33023);
        // The row of nId 0 changes only when a list row names it.
        QCOMPARE(f.colour(ft, name, QStringLiteral("None")), 333);
        QCOMPARE(f.colour(ft, name, QStringLiteral("Attachment")), 8388608);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tFiltertype")).toInt(), 4);
        const QString st = QStringLiteral("tStatus");
        QCOMPARE(f.colour(st, QStringLiteral("sStatus"), QStringLiteral("Critical")), 555);
        QCOMPARE(f.colour(st, QStringLiteral("sStatus"), QStringLiteral("Just Arrived")), 32768);
    }

    void noConfigurationRow()
    {
        Fixture f;
        f.db().execute(QStringLiteral("DELETE FROM tConfig"));
        QVERIFY(!f.record.Refresh());
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral(" No sweat ")});
        f.boxes.clear();
        auto filters = std::make_shared<ColorList>();
        filters->add(QStringLiteral("Escalated"), {QStringLiteral("Escalated"), 111, 0});
        f.record.FilterColor = filters;
        QVERIFY(!f.record.Save());
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral(" No sweat ")});
        QCOMPARE(f.colour(QStringLiteral("tFiltertype"), QStringLiteral("sName"),
                          QStringLiteral("Escalated")),
                 255);
    }

    void aRecordNeverConnected()
    {
        pickwell::ScriptedAnswers boxes;
        Console record;
        QVERIFY(!record.Refresh());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                    "The settings record has no open database connection.")});
    }
};

QTEST_GUILESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
