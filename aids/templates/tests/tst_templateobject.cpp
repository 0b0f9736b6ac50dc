#include "aids/templates/templateobject.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QTest>

using namespace templatelib;
using testsupport::TestDatabase;

namespace {

const QString Refused = QStringLiteral("Could not perform the desired activity");

qint32 add(TemplateObject &t, const QString &name, const QString &text)
{
    t.setName(name);
    t.setText(text);
    return t.Save(QStringLiteral("ADD")) ? t.Id() : 0;
}

int rows(TestDatabase &t)
{
    return t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tTemplate")).toInt();
}

} // namespace

class TestTemplateObject : public QObject
{
    Q_OBJECT

private slots:
    void addRefusesBlankAndTakenNames()
    {
        TestDatabase t;
        TemplateObject o;
        QVERIFY(o.Connect(t.shared()));
        QCOMPARE(add(o, QStringLiteral("Thanks"), QStringLiteral("Thank you.")), 1);
        QCOMPARE(add(o, QStringLiteral("Don't: wait"), QStringLiteral("Please wait.")), 2);
        struct Case
        {
            QString name, text;
        };
        for (const Case &c : {Case{"   ", "Text"}, Case{"Name", " \n "}, Case{"thanks", "Other"},
                              Case{" THANKS ", "Other"}, Case{"", ""}}) {
            o.setId(0);
            QVERIFY2(!add(o, c.name, c.text), qPrintable(c.name));
        }
        QCOMPARE(rows(t), 2);
        QVERIFY(o.Refresh());
        QCOMPARE(o.templates().size(), 2);
        QCOMPARE(o.templates().at(1).Name, QStringLiteral("Don't: wait"));
        QVERIFY(o.templateNamed(QStringLiteral("DON'T: WAIT")));
        // The index refuses a case variant written past the library too.
        QVERIFY_THROWS_EXCEPTION(platform::ComError, t.db().execute(QStringLiteral(
                                                         "INSERT INTO tTemplate (nTemplateId, "
                                                         "sTemplateName, sTemplateText) VALUES "
                                                         "(9, 'tHANKS', 'x')")));
    }

    void modRefusesAnotherTemplatesName()
    {
        TestDatabase t;
        TemplateObject o;
        o.Connect(t.shared());
        const qint32 thanks = add(o, QStringLiteral("Thanks"), QStringLiteral("Thank you."));
        const qint32 wait = add(o, QStringLiteral("Wait"), QStringLiteral("Please wait."));
        o.setId(wait);
        o.setName(QStringLiteral("THANKS"));
        o.setText(QStringLiteral("Changed"));
        QVERIFY(!o.Save(QStringLiteral("MOD")));
        // Its own name in another case, and a new text, are fine.
        o.setName(QStringLiteral("WAIT"));
        QVERIFY(o.Save(QStringLiteral("MOD")));
        QVERIFY(o.Refresh());
        QCOMPARE(o.templates().size(), 2);
        QCOMPARE(o.GetTemplatename(wait), QStringLiteral("WAIT"));
        QCOMPARE(o.GetTemplatename(thanks), QStringLiteral("Thanks"));
        QVERIFY(o.GetTemplatename(99).isEmpty());
        o.setId(0);
        QVERIFY(!o.Save(QStringLiteral("MOD")));
        QVERIFY(!o.Save(QStringLiteral("EDIT")));
    }

    void fetchOfAMissingIdKeepsTheName()
    {
        TestDatabase t;
        TemplateObject o;
        o.Connect(t.shared());
        const qint32 id = add(o, QStringLiteral("Thanks"), QStringLiteral("Thank you."));
        o.setId(id);
        o.setName(QString());
        QVERIFY(o.Fetch());
        QCOMPARE(o.Name(), QStringLiteral("Thanks"));
        QCOMPARE(o.Text(), QStringLiteral("Thank you."));
        o.setId(42);
        QVERIFY(o.Fetch());
        QCOMPARE(o.Name(), QStringLiteral("Thanks"));
        QVERIFY(o.Text().isEmpty());
    }

    void deleteRefusesTheLastAndTheAcknowledgement()
    {
        TestDatabase t;
        pickwell::ScriptedAnswers answers;
        TemplateObject o;
        o.Connect(t.shared());
        const qint32 first = add(o, QStringLiteral("First"), QStringLiteral("1"));
        o.setId(first);
        QVERIFY(!o.Delete());
        QCOMPARE(answers.texts(), QStringList{Refused});
        const qint32 second = add(o, QStringLiteral("Second"), QStringLiteral("2"));
        add(o, QStringLiteral("Third"), QStringLiteral("3"));
        t.db().execute(QStringLiteral("UPDATE tConfig SET nTemplate = ?"), {second});
        o.setId(second);
        QVERIFY(!o.Delete());
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.last().text, Refused);
        QCOMPARE(answers.last().icon, int(pickwell::Pendrelinformation3));
        o.setId(first);
        QVERIFY(o.Delete());
        QCOMPARE(rows(t), 2);
        o.setId(0);
        QVERIFY(!o.Delete());
        QCOMPARE(answers.count(), 2);
    }

    void disconnectReleasesOnlyItsOwnHold()
    {
        TestDatabase t;
        TemplateObject client;
        TemplateObject console;
        client.Connect(t.shared());
        console.Connect(t.shared());
        add(client, QStringLiteral("Thanks"), QStringLiteral("Thank you."));
        QVERIFY(console.Disconnect());
        QVERIFY(client.Refresh());
        QCOMPARE(client.templates().size(), 1);
        // An object without a connection of its own works on the library's.
        TemplateObject fresh;
        QCOMPARE(fresh.GetTemplatename(1), QStringLiteral("Thanks"));
        client.Disconnect();
        QVERIFY(fresh.Refresh()); // the program still holds the connection
        // A connection that is not open makes every operation fail quietly.
        TemplateObject closed;
        closed.Connect(std::make_shared<platform::db::Database>());
        QVERIFY(!closed.Refresh());
        QVERIFY(!closed.Fetch());
        QVERIFY(closed.GetTemplatename(1).isEmpty());
    }

    void insertTextRaisesTheEvent()
    {
        TemplateObject o;
        o.setText(QStringLiteral("Dear customer,"));
        QStringList seen;
        connect(&o, &TemplateObject::BeforeInsertToReply, this,
                [&](const QString &text, bool *cancel) {
                    seen << text;
                    QVERIFY(!*cancel);
                });
        QVERIFY(o.InsertText());
        QCOMPARE(seen, QStringList{QStringLiteral("Dear customer,")});
    }
};

QTEST_MAIN(TestTemplateObject)
#include "tst_templateobject.moc"
