// The send loop of the message window driven through a plain stand-in for the
// window, on each database: a recipient the queue refuses ends the loop there,
// the mails queued before it stay, and the ones after it are never tried.
#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/message/recipientsend.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using message::Recipients;

namespace {

struct Window : message::SendingWindow
{
    pendrel::Message *message = nullptr;
    Recipients given;
    QList<bool> tools;
    QString kept;
    int closed = 0;
    int refreshed = 0;

    pendrel::Message *sentMessage() const override { return message; }
    Recipients recipients() override { return given; }
    QString subjectText() const override { return QStringLiteral("Order 77"); }
    QString mailText() const override { return QStringLiteral("It left today."); }
    void setSendToolsOn(bool on) override { tools << on; }
    void keepInTo(const QString &names) override { kept = names; }
    void closeSent() override { ++closed; }
    void refreshOutbox() override { ++refreshed; }
};

contavos::AddressCollection typed(const QString &address)
{
    contavos::AddressCollection e;
    e.DisplayName = address;
    e.EMailId = address;
    e.skipcheck = true;
    return e;
}

void refuse(platform::db::Database &db, const QString &address)
{
    if (testsupport::TestDatabase::onPostgres()) {
        db.execute(QStringLiteral(
            "CREATE FUNCTION refuse_one() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
            "RAISE EXCEPTION 'refused'; END$$"));
        db.execute(QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON tTempOutbox "
                                  "FOR EACH ROW WHEN (NEW.sTo = '%1') EXECUTE FUNCTION "
                                  "refuse_one()")
                       .arg(address));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON tTempOutbox WHEN "
                                  "NEW.sTo = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(address));
    }
}

} // namespace

class TestRecipientSend : public QObject
{
    Q_OBJECT

private slots:
    void stopsAtTheRefusedRecipient_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("closed");

        const QStringList all{"one@x.com", "two@y.com", "three@z.com"};
        QTest::newRow("none") << QString() << all << QString() << 1;
        QTest::newRow("the second")
            << "two@y.com" << QStringList{"one@x.com"} << "two@y.com;three@z.com;" << 0;
        QTest::newRow("the first") << "one@x.com" << QStringList() << QString() << 0;
    }
    void stopsAtTheRefusedRecipient()
    {
        QFETCH(QString, refused);
        QFETCH(QStringList, queued);
        QFETCH(QString, kept);
        QFETCH(int, closed);

        clienttest::Fixture f;
        f.setCounter(QStringLiteral("Messages"), 100);
        if (!refused.isEmpty())
            refuse(f.db(), refused);
        f.boxes().setFallback(pickwell::AnswerOk);
        pendrel::Message m;
        m.SetUser(f.user());
        m.setAction(pendrel::atcNew);
        Window window;
        window.message = &m;
        window.given.to = {typed("one@x.com"), typed("two@y.com"), typed("three@z.com")};
        window.given.cc = {typed("cc@x.com"), typed("cc@y.com")};
        message::RecipientSend send(window);

        send.run();

        QStringList to;
        for (const auto &row : f.db().query(
                 QStringLiteral("SELECT sTo, sCc, sSubject FROM tTempOutbox ORDER BY nMsgId"))) {
            to << row.text(QStringLiteral("sTo"));
            QCOMPARE(row.text(QStringLiteral("sCc")), QStringLiteral("cc@x.com;cc@y.com;"));
            QCOMPARE(row.text(QStringLiteral("sSubject")), QStringLiteral("Order 77"));
        }
        QCOMPARE(to, queued);
        QCOMPARE(window.kept, kept);
        QCOMPARE(window.closed, closed);
        // The Outbox is refilled once for a whole send that queued all.
        QCOMPARE(window.refreshed, closed);
        QCOMPARE(window.tools, (QList<bool>{false, true}));
        QVERIFY(!send.isSending());
        if (!kept.isEmpty())
            QVERIFY(
                f.boxes().texts().join('\n').contains(QStringLiteral("queued for one@x.com only")));
    }
};

QTEST_MAIN(TestRecipientSend)
#include "tst_recipientsend.moc"
