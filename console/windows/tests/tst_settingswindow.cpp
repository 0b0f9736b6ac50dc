#include "console/records/console.h"
#include "console/windows/colourladders.h"
#include "console/windows/consoledialogs.h"
#include "console/windows/frmconsole.h"
#include "console/windows/spinbuttons.h"
#include "console/windows/tests/windowtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/browsewindow.h"
#include "dialogs/colourwindow.h"
#include "dialogs/dialogstate.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "tests/support/testdatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using dialogtesting::whenShown;
using wardell::Console;
using wardell::frmConsole;
using windowtesting::click;
using windowtesting::tick;
using windowtesting::typeInto;

namespace {

// A settings record as the main window hands it over: connected and
// refreshed, its three folders real ones.
struct Fixture
{
    testsupport::TestDatabase t;
    pickwell::ScriptedAnswers boxes;
    Console record;
    QString folder;

    Fixture()
    {
        folder = t.tempPath(QStringLiteral("quorvel/"));
        QDir().mkpath(folder);
        db().execute(QStringLiteral("UPDATE tConfig SET sLogPath = ?, sArchivePath = ?, "
                                    "sAttachmentsPath = ?, nPollInterval = 5, bArchive = 1"),
                     {folder, folder, folder});
        record.Connect(t.shared());
        if (!record.Refresh())
            qFatal("the seed row did not load");
    }
    platform::db::Database &db() { return t.db(); }
    QVariant config(const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM tConfig").arg(QLatin1String(column)));
    }
    QString snapshot()
    {
        const struct
        {
            const char *sql;
            QStringList columns;
        } tables[] = {{"SELECT * FROM tConfig",
                       {"nPollInterval", "bLeaveMsg", "bAge", "bArchive", "bLog", "bAutoReply",
                        "sLogPath", "sArchivePath", "sAttachmentsPath", "nTemplate"}},
                      {"SELECT * FROM tStatus ORDER BY sStatus", {"sStatus", "nColor", "nAgeFrom"}},
                      {"SELECT * FROM tFiltertype ORDER BY sName", {"sName", "nColor"}}};
        QStringList all;
        for (const auto &table : tables)
            for (const auto &row : db().query(QLatin1String(table.sql)))
                for (const QString &column : table.columns)
                    all << row.text(column);
        return all.join(QLatin1Char(','));
    }
};

// Leaves the focused box as a person does, with Tab, and lets a focus that
// is put back arrive.
void leave()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

    wardell::ConsoleDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        wardell::ConsoleWindows::install(&m_dialogs);
    }
    void cleanupTestCase() { wardell::ConsoleWindows::install(nullptr); }
    void init() { pickwell::dialogState() = pickwell::DialogState{}; }

    void opensWithTheStoredSettings()
    {
        Fixture f;
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(w->windowTitle(), QStringLiteral("Console"));
            QCOMPARE(QApplication::focusWidget(), w->chkAutoReply());
            QCOMPARE(w->intervalBox(frmConsole::PollBox)->text(), QStringLiteral("5"));
            QCOMPARE(w->intervalSpin(frmConsole::PollBox)->value(), 5);
            QVERIFY(w->chkAge()->isChecked() && w->intervalBox(frmConsole::AgeBox)->isEnabled());
            QVERIFY(w->chkArchiveOn()->isChecked());
            QVERIFY(w->pathBox(frmConsole::ArchiveFolder)->isEnabled());
            QVERIFY(!w->chkAutoReply()->isChecked() && !w->fbTemplate()->isEnabled());
            QVERIFY(w->chkLog()->isChecked() && w->chkOverwright()->isEnabled());
            QCOMPARE(w->pathBox(frmConsole::LogFolder)->text(), f.folder);
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("0"));
            // The ladders: the seed rows, first ones selected.
            QCOMPARE(w->ladders()->fcAge()->Text(), QStringLiteral("Just Arrived"));
            QCOMPARE(w->ladders()->fcFilter()->Text(), QStringLiteral("Escalated"));
            QCOMPARE(w->ladders()->fcFilter()->FlatItems()->Count(), 3); // not nId 0
            // Switches take their dependants along.
            tick(w->chkLog());
            QVERIFY(!w->chkOverwright()->isEnabled());
            QVERIFY(!w->pathBox(frmConsole::LogFolder)->isEnabled());
            QVERIFY(!w->fbBrowse(frmConsole::LogFolder)->isEnabled());
            tick(w->chkArchiveOn());
            QVERIFY(!w->intervalBox(frmConsole::ArchiveBox)->isEnabled());
            tick(w->chkAutoReply());
            QVERIFY(w->fbTemplate()->isEnabled());
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("serversettings.png")));
        });
        f.record.Show();
        QCOMPARE(f.boxes.count(), 0);
    }

    void leavingAnIntervalBoxHoldsItInRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("20") << "20"
                            << "16";
        QTest::newRow("17") << "17"
                            << "16";
        QTest::newRow("0") << "0"
                           << "1";
        QTest::newRow("letters") << "abc"
                                 << "16";
        QTest::newRow("empty") << ""
                               << "16";
        QTest::newRow("16 passes") << "16"
                                   << "16";
    }
    void leavingAnIntervalBoxHoldsItInRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QLineEdit *poll = w->intervalBox(frmConsole::PollBox);
            typeInto(poll, typed);
            leave();
            QCOMPARE(poll->text(), shown);
            if (typed == QLatin1String("16")) {
                QCOMPARE(f.boxes.count(), 0);
                return;
            }
            QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Invalid Data")});
            QCOMPARE(f.boxes.last().caption, QStringLiteral("Quorvel Says"));
            QCOMPARE(QApplication::focusWidget(), poll);
        });
        f.record.Show();
    }

    void spinsWriteTheirBoxes()
    {
        Fixture f;
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->intervalSpin(frmConsole::AgeBox)
                ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(w->intervalBox(frmConsole::AgeBox)->text(), QStringLiteral("2"));
        });
        f.record.Show();
    }

    void okChecksBeforeAnythingIsHandedOver()
    {
        Fixture f;
        const QString before = f.snapshot();
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            // Archiving on, its interval box emptied: "Invalid Data" and 1.
            w->intervalBox(frmConsole::ArchiveBox)->setText(QString());
            click(w->fbOk());
            QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Invalid Data")});
            QCOMPARE(w->intervalBox(frmConsole::ArchiveBox)->text(), QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), w->intervalBox(frmConsole::ArchiveBox));
            f.boxes.clear();
            // A folder that is not given in full, or does not exist, is refused
            // and set back to this machine's root; the switches do not matter.
            tick(w->chkLog());
            for (const QString &bad : {QStringLiteral("logs"), f.folder + QStringLiteral("gone")}) {
                w->pathBox(frmConsole::LogFolder)->setText(bad);
                click(w->fbOk());
                QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Invalid Archive path")});
                QCOMPARE(w->pathBox(frmConsole::LogFolder)->text(), QStringLiteral("/"));
                f.boxes.clear();
            }
            QVERIFY(w->isVisible());
        });
        f.record.Show();
        QCOMPARE(f.snapshot(), before);
    }

    void clearingAFolderBoxAndLeavingIt()
    {
        Fixture f;
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QLineEdit *archive = w->pathBox(frmConsole::ArchiveFolder);
            typeInto(archive, QString());
            leave();
            QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Invalid Archive path")});
            QCOMPARE(archive->text(), QStringLiteral("/"));
            QCOMPARE(QApplication::focusWidget(), archive);
            // The attachments box has no such step.
            f.boxes.clear();
            typeInto(w->pathBox(frmConsole::AttachmentFolder), QString());
            leave();
            QCOMPARE(f.boxes.count(), 0);
        });
        f.record.Show();
    }

    void browsingAppendsTheSeparator()
    {
        Fixture f;
        QTemporaryDir home;
        QDir(home.path()).mkpath(QStringLiteral("Logs"));
        qputenv("HOME", home.path().toUtf8());
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            whenShown<pickwell::BrowseWindow>([&](pickwell::BrowseWindow *b) {
                QTreeWidget *tree = b->tree();
                const auto found = tree->findItems(home.path(), Qt::MatchExactly);
                QVERIFY(!found.isEmpty());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(found.first()).center());
                QTest::mouseClick(b->okButton(), Qt::LeftButton);
            });
            click(w->fbBrowse(frmConsole::LogFolder));
            QCOMPARE(w->pathBox(frmConsole::LogFolder)->text(), home.path() + QLatin1Char('/'));
            // A cancelled browser leaves the box as it is.
            whenShown<pickwell::BrowseWindow>([](pickwell::BrowseWindow *b) { b->close(); });
            click(w->fbBrowse(frmConsole::LogFolder));
            QCOMPARE(w->pathBox(frmConsole::LogFolder)->text(), home.path() + QLatin1Char('/'));
        });
        f.record.Show();
    }

    void cancelLeavesTheDatabaseAsItWas()
    {
        Fixture f;
        const QString before = f.snapshot();
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            typeInto(w->intervalBox(frmConsole::PollBox), QStringLiteral("9"));
            typeInto(w->ladders()->txtAgefromHrs(), QStringLiteral("3"));
            whenShown<pickwell::ColourWindow>([](pickwell::ColourWindow *c) {
                QTest::mouseClick(c->colourButton(5), Qt::LeftButton);
                QTest::mouseClick(c->okButton(), Qt::LeftButton);
            });
            click(w->ladders()->fbColor(wardell::ColourLadders::FilterList));
            click(w->fbCancel());
        });
        f.record.Show();
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.boxes.count(), 0);
    }

    void okSavesEverything()
    {
        Fixture f;
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            typeInto(w->intervalBox(frmConsole::PollBox), QStringLiteral("12"));
            tick(w->chkLeaveMsg());
            wardell::ColourLadders *l = w->ladders();
            l->fcAge()->setSelectedItem(l->fcAge()->FlatItems()->Item(2)); // Non Critical
            typeInto(l->txtAgefromHrs(), QStringLiteral("2"));
            typeInto(l->txtAgefromMin(), QStringLiteral("0"));
            whenShown<pickwell::ColourWindow>([](pickwell::ColourWindow *c) {
                QTest::mouseClick(c->colourButton(20), Qt::LeftButton);
                QTest::mouseClick(c->okButton(), Qt::LeftButton);
            });
            click(l->fbColor(wardell::ColourLadders::FilterList));
            click(w->fbOk());
            QVERIFY(!w->isVisible());
        });
        f.record.Show();
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.config("nPollInterval").toInt(), 12);
        QVERIFY(f.config("bLeaveMsg").toBool());
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT nAgeFrom FROM tStatus WHERE sStatus = ?"),
                             {QStringLiteral("Non Critical")})
                     .toInt(),
                 120);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT nColor FROM tFiltertype WHERE sName = ?"),
                             {QStringLiteral("Escalated")})
                     .toUInt(),
                 pickwell::ColourWindow::basicColour(20));
    }

    void aFailedSaveKeepsTheWindowOpenWithOneMessage()
    {
        Fixture f;
        const QString before = f.snapshot();
        whenShown<frmConsole>([&](frmConsole *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            // Auto reply on with no template: the record refuses.
            tick(w->chkAutoReply());
            typeInto(w->intervalBox(frmConsole::PollBox), QStringLiteral("7"));
            click(w->fbOk());
            QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Invalid template ")});
            QVERIFY(w->isVisible());
            QCOMPARE(w->intervalBox(frmConsole::PollBox)->text(), QStringLiteral("7"));
            // Without a template library the button says so.
            f.boxes.clear();
            click(w->fbTemplate());
            QCOMPARE(f.boxes.count(), 1);
            QCOMPARE(w->txtTemplateId()->text(), QStringLiteral("0"));
        });
        f.record.Show();
        QCOMPARE(f.snapshot(), before);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
