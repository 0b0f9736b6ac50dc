#include "dialogs/scriptedanswers.h"
#include "tests/support/testdatabase.h"
#include "views/find/finddialog.h"
#include "views/find/findobject.h"
#include "views/tests/mailfixture.h"

#include <QTest>
#include <QWidget>

using namespace find;
using testsupport::TestDatabase;
using viewstest::Mail;
using IdList = QList<qint64>;

class TestFindObject : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;

    // Threads 1 and 2 hold mail of users 7 and 8; thread 3 only deleted
    // mail; thread 4 has no rung; mail 9 waits in the outgoing queue.
    void fill()
    {
        auto &db = m_t->db();
        viewstest::addUser(db, 7, QStringLiteral("jsmith"));
        viewstest::addThread(db, 1, 1, QStringLiteral("Just Arrived"), QStringLiteral("Refund"));
        viewstest::addThread(db, 2, 2, QStringLiteral("Critical"), QStringLiteral("Delivery"));
        viewstest::addThread(db, 3, 1);
        viewstest::addThread(db, 4, 1, QStringLiteral("Nowhere"));
        for (auto [id, thread, owner, deleted, subject] : {std::tuple{1, 1, 7, 0, "Refund please"},
                                                           {2, 1, 8, 0, "RE: Refund please"},
                                                           {3, 2, 7, 0, "Where is my parcel"},
                                                           {4, 2, 7, 0, "Parcel arrived"},
                                                           {5, 3, 7, 1, "Deleted refund"},
                                                           {6, 4, 7, 0, "Refund lost"}}) {
            Mail m;
            m.id = id;
            m.thread = thread;
            m.owner = owner;
            m.deleted = deleted;
            m.subject = QString::fromLatin1(subject);
            viewstest::addMail(db, m);
        }
        Mail queued;
        queued.id = 9;
        queued.thread = 1;
        queued.subject = QStringLiteral("Refund sent");
        viewstest::addMail(db, queued, QStringLiteral("tTempOutbox"));
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TestDatabase>();
        fill();
        FindObject().Connect(m_t->shared());
    }
    void cleanup()
    {
        FindObject::setSearchDialog(nullptr);
        FindObject().DisConnect();
        m_t.reset();
    }

    void search_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<IdList>("expected");
        QTest::newRow("all threads") << "Threads"
                                     << "" << IdList{1, 2};
        QTest::newRow("all messages") << "Messages"
                                      << "" << IdList{1, 2, 3, 4};
        QTest::newRow("threads by subject") << "Threads"
                                            << " Messages.Subject Contains 'REFUND'" << IdList{1};
        QTest::newRow("messages by subject")
            << "Messages"
            << " Messages.Subject Contains 'refund'" << IdList{1, 2};
        QTest::newRow("my messages") << "Messages"
                                     << " Messages.Owner Equals MYSELF" << IdList{1, 3, 4};
        QTest::newRow("by login name")
            << "Messages"
            << " Messages.Owner Equals JSMITH And Messages.Subject Begins With 'parcel'"
            << IdList{4};
        QTest::newRow("threads by state") << "Threads"
                                          << " Threads.State Equals 'Critical'" << IdList{2};
        QTest::newRow("threads by status") << "Threads"
                                           << " Not Threads.Status Equals 'Open'" << IdList{2};
    }
    void search()
    {
        QFETCH(QString, base);
        QFETCH(QString, mask);
        QFETCH(IdList, expected);
        pickwell::ScriptedAnswers boxes;
        FindObject f;
        f.setUserID(QStringLiteral("7"));
        f.setBaseObject(base);
        f.setMaskSql(mask);
        if (!mask.isEmpty())
            QVERIFY(f.Check());
        const auto rows = f.Fetch();
        QVERIFY(rows && rows->isOpen());
        const bool threads = base == QLatin1String("Threads");
        QCOMPARE(FindObject::SearchingThreads(), threads);
        QCOMPARE(viewstest::column(*rows, threads ? "ThreadID" : "MessageID"), expected);
        QCOMPARE(boxes.count(), 0);
    }

    // A search counts every match, which the text index finds without reading
    // every mail (SQLite says so in its SQL; PostgreSQL's planner picks its index).
    void searchTakesTheTextIndex()
    {
        FindObject f;
        f.setBaseObject(QStringLiteral("Messages"));
        f.setMaskSql(QStringLiteral(" Messages.Subject Contains 'refund'"));
        QVERIFY(f.Check());
        QCOMPARE(f.Sql().contains(QLatin1String("tMessagesSearch")), !TestDatabase::onPostgres());
    }

    void lowerCaseBaseObjectFailsOnce()
    {
        FindObject f;
        f.setBaseObject(QStringLiteral("Threads"));
        QVERIFY(f.Fetch());
        QVERIFY(FindObject::SearchingThreads());
        f.setBaseObject(QStringLiteral("threads"));
        pickwell::ScriptedAnswers boxes;
        const auto rows = f.Fetch();
        QVERIFY(rows && !rows->isOpen());
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!FindObject::SearchingThreads());
    }

    void improperConditionIsToldWithTheWindowsText_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::newRow("blank") << "   ";
        QTest::newRow("placeholder") << " Messages.Attachments Equals Parameter1";
        QTest::newRow("lower-case login") << " Messages.Owner Equals somebody";
        QTest::newRow("sql") << " Messages.Subject Equals 'a' ; DELETE FROM tMessages";
    }
    void improperConditionIsToldWithTheWindowsText()
    {
        QFETCH(QString, mask);
        FindObject f;
        f.setBaseObject(QStringLiteral("Messages"));
        f.setMaskSql(QStringLiteral(" Messages.Attachments Equals 0"));
        QVERIFY(f.Check());
        const QString sql = f.Sql();
        f.setMaskSql(mask);
        QVERIFY(!f.Check());
        QCOMPARE(f.Sql(), sql);
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!f.RunSearch(mask, QStringLiteral("Messages")));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Improper Find Condition Specified"));
        QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
        QCOMPARE(boxes.last().icon, int(pickwell::PendrelCritical));
        QCOMPARE(m_t->db().scalar(QStringLiteral("SELECT count(*) FROM tMessages")).toInt(), 6);
    }

    void runSearchFindsRows()
    {
        FindObject f;
        const auto rows = f.RunSearch(QStringLiteral("  Threads.Description Equals 'Delivery' "),
                                      QStringLiteral(" Threads "));
        QVERIFY(rows && rows->isOpen());
        QCOMPARE(f.MaskSql(), QStringLiteral("Threads.Description Equals 'Delivery'"));
        QCOMPARE(viewstest::column(*rows, "ThreadID"), IdList{2});
    }

    void menuItemClickedReachesTheClientByReference()
    {
        FindObject f;
        f.setBaseObject(QStringLiteral("Messages"));
        auto rows = f.Fetch();
        QVERIFY(rows);
        QList<std::pair<qint32, qint32>> seen;
        connect(&f, &FindObject::MenuItemClicked,
                [&](criteria::Recordset &r, qint32 &position, qint32 &mode) {
                    seen << std::pair{position, mode};
                    r.setAbsolutePosition(position);
                    position = 1;
                });
        qint32 position = 3;
        qint32 mode = findDeleteMark;
        QVERIFY(f.PropogateEvent(*rows, position, mode).isNull());
        QCOMPARE(rows->absolutePosition(), 3);
        QCOMPARE(position, 1);
        qint32 none = 0;
        f.PropogateEvent(*rows, position, none);
        QCOMPARE(seen, (QList<std::pair<qint32, qint32>>{{3, 4}, {1, 0}}));
    }

    void absolutePositionIsText()
    {
        FindObject f;
        f.setAbsolutePosition(7);
        QCOMPARE(f.AbsolutePosition().metaType().id(), QMetaType::QString);
        QCOMPARE(f.AbsolutePosition().toString(), QStringLiteral("7"));
    }

    void showAndDisConnect()
    {
        struct Window : FindDialog
        {
            FindObject *shown = nullptr;
            QWidget *owner = nullptr;
            int unloaded = 0;
            void showModeless(FindObject &f, QWidget *o) override
            {
                shown = &f;
                owner = o;
            }
            void unload() override { ++unloaded; }
        } window;
        pickwell::ScriptedAnswers boxes;
        FindObject f;
        QVERIFY(f.DisConnect()); // before any Show: nothing to tell
        QCOMPARE(boxes.count(), 0);
        f.Connect(m_t->shared());
        FindObject::setSearchDialog(&window);
        QVERIFY(!f.Show(nullptr));
        QCOMPARE(boxes.count(), 1);
        QWidget main;
        QVERIFY(f.Show(&main));
        QCOMPARE(window.shown, &f);
        QCOMPARE(window.owner, &main);
        QVERIFY(f.DisConnect());
        QCOMPARE(window.unloaded, 1);
        QVERIFY(!f.Fetch()->isOpen()); // no connection now
    }

    void valueFailuresAreTold()
    {
        m_t->db().execute(
            QStringLiteral("UPDATE tValues SET sValueField = 'tMessages' WHERE nValueId = 10"));
        pickwell::ScriptedAnswers boxes;
        QVERIFY(!FindObject().GetValues(1));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(FindObject().GetValues(7));
    }
};

QTEST_MAIN(TestFindObject)
#include "tst_findobject.moc"
