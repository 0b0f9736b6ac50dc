#include "dialogs/scriptedanswers.h"
#include "platform/core/comerror.h"
#include "tests/support/testdatabase.h"
#include "views/criteria/querytexts.h"
#include "views/tests/mailfixture.h"
#include "views/view/parameterprompt.h"
#include "views/view/viewbuilderdialog.h"
#include "views/view/viewobject.h"

#include <QSignalSpy>
#include <QTest>

using namespace view;
using testsupport::TestDatabase;
using viewstest::Mail;
using IdList = QList<qint64>;

// Answers the placeholder prompts in order and records what was asked.
class ScriptedPrompt : public ParameterPrompt
{
public:
    QStringList answers;
    QStringList asked;
    QString title;
    QString ask(const QString &prompt, const QString &t) override
    {
        asked << prompt;
        title = t;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Records the events of a view object in the order they come.
class EventLog
{
public:
    explicit EventLog(ViewObject &v)
    {
        const std::pair<void (ViewObject::*)(), const char *> events[] = {
            {&ViewObject::beforemodify, "beforemodify"}, {&ViewObject::aftermodify, "aftermodify"},
            {&ViewObject::beforeadd, "beforeadd"},       {&ViewObject::afteradd, "afteradd"},
            {&ViewObject::beforedelete, "beforedelete"}, {&ViewObject::afterdelete, "afterdelete"}};
        for (const auto &[signal, name] : events) {
            const QString n = QString::fromLatin1(name);
            QObject::connect(&v, signal, [this, n] { seen << n; });
        }
    }
    QStringList take() { return std::exchange(seen, {}); }
    QStringList seen;
};

class TestViewObject : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;

    platform::db::Database &db() { return m_t->db(); }

    // Users 7 and 8, each with mail in an open thread.
    void fill()
    {
        viewstest::addUser(db(), 7, QStringLiteral("jsmith"));
        viewstest::addUser(db(), 8, QStringLiteral("ADAMS"));
        viewstest::addThread(db(), 1, 1);
        for (auto [id, owner, attachments] : {std::tuple{1, 7, 0}, {2, 7, 3}, {3, 8, 1}}) {
            Mail m;
            m.id = id;
            m.thread = 1;
            m.owner = owner;
            m.attachments = attachments;
            viewstest::addMail(db(), m);
        }
    }

    static void define(ViewObject &v, const QString &name, const QString &mask, qint32 owner = 7)
    {
        v.setName(name);
        v.setDescription(name + QStringLiteral(" view"));
        v.setBaseObject(QStringLiteral("Messages"));
        v.setMaskSql(mask);
        v.setOwnerID(owner);
        v.setUserID(QString::number(owner));
    }

    static IdList fetchIds(ViewObject &v)
    {
        const auto rows = v.Fetch();
        if (!rows || !rows->isOpen())
            return {-1};
        return viewstest::column(*rows, v.BaseObject() == QLatin1String("Threads") ? "ThreadID"
                                                                                   : "MessageID");
    }

    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        fill();
        ViewObject().Connect(m_t->shared());
    }
    void cleanup()
    {
        ViewObject::setParameterPrompt(nullptr);
        ViewObject().DisConnect();
        m_t.reset();
    }

    void saveRefreshDeleteRoundTrip()
    {
        pickwell::ScriptedAnswers boxes;
        ViewObject v;
        EventLog events(v);
        define(v, QStringLiteral("  With attachments "),
               QStringLiteral(" Messages.Attachments Greater Than 0"));
        QCOMPARE(v.Name(), QStringLiteral("With attachments"));
        QVERIFY(v.Save());
        QCOMPARE(events.take(), (QStringList{"beforeadd", "afteradd"}));
        QVERIFY(v.ID() >= 1);
        const qint32 id = v.ID();
        QCOMPARE(count("SELECT nViewId FROM tViewHeader WHERE sName = 'With attachments'"), id);

        v.setDescription(QStringLiteral("changed"));
        QVERIFY(v.Save());
        QCOMPARE(events.take(), (QStringList{"beforemodify", "aftermodify"}));
        QCOMPARE(v.ID(), id);

        ViewObject other;
        other.setName(QStringLiteral("With attachments"));
        other.setBaseObject(QStringLiteral("Threads"));
        QVERIFY(other.Refresh());
        QCOMPARE(other.ID(), id);
        QCOMPARE(other.Description(), QStringLiteral("changed"));
        QCOMPARE(other.MaskSql(), QStringLiteral(" Messages.Attachments Greater Than 0"));
        QCOMPARE(other.OwnerID(), 7);
        QCOMPARE(other.BaseObject(), QStringLiteral("Threads")); // the caller's, when fetching
        other.setUserID(QStringLiteral("7"));
        QVERIFY(other.Refresh(vmEditView));
        QCOMPARE(other.BaseObject(), QStringLiteral("Messages"));
        QVERIFY(other.ViewCollection());
        const auto entry = other.ViewCollection()->Item(QString::number(id) + QLatin1Char('A'));
        QVERIFY(entry);
        QCOMPARE(entry->Name(), QStringLiteral("With attachments"));
        QVERIFY(other.ViewCollection()->Item(QStringLiteral("0A"))); // the SysView row
        QCOMPARE(fetchIds(other), (IdList{2, 3}));

        v.setUserID(QStringLiteral("7"));
        QVERIFY(v.Delete());
        QCOMPARE(events.take(), (QStringList{"beforedelete", "afterdelete"}));
        QCOMPARE(count("SELECT count(*) FROM tViewHeader WHERE nViewId = ?", {id}), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // A saved view lists like a folder: its LIKE stays plain, so its first rows
    // come in folder order instead of after every match has been collected.
    void savedViewKeepsThePlainLike()
    {
        ViewObject v;
        define(v, QStringLiteral("Subjects"), QStringLiteral(" Messages.Subject Contains 'order'"));
        QVERIFY(v.Check());
        QVERIFY(!v.Sql().contains(QLatin1String("tMessagesSearch")));
        QVERIFY(v.Sql().contains(QLatin1String("LOWER(tMessages.sSubject) LIKE LOWER(?)")));
    }

    // Threads with several matching mails come once, with their rung's colour;
    // a condition may name the mail and the thread together.
    void threadViewListsEachThreadOnce_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<IdList>("expected");
        QTest::newRow("mail") << " Messages.Attachments Greater Than 0" << IdList{1, 2};
        QTest::newRow("mail and thread")
            << " Messages.Attachments Greater Than 0 And Threads.Status Equals 'Follow Up'"
            << IdList{2};
        QTest::newRow("none") << " Messages.Attachments Greater Than 5" << IdList{};
    }
    void threadViewListsEachThreadOnce()
    {
        QFETCH(QString, mask);
        QFETCH(IdList, expected);
        viewstest::addThread(db(), 2, 2);
        viewstest::addThread(db(), 3, 1);
        for (auto [id, thread, attachments] : {std::tuple{4, 2, 2}, {5, 2, 1}, {6, 3, 0}}) {
            Mail m;
            m.id = id;
            m.thread = thread;
            m.attachments = attachments;
            viewstest::addMail(db(), m);
        }
        pickwell::ScriptedAnswers boxes;
        ViewObject v;
        define(v, QStringLiteral("Threads with attachments"), mask);
        v.setBaseObject(QStringLiteral("Threads"));
        QVERIFY(v.Save());
        ViewObject threads;
        threads.setName(QStringLiteral("Threads with attachments"));
        threads.setBaseObject(QStringLiteral("Threads"));
        threads.setUserID(QStringLiteral("7"));
        QVERIFY(threads.Refresh());
        const auto rows = threads.Fetch();
        QVERIFY(rows && rows->isOpen());
        QCOMPARE(viewstest::column(*rows, "ThreadID"), expected);
        QCOMPARE(rows->recordCount(), int(expected.size()));
        QCOMPARE(rows->fields(), criteria::threadFields());
        for (const auto &row : rows->rows())
            QCOMPARE(row.toInt(QStringLiteral("ncolor")), 32768);
        QCOMPARE(boxes.count(), 0);
    }

    void refreshOfAnUnknownNameChangesNothing()
    {
        ViewObject v;
        define(v, QStringLiteral("Nothing stored"), QStringLiteral("x"));
        v.setSql(QStringLiteral("kept"));
        QVERIFY(v.Refresh());
        QCOMPARE(v.Sql(), QStringLiteral("kept"));
        QVERIFY(!v.ViewCollection());
    }

    void duplicateNamesAreRefused_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::newRow("add") << false << " Mine  ";
        QTest::newRow("add in upper case") << false << "MINE";
        QTest::newRow("rename") << true << "Mine";
        QTest::newRow("rename in lower case") << true << "mine";
    }
    void duplicateNamesAreRefused()
    {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        ViewObject first;
        define(first, QStringLiteral("Mine"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        QVERIFY(first.Save());
        ViewObject second;
        EventLog events(second);
        define(second, rename ? QStringLiteral("Other") : name,
               QStringLiteral(" Messages.Owner Equals MYSELF"));
        if (rename) {
            QVERIFY(second.Save());
            events.take();
            second.setName(name);
        }
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!second.Save());
        QCOMPARE(boxes.texts(), QStringList{"A View With The Same Name Already Exits"});
        QCOMPARE(events.take(), QStringList{});
        QCOMPARE(count("SELECT count(*) FROM tViewHeader WHERE lower(sName) = 'mine'"), 1);
    }

    // A name the database cannot hold (too large for the name's index on
    // PostgreSQL) is told with the view library's own text; nothing is stored.
    void aValueTheDatabaseCannotHoldIsTold()
    {
        if (db().dialect() != platform::db::Dialect::Postgres)
            QSKIP("SQLite holds a name of any length");
        QString name;
        quint32 seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245u + 12345u;
            name += QChar(u'a' + char16_t((seed >> 16) % 26));
        }
        ViewObject v;
        EventLog events(v);
        define(v, name, QStringLiteral(" Messages.Owner Equals MYSELF"));
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!v.Save());
        QCOMPARE(boxes.texts(), QStringList{"A View With The Same Name Already Exits"});
        QCOMPARE(events.take(), QStringList{"beforeadd"});
        QCOMPARE(v.ID(), 0);
        QCOMPARE(count("SELECT count(*) FROM tViewHeader WHERE nViewId <> 0"), 0);
    }

    void refreshFindsTheNameInAnyCase()
    {
        ViewObject stored;
        define(stored, QStringLiteral("Mine"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        QVERIFY(stored.Save());
        ViewObject v;
        v.setName(QStringLiteral("MINE"));
        QVERIFY(v.Refresh());
        QCOMPARE(v.ID(), stored.ID());
        QCOMPARE(v.Name(), QStringLiteral("Mine")); // as stored
    }

    // An add that fails after the check leaves the object as it was, and
    // a clash of ids is not reported as a duplicate name.
    void failedAddCanAddAgain()
    {
        ViewObject first;
        define(first, QStringLiteral("First"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        QVERIFY(first.Save());
        db().execute(QStringLiteral("UPDATE tAutonumbers SET nLastNumber = ? WHERE sFieldName = "
                                    "'View'"),
                     {first.ID() - 1});
        ViewObject v;
        EventLog events(v);
        define(v, QStringLiteral("Second"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!v.Save());
        QCOMPARE(v.ID(), 0);
        QCOMPARE(events.take(), QStringList{"beforeadd"});
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text != QLatin1String("A View With The Same Name Already Exits"));
        QVERIFY(v.Save());
        QCOMPARE(events.take(), (QStringList{"beforeadd", "afteradd"}));
        QCOMPARE(v.ID(), first.ID() + 1);
    }

    void deleteIsRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint32>("ownerId");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another user's, after a refresh") << "Mine" << 7 << "8"
                                                         << "belongs to another user";
        QTest::newRow("another owner") << "Mine" << 8 << "8"
                                       << "belongs to another user";
        // Without the acting user the owner id the caller gives proves nothing.
        QTest::newRow("blank user id") << "Mine" << 7 << ""
                                       << "user acting on it is not known";
        QTest::newRow("user id no number") << "Mine" << 7 << "seven"
                                           << "user acting on it is not known";
        QTest::newRow("system view") << "SysView" << 0 << "0"
                                     << "belongs to the system";
        QTest::newRow("no such view") << "Gone" << 7 << "7"
                                      << "no view named";
    }
    void deleteIsRefusedWithAReason()
    {
        QFETCH(QString, name);
        QFETCH(qint32, ownerId);
        QFETCH(QString, userId);
        QFETCH(QString, reason);
        ViewObject owner;
        define(owner, QStringLiteral("Mine"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        QVERIFY(owner.Save());
        ViewObject v;
        EventLog events(v);
        v.setName(name);
        v.setOwnerID(ownerId);
        v.setUserID(userId);
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!v.Delete());
        QCOMPARE(events.take(), QStringList{"beforedelete"});
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.contains(reason), qPrintable(boxes.last().text));
        QCOMPARE(count("SELECT count(*) FROM tViewHeader"), 2);
    }

    // What the listeners of afterdelete write lands with the deletion or goes
    // with it; either way no transaction is left open.
    void deleteInTransactionLandsWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("listenerFails");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << "7" << false << true;
        QTest::newRow("refused") << "8" << false << false;
        QTest::newRow("listener fails") << "7" << true << false;
    }
    void deleteInTransactionLandsWholeOrNotAtAll()
    {
        QFETCH(QString, userId);
        QFETCH(bool, listenerFails);
        QFETCH(bool, deleted);
        ViewObject owner;
        define(owner, QStringLiteral("Mine"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        QVERIFY(owner.Save());
        ViewObject v;
        v.setName(QStringLiteral("Mine"));
        v.setOwnerID(7);
        v.setUserID(userId);
        QObject::connect(&v, &ViewObject::afterdelete, [&] {
            db().execute(QStringLiteral("UPDATE tUserDetails SET sUserFirstName = 'told' "
                                        "WHERE nUserId = 7"));
            if (listenerFails)
                throw platform::ComError(1, QStringLiteral("Test"), QStringLiteral("listener"));
        });
        pickwell::ScriptedAnswers boxes;
        bool threw = false;
        try {
            QCOMPARE(v.DeleteInTransaction(), deleted);
        } catch (const platform::ComError &e) {
            threw = true;
            QCOMPARE(e.description(), QStringLiteral("listener"));
        }
        QCOMPARE(threw, listenerFails);
        QVERIFY(!db().inTransaction());
        QCOMPARE(count("SELECT count(*) FROM tViewHeader WHERE sName = 'Mine'"), deleted ? 0 : 1);
        QCOMPARE(count("SELECT count(*) FROM tUserDetails WHERE sUserFirstName = 'told'"),
                 deleted ? 1 : 0);
        QCOMPARE(boxes.count(), userId == QLatin1String("8") ? 1 : 0);
    }

    // Only the owner changes a stored view, and a change keeps its owner.
    void changesAreTheOwners_data()
    {
        QTest::addColumn<qint32>("viewType");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<qint32>("ownerId");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("owner") << 0 << "7" << 7 << "";
        QTest::newRow("owner naming another owner") << 0 << "7" << 8 << "";
        QTest::newRow("another user, private") << 0 << "8" << 8 << "belongs to another user";
        QTest::newRow("another user, public") << 1 << "8" << 7 << "belongs to another user";
        QTest::newRow("blank user id") << 0 << "" << 7 << "user acting on it is not known";
        QTest::newRow("user id no number") << 0 << "x7" << 7 << "user acting on it is not known";
        QTest::newRow("user 0") << 0 << "0" << 7 << "user acting on it is not known";
    }
    void changesAreTheOwners()
    {
        QFETCH(qint32, viewType);
        QFETCH(QString, userId);
        QFETCH(qint32, ownerId);
        QFETCH(QString, refusal);
        ViewObject stored;
        define(stored, QStringLiteral("Mine"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        stored.setViewType(viewType);
        QVERIFY(stored.Save());

        // What a caller holding the view's id can set: a new condition and owner.
        ViewObject v;
        EventLog events(v);
        define(v, QStringLiteral("Mine"), QStringLiteral(" Messages.Attachments Greater Than 0"),
               ownerId);
        v.setViewType(viewType);
        v.setID(stored.ID());
        v.setUserID(userId);
        pickwell::ScriptedAnswers boxes;
        const bool saved = v.Save();
        QCOMPARE(saved, refusal.isEmpty());
        QCOMPARE(count("SELECT nOwnerId FROM tViewHeader WHERE nViewId = ?", {stored.ID()}), 7);
        QCOMPARE(count("SELECT count(*) FROM tViewHeader WHERE nViewId = ? AND sMaskSql LIKE "
                       "'%Attachments%'",
                       {stored.ID()}),
                 saved ? 1 : 0);
        if (saved) {
            QCOMPARE(events.take(), (QStringList{"beforemodify", "aftermodify"}));
            QCOMPARE(v.OwnerID(), 7);
            QCOMPARE(boxes.count(), 0);
        } else {
            QCOMPARE(events.take(), QStringList{});
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.contains(refusal), qPrintable(boxes.last().text));
        }
    }

    // Loading for editing hands out another user's private condition to nobody.
    void privateViewsAreEditedByTheirOwnerOnly_data()
    {
        QTest::addColumn<qint32>("viewType");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("owner") << 0 << "7" << int(vmEditView) << true;
        QTest::newRow("another user") << 0 << "8" << int(vmEditView) << false;
        QTest::newRow("blank user id") << 0 << "" << int(vmEditView) << false;
        QTest::newRow("public, another user") << 1 << "8" << int(vmEditView) << true;
        QTest::newRow("fetching") << 0 << "8" << int(vmFetchValues) << true;
    }
    void privateViewsAreEditedByTheirOwnerOnly()
    {
        QFETCH(qint32, viewType);
        QFETCH(QString, userId);
        QFETCH(int, mode);
        QFETCH(bool, loaded);
        ViewObject stored;
        define(stored, QStringLiteral("Mine"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        stored.setViewType(viewType);
        QVERIFY(stored.Save());
        ViewObject v;
        v.setName(QStringLiteral("mine"));
        v.setUserID(userId);
        pickwell::ScriptedAnswers boxes;
        QCOMPARE(v.Refresh(ViewMode(mode)), loaded);
        QCOMPARE(v.ID(), loaded ? stored.ID() : 0);
        QCOMPARE(v.MaskSql().isEmpty(), !loaded);
        QCOMPARE(v.ViewCollection() != nullptr, loaded);
        QCOMPARE(boxes.count(), loaded ? 0 : 1);
        if (!loaded)
            QCOMPARE(boxes.last().text, QStringLiteral("The view \"Mine\" is another user's "
                                                       "private view and cannot be edited"));
    }

    // MYSELF is the fetching user: one public view lists each user's own mail.
    void publicViewShowsEachUserTheirOwnMail()
    {
        ViewObject author;
        define(author, QStringLiteral("My mail"), QStringLiteral(" Messages.Owner Equals MYSELF"));
        author.setViewType(1);
        QVERIFY(author.Save());
        for (auto [user, expected] : {std::pair{"7", IdList{1, 2}}, {"8", IdList{3}}}) {
            ViewObject reader;
            reader.setName(QStringLiteral("My mail"));
            reader.setBaseObject(QStringLiteral("Messages"));
            reader.setUserID(QString::fromLatin1(user));
            QVERIFY(reader.Refresh());
            QCOMPARE(fetchIds(reader), expected);
        }
    }

    // The k-th placeholder takes Parameter<k>; a blank one is asked for once
    // and kept; a value holding the word "Parameter" is data.
    void placeholders()
    {
        ScriptedPrompt prompt;
        prompt.answers << QStringLiteral("4");
        ViewObject::setParameterPrompt(&prompt);
        ViewObject v;
        define(
            v, QStringLiteral("Between"),
            QStringLiteral(" Messages.Attachments Less Than Parameter3 And Messages.Attachments "
                           "Greater Than Parameter1 And Messages.Subject Not Equals Parameter3"));
        QVERIFY(v.Check());
        v.setParameter2(QStringLiteral("0"));
        QCOMPARE(fetchIds(v), (IdList{2, 3}));
        QCOMPARE(prompt.asked, QStringList{"Enter Value for : Parameter3"});
        QCOMPARE(prompt.title, QStringLiteral(" Parameter ... "));
        QCOMPARE(v.Parameter1(), QStringLiteral("4"));
        QCOMPARE(fetchIds(v), (IdList{2, 3})); // kept: not asked again
        QCOMPARE(prompt.asked.size(), 1);

        ViewObject s;
        define(s, QStringLiteral("Subject"), QStringLiteral(" Messages.Subject Equals Parameter1"));
        QVERIFY(s.Check());
        s.setParameter1(QStringLiteral("Parameter1 Parameter2"));
        QCOMPARE(fetchIds(s), IdList{});
    }

    void aPlaceholderThatIsNoNumberIsTold()
    {
        ViewObject v;
        define(v, QStringLiteral("Count"),
               QStringLiteral(" Messages.Attachments Equals Parameter1"));
        QVERIFY(v.Check());
        v.setParameter1(QStringLiteral("many"));
        pickwell::ScriptedAnswers boxes;
        const auto rows = v.Fetch();
        QVERIFY(rows && !rows->isOpen());
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QLatin1String("not a number")));
    }

    // Senders offered from incoming mail go into the mask as data and come
    // back out as exactly that mail.
    void offeredValuesAreData_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::newRow("apostrophe") << "O'Neil <oneil@example.com>";
        QTest::newRow("or 1=1") << "x' OR 1=1 --";
        QTest::newRow("statement") << "\"; DROP TABLE tMessages; --";
        QTest::newRow("ends in a quote") << "quote'";
    }
    void offeredValuesAreData()
    {
        QFETCH(QString, sender);
        Mail m;
        m.id = 50;
        m.thread = 1;
        m.from = sender;
        viewstest::addMail(db(), m);
        ViewObject v;
        const auto values = v.GetValues(1); // Messages.From
        QVERIFY(values);
        QString entry;
        for (const QString &e : *values)
            if (e != QLatin1String("'customer@example.com'0"))
                entry = e;
        QVERIFY2(!entry.isEmpty(), qPrintable(values->join(QLatin1String(" | "))));
        QCOMPARE(entry.right(1), QStringLiteral("0"));
        define(v, QStringLiteral("Sender"),
               QStringLiteral(" Messages.From Equals ") + entry.chopped(1));
        QVERIFY(v.Save());
        QVERIFY(!v.Sql().contains(sender.left(3)));
        QCOMPARE(fetchIds(v), IdList{50});
        QCOMPARE(count("SELECT count(*) FROM tMessages"), 4);
    }

    void valueLists()
    {
        ViewObject v;
        QStringList owners = *v.GetValues(7);
        std::sort(owners.begin() + 2, owners.end()); // column values come in no fixed order
        QCOMPARE(owners, (QStringList{"MYSELF1", "UNASSIGNED1", "ADAMS0", "jsmith0"}));
        QCOMPARE(*v.GetValues(QStringLiteral("13")),
                 (QStringList{"'Open'0", "'Follow Up'0", "'Closed'0"}));
        QCOMPARE(*v.GetValues(6), QStringList{"TODAY1"});
        QCOMPARE(*v.GetValues(2), QStringList{}); // To: typed only
        // Two senders that differ only in outer blanks make the same entry.
        Mail m;
        m.id = 60;
        m.thread = 1;
        m.from = QStringLiteral("customer@example.com ");
        viewstest::addMail(db(), m);
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!v.GetValues(1));
        QCOMPARE(boxes.count(), 0);
    }

    // A column source is a table.column of the schema, nothing else.
    void valueSourcesAreCheckedAgainstTheSchema_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("messages");
        QTest::newRow("no point") << "tMessages" << 0;
        QTest::newRow("not an identifier") << "tMessages.sFrom; DELETE FROM tMessages" << 0;
        QTest::newRow("unknown column") << "tMessages.sNothing" << 1;
    }
    void valueSourcesAreCheckedAgainstTheSchema()
    {
        QFETCH(QString, field);
        QFETCH(int, messages);
        db().execute(QStringLiteral("UPDATE tValues SET sValueField = ? WHERE nValueId = 10"),
                     {field});
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!ViewObject().GetValues(1));
        QCOMPARE(boxes.count(), messages); // the database's refusal is told
        QCOMPARE(count("SELECT count(*) FROM tMessages"), 3);
    }

    void vocabulary()
    {
        ViewObject v;
        const criteria::Recordset operands = v.GetOperands(QStringLiteral("Threads"));
        QVERIFY(operands.isOpen());
        QCOMPARE(operands.recordCount(), 8);
        QCOMPARE(operands.rows().first().text("sOperandCaption"), QStringLiteral("Description"));
        const criteria::Recordset ops = v.GetOperators(7);
        QCOMPARE(ops.recordCount(), 2);
        QCOMPARE(ops.rows().at(1).text("sCaption"), QStringLiteral("Not Equals"));
        QCOMPARE(v.GetKeyWords().recordCount(), 3);
        QCOMPARE(v.GetAllOperators().recordCount(), 8);
        const criteria::Recordset status = v.GetOperandStatus(QStringLiteral("Messages"), 6);
        QCOMPARE(status.rows().first().text("sValidation"), QStringLiteral("Date"));
        QVERIFY(status.rows().first().flag("bAllowfreeform"));
        QCOMPARE(v.GetOperandStatus(QStringLiteral("Threads"), 6).recordCount(), 0);
    }

    void aFailedCheckKeepsTheCondition()
    {
        ViewObject v;
        define(v, QStringLiteral("Any"), QStringLiteral(" Messages.Attachments Equals 3"));
        QVERIFY(v.Check());
        const QString sql = v.Sql();
        v.setMaskSql(QString());
        QVERIFY(!v.Check());
        v.setMaskSql(QStringLiteral(" Messages.Attachments Equals"));
        QVERIFY(!v.Check());
        QCOMPARE(v.Sql(), sql);
        v.setBaseObject(QStringLiteral("Nothing"));
        QVERIFY(!v.Save());
    }

    void smartCheckRefusesAStoredCondition()
    {
        ViewObject a;
        define(a, QStringLiteral("A"), QStringLiteral(" Messages.Attachments Equals 3"));
        QVERIFY(a.Save());
        ViewObject b;
        b.setSmartCheck(true);
        define(b, QStringLiteral("B"), QStringLiteral(" Messages.Attachments Equals 3"));
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!b.Save());
        QCOMPARE(boxes.count(), 0);
        define(b, QStringLiteral("B"), QStringLiteral(" Messages.Attachments Equals 4"));
        QVERIFY(b.Save()); // same SQL, other value
    }

    // Receipt dates compare as dates: a day means the whole day.
    void datesCompareAsDates()
    {
        const QDateTime times[] = {QDateTime(QDate(2024, 5, 9), QTime(23, 59, 59)),
                                   QDateTime(QDate(2024, 5, 10), QTime(0, 0)),
                                   QDateTime(QDate(2024, 5, 10), QTime(23, 59, 59)),
                                   QDateTime(QDate(2024, 5, 11), QTime(0, 0, 1))};
        for (int i = 0; i < 4; ++i) {
            Mail m;
            m.id = 70 + i;
            m.thread = 1;
            m.owner = 9;
            m.received = times[i];
            viewstest::addMail(db(), m);
        }
        const std::pair<const char *, IdList> cases[] = {
            {"Equals Format('10/05/2024')", {71, 72}},
            {"Greater Than Format('10/05/2024')", {73}},
            {"At Least 10/05/2024", {71, 72, 73}},
            {"Less Than Format('10/05/2024')", {70}},
            {"At Most Format('10/05/2024')", {70, 71, 72}},
            {"Not Equals Format('10/05/2024')", {70, 73}}};
        for (const auto &[condition, expected] : cases) {
            ViewObject v;
            define(v, QStringLiteral("Dates"),
                   QStringLiteral("Messages.Owner Equals 9 And Messages.Date Of Receipt ") +
                       QLatin1String(condition));
            QVERIFY2(v.Check(), condition);
            QCOMPARE(fetchIds(v), expected);
        }
    }

    void showHandsTheObjectToTheBuilder()
    {
        struct Builder : ViewBuilderDialog
        {
            ViewObject *shown = nullptr;
            void showModal(ViewObject &v) override { shown = &v; }
        } builder;
        ViewObject::setBuilderDialog(&builder);
        ViewObject v;
        QVERIFY(v.Show());
        QCOMPARE(builder.shown, &v);
        ViewObject::setBuilderDialog(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestViewObject)
#include "tst_viewobject.moc"
