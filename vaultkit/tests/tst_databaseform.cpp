#include "controls/flatbutton/flatbutton.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "tests/support/eventturn.h"
#include "vaultkit/databaseform.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/tests/toolfixture.h"
#include "vaultkit/vaultkittexts.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using vaultkit::DataBaseForm;
using vaultkit::DBUtility;
using vaultkit::VaultkitTexts;
using vaulttest::ToolFixture;

namespace {

void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

int schedule(ToolFixture &f, const char *column)
{
    return f.db()
        .scalar(QStringLiteral("SELECT %1 FROM tSettings WHERE sRowDescription = 'DBCompact'")
                    .arg(QLatin1String(column)))
        .toInt();
}

// The tool's window over a fresh database, shown and active.
struct Shown
{
    ToolFixture f;
    pickwell::ScriptedAnswers boxes;
    std::unique_ptr<DBUtility> u;
    DataBaseForm *w = nullptr;

    explicit Shown(int days = 7, int alert = 0)
    {
        f.db().execute(QStringLiteral("UPDATE tSettings SET Parameter2 = ?, Parameter3 = ? WHERE "
                                      "sRowDescription = 'DBCompact'"),
                       {days, alert});
        f.db().close();
        u = std::make_unique<DBUtility>();
        u->Show();
        w = u->form();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the tool window did not become active");
    }
};

} // namespace

class TestDataBaseForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void textsAndSettingsPane()
    {
        Shown s(30, 1);
        DataBaseForm *w = s.w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvel DataBase Utilities"));
        QVERIFY(w->optAction(0)->isChecked());
        QCOMPARE(w->optAction(2)->text(),
                 QStringLiteral("Restore &Backup (Replaces The Database With BackUp)"));
        QCOMPARE(w->cmdSettings()->Text(), QStringLiteral("S&ettings >>"));
        QCOMPARE(w->clientHeight(), DataBaseForm::CollapsedHeight);
        QVERIFY(!w->fraSettings()->isVisible());
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("databaseform.png")));

        const int collapsed = w->height();
        press(Qt::Key_E, Qt::AltModifier);
        QCOMPARE(w->clientHeight(), DataBaseForm::ExpandedHeight);
        QCOMPARE(w->height() - collapsed, platform::style::toPixels(DataBaseForm::ExpandedHeight -
                                                                    DataBaseForm::CollapsedHeight));
        QVERIFY(!w->cmdSettings()->isVisible());
        QVERIFY(w->fraSettings()->isVisible());
        // The stored schedule, loaded when the window became active.
        QVERIFY(w->optOn()->isChecked());
        QCOMPARE(w->txtDays()->text(), QStringLiteral("30"));
        QCOMPARE(w->sclDays()->value(), 30);
        QCOMPARE(QApplication::focusWidget(), w->txtDays());
        QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("databaseform-settings.png")));

        click(w->OptOff());
        QVERIFY(!w->txtDays()->isEnabled());
        QVERIFY(!w->sclDays()->isEnabled());
        click(w->optOn());
        QVERIFY(w->sclDays()->isEnabled());
        w->sclDays()->setValue(31);
        QCOMPARE(w->txtDays()->text(), QStringLiteral("31"));

        click(w->cmdHide());
        QCOMPARE(w->clientHeight(), DataBaseForm::CollapsedHeight);
        QCOMPARE(w->height(), collapsed);
        QVERIFY(w->cmdSettings()->isVisible());
        QVERIFY(!w->fraSettings()->isVisible());
        QCOMPARE(s.boxes.count(), 0);
    }

    void intervalChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("scroll"); // 0: refused
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("-3") << "-3" << 0;
        QTest::newRow("366") << "366" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("45") << "45" << 45;
        QTest::newRow("365") << "365" << 365;
        QTest::newRow("a half goes to the even number") << "44.5" << 44;
    }
    void intervalChecked()
    {
        QFETCH(QString, typed);
        QFETCH(int, scroll);
        Shown s(7, 1);
        DataBaseForm *w = s.w;
        click(w->cmdSettings());
        QCOMPARE(QApplication::focusWidget(), w->txtDays());
        w->txtDays()->selectAll();
        QTest::keyClicks(w->txtDays(), typed);
        if (typed.isEmpty())
            press(Qt::Key_Delete);
        press(Qt::Key_Tab);
        // A refused interval is boxed on a posted call.
        QVERIFY(testsupport::awaitPostedEvents());
        if (scroll) {
            QCOMPARE(s.boxes.count(), 0);
            QCOMPARE(w->sclDays()->value(), scroll);
            return;
        }
        QCOMPARE(s.boxes.texts(), QStringList{VaultkitTexts::IntervalRange});
        QCOMPARE(s.boxes.last().icon, 7);
        QCOMPARE(QApplication::focusWidget(), w->txtDays());
        QCOMPARE(w->sclDays()->value(), 7);
        // Close does not store what the box refused.
        click(w->cmdClose());
        QVERIFY(w->isVisible());
        s.f.db().open();
        QCOMPARE(schedule(s.f, "Parameter2"), 7);
    }

    // A window over the tool, as its own message boxes are, leaves unsaved settings alone.
    void otherWindowKeepsUnsavedSettings()
    {
        Shown s(12, 1);
        DataBaseForm *w = s.w;
        click(w->cmdSettings());
        click(w->OptOff());
        w->txtDays()->setText(QStringLiteral("30"));
        {
            QDialog over;
            over.show();
            over.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&over));
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->OptOff()->isChecked());
        QCOMPARE(w->txtDays()->text(), QStringLiteral("30"));
        click(w->cmdClose());
        QVERIFY(!w->isVisible());
        s.f.db().open();
        QCOMPARE(schedule(s.f, "Parameter3"), 0);
    }

    void closeStoresTheSchedule()
    {
        Shown s(12, 1);
        DataBaseForm *w = s.w;
        click(w->cmdSettings());
        w->txtDays()->selectAll();
        QTest::keyClicks(w->txtDays(), QStringLiteral("60"));
        click(w->cmdClose());
        QVERIFY(!w->isVisible());
        s.f.db().open();
        QCOMPARE(schedule(s.f, "Parameter2"), 60);
        QCOMPARE(schedule(s.f, "Parameter3"), 1);

        // Off keeps the days.
        s.f.db().close();
        DBUtility again;
        again.Show();
        QVERIFY(QTest::qWaitForWindowActive(again.form()));
        click(again.form()->cmdSettings());
        QCOMPARE(again.form()->txtDays()->text(), QStringLiteral("60"));
        click(again.form()->OptOff());
        click(again.form()->cmdClose());
        s.f.db().open();
        QCOMPARE(schedule(s.f, "Parameter2"), 60);
        QCOMPARE(schedule(s.f, "Parameter3"), 0);
        QCOMPARE(s.boxes.count(), 0);
    }

    // The close box leaves the stored schedule as it was.
    void closeBoxDoesNotSave()
    {
        Shown s(12, 1);
        click(s.w->cmdSettings());
        click(s.w->OptOff());
        QVERIFY(s.w->close());
        s.f.db().open();
        QCOMPARE(schedule(s.f, "Parameter3"), 1);
    }

    // No (as Escape answers) and the close box (Cancel) leave the database and its backup alone.
    void startGoesOnOnlyOnYes_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<long>("answer");
        const char *names[] = {"compact", "repair", "restore", "clear"};
        for (int action = 0; action < 4; ++action) {
            QTest::addRow("%s, No", names[action]) << action << long(pickwell::AnswerNo);
            QTest::addRow("%s, close box", names[action]) << action << long(pickwell::AnswerCancel);
        }
    }
    void startGoesOnOnlyOnYes()
    {
        QFETCH(int, action);
        QFETCH(long, answer);
        Shown s;
        DataBaseForm *w = s.w;
        s.boxes.enqueue(pickwell::AnswerYes);
        click(w->cmdStart()); // a backup to restore or clear
        QVERIFY(QFileInfo::exists(s.f.files().backupFile()));
        const QByteArray backup = [&] {
            QFile f(s.f.files().backupFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        s.f.db().open();
        s.f.fill(3, 0); // rows the backup does not hold
        s.f.db().close();

        s.boxes.clear();
        s.boxes.enqueue(answer);
        click(w->optAction(action));
        click(w->cmdStart());
        QCOMPARE(s.boxes.count(), 1);
        QCOMPARE(s.boxes.last().buttons, int(pickwell::PendrelYesNo));
        QCOMPARE(ToolFixture::customers(s.f.file()), 3);
        QFile kept(s.f.files().backupFile());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), backup);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->isEnabled());
    }

    void startAsksFirst()
    {
        Shown s;
        DataBaseForm *w = s.w;
        s.boxes.enqueue(pickwell::AnswerNo);
        click(w->cmdStart());
        QCOMPARE(s.boxes.texts(), QStringList{VaultkitTexts::ConfirmCompact});
        QCOMPARE(s.boxes.last().buttons, int(pickwell::PendrelYesNo));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!QFileInfo::exists(s.f.files().backupFolder()));

        s.boxes.clear();
        s.boxes.enqueue(pickwell::AnswerYes);
        press(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(s.boxes.texts(),
                 (QStringList{VaultkitTexts::ConfirmCompact, VaultkitTexts::Compacted}));
        QVERIFY(QFileInfo::exists(s.f.files().backupFile()));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->isEnabled());

        s.boxes.clear();
        click(w->optAction(1)); // repair is the same compaction
        s.boxes.enqueue(pickwell::AnswerYes);
        click(w->optAction(3));
        click(w->cmdStart());
        QCOMPARE(s.boxes.texts(), QStringList{VaultkitTexts::ConfirmClear});
        QVERIFY(!QFileInfo::exists(s.f.files().backupFile()));

        s.boxes.clear();
        click(w->optAction(2));
        s.boxes.enqueue(pickwell::AnswerYes);
        click(w->cmdStart());
        QCOMPARE(s.boxes.texts(),
                 (QStringList{VaultkitTexts::ConfirmRestore, VaultkitTexts::NoBackUpToRestore}));

        s.boxes.clear();
        click(w->cmdDatbaseDetails());
        click(w->cmdBackupDetails());
        QCOMPARE(s.boxes.count(), 2);
        QVERIFY(s.boxes.boxes()[0].text.startsWith(VaultkitTexts::DatabaseCreated));
        QCOMPARE(s.boxes.boxes()[1].text, VaultkitTexts::NoBackUp);
        QCOMPARE(ToolFixture::customers(s.f.file()), 0);
    }
};

QTEST_MAIN(TestDataBaseForm)
#include "tst_databaseform.moc"
