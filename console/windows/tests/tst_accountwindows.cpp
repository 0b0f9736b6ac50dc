#include "console/records/account.h"
#include "console/windows/consoledialogs.h"
#include "console/windows/frmaccount.h"
#include "console/windows/frmaccountproperty.h"
#include "console/windows/tests/windowtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/tests/mailflowfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using dialogtesting::whenShown;
using wardell::Account;
using wardell::frmAccount;
using wardell::frmAccountProperty;
using windowtesting::click;
using windowtesting::tick;
using windowtesting::typeInto;

namespace {

struct Fixture
{
    MailFlowFixture mail;
    pickwell::ScriptedAnswers boxes;
    Account record;

    Fixture()
    {
        mailflow::AccountSecrets::open(mail.keyFile).publish(mail.db());
        record.Connect(mail.t.shared());
        record.Validate = true;
    }
    platform::db::Database &db() { return mail.db(); }
    QString stored(const QString &column, const QString &name)
    {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM tAccount WHERE sDisplayName = ?").arg(column),
                    {name})
            .toString();
    }
    int rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tAccount")).toInt(); }
};

// The fields in the order a person fills them, each then left with Tab.
struct Typed
{
    QString name, login, password, mail, reply, pop, smtp;
};

Typed valid(const QString &name)
{
    return {name,
            QStringLiteral("helpdesk"),
            QStringLiteral("s3cret"),
            QStringLiteral("help@ours.example"),
            QStringLiteral("reply@ours.example"),
            QStringLiteral("127.0.0.1:1100"),
            QStringLiteral("smtp.ours.example")};
}

void typeAll(frmAccountProperty *w, const Typed &t)
{
    if (w->txtDisplayName()->isEnabled())
        typeInto(w->txtDisplayName(), t.name);
    typeInto(w->txtLoginId(), t.login);
    typeInto(w->txtPassword(), t.password);
    typeInto(w->txtEmailAddress(), t.mail);
    typeInto(w->txtReplyAddress(), t.reply);
    typeInto(w->txtPopAddress(), t.pop);
    typeInto(w->txtSmtpAddress(), t.smtp);
}

} // namespace

class TestAccountWindows : public QObject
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

    void okChecksInOrder_data()
    {
        QTest::addColumn<int>("field"); // 0 name .. 6 smtp
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("name blank") << 0 << "   "
                                    << "Display Name contains invalid value" << true;
        QTest::newRow("login blank") << 1 << " "
                                     << "Login ID contains invalid value" << false;
        QTest::newRow("password blank") << 2 << ""
                                        << "Password contains invalid value" << false;
        QTest::newRow("mail too short") << 3 << "a@b"
                                        << "Invalid E-MailId" << true;
        QTest::newRow("mail leading comma") << 3 << ",a@b.io"
                                            << "Invalid E-MailId" << true;
        QTest::newRow("reply empty") << 4 << ""
                                     << "Invalid E-MailId" << true;
        QTest::newRow("pop three parts") << 5 << "10.0.1"
                                         << "Pop address invalid" << false;
        QTest::newRow("pop above 255") << 5 << "10.0.0.256"
                                       << "Pop address invalid" << false;
        QTest::newRow("pop empty") << 5 << ""
                                   << "Pop address invalid" << false;
        QTest::newRow("smtp blank inside") << 6 << "smtp .example"
                                           << "Smtp address invalid" << false;
    }
    void okChecksInOrder()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(bool, emptied);
        Fixture f;
        whenShown<frmAccountProperty>([&](frmAccountProperty *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            typeAll(w, valid(QStringLiteral("Sales")));
            QLineEdit *boxes[] = {w->txtDisplayName(),  w->txtLoginId(),      w->txtPassword(),
                                  w->txtEmailAddress(), w->txtReplyAddress(), w->txtPopAddress(),
                                  w->txtSmtpAddress()};
            typeInto(boxes[field], value);
            click(w->cmbOk());
            QCOMPARE(f.boxes.texts(), QStringList{message});
            QCOMPARE(f.boxes.last().caption, QStringLiteral("Quorvel Says"));
            QCOMPARE(QApplication::focusWidget(), boxes[field]);
            QCOMPARE(boxes[field]->text().isEmpty(), emptied || value.isEmpty());
            QVERIFY(w->isVisible());
        });
        f.record.Create();
        QCOMPARE(f.rows(), 0);
    }

    void modLocksTheNameAndKeepsAPasswordLeftBlank()
    {
        Fixture f;
        whenShown<frmAccountProperty>([](frmAccountProperty *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            typeAll(w, valid(QStringLiteral("  Sales")));
            click(w->cmbOk());
        });
        f.record.Create();
        QCOMPARE(f.boxes.count(), 0);
        const QString sealed = f.stored("sPassword", "Sales");
        QVERIFY(!sealed.isEmpty());

        frmAccount list(f.record, nullptr);
        list.show();
        list.activated();
        list.list()->setFocus();
        // Enter with no row selected does nothing.
        QTest::keyClick(list.list(), Qt::Key_Return);
        QCOMPARE(f.boxes.count(), 0);

        list.list()->setSelectedItem(list.list()->ListItems().Item(1));
        whenShown<frmAccountProperty>([](frmAccountProperty *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(w->Mode(), QStringLiteral("Mod"));
            QVERIFY(!w->txtDisplayName()->isEnabled());
            QCOMPARE(w->txtDisplayName()->text(), QStringLiteral("Sales"));
            QVERIFY(w->txtPassword()->text().isEmpty());
            QCOMPARE(w->txtPassword()->echoMode(), QLineEdit::Password);
            QVERIFY(w->optRemote()->isChecked());
            QCOMPARE(w->txtPopAddress()->text(), QStringLiteral("127.0.0.1:1100"));
            QCOMPARE(QApplication::focusWidget(), w->txtLoginId());
            // Focus selects the whole text.
            QTest::keyClick(w->txtLoginId(), Qt::Key_Tab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QCOMPARE(w->txtLoginId()->selectedText(), QStringLiteral("helpdesk"));
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("accountproperty-mod.png")));
            typeInto(w->txtLoginId(), QStringLiteral("desk2"));
            QTest::keyClick(w->txtLoginId(), Qt::Key_Return);
            QVERIFY(!w->isVisible());
        });
        QTest::keyClick(list.list(), Qt::Key_Return);
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.stored("sLoginId", "Sales"), QStringLiteral("desk2"));
        QCOMPARE(f.stored("sPassword", "Sales"), sealed);
        // Refilled after the dialog.
        QCOMPARE(list.list()->ListItems().Item(1).SubItems(1), QStringLiteral("desk2"));

        // Cancel writes nothing.
        list.list()->setSelectedItem(list.list()->ListItems().Item(1));
        bool opened = false;
        whenShown<frmAccountProperty>([&opened](frmAccountProperty *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            opened = true;
            typeInto(w->txtLoginId(), QStringLiteral("other"));
            click(w->cmbCancel());
        });
        const QPoint onRow = list.list()->visualRect(list.list()->viewIndexOfRow(0)).center();
        QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {}, onRow);
        QTest::mouseDClick(list.list()->viewport(), Qt::LeftButton, {}, onRow);
        QVERIFY(opened);
        QCOMPARE(f.stored("sLoginId", "Sales"), QStringLiteral("desk2"));
    }

    // Tab walks the fields from top to bottom, "Set as default" among them, then the buttons.
    void tabGoesDownTheFieldsThenToTheButtons()
    {
        Fixture f;
        whenShown<frmAccountProperty>([](frmAccountProperty *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            const QList<QWidget *> expected = {
                w->txtDisplayName(),  w->txtLoginId(),     w->txtPassword(),   w->txtEmailAddress(),
                w->txtReplyAddress(), w->chkInclude(),     w->optRemote(),     w->optExchange(),
                w->txtPopAddress(),   w->txtSmtpAddress(), w->chkSetDefault(), w->cmbOk(),
                w->cmbCancel(),       w->cmbHelp()};
            QCOMPARE(QApplication::focusWidget(), expected.first());
            for (qsizetype i = 1; i < expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), expected.at(i));
            }
            w->reject();
        });
        f.record.Create();
    }

    void addSavesAndTheListMarksTheDefault()
    {
        Fixture f;
        for (const QString &name : {QStringLiteral("Sales"), QStringLiteral("Support")}) {
            whenShown<frmAccountProperty>([name](frmAccountProperty *w) {
                QVERIFY(QTest::qWaitForWindowActive(w));
                QCOMPARE(w->windowTitle(), QStringLiteral("Account"));
                QCOMPARE(w->Mode(), QStringLiteral("Add"));
                QVERIFY(!w->optRemote()->isChecked() && !w->optExchange()->isChecked());
                QCOMPARE(QApplication::focusWidget(), w->txtDisplayName());
                typeAll(w, valid(name));
                if (name == QLatin1String("Support")) {
                    tick(w->optExchange());
                    tick(w->chkSetDefault());
                }
                if (name == QLatin1String("Sales"))
                    QVERIFY(
                        dialogtesting::saveScreenshot(*w, QStringLiteral("accountproperty.png")));
                click(w->cmbOk());
                QVERIFY(!w->isVisible());
            });
            f.record.Create();
        }
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.rows(), 2);
        // Neither server type chosen: a remote server.
        QCOMPARE(f.stored("nServerType", "Sales").toInt(), 1);
        QCOMPARE(f.stored("nServerType", "Support").toInt(), 0);
        QVERIFY(!f.stored("sPassword", "Sales").contains(QLatin1String("s3cret")));

        frmAccount list(f.record, nullptr);
        list.show();
        list.activated();
        rowlane::ListItemCollection &rows = list.list()->ListItems();
        QCOMPARE(rows.Count(), 2);
        QStringList seen;
        for (int i = 1; i <= rows.Count(); ++i) {
            const rowlane::ListItem row = rows.Item(i);
            QCOMPARE(row.Key(), QString::number(i) + QLatin1Char('B'));
            seen << QStringList{row.Text(), row.SubItems(1), row.SubItems(2), row.SubItems(3),
                                row.SubItems(4)}
                        .join(QLatin1Char('|'));
        }
        const QStringList inDatabase = [&] {
            QStringList names;
            for (const auto &r : f.db().query(QStringLiteral("SELECT sDisplayName FROM tAccount")))
                names << r.text(QStringLiteral("sDisplayName"));
            return names;
        }();
        QCOMPARE(rows.Item(1).Text(), inDatabase.at(0));
        QVERIFY(seen.contains("Sales|helpdesk|Remote|help@ours.example|reply@ours.example"));
        QVERIFY(seen.contains(
            "Support|helpdesk ( Default )|Exchange|help@ours.example|reply@ours.example"));
        QVERIFY(dialogtesting::saveScreenshot(list, QStringLiteral("accountlist.png")));
    }
};

QTEST_MAIN(TestAccountWindows)
#include "tst_accountwindows.moc"
