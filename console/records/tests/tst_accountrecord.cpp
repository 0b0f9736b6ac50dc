#include "console/records/account.h"
#include "dialogs/cdlg.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "platform/security/passwordscramble.h"
#include "server/mailflow/accountsecrets.h"
#include "server/mailflow/mailflow.h"
#include "server/mailflow/tests/mailflowfixture.h"
#include "tests/support/mailtext.h"
#include "tests/support/popmailbox.h"

#include <QSignalSpy>
#include <QtTest>

using wardell::Account;

namespace {

// The console's account record on a fresh database whose mail server has
// published its key, with every message box recorded.
struct Fixture
{
    MailFlowFixture mail;
    pickwell::ScriptedAnswers boxes;
    Account record;

    Fixture()
    {
        mailflow::AccountSecrets::open(mail.keyFile).publish(db());
        record.Connect(mail.t.shared());
        record.Validate = true;
    }
    platform::db::Database &db() { return mail.db(); }

    // Saves an account as the account dialog does.
    bool save(const QString &name, bool isDefault = false, const QString &mode = "Add",
              const QString &password = QStringLiteral("secret"))
    {
        record.Displayname = name;
        record.LoginId = QStringLiteral("login-") + name;
        record.Password = password;
        record.EmailAddress = name + QStringLiteral("@ours.example");
        record.ReplyAdress = QStringLiteral("reply@ours.example");
        record.IncludeInall = true;
        record.ServerType = 1;
        record.PopAddress = QStringLiteral("pop.ours.example");
        record.SmtpAddress = QStringLiteral("smtp.ours.example");
        record.Default = isDefault;
        Account::AccountDialogMode = mode;
        return record.Save();
    }
    int rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tAccount")).toInt(); }
    QStringList defaults()
    {
        QStringList names;
        for (const auto &row : db().query(QStringLiteral(
                 "SELECT sDisplayName FROM tAccount WHERE bDefault <> 0 ORDER BY sDisplayName")))
            names << row.text(QStringLiteral("sDisplayName"));
        return names;
    }
    QString storedPassword(const QString &name)
    {
        return db()
            .scalar(QStringLiteral("SELECT sPassword FROM tAccount WHERE sDisplayName = ?"), {name})
            .toString();
    }
};

const QString CouldNotPerform = QStringLiteral("Could not perform desired activity");

} // namespace

class TestAccountRecord : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableCannotRefresh()
    {
        Fixture f;
        QSignalSpy after(&f.record, &Account::AfterRefresh);
        QVERIFY(!f.record.Refresh());
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Couldn't refresh")});
        QCOMPARE(f.boxes.last().caption, QStringLiteral("Quorvel Says"));
        QCOMPARE(f.boxes.last().icon, int(pickwell::Pendrelinformation3));
        QCOMPARE(after.count(), 1);
        QCOMPARE(after.first().first().toBool(), false);
    }

    void refreshLoadsAnAccountAndTheList()
    {
        Fixture f;
        QVERIFY(f.save(QStringLiteral("Sales"), true));
        QVERIFY(f.save(QStringLiteral("Support")));
        f.record.Displayname = QStringLiteral("  support ");
        QVERIFY(f.record.Refresh());
        QCOMPARE(f.record.Displayname, QStringLiteral("Support"));
        QCOMPARE(f.record.LoginId, QStringLiteral("login-Support"));
        QCOMPARE(f.record.EmailAddress, QStringLiteral("Support@ours.example"));
        QCOMPARE(f.record.PopAddress, QStringLiteral("pop.ours.example"));
        QVERIFY(f.record.Password.isEmpty());
        QVERIFY(!f.record.Default);
        QVERIFY(f.record.ActCollection);
        QCOMPARE(f.record.ActCollection->count(), 2);
        const auto *sales = f.record.ActCollection->find(QStringLiteral("SALES"));
        QVERIFY(sales);
        QVERIFY(sales->Default);
        QCOMPARE(sales->ReplyAddress, QStringLiteral("reply@ours.example"));

        // A blank name takes whichever row comes first.
        f.record.Displayname.clear();
        QVERIFY(f.record.Refresh());
        QVERIFY(f.record.Displayname == QStringLiteral("Sales") ||
                f.record.Displayname == QStringLiteral("Support"));
        QCOMPARE(f.boxes.count(), 0);
    }

    void namesOfOneLetterCaseBreakOnlyTheList()
    {
        Fixture f;
        for (const char *name : {"Support", "SUPPORT"})
            f.db().execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sLoginId, "
                                          "sPassword, nServerType) VALUES (?, 'x', '', 1)"),
                           {QString::fromLatin1(name)});
        f.record.Displayname = QStringLiteral("Support");
        QVERIFY(f.record.Refresh());
        QVERIFY(!f.record.ActCollection);
        QCOMPARE(f.boxes.count(), 0);
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<QStringList>("accounts"); // the first is the default
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the only account") << QStringList{"Sales"} << "Sales" << false;
        QTest::newRow("the only one, not default") << QStringList{"", "Sales"} << "Sales" << false;
        QTest::newRow("the default") << QStringList{"Sales", "Support"} << "Sales" << false;
        QTest::newRow("no such name") << QStringList{"Sales", "Support"} << "Orders" << false;
        QTest::newRow("another account") << QStringList{"Sales", "Support"} << "support" << true;
        QTest::newRow("a quote in the name")
            << QStringList{"Sales", "O'Brien's"} << "O'Brien's" << true;
    }
    void deleteRefusals()
    {
        QFETCH(QStringList, accounts);
        QFETCH(QString, name);
        QFETCH(bool, deleted);
        Fixture f;
        for (int i = 0; i < accounts.size(); ++i)
            if (!accounts[i].isEmpty())
                QVERIFY(f.save(accounts[i], i == 0));
        const int before = f.rows();
        f.record.Displayname = name;
        QVERIFY(f.record.Refresh() || name == QLatin1String("Orders"));
        f.boxes.clear();
        f.record.Displayname = name;
        f.record.Delete();
        QCOMPARE(f.rows(), deleted ? before - 1 : before);
        if (deleted) {
            QCOMPARE(f.boxes.count(), 0);
            QVERIFY(f.record.Displayname.isEmpty());
            QVERIFY(!f.record.ActCollection->find(name));
            QCOMPARE(f.record.ActCollection->count(), before - 1);
        } else {
            QCOMPARE(f.boxes.texts(), QStringList{CouldNotPerform});
        }
    }

    void aDefaultTakesTheMarkFromTheOthers()
    {
        Fixture f;
        QVERIFY(f.save(QStringLiteral("Sales"), true));
        QVERIFY(f.save(QStringLiteral("Support"), true));
        QCOMPARE(f.defaults(), QStringList{QStringLiteral("Support")});
        QVERIFY(f.save(QStringLiteral("Orders"), false));
        QCOMPARE(f.defaults(), QStringList{QStringLiteral("Support")});
        QVERIFY(f.save(QStringLiteral("Sales"), true, QStringLiteral("Mod")));
        QCOMPARE(f.defaults(), QStringList{QStringLiteral("Sales")});
    }

    void anExistingNameIsOverwrittenOnlyOnYes()
    {
        Fixture f;
        QVERIFY(
            f.save(QStringLiteral("Sales"), true, QStringLiteral("Add"), QStringLiteral("first")));
        const QString firstPassword = f.storedPassword(QStringLiteral("Sales"));
        QSignalSpy after(&f.record, &Account::AfterSave);

        f.boxes.enqueue(pickwell::AnswerCancel); // its close box
        QVERIFY(!f.save(QStringLiteral("Sales"), false, QStringLiteral("Add"),
                        QStringLiteral("second")));
        QCOMPARE(f.storedPassword(QStringLiteral("Sales")), firstPassword);
        f.boxes.clear();
        f.boxes.enqueue(pickwell::AnswerNo);
        QVERIFY(!f.save(QStringLiteral("Sales"), false, QStringLiteral("Add"),
                        QStringLiteral("second")));
        QCOMPARE(f.boxes.texts(),
                 QStringList{QStringLiteral(
                     "Displayname already exists.Do you want to modify the account ? ")});
        QCOMPARE(f.boxes.last().caption, pickwell::cdlg::StandardCaption);
        QCOMPARE(f.boxes.last().buttons, int(pickwell::PendrelYesNo));
        QCOMPARE(f.boxes.last().icon, int(pickwell::Pendrelinformation3));
        QCOMPARE(after.count(), 0);
        QCOMPARE(f.defaults(), QStringList{QStringLiteral("Sales")});
        QCOMPARE(f.storedPassword(QStringLiteral("Sales")), firstPassword);

        f.boxes.enqueue(pickwell::AnswerYes);
        QVERIFY(f.save(QStringLiteral("Sales"), false, QStringLiteral("Add"),
                       QStringLiteral("second")));
        QCOMPARE(f.rows(), 1);
        QVERIFY(f.defaults().isEmpty());
        QVERIFY(f.storedPassword(QStringLiteral("Sales")) != firstPassword);

        // In mode "Mod" the row is overwritten without a question, or added.
        f.boxes.clear();
        QVERIFY(f.save(QStringLiteral("Sales"), true, QStringLiteral("Mod")));
        QVERIFY(f.save(QStringLiteral("Orders"), false, QStringLiteral("Mod")));
        QCOMPARE(f.boxes.count(), 0);
        QCOMPARE(f.rows(), 2);
    }

    void namesDifferingInLetterCaseAreRefused()
    {
        Fixture f;
        QVERIFY(f.save(QStringLiteral("Sales")));
        for (const QString &mode : {QStringLiteral("Add"), QStringLiteral("Mod")}) {
            f.boxes.clear();
            QVERIFY(!f.save(QStringLiteral("SALES"), false, mode));
            QCOMPARE(f.boxes.texts(),
                     QStringList{QStringLiteral("The account \"Sales\" already exists. Account "
                                                "names must differ in more than letter case.")});
        }
        QCOMPARE(f.rows(), 1);
    }

    void theServerTypeIsChecked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Exchange") << 0 << true << true;
        QTest::newRow("remote") << 1 << true << true;
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("-1") << -1 << true << false;
        QTest::newRow("2 unchecked") << 2 << false << true;
    }
    void theServerTypeIsChecked()
    {
        QFETCH(int, type);
        QFETCH(bool, validate);
        QFETCH(bool, saved);
        Fixture f;
        f.record.Validate = validate;
        f.record.Displayname = QStringLiteral("Sales");
        f.record.ServerType = type;
        Account::AccountDialogMode = QStringLiteral("Add");
        QCOMPARE(f.record.Save(), saved);
        QCOMPARE(f.rows(), saved ? 1 : 0);
        if (saved) {
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT nServerType FROM tAccount")).toInt(),
                     type);
            QCOMPARE(f.boxes.count(), 0);
        } else {
            QCOMPARE(f.boxes.texts(),
                     QStringList{QStringLiteral("Server Type contains invalid value")});
        }
    }

    void passwordsAreSealedForTheMailServer()
    {
        Fixture f;
        QVERIFY(f.save(QStringLiteral("Sales"), true, QStringLiteral("Add"),
                       QStringLiteral("pass word")));
        const QString stored = f.storedPassword(QStringLiteral("Sales"));
        QVERIFY(!stored.contains(QStringLiteral("pass")));
        QVERIFY(!platform::security::looksScrambled(stored));
        const auto server = mailflow::AccountSecrets::open(f.mail.keyFile);
        QCOMPARE(server.accountPassword(stored), QStringLiteral("pass word"));
        QVERIFY(f.record.Password.isEmpty());

        // Read back, the record holds no password; saved so, it keeps the stored one.
        f.record.Displayname = QStringLiteral("Sales");
        QVERIFY(f.record.Refresh());
        QVERIFY(f.record.Password.isEmpty());
        f.record.LoginId = QStringLiteral("someone else");
        Account::AccountDialogMode = QStringLiteral("Mod");
        QVERIFY(f.record.Save());
        QCOMPARE(f.storedPassword(QStringLiteral("Sales")), stored);

        // A new account without a password stores none.
        QVERIFY(f.save(QStringLiteral("Orders"), false, QStringLiteral("Add"), QString()));
        QVERIFY(f.storedPassword(QStringLiteral("Orders")).isEmpty());
    }

    void withoutTheServersKeyNoPasswordIsSaved()
    {
        Fixture f;
        f.db().execute(QStringLiteral("DELETE FROM tSettings WHERE nRowID = 3"));
        QSignalSpy after(&f.record, &Account::AfterSave);
        QVERIFY(!f.save(QStringLiteral("Sales")));
        QCOMPARE(f.rows(), 0);
        QCOMPARE(f.boxes.count(), 1);
        QVERIFY(f.boxes.last().text.startsWith(
            QStringLiteral("The mail server's key is not in the database yet.")));
        QCOMPARE(after.count(), 1);
        QCOMPARE(after.first().first().toBool(), false);
        f.boxes.clear();
        QVERIFY(f.save(QStringLiteral("Sales"), false, QStringLiteral("Add"), QString()));
        QCOMPARE(f.boxes.count(), 0);
    }

    void anAccountMadeHereFetchesMail()
    {
        Fixture f;
        testsupport::PopMailbox box;
        box.add(testsupport::crlf("From: Ann <ann@cust.example>\nTo: help@ours.example\n"
                                  "Subject: Order 7\n\nWhere is it?\n"));
        f.record.Displayname = QStringLiteral("Support");
        f.record.LoginId = box.user();
        f.record.Password = box.password();
        f.record.EmailAddress = QStringLiteral("help@ours.example");
        f.record.IncludeInall = true;
        f.record.ServerType = 1;
        f.record.PopAddress = box.address();
        f.record.Default = true;
        Account::AccountDialogMode = QStringLiteral("Add");
        QVERIFY(f.record.Save());

        mailflow::MailFlow flow(f.mail.context());
        QVERIFY(flow.ReceiveAccounts(QString()));
        QCOMPARE(box.count(), 0);
        QCOMPARE(
            f.db()
                .scalar(QStringLiteral("SELECT sSubject FROM tMessages WHERE sAccountName = ?"),
                        {QStringLiteral("Support")})
                .toString(),
            QStringLiteral("Order 7"));
    }
};

QTEST_GUILESS_MAIN(TestAccountRecord)
#include "tst_accountrecord.moc"
