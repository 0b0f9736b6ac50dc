#include "contactfixture.h"
#include "contacts/contactexport.h"
#include "contacts/contactsave.h"
#include "contacts/contacttexts.h"
#include "contacts/recipientresolution.h"
#include "platform/db/rowcursor.h"
#include "platform/mail/mailaddress.h"

#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <sys/stat.h>

using namespace contavos;
using contacttest::Fixture;

namespace {

// Reads CSV as a spreadsheet would (RFC 4180): quoted fields, "" for a quote.
QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

QStringList names(const Recipients &r)
{
    QStringList out;
    for (const AddressCollection &e : r)
        out << e.Prefix + QLatin1Char(':') + e.DisplayName + QLatin1Char('<') + e.EMailId +
                   QLatin1Char('>') +
                   (e.Groupname.isEmpty() ? QString() : QLatin1Char('/') + e.Groupname);
    return out;
}

QString readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestContavo : public QObject
{
    Q_OBJECT

private slots:
    // ---- names -------------------------------------------------------------

    void namesWithQuotesAreData()
    {
        Fixture f;
        const QString injected = QStringLiteral("x'; DROP TABLE tCustomer; --");
        f.insertContact(1, QStringLiteral("O'Brien"), QStringLiteral("ob@x.io"));
        f.insertContact(2, injected, QStringLiteral("inj@x.io"));
        for (const QString &name : {QStringLiteral("O'Brien"), injected}) {
            auto c = f.book.GetCustomerid(QStringLiteral(" ") + name);
            QVERIFY(c);
            platform::db::Row row;
            QVERIFY2(c->next(row), qPrintable(name));
            QCOMPARE(row.text(QStringLiteral("sDisplayname")), name);
            QCOMPARE(f.book.DispProperties(name)->size(), 1);
        }
        // The sheet keeps refusing them as names of its own.
        QVERIFY(!f.book.ContactSave(QStringLiteral("ADD"),
                                    Fixture::draft(injected, {QStringLiteral("a@b.io")})));
        QCOMPARE(f.answers.last().text, ContactTexts::SpecialCharacters);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer")), 2);
    }

    void namesClashInAnyCase()
    {
        Fixture f;
        QVERIFY(f.add(QStringLiteral("anna")));
        QCOMPARE(f.add(QStringLiteral("ANNA")), 0);
        QCOMPARE(f.answers.last().text, QStringLiteral("Display Name  already exixts"));
        QCOMPARE(f.addGroup(QStringLiteral(" Anna "), {1}), 0);
        QCOMPARE(f.answers.last().text, QStringLiteral("Invalid Group Name"));
        QCOMPARE(f.answers.last().caption, QStringLiteral("Quorvel Says"));
    }

    // ---- contacts ----------------------------------------------------------

    void refusalsComeBeforeAnyWrite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QStringList one{QStringLiteral("a@b.io")};
        QTest::newRow("empty") << QString() << one << "DisplayName  cannot be empty"
                               << int(FocusTarget::None);
        QTest::newRow("blanks") << "   " << one << "DisplayName  cannot be empty"
                                << int(FocusTarget::None);
        QTest::newRow("colon") << "a:b" << one << "Special characters not allowed"
                               << int(FocusTarget::DisplayName);
        QTest::newRow("semicolon") << "Smith; John" << one << "Special characters not allowed"
                                   << int(FocusTarget::DisplayName);
        QTest::newRow("no address") << "Ann" << QStringList() << "Email Address  cannot be empty"
                                    << int(FocusTarget::MailAddress);
        QTest::newRow("group's name")
            << " Sales " << one << "Display Name  already exixts" << int(FocusTarget::DisplayName);
        QTest::newRow("contact's name")
            << "bob" << one << "Display Name  already exixts" << int(FocusTarget::DisplayName);
    }
    void refusalsComeBeforeAnyWrite()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, addresses);
        Fixture f;
        const qint32 bob = f.add(QStringLiteral("Bob"));
        QVERIFY(f.addGroup(QStringLiteral("Sales"), {bob}));
        const int counted = f.counter(QStringLiteral("Customers"));
        const SaveResult r =
            f.book.ContactSave(QStringLiteral("ADD"), Fixture::draft(name, addresses));
        QVERIFY(!r.saved);
        QTEST(f.answers.last().text, "message");
        QTEST(int(r.focus), "focus");
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer")), 1);
        QVERIFY(!f.db().inTransaction());
        // The refused save drew no number: the next contact gets the one it would have.
        QCOMPARE(f.counter(QStringLiteral("Customers")), counted);
        QCOMPARE(f.add(QStringLiteral("Carl")), counted + 1);
    }

    void addWritesDefaultAndFurtherAddresses_data()
    {
        QTest::addColumn<int>("defaultIndex");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("further");
        QTest::newRow("second") << 1 << "b@x.io" << QStringList{"a@x.io", "c@x.io"};
        // With none marked the first is the default, rather than none at all.
        QTest::newRow("none") << -1 << "a@x.io" << QStringList{"b@x.io", "c@x.io"};
    }
    void addWritesDefaultAndFurtherAddresses()
    {
        QFETCH(int, defaultIndex);
        Fixture f;
        f.book.Entrytype = PersonalListType;
        ContactDraft d = Fixture::draft(
            QStringLiteral("  Ann Lee "),
            {QStringLiteral("a@x.io"), QStringLiteral("b@x.io"), QStringLiteral("c@x.io")},
            defaultIndex);
        d.fields.homephone = QStringLiteral(" 555 ");
        QVERIFY(f.book.ContactSave(QStringLiteral("ADD"), d));
        const qint32 id = f.book.customerid;
        const auto row =
            f.db().queryFirst(QStringLiteral("SELECT * FROM tCustomer WHERE nCustID = ?"), {id});
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("sDisplayname")), QStringLiteral("Ann Lee"));
        QCOMPARE(row->text(QStringLiteral("sHomephone")), QStringLiteral("555"));
        QTEST(row->text(QStringLiteral("sEMail")), "email");
        QCOMPARE(row->toInt(QStringLiteral("nrefCustid")), id);
        QCOMPARE(row->toInt(QStringLiteral("nCustType")), int(PersonalListType));
        QVERIFY(!row->flag(QStringLiteral("bCustDefault")));
        QStringList further;
        for (const auto &r : f.db().query(QStringLiteral("SELECT sAdditionalMailId FROM "
                                                         "tRefMailAddr WHERE nCustId = ?"),
                                          {id}))
            further << r.text(QStringLiteral("sAdditionalMailId"));
        QTEST(further, "further");
    }

    void modRenamesCopiesAndRefusesTakenNames()
    {
        Fixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        const qint32 bob = f.add(QStringLiteral("Bob"));
        QVERIFY(f.addGroup(QStringLiteral("Team"), {ann, bob}));
        f.book.customerid = ann;
        QVERIFY(
            !f.book.ContactSave(QStringLiteral("MOD"),
                                Fixture::draft(QStringLiteral("bob"), {QStringLiteral("a@x.io")})));
        QCOMPARE(f.answers.last().text, QStringLiteral("Display Name  already exixts"));
        QVERIFY(
            !f.book.ContactSave(QStringLiteral("MOD"), Fixture::draft(QStringLiteral("team"),
                                                                      {QStringLiteral("a@x.io")})));
        QCOMPARE(f.answers.last().text, QStringLiteral("Invalid Display Name"));
        // Its own name in other letters is no clash.
        QVERIFY(
            f.book.ContactSave(QStringLiteral("MOD"),
                               Fixture::draft(QStringLiteral("ANN"), {QStringLiteral("a@x.io")})));
        QVERIFY(f.book.ContactSave(
            QStringLiteral("MOD"),
            Fixture::draft(QStringLiteral("Annie"),
                           {QStringLiteral("n@x.io"), QStringLiteral("a@x.io")})));
        QCOMPARE(f.text(QStringLiteral("SELECT sgroupmembers FROM tGroupMembers WHERE nCustId = ?"),
                        {ann}),
                 QStringLiteral("Annie"));
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tRefMailAddr WHERE nCustId = ?"), {ann}),
            1);
        // The group follows the contact by id, so a mail to it reaches the new name.
        QCOMPARE(names(*f.book.DispProperties(QStringLiteral("Team"))).size(), 2);
        QVERIFY(names(*f.book.DispProperties(QStringLiteral("Team")))
                    .contains(QStringLiteral(":Annie<n@x.io>")));
    }

    // The mail server finds a sender's contact by this key.
    void savedContactsCarryTheirMailKey()
    {
        Fixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"), QStringLiteral("Ann.Lee@Example.COM"));
        const QString key = QStringLiteral("SELECT sEMailKey FROM tCustomer WHERE nCustID = ?");
        QCOMPARE(f.text(key, {ann}),
                 platform::mail::addressKey(QStringLiteral("Ann.Lee@Example.COM")));
        f.book.customerid = ann;
        QVERIFY(f.book.ContactSave(
            QStringLiteral("MOD"),
            Fixture::draft(QStringLiteral("Ann"),
                           {QStringLiteral("old@x.io"), QStringLiteral("New@X.io")}, 1)));
        QCOMPARE(f.text(key, {ann}), platform::mail::addressKey(QStringLiteral("New@X.io")));
        QVERIFY(!f.text(key, {ann}).isEmpty());
    }

    // Rows of the main window rename by the id their key holds: a contact
    // without a display name has no name to be found by.
    void renameGoesByTheEntrysId()
    {
        Fixture f;
        f.insertContact(5, QString(), QStringLiteral("nn@x.io"));
        const qint32 ann = f.add(QStringLiteral("Ann"));
        const qint32 team = f.addGroup(QStringLiteral("Team"), {ann});
        QVERIFY(f.book.renameEntry({5, 0}, QStringLiteral(" Nina ")));
        QCOMPARE(f.text(QStringLiteral("SELECT sDisplayname FROM tCustomer WHERE nCustID = 5")),
                 QStringLiteral("Nina"));
        QVERIFY(!f.book.renameEntry({ann, 0}, QStringLiteral("Ann; Lee")));
        QCOMPARE(f.answers.last().text, ContactTexts::SpecialCharacters);
        QVERIFY(!f.book.renameEntry({0, team}, QStringLiteral("nina")));
        QCOMPARE(f.answers.last().text, QStringLiteral("Invalid User Name"));
        QVERIFY(f.book.renameEntry({0, team}, QStringLiteral("Crew")));
        QCOMPARE(f.text(QStringLiteral("SELECT sGroupName FROM tGroup WHERE nGroupId = ?"), {team}),
                 QStringLiteral("Crew"));
        // An entry another user deleted is said to be gone, not renamed.
        f.db().execute(QStringLiteral("DELETE FROM tCustomer WHERE nCustID = 5"));
        QVERIFY(!f.book.renameEntry({5, 0}, QStringLiteral("Nora")));
        QVERIFY(f.answers.last().text.contains(QStringLiteral("no longer exists")));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE sDisplayname = "
                                        "'Nora'")),
                 0);
    }

    void editsAContactPastSixteenBits()
    {
        Fixture f;
        f.insertContact(40000, QStringLiteral("Big"), QStringLiteral("big@x.io"));
        f.book.DisplayName = QStringLiteral("big");
        f.book.ContactModify();
        QCOMPARE(f.windows->sheetMode, QStringLiteral("MOD"));
        QCOMPARE(f.book.customerid, 40000);
        QCOMPARE(f.windows->sheetDraft.addresses.size(), 1);
        ContactDraft d = f.windows->sheetDraft;
        d.fields.officephone = QStringLiteral("42");
        QVERIFY(f.book.ContactSave(QStringLiteral("MOD"), d));
        QCOMPARE(f.text(QStringLiteral("SELECT sOfficephone FROM tCustomer WHERE nCustID = 40000")),
                 QStringLiteral("42"));
        QVERIFY(f.addGroup(QStringLiteral("G"), {40000}));
        QCOMPARE(f.book.fundelfromgroup(40000, f.book.groupId), 2);
    }

    void unknownModeIsRefused()
    {
        Fixture f;
        QVERIFY(
            !f.book.ContactSave(QStringLiteral("add"),
                                Fixture::draft(QStringLiteral("Ann"), {QStringLiteral("a@x.io")})));
        QVERIFY(!f.book.GroupSave(QStringLiteral("Mod"), GroupDraft{}));
        QCOMPARE(f.answers.count(), 2);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer")), 0);
    }

    void modifyOfAStaleNameOpensNothing()
    {
        Fixture f;
        f.book.customerid = f.add(QStringLiteral("Ann"));
        f.book.DisplayName = QStringLiteral("Nobody");
        f.book.ContactModify();
        QVERIFY(f.windows->opened.isEmpty());
        QVERIFY(f.answers.last().text.contains(QStringLiteral("no longer exists")));
    }

    void twoConnectionsNeverShareANumber()
    {
        Fixture f;
        const QString text = f.t.connectionText();
        constexpr int perThread = 15;
        QList<qint32> ids[2];
        QStringList failures;
        QMutex lock;
        auto work = [&](int which) {
            platform::db::Database db;
            db.setConnectionString(text);
            try {
                db.open();
                for (int i = 0; i < perThread; ++i) {
                    const auto out =
                        saveContact(db, QStringLiteral("ADD"),
                                    Fixture::draft(QStringLiteral("c%1-%2").arg(which).arg(i),
                                                   {QStringLiteral("c%1@x.io").arg(i)}),
                                    1, 0);
                    ids[which].append(out.saved.customerId);
                }
            } catch (const std::exception &e) {
                QMutexLocker l(&lock);
                failures << QString::fromLocal8Bit(e.what());
            }
        };
        std::unique_ptr<QThread> a(QThread::create(work, 0));
        std::unique_ptr<QThread> b(QThread::create(work, 1));
        a->start();
        b->start();
        a->wait();
        b->wait();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QSet<qint32> all;
        for (const auto &list : ids)
            for (qint32 id : list)
                all.insert(id);
        QCOMPARE(all.size(), 2 * perThread);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer")), 2 * perThread);
    }

    // ---- groups ------------------------------------------------------------

    void groupRefusals_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("members");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("blank") << "ADD"
                               << "  " << true << "Group Name  cannot be empty"
                               << int(FocusTarget::GroupName);
        QTest::newRow("colon") << "ADD"
                               << "a:b" << true << "Special characters not allowed"
                               << int(FocusTarget::GroupName);
        QTest::newRow("semicolon") << "MOD"
                                   << "Sales;Support" << true << "Special characters not allowed"
                                   << int(FocusTarget::GroupName);
        QTest::newRow("no members")
            << "ADD"
            << "New" << false << "Group Members  cannot be empty" << int(FocusTarget::AddMember);
        QTest::newRow("contact's")
            << "MOD"
            << "ann" << true << "Invalid Group Name" << int(FocusTarget::GroupName);
        QTest::newRow("other group's")
            << "MOD"
            << " OTHER" << true << "Invalid Group Name" << int(FocusTarget::GroupName);
    }
    void groupRefusals()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(bool, members);
        Fixture f;
        const qint32 ann = f.add(QStringLiteral("Ann"));
        QVERIFY(f.addGroup(QStringLiteral("Other"), {ann}));
        const qint32 mine = f.addGroup(QStringLiteral("Mine"), {ann});
        const int counted = f.counter(QStringLiteral("Group"));
        GroupDraft g;
        g.name = name;
        if (members)
            g.members.append(f.line(ann));
        f.book.groupId = mine;
        const SaveResult r = f.book.GroupSave(mode, g);
        QVERIFY(!r.saved);
        QTEST(f.answers.last().text, "message");
        QTEST(int(r.focus), "focus");
        QCOMPARE(f.counter(QStringLiteral("Group")), counted);
        QCOMPARE(f.text(QStringLiteral("SELECT sGroupName FROM tGroup WHERE nGroupId = ?"), {mine}),
                 QStringLiteral("Mine"));
        QVERIFY(!f.db().inTransaction());
    }

    void groupModReplacesMembers()
    {
        Fixture f;
        const qint32 a = f.add(QStringLiteral("A")), b = f.add(QStringLiteral("B")),
                     c = f.add(QStringLiteral("C"));
        const qint32 g = f.addGroup(QStringLiteral(" Crew "), {a, b});
        QCOMPARE(f.text(QStringLiteral("SELECT sGroupName FROM tGroup WHERE nGroupId = ?"), {g}),
                 QStringLiteral("Crew"));
        f.book.DisplayName = QStringLiteral("crew");
        f.book.Groupmodify();
        QCOMPARE(f.windows->group.members.size(), 2);
        QCOMPARE(f.windows->candidates.size(), 1);
        QCOMPARE(f.windows->candidates.first().custId, c);
        GroupDraft d;
        d.name = QStringLiteral("Crew");
        d.members = {f.line(a), f.line(c), f.line(c)};
        QVERIFY(f.book.GroupSave(QStringLiteral("MOD"), d));
        QList<qint32> ids;
        for (const auto &r : f.db().query(QStringLiteral("SELECT nCustId FROM tGroupMembers WHERE "
                                                         "nGroupId = ? ORDER BY nCustId"),
                                          {g}))
            ids << r.toInt(QStringLiteral("nCustId"));
        QCOMPARE(ids, (QList<qint32>{a, c}));
    }

    void deletionsKeepWhatTheyShould()
    {
        Fixture f;
        const qint32 a = f.add(QStringLiteral("A")), b = f.add(QStringLiteral("B"));
        f.db().execute(QStringLiteral("INSERT INTO tRefMailAddr (nCustId, sAdditionalMailId) "
                                      "VALUES (?, 'more@x.io')"),
                       {a});
        const qint32 solo = f.addGroup(QStringLiteral("Solo"), {a});
        const qint32 pair = f.addGroup(QStringLiteral("Pair"), {a, b});
        QSignalSpy removed(&f.book, &Contavo::groupRemoved);

        QCOMPARE(f.book.fundelfromgroup(b, pair), 1);
        QCOMPARE(removed.count(), 0);

        f.book.customerid = a;
        QVERIFY(f.book.funDelUserGroup(ContactTexts::Contact));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tRefMailAddr")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tGroupMembers")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tGroup")), 0);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.at(0).at(0).toInt() + removed.at(1).at(0).toInt(), solo + pair);

        const qint32 g = f.addGroup(QStringLiteral("Kept"), {b});
        f.book.groupId = g;
        QVERIFY(f.book.funDelUserGroup(ContactTexts::Group));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tGroup")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tGroupMembers")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer")), 1);
    }

    // ---- merging -----------------------------------------------------------

    void mergeLinksTheSet()
    {
        Fixture f;
        const qint32 a = f.add(QStringLiteral("A")), b = f.add(QStringLiteral("B")),
                     c = f.add(QStringLiteral("C"));
        f.add(QStringLiteral("D"));
        QVERIFY(f.book.MergeSave({f.line(a), f.line(b, true), f.line(c)}));
        QCOMPARE(f.book.Custmergedefault, QStringLiteral("B"));
        QCOMPARE(f.book.customerid, b);
        auto list = f.book.Getmergelist(b);
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        auto candidates = f.book.GetMergeCustomdetails(1);
        QCOMPARE(candidates->count(), 1);
        f.book.DisplayName = QStringLiteral("b");
        f.book.viewmerge();
        QCOMPARE(f.windows->mergedNames, (QStringList{"A", "B", "C"}));

        // Without its default the set points at its first remaining member.
        f.book.customerid = b;
        QVERIFY(f.book.funDelUserGroup(ContactTexts::Contact));
        QCOMPARE(
            f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nrefCustid = ?"), {a}), 2);
        QCOMPARE(
            f.count(QStringLiteral("SELECT bCustDefault FROM tCustomer WHERE nCustID = ?"), {a}),
            1);
        // No line marked: nothing is written, and that is no failure.
        QVERIFY(f.book.MergeSave({f.line(c)}));
    }

    // A set left with one contact stands alone again, whichever member went,
    // and may be merged anew.
    void deletingAMemberOfAMergedSet_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("gone"); // index into the set; 0 is the default
        QTest::addColumn<int>("defaults");
        QTest::addColumn<int>("alone");
        QTest::newRow("member of two") << 2 << 1 << 0 << 2;
        QTest::newRow("default of two") << 2 << 0 << 0 << 2;
        QTest::newRow("member of three") << 3 << 2 << 1 << 1;
        QTest::newRow("default of three") << 3 << 0 << 1 << 1;
    }
    void deletingAMemberOfAMergedSet()
    {
        QFETCH(int, size);
        QFETCH(int, gone);
        Fixture f;
        QList<qint32> set;
        QList<ContactLine> lines;
        for (int i = 0; i < size; ++i) {
            set << f.add(QStringLiteral("C%1").arg(i));
            lines << f.line(set.last(), i == 0);
        }
        const qint32 other = f.add(QStringLiteral("Other"));
        QVERIFY(f.book.MergeSave(lines));
        f.book.customerid = set[gone];
        QVERIFY(f.book.funDelUserGroup(ContactTexts::Contact));
        QTEST(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE bCustDefault <> 0")),
              "defaults");
        // Alone: its own link and no default mark (the other contact counts too).
        QTEST(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nrefCustid = nCustID "
                                     "AND bCustDefault = 0")),
              "alone");
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nrefCustid NOT IN "
                                        "(SELECT nCustID FROM tCustomer)")),
                 0);
        if (size == 2) {
            const qint32 left = set[1 - gone];
            QVERIFY(f.book.MergeSave({f.line(left, true), f.line(other)}));
            QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nrefCustid = ?"),
                             {left}),
                     2);
        }
    }

    void mergeFailureChangesNothing()
    {
        Fixture f;
        const qint32 a = f.add(QStringLiteral("A")), b = f.add(QStringLiteral("B")),
                     c = f.add(QStringLiteral("C"));
        // The last update fails, after the others have run.
        if (testsupport::TestDatabase::onPostgres()) {
            f.db().execute(
                QStringLiteral("CREATE FUNCTION fail_merge() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'injected failure'; END $$ LANGUAGE plpgsql"));
            f.db().execute(QStringLiteral("CREATE TRIGGER fail_merge BEFORE UPDATE ON tCustomer "
                                          "FOR EACH ROW WHEN (NEW.nCustID = %1 AND "
                                          "NEW.nrefCustid <> OLD.nrefCustid) "
                                          "EXECUTE FUNCTION fail_merge()")
                               .arg(c));
        } else {
            f.db().execute(
                QStringLiteral("CREATE TRIGGER fail_merge BEFORE UPDATE ON tCustomer "
                               "WHEN NEW.nCustID = %1 AND NEW.nrefCustid <> OLD.nrefCustid "
                               "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                    .arg(c));
        }
        QVERIFY(!f.book.MergeSave({f.line(a), f.line(b, true), f.line(c)}));
        QVERIFY(f.answers.last().text.contains(QStringLiteral("injected failure")));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM tCustomer WHERE nrefCustid = nCustID "
                                        "AND bCustDefault = 0")),
                 3);
    }

    // ---- recipients --------------------------------------------------------

    void pickerLines_data()
    {
        QTest::addColumn<QStringList>("entries"); // prefix|group|name
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("cc");
        QTest::addColumn<QStringList>("bcc");
        QTest::newRow("group then contact")
            << QStringList{"To|G|A", "To|G|B", "To||C"} << QStringList{"G*", "C"} << QStringList()
            << QStringList();
        QTest::newRow("group in two fields") << QStringList{"To|G|A", "Cc|G|A"} << QStringList{"G*"}
                                             << QStringList{"G*"} << QStringList();
        QTest::newRow("two runs") << QStringList{"To|G|A", "To||C", "To|G|B"}
                                  << QStringList{"G*", "C", "G*"} << QStringList() << QStringList();
        QTest::newRow("any case, unknown prefix")
            << QStringList{"bcc||X", "BCC||Y", "Reply||Z"} << QStringList() << QStringList()
            << QStringList{"X", "Y"};
    }
    void pickerLines()
    {
        QFETCH(QStringList, entries);
        Recipients r;
        for (const QString &e : entries) {
            const QStringList p = e.split(QLatin1Char('|'));
            r.append({false, p[1], p[2], QString(), p[0]});
        }
        const PickerLists lists = pickerListsFrom(r);
        const auto shown = [](const QList<PickerLine> &l) {
            QStringList out;
            for (const PickerLine &x : l)
                out << x.text + (x.group ? QStringLiteral("*") : QString());
            return out;
        };
        QTEST(shown(lists.to), "to");
        QTEST(shown(lists.cc), "cc");
        QTEST(shown(lists.bcc), "bcc");
    }

    void dispProperties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("group, blanks around") << " G " << QStringList{":A<a@x.io>", ":B<b@x.io>"};
        QTest::newRow("contact") << "c" << QStringList{":C<c@x.io>"};
        QTest::newRow("unknown") << "Nobody" << QStringList();
        QTest::newRow("an address") << "a@x.io" << QStringList();
    }
    void dispProperties()
    {
        QFETCH(QString, name);
        Fixture f;
        const qint32 a = f.add(QStringLiteral("A")), b = f.add(QStringLiteral("B"));
        f.add(QStringLiteral("C"));
        QVERIFY(f.addGroup(QStringLiteral("G"), {a, b}));
        const auto got = f.book.DispProperties(name);
        QVERIFY(got);
        QStringList shown = names(*got);
        shown.sort();
        QTEST(shown, "entries");
    }

    void pickerOkRebuildsTheCollection()
    {
        Fixture f;
        const qint32 a = f.add(QStringLiteral("A")), b = f.add(QStringLiteral("B"));
        f.add(QStringLiteral("C"));
        f.db().execute(QStringLiteral("INSERT INTO tRefMailAddr (nCustId, sAdditionalMailId) "
                                      "VALUES (?, 'other@x.io')"),
                       {a});
        QVERIFY(f.addGroup(QStringLiteral("G"), {a, b}));
        Recipients r{{false, QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("a@x.io"),
                      QStringLiteral("To")},
                     {false, QStringLiteral("G"), QStringLiteral("B"), QStringLiteral("b@x.io"),
                      QStringLiteral("To")},
                     {false, QString(), QStringLiteral("A"), QStringLiteral("other@x.io"),
                      QStringLiteral("Bcc")},
                     {true, QString(), QStringLiteral("free@y.io"), QStringLiteral("free@y.io"),
                      QStringLiteral("cc")}};
        f.windows->picker = [](Contavo &) {
            PickerLists l;
            l.to = {{QStringLiteral("G"), true, false}, {QStringLiteral("c"), false, false}};
            l.cc = {{QStringLiteral("free@y.io"), false, true},
                    {QStringLiteral("evil@y.io\r\nBcc: all@y.io"), false, true}};
            l.bcc = {{QStringLiteral("A"), false, false}, {QStringLiteral("Gone"), false, false}};
            return std::optional(l);
        };
        QVERIFY(f.book.Recipients(r, 2));
        QCOMPARE(f.book.Entrytype, 2);
        QCOMPARE(f.windows->pickerShown.to.size(), 1);
        QCOMPARE(names(r), (QStringList{"To:A<a@x.io>/G", "To:B<b@x.io>/G", "To:C<c@x.io>",
                                        "Cc:free@y.io<free@y.io>", "BCc:A<a@x.io>"}));
        QVERIFY(r[3].skipcheck);
        QCOMPARE(f.answers.last().text, QStringLiteral("Invalid E-Mail Id"));
    }

    // A line picked from the book's list goes by the contact's id; one
    // without a display name comes back as its address, taken as typed.
    void pickedLinesGoByTheContactsId()
    {
        Fixture f;
        f.insertContact(5, QString(), QStringLiteral("nn@x.io"));
        f.insertContact(6, QString(), QStringLiteral("mm@x.io"));
        const qint32 ann = f.add(QStringLiteral("Ann"));
        f.windows->picker = [ann](Contavo &) {
            PickerLists l;
            l.to = {{ContactTexts::NoDisplayName, false, false, 5},
                    {ContactTexts::NoDisplayName, false, false, 6},
                    {QStringLiteral("Ann"), false, false, ann}};
            l.cc = {{ContactTexts::NoDisplayName, false, false, 0}};
            return std::optional(l);
        };
        Recipients r;
        QVERIFY(f.book.Recipients(r, 1));
        QCOMPARE(names(r),
                 (QStringList{"To:nn@x.io<nn@x.io>", "To:mm@x.io<mm@x.io>", "To:Ann<ann@x.io>"}));
        QVERIFY(r[0].skipcheck);
        QVERIFY(!r[2].skipcheck);
    }

    void pickerCancelLeavesTheCollection()
    {
        Fixture f;
        f.add(QStringLiteral("A"));
        const Recipients before{{true, QString(), QStringLiteral("x@y.io"),
                                 QStringLiteral("x@y.io"), QStringLiteral("To")}};
        Recipients r = before;
        QVERIFY(!f.book.Recipients(r, 1));
        QCOMPARE(r, before);
        // A failure while rebuilding leaves it too.
        f.windows->picker = [](Contavo &) {
            PickerLists l;
            l.to = {{QStringLiteral("A"), false, false}};
            return std::optional(l);
        };
        f.db().execute(QStringLiteral("DROP TABLE tGroup"));
        QVERIFY(!f.book.Recipients(r, 1));
        QCOMPARE(r, before);
    }

    // ---- export ------------------------------------------------------------

    void exportWritesTheLines()
    {
        Fixture f;
        const QString path = f.t.tempPath(QStringLiteral("out.csv"));
        f.windows->exportPath = path;
        QVERIFY(f.book.Export());
        QCOMPARE(readAll(path), QString());

        f.db().execute(
            QStringLiteral("INSERT INTO tCustomer (nCustID, sFirstName) VALUES (7, ' Ann ')"));
        f.db().execute(
            QStringLiteral("INSERT INTO tCustomer (nCustID, sFirstName, sLastName, "
                           "sDisplayname) VALUES (8, 'Smith, Jo', '=1+2', 'say \"hi\"')"));
        f.answers.enqueue(pickwell::AnswerNo);
        QVERIFY(!f.book.Export());
        QVERIFY(f.answers.last().text.contains(QStringLiteral("already exists")));
        QCOMPARE(readAll(path), QString());

        f.answers.enqueue(pickwell::AnswerYes);
        QVERIFY(f.book.Export());
        const QString text = readAll(path);
        QVERIFY(text.startsWith(QStringLiteral("7,Ann") + QString(26, QLatin1Char(',')) +
                                QStringLiteral("\r\n")));
        const auto rows = readCsv(text);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].size(), 28);
        QCOMPARE(rows[1][1], QStringLiteral("Smith, Jo"));
        QCOMPARE(rows[1][3], QStringLiteral("'=1+2"));
        QCOMPARE(rows[1][21], QStringLiteral("say \"hi\""));

        // Cancel writes nothing, also after a saved export.
        f.windows->exportPath.clear();
        QVERIFY(!f.book.Export());
        QCOMPARE(readAll(path), text);
    }

    // What a spreadsheet would run as a formula gets an apostrophe; numbers
    // and telephone numbers stay as they are.
    void exportFieldGuardsFormulas_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("phone") << "+44 20 7946 0958"
                               << "+44 20 7946 0958";
        QTest::newRow("phone with brackets") << " +1 (555) 123-4567"
                                             << "+1 (555) 123-4567";
        QTest::newRow("negative") << "-42.5"
                                  << "-42.5";
        QTest::newRow("plus alone") << "+"
                                    << "'+";
        QTest::newRow("plus formula") << "+cmd|' /C calc'!A0"
                                      << "'+cmd|' /C calc'!A0";
        QTest::newRow("minus formula") << "-2+3"
                                       << "'-2+3";
        QTest::newRow("minus word") << "-SUM(A1)"
                                    << "'-SUM(A1)";
        QTest::newRow("equals number") << "=1"
                                       << "'=1";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("plain") << "Ann"
                               << "Ann";
        QTest::newRow("quoted") << "+1, ext. 2"
                                << "\"'+1, ext. 2\"";
    }
    void exportFieldGuardsFormulas()
    {
        QFETCH(QString, value);
        QTEST(exportField(value), "written");
    }

    // The customers' addresses are the user's alone, whatever the umask, also
    // where the export replaces a file open to others.
    void exportIsTheUsersAlone()
    {
        Fixture f;
        f.insertContact(1, QStringLiteral("Ann"), QStringLiteral("ann@x.io"));
        const mode_t umaskBefore = ::umask(022);
        const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
        const auto modeOf = [](const QString &path) {
            struct stat st = {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                         : -1;
        };
        const QString path = f.t.tempPath(QStringLiteral("private.csv"));
        QVERIFY(writeExport(f.db(), path));
        QCOMPARE(modeOf(path), 0600);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(modeOf(path), 0644);
        QVERIFY(writeExport(f.db(), path));
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(readCsv(readAll(path)).size(), 1);
    }

    void exportCancelledMidwayWritesNothing()
    {
        Fixture f;
        for (int i = 1; i <= 1200; ++i)
            f.insertContact(i, QStringLiteral("c%1").arg(i), QStringLiteral("c%1@x.io").arg(i));
        const QString path = f.t.tempPath(QStringLiteral("big.csv"));
        int calls = 0;
        QVERIFY(!writeExport(f.db(), path, [&](int done, int total) {
            ++calls;
            return done < total / 2;
        }));
        QVERIFY(calls >= 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(writeExport(f.db(), path));
        QCOMPARE(readCsv(readAll(path)).size(), 1200);
    }

    // ---- failures ----------------------------------------------------------

    void disconnectedQueriesReport()
    {
        Fixture f;
        f.book.Disconnect();
        QVERIFY(!f.book.GetGroup());
        QCOMPARE(f.answers.count(), 1);
        QVERIFY(f.answers.last().text.contains(QStringLiteral("no database connection")));
        QVERIFY(!f.book.DispProperties(QStringLiteral("x")));
    }
};

QTEST_MAIN(TestContavo)
#include "tst_contavo.moc"
