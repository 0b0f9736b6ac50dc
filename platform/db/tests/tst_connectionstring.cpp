#include "platform/db/connectionstring.h"
#include "platform/db/dberror.h"

#include <QTest>

using platform::db::ConnectionString;

class TestConnectionString : public QObject
{
    Q_OBJECT
private slots:
    void typedFieldsStayFields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "/srv/quorvel.db";
        QTest::newRow("semicolon pair") << "x;database=other";
        QTest::newRow("braces") << "a}b{c}}";
        QTest::newRow("equals") << "a=b";
        QTest::newRow("outer blanks") << "  spaced  ";
        QTest::newRow("quote and sql") << "x'; DROP TABLE tMessages; --";
        QTest::newRow("empty") << "";
    }
    void typedFieldsStayFields()
    {
        QFETCH(QString, value);
        const ConnectionString cs = ConnectionString::postgres(value, 5432, value, value);
        const ConnectionString back = ConnectionString::parse(cs.toString());
        QCOMPARE(back.value(QStringLiteral("server")), value);
        QCOMPARE(back.value(QStringLiteral("uid")), value);
        QCOMPARE(back.value(QStringLiteral("database")), value);
        QCOMPARE(back.value(QStringLiteral("port")), QStringLiteral("5432"));
        QVERIFY(back.isPostgres());
        QVERIFY(!back.contains(QStringLiteral("pwd")));
    }

    void readsTheForms()
    {
        // The key may carry a blank before '=', as older texts wrote it.
        const auto a =
            ConnectionString::parse(QStringLiteral("provider=SQLite;DATA SOURCE =/srv/q.db"));
        QVERIFY(a.isSqlite());
        QCOMPARE(a.value(QStringLiteral("data source")), QStringLiteral("/srv/q.db"));
        const auto b = ConnectionString::parse(
            QStringLiteral("driver={PostgreSQL};server=db1;uid=team;pwd=secret;database=mail;"));
        QVERIFY(b.isPostgres());
        QCOMPARE(b.value(QStringLiteral("pwd")), QStringLiteral("secret"));
        QCOMPARE(b.withoutSecrets().toString(),
                 QStringLiteral("driver=PostgreSQL;server=db1;uid=team;database=mail"));
        QCOMPARE(ConnectionString::sqliteFile(QStringLiteral("/a b/q.db")).toString(),
                 QStringLiteral("provider=SQLite;DATA SOURCE=/a b/q.db"));
    }

    void rejectsNonsense_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("bare path") << "/srv/quorvel.db";
        QTest::newRow("unclosed brace") << "server={abc";
        QTest::newRow("text after brace") << "server={a}b;uid=x";
        QTest::newRow("no name") << "=x";
    }
    void rejectsNonsense()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(platform::db::DbError, ConnectionString::parse(text));
    }
};

QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_connectionstring.moc"
