#include "connection/connectiondialog.h"
#include "connection/connectionobj.h"
#include "dialogs/scriptedanswers.h"
#include "platform/registry/registry.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QTest>
#include <functional>

using connection::ConnectionObj;
using testsupport::TestDatabase;

// Answers the dialog from a list of entries, one per showing.
class ScriptedDialog : public connection::ConnectionDialog
{
public:
    std::vector<std::function<void(ConnectionObj &)>> answers;
    int shown = 0;
    void showModal(ConnectionObj &o) override
    {
        if (size_t(shown) < answers.size())
            answers[size_t(shown)](o);
        else
            o.Cancel = true;
        ++shown;
    }
};

class TestConnectionObj : public QObject
{
    Q_OBJECT

    static QString stored()
    {
        try {
            return platform::Registry().value(ConnectionObj::RegistryKey,
                                              ConnectionObj::DbPathValue);
        } catch (const platform::ComError &) {
            return QStringLiteral("<missing>");
        }
    }
    static void store(const QString &text)
    {
        platform::Registry().setValue(ConnectionObj::RegistryKey, ConnectionObj::DbPathValue, text);
    }
    static auto enterText(const QString &text)
    {
        return [text](ConnectionObj &o) {
            o.DataBaseIndex = 2;
            o.ConnectionPath = text;
        };
    }

private slots:
    void storedSettingOpens()
    {
        testsupport::TempRegistry reg;
        TestDatabase t;
        // Outer blanks do not matter; a long setting is read whole.
        const QString text = QStringLiteral("  ") + t.connectionText() + QStringLiteral("  ");
        store(text);
        ScriptedDialog dialog;
        ConnectionObj::setDialog(&dialog);
        pickwell::ScriptedAnswers boxes;
        ConnectionObj c;
        auto db = c.GetConnected(3);
        QVERIFY(db && db->state() == 1);
        QCOMPARE(dialog.shown, 0);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(stored(), text); // not written again
        ConnectionObj::setDialog(nullptr);
    }

    void threeFailedTries()
    {
        testsupport::TempRegistry reg;
        ScriptedDialog dialog;
        for (int i = 0; i < 3; ++i)
            dialog.answers.push_back([](ConnectionObj &o) {
                o.DataBaseIndex = 0;
                o.ConnectionPath = QStringLiteral("/no/such/quorvel.db");
            });
        ConnectionObj::setDialog(&dialog);
        pickwell::ScriptedAnswers boxes;
        ConnectionObj c;
        QVERIFY(!c.GetConnected(3));
        QCOMPARE(dialog.shown, 3);
        QCOMPARE(boxes.texts(),
                 QStringList(3, QStringLiteral("The Path U Have Provided Is Invalid")));
        QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
        QCOMPARE(boxes.last().icon, 10);
        QCOMPARE(stored(), QStringLiteral("<missing>"));
        ConnectionObj::setDialog(nullptr);
    }

    void cancelAtOnce()
    {
        testsupport::TempRegistry reg;
        ScriptedDialog dialog; // no answers: cancels
        ConnectionObj::setDialog(&dialog);
        pickwell::ScriptedAnswers boxes;
        ConnectionObj c;
        QVERIFY(!c.GetConnected(0));
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(boxes.count(), 0);
        ConnectionObj::setDialog(nullptr);
    }

    void textThatOpenedIsStored()
    {
        testsupport::TempRegistry reg;
        TestDatabase t;
        store(QStringLiteral("provider=SQLite;DATA SOURCE=/gone.db"));
        ScriptedDialog dialog;
        dialog.answers.push_back(enterText(QStringLiteral("nonsense")));
        if (TestDatabase::onPostgres()) {
            // The server form: the password typed is used once and never stored.
            const auto cs = platform::db::ConnectionString::parse(t.connectionText());
            dialog.answers.push_back([cs](ConnectionObj &o) {
                o.DataBaseIndex = 1;
                o.ServerName = cs.value(QStringLiteral("server")) + QLatin1Char(':') +
                               cs.value(QStringLiteral("port"));
                o.UserId = cs.value(QStringLiteral("uid"));
                o.DataBaseName = cs.value(QStringLiteral("database"));
                o.Password = QStringLiteral("typed-secret");
            });
        } else {
            const QString path = platform::db::ConnectionString::parse(t.connectionText())
                                     .value(QStringLiteral("data source"));
            dialog.answers.push_back([path](ConnectionObj &o) {
                o.DataBaseIndex = 0;
                o.ConnectionPath = path;
            });
        }
        ConnectionObj::setDialog(&dialog);
        pickwell::ScriptedAnswers boxes;
        ConnectionObj c;
        auto db = c.GetConnected(0); // no limit: the second try opens
        QVERIFY(db && db->isOpen());
        QCOMPARE(dialog.shown, 2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(stored(), c.buildConnectionText());
        QVERIFY(!stored().contains(QStringLiteral("typed-secret")));
        QCOMPARE(c.ReadRegistry(), stored());
        ConnectionObj::setDialog(nullptr);
    }

    void buildForms()
    {
        ConnectionObj c;
        c.ConnectionPath = QStringLiteral("driver=PostgreSQL;server=a");
        c.DataBaseIndex = 2;
        QCOMPARE(c.buildConnectionText(), c.ConnectionPath);
        c.DataBaseIndex = -1;
        QCOMPARE(c.buildConnectionText(), c.ConnectionPath);
        c.DataBaseIndex = 1;
        c.ServerName = QStringLiteral("db1;database=other");
        c.UserId = QStringLiteral("team");
        c.DataBaseName = QStringLiteral("mail");
        const auto cs = platform::db::ConnectionString::parse(c.buildConnectionText());
        QCOMPARE(cs.value(QStringLiteral("database")),
                 QStringLiteral("mail")); // a typed ';' adds no pair
        QCOMPARE(cs.value(QStringLiteral("server")), QStringLiteral("db1;database=other"));
    }

    void noDialogFailsClearly()
    {
        testsupport::TempRegistry reg;
        ConnectionObj::setDialog(nullptr);
        pickwell::ScriptedAnswers boxes;
        ConnectionObj c;
        QVERIFY(!c.GetConnected(3));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QStringLiteral("DB Path")));

        // The box says why, so a program that logs its boxes logs the reason.
        platform::Registry().setValue(
            ConnectionObj::RegistryKey, ConnectionObj::DbPathValue,
            platform::db::ConnectionString::sqliteFile(QStringLiteral("/nonexistent/quorvel.db"))
                .toString());
        boxes.clear();
        QVERIFY(!c.GetConnected(3));
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("/nonexistent/quorvel.db")),
                 qPrintable(boxes.last().text));
    }
};

QTEST_GUILESS_MAIN(TestConnectionObj)
#include "tst_connectionobj.moc"
