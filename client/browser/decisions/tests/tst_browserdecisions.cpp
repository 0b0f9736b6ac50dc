#include "client/browser/decisions/commandenabling.h"
#include "client/browser/decisions/deletedecision.h"
#include "client/browser/decisions/folderroute.h"
#include "client/browser/decisions/foldersets.h"
#include "client/browser/decisions/logonsetup.h"
#include "client/browser/decisions/multireply.h"
#include "client/browser/decisions/noticecycle.h"
#include "client/browser/decisions/rapidreplies.h"
#include "client/browser/decisions/replytree.h"
#include "client/browser/decisions/selectioncollapse.h"
#include "client/core/pendrelconstants.h"
#include "platform/core/comerror.h"
#include "user/userlist.h"
#include "views/view/viewlist.h"

#include <QTest>

using namespace browserdecisions;

namespace {

view::ViewCollection viewEntry(qint32 id, const QString &name, qint32 type, qint32 owner,
                               const QString &description = QString())
{
    view::ViewCollection v;
    v.setID(id);
    v.setName(name);
    v.setViewType(type);
    v.setOwnerID(owner);
    v.setDescription(description);
    return v;
}

user::UserCollection userEntry(qint32 id, const QString &login, bool disabled = false)
{
    user::UserCollection u;
    u.userid = id;
    u.LoginName = login;
    u.AccountDisabled = disabled;
    u.sAccessKey = user::UserCollection::accessKeyOf(id);
    return u;
}

QStringList keys(const FolderSet &set)
{
    QStringList k;
    for (const FolderNode &n : set)
        k << n.key;
    return k;
}

QStringList treeLines(const QList<ReplyNode> &nodes)
{
    QStringList lines;
    for (const ReplyNode &n : nodes)
        lines << n.key + QLatin1Char('<') + n.parentKey;
    return lines;
}

ReplyMessage mail(qint32 id, qint32 reference, qint32 table = pendrel::dtcInbox, qint32 color = 0)
{
    return ReplyMessage{id, reference, QStringLiteral("m%1").arg(id), table, color};
}

} // namespace

class TestBrowserDecisions : public QObject
{
    Q_OBJECT

private slots:
    void viewsSetListsWhatTheUserMaySee()
    {
        view::ViewList views;
        views.add(viewEntry(0, "SysView", -1, 0));
        views.add(viewEntry(3, "Mine private", 0, 7));
        views.add(viewEntry(4, "Theirs public", 1, 8));
        views.add(viewEntry(5, "Theirs private", 0, 8));
        views.add(viewEntry(6, "Mine public", 1, 7));
        views.add(viewEntry(9, "Odd type", 2, 7));
        const FolderSet set = viewsSet("anna", 7, views);
        QCOMPARE(keys(set), (QStringList{"System", "Inbox", "Outbox", "Sent", "Deleted", "Closed",
                                         "FollowUp", "Public", "Private", "3A", "4A", "6A"}));
        QCOMPARE(set.at(0).text, QStringLiteral("anna"));
        QCOMPARE(set.at(3).text, QStringLiteral("Sent Items"));
        QCOMPARE(set.at(3).parent, QStringLiteral("System"));
        QCOMPARE(set.at(6).text, QStringLiteral("Follow Up"));
        QCOMPARE(set.at(9).parent, QStringLiteral("Private"));
        QCOMPARE(set.at(9).picture, QStringLiteral("Private"));
        QCOMPARE(set.at(10).parent, QStringLiteral("Public"));
        QCOMPARE(set.at(10).text, QStringLiteral("Theirs public"));
        for (const FolderNode &n : set)
            QVERIFY(n.expanded);
        QVERIFY(hasSavedViews(views));

        view::ViewList onlySystem;
        onlySystem.add(viewEntry(0, "SysView", -1, 0));
        QCOMPARE(viewsSet("anna", 7, onlySystem).size(), 9);
        QVERIFY(!hasSavedViews(onlySystem));
    }

    void usersAndReportsSets()
    {
        user::UserList users;
        users.add(userEntry(7, "anna"));
        users.add(userEntry(8, "bob", true));
        users.add(userEntry(9, "carl"));
        const FolderSet set = usersSet("anna", users);
        QCOMPARE(keys(set), (QStringList{"Messages", "0A", "Users", "7A", "9A"}));
        QCOMPARE(set.at(1).text, QStringLiteral("UnAssigned"));
        QCOMPARE(set.at(1).picture, QStringLiteral("UnAssigned"));
        QCOMPARE(set.at(4).parent, QStringLiteral("Users"));
        QCOMPARE(set.at(4).text, QStringLiteral("carl"));

        const FolderSet none = reportsSet({});
        QCOMPARE(none.size(), 1);
        QCOMPARE(none.at(0).text, QStringLiteral("Graphs"));
        const FolderSet two = reportsSet({"Load", "Age"});
        QCOMPARE(two.at(2).text, QStringLiteral("Age"));
        QVERIFY(two.at(2).key.isEmpty());
        QCOMPARE(graphPosition(1), 0);
        QCOMPARE(graphPosition(3), 2);
    }

    void rebuildReopensByKey()
    {
        view::ViewList views;
        views.add(viewEntry(3, "Mine", 0, 7));
        const FolderSet set = viewsSet("anna", 7, views);
        QCOMPARE(reopenKey(set, "3A"), QStringLiteral("3A"));
        QCOMPARE(reopenKey(set, "Sent"), QStringLiteral("Sent"));
        // Gone, or never one: the Inbox.
        QCOMPARE(reopenKey(set, "99A"), QStringLiteral("Inbox"));
        QCOMPARE(reopenKey(set, QString()), QStringLiteral("Inbox"));
        QCOMPARE(reopenKey(reportsSet({}), QString()), QString());
    }

    void router_data()
    {
        QTest::addColumn<QString>("folderSet");
        QTest::addColumn<bool>("messages");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("viewId");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("label");
        const int folder = int(FolderRoute::Kind::Folder);
        const int saved = int(FolderRoute::Kind::SavedView);
        const int none = int(FolderRoute::Kind::NotFetched);
        QTest::newRow("inbox, messages")
            << "Views" << true << "Inbox"
            << "Inbox"
            << "System" << folder << "Inbox" << 0 << int(pendrel::mtcMessages) << QVariantList{7, 7}
            << "\\\\anna\\Messages\\Inbox";
        QTest::newRow("inbox, threads")
            << "VIEWS" << false << "Inbox"
            << "Inbox"
            << "system" << folder << "Inbox" << 0 << int(pendrel::mtcThreads) << QVariantList{7, 7}
            << "\\\\anna\\Threads\\Inbox";
        QTest::newRow("saved view") << "Views" << true << "12A"
                                    << "Refunds"
                                    << "Public" << saved << "" << 12 << int(pendrel::mtcMessages)
                                    << QVariantList{7, 7} << "\\\\anna\\Messages\\Refunds";
        QTest::newRow("unassigned")
            << "Users" << true << "0A"
            << "UnAssigned"
            << "Messages" << folder << "Inbox" << 0 << int(pendrel::mtcMessages)
            << QVariantList{0, 0} << "\\\\anna\\Messages\\UnAssigned";
        QTest::newRow("another user")
            << "users" << false << "9A"
            << "carl"
            << "Users" << folder << "Inbox" << 0 << int(pendrel::mtcThreads) << QVariantList{9, 9}
            << "\\\\anna\\Threads\\carl Inbox";
        for (const char *group : {"Messages", "Users", "Private", "Public", "System"})
            QTest::addRow("group %s", group) << "Views" << true << group << group << "" << none
                                             << "" << 0 << 0 << QVariantList{} << "";
        QTest::newRow("graphs") << "Reports" << true << ""
                                << "Load"
                                << "Reports" << none << "" << 0 << 0 << QVariantList{} << "";
    }

    void router()
    {
        QFETCH(QString, folderSet);
        QFETCH(bool, messages);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, parent);
        QFETCH(int, kind);
        user::UserList users;
        users.add(userEntry(7, "anna"));
        users.add(userEntry(9, "carl"));
        const RouteContext context{folderSet, messages, "anna", 7, &users};
        const FolderRoute route = routeOf(NodeRef{key, text, parent}, context);
        QCOMPARE(int(route.kind), kind);
        if (route.kind == FolderRoute::Kind::NotFetched)
            return;
        QTEST(route.folder, "folder");
        QTEST(int(route.viewId), "viewId");
        QTEST(int(route.messageType), "type");
        QTEST(route.parameters, "params");
        QTEST(route.label, "label");
    }

    void routerRefusesAnUnknownUser()
    {
        user::UserList users;
        const RouteContext context{"Users", true, "anna", 7, &users};
        try {
            routeOf(NodeRef{"9A", "carl", "Users"}, context);
            QFAIL("no error");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), 5L);
        }
    }

    void descriptions()
    {
        view::ViewList views;
        views.add(viewEntry(12, "Refunds", 1, 8, "Mail about refunds"));
        RouteContext context{"Views", true, "anna", 7, nullptr};
        QCOMPARE(nodeDescription({"Sent", "Sent Items", "System"}, context, views),
                 std::optional<QString>("SentMessages"));
        QCOMPARE(nodeDescription({"Public", "Public", ""}, context, views),
                 std::optional<QString>("Public"));
        QCOMPARE(nodeDescription({"12A", "Refunds", "Public"}, context, views),
                 std::optional<QString>("Mail about refunds"));
        QCOMPARE(nodeDescription({"13A", "Gone", "Public"}, context, views), std::nullopt);
        context.messageMode = false;
        QCOMPARE(nodeDescription({"Inbox", "Inbox", "System"}, context, views),
                 std::optional<QString>("InboxThreads"));
        context.folderSet = "Users";
        QCOMPARE(nodeDescription({"0A", "UnAssigned", "Messages"}, context, views),
                 std::optional<QString>("UnAssigned"));
        QCOMPARE(nodeDescription({"9A", "carl", "Users"}, context, views),
                 std::optional<QString>("InboxThreads"));
        context.folderSet = "Reports";
        QCOMPARE(nodeDescription({"", "Load", "Reports"}, context, views), std::nullopt);
        QCOMPARE(itemsCaption(0), QStringLiteral("0 Items"));
        QCOMPARE(itemsCaption(1234), QStringLiteral("1234 Items"));
    }

    void replyTree_data()
    {
        QTest::addColumn<QList<ReplyMessage>>("messages");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("chain A-B-C") << QList<ReplyMessage>{mail(3, 2), mail(1, 0), mail(2, 1)}
                                     << QStringList{"1A<", "2A<1A", "3A<2A"};
        QTest::newRow("siblings in list order")
            << QList<ReplyMessage>{mail(1, 0), mail(5, 1), mail(4, 1), mail(6, 4)}
            << QStringList{"1A<", "5A<1A", "4A<1A", "6A<4A"};
        QTest::newRow("orphan is a root")
            << QList<ReplyMessage>{mail(1, 0), mail(2, 99)} << QStringList{"1A<", "2A<"};
        QTest::newRow("self reference is a root")
            << QList<ReplyMessage>{mail(4, 4), mail(5, 4)} << QStringList{"4A<", "5A<4A"};
        QTest::newRow("two-message cycle is cut")
            << QList<ReplyMessage>{mail(8, 9), mail(9, 8), mail(10, 9)}
            << QStringList{"8A<", "9A<8A", "10A<9A"};
        QTest::newRow("second message of an id left out")
            << QList<ReplyMessage>{mail(1, 0), mail(2, 1), mail(2, 1)}
            << QStringList{"1A<", "2A<1A"};
    }

    void replyTree()
    {
        QFETCH(QList<ReplyMessage>, messages);
        QFETCH(QStringList, lines);
        QCOMPARE(treeLines(browserdecisions::replyTree(messages)), lines);
    }

    void replyNodesCarryTheirData()
    {
        const QList<ReplyNode> nodes = browserdecisions::replyTree(
            {mail(31, 30, pendrel::dtcSentItems, 5), mail(30, 0, pendrel::dtcInbox, 255),
             mail(32, 31, pendrel::dtcOUTbox, 9)});
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(nodes.at(0).text, QStringLiteral("m30~30~0"));
        QCOMPARE(nodes.at(0).tag, 2);
        QCOMPARE(nodes.at(0).picture, QStringLiteral("MailMessage"));
        QCOMPARE(nodes.at(1).text, QStringLiteral("m31~31~30"));
        QCOMPARE(nodes.at(1).picture, QStringLiteral("Reply"));
        QCOMPARE(nodes.at(2).picture, QString());
        for (const ReplyNode &n : nodes)
            QCOMPARE(n.color, 255); // the root's
        QCOMPARE(historyText(nodes, {"B", "A", "C"}), QStringLiteral("\r\nA\r\nB\r\nC"));
    }

    void deepChainAndLongRing()
    {
        const int n = 5000;
        QList<ReplyMessage> chain;
        for (int i = 1; i <= n; ++i)
            chain << mail(i, i - 1);
        const QList<ReplyNode> nodes = browserdecisions::replyTree(chain);
        QCOMPARE(nodes.size(), n);
        QCOMPARE(nodes.last().parentKey, QStringLiteral("4999A"));
        chain[0].referenceId = n; // closes the chain into a ring
        const QList<ReplyNode> ring = browserdecisions::replyTree(chain);
        QCOMPARE(ring.size(), n);
        QVERIFY(ring.first().parentKey.isEmpty());
    }

    void collapseKeepsTheHighestIdPerConversation()
    {
        const QList<CollapsedRow> rows = collapseSelection(
            {{"9A", "100", 1}, {"12A", "200", 2}, {"10A", "100", 3}, {"3A", "200", 4}});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).conversationKey, QStringLiteral("100A"));
        QCOMPARE(rows.at(0).row.key, QStringLiteral("10A")); // 9 < 10 as numbers
        QCOMPARE(rows.at(0).row.tag, 3);
        QCOMPARE(rows.at(1).row.key, QStringLiteral("12A"));
    }

    void openingDecision()
    {
        QCOMPARE(decideOpening(1, pendrel::atcForward).kind, OpeningDecision::Kind::Single);
        QCOMPARE(decideOpening(0, pendrel::atcReply).kind, OpeningDecision::Kind::Single);
        QCOMPARE(decideOpening(2, pendrel::atcReply).kind, OpeningDecision::Kind::MultiReply);
        QCOMPARE(decideOpening(2, pendrel::atcEscalate).kind, OpeningDecision::Kind::MultiReply);
        const OpeningDecision fwd = decideOpening(2, pendrel::atcForward);
        QCOMPARE(fwd.kind, OpeningDecision::Kind::Refused);
        QCOMPARE(fwd.text, QStringLiteral("Mutiple messages cannot be forwarded"));
        QCOMPARE(decideOpening(3, pendrel::atcRead).text,
                 QStringLiteral("Mutiple messages cannot be read"));
    }

    void prefixes_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("0") << 0 << "RE:";
        QTest::newRow("new") << 1 << "";
        QTest::newRow("reply") << 2 << "RE:";
        QTest::newRow("reply to all") << 3 << "RE:";
        QTest::newRow("forward") << 4 << "FWD:";
        QTest::newRow("read") << 5 << "";
        QTest::newRow("escalate") << 6 << "XLD:9:";
        QTest::newRow("other") << 7 << "";
    }
    void prefixes()
    {
        QFETCH(int, action);
        QTEST(subjectPrefix(action, 9), "prefix");
    }

    void progressTexts()
    {
        QCOMPARE(multiReplyPercent(1, 2), QStringLiteral("50.00%"));
        QCOMPARE(multiReplyPercent(2, 2), QStringLiteral("100.00%"));
        QCOMPARE(multiReplyPercent(1, 3), QStringLiteral("33.33%"));
        const int max = deleteProgressMaximum(3);
        QCOMPARE(max, 4);
        QCOMPARE(deleteProgressValue(max, 3), 1);
        QCOMPARE(deleteProgressPercent(max, 3), QStringLiteral("25.00%"));
        QCOMPARE(deleteProgressPercent(max, 2), QStringLiteral("50.00%"));
        QCOMPARE(deleteProgressPercent(max, 1), QStringLiteral("75.00%"));
    }

    void enablingAllOff()
    {
        const QList<ToolState> states = messageActionStates(MessageFlags{});
        QCOMPARE(states.size(), 17);
        for (const ToolState &s : states)
            QVERIFY(!s.value);
        QCOMPARE(states.at(0).tool, QStringLiteral("miAReply"));
        QCOMPARE(states.at(11), (ToolState{"RtclkThreadHeader", "RtclkThreadClose",
                                           ToolState::Property::Visible, false}));
    }

    void enablingOfEachFlagMatchesTheirTable_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("CanReply") << 0 << QStringList{"miAReply",       "miAReplytoall",
                                                      "miAForward",     "RtclkReply",
                                                      "RtclkForward",   "tbriReply",
                                                      "tbriReplytoall", "tbriForward",
                                                      "RtclkEscalate",  "RtclkRapidReplyFrom",
                                                      "RtclkCategorise"};
        QTest::newRow("CanDelete") << 1 << QStringList{"RtclkDeleteMsg", "RtclkDeleteThread"};
        QTest::newRow("CanUndelete") << 2 << QStringList{"RtclkUnDeleteMsg", "RtclkUnDeleteThread"};
        QTest::newRow("ThreadOpen") << 3 << QStringList{"RtclkThreadClose"};
        QTest::newRow("CanAssign") << 4 << QStringList{"RtclkMsgAssign"};
    }
    void enablingOfEachFlagMatchesTheirTable()
    {
        QFETCH(int, flag);
        QFETCH(QStringList, tools);
        MessageFlags f;
        bool *fields[] = {&f.CanReply, &f.CanDelete, &f.CanUndelete, &f.ThreadOpen, &f.CanAssign};
        *fields[flag] = true;
        QStringList on;
        for (const ToolState &s : messageActionStates(f))
            if (s.value)
                on << s.tool;
        QCOMPARE(on, tools);
    }

    void flagsFromRightsAndMessage()
    {
        user::UserRecord u;
        u.AllowReply = u.AllowDelete = u.AllowAssign = true;
        QCOMPARE(flagsForMessage(u, pendrel::dtcInbox, 0, pendrel::tscOpen),
                 (MessageFlags{true, true, false, true, true}));
        QCOMPARE(flagsForMessage(u, pendrel::dtcSentItems, 1, pendrel::tscClosed),
                 (MessageFlags{false, true, true, false, true}));
        u.AllowDelete = false;
        QVERIFY(!flagsForMessage(u, pendrel::dtcInbox, 1, 1).CanUndelete);
        u.AllowDelete = true;
        QCOMPARE(flagsForThread(u, "deleted", "1"), (MessageFlags{false, true, true, false, true}));
        QCOMPARE(flagsForThread(u, "Inbox", "2"), (MessageFlags{false, true, false, true, true}));
        QCOMPARE(flagsForThread(u, "Inbox", "0"), (MessageFlags{false, true, false, false, true}));
        QCOMPARE(usersMenuStates().size(), 2);
        QCOMPARE(advancedMenuStates(true).size(), 8);
        QVERIFY(!advancedMenuStates(false).at(7).value);
    }

    void viewsMenuEnablingMatchesTheirTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("move"); // -1 unchanged
        QTest::newRow("system root") << "SYSTEM"
                                     << "" << false << 0;
        QTest::newRow("public root") << "Public"
                                     << "" << false << 0;
        QTest::newRow("inbox") << "Inbox"
                               << "system" << false << 0;
        QTest::newRow("public view") << "6A"
                                     << "PUBLIC" << true << 0;
        QTest::newRow("private view") << "5A"
                                      << "private" << true << 1;
        QTest::newRow("user node") << "3A"
                                   << "Users" << true << -1;
        QTest::newRow("other root") << "Reports"
                                    << "" << true << -1;
    }

    void viewsMenuEnablingMatchesTheirTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(bool, enabled);
        QFETCH(int, move);
        const QList<ToolState> states = viewsMenuStates(key, parent);
        QCOMPARE(states.size(), move < 0 ? 5 : 6);
        for (const ToolState &s : states.mid(0, 5))
            QCOMPARE(s.value, enabled);
        QCOMPARE(states.at(0).tool, QStringLiteral("miEDelete"));
        if (move >= 0) {
            QCOMPARE(states.last().tool, QStringLiteral("RtclkMove"));
            QCOMPARE(states.last().value, move == 1);
        }
        for (const ToolState &s : states)
            QVERIFY(s.tool != QLatin1String("RtclkAddView"));
    }

    void deleteDecision_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("icon");
        const QString mark = "Are you sure to delete the message";
        const QString forGood = "This will delete the message permanently";
        QTest::newRow("inbox") << true << true << "Inbox" << 0 << 0 << mark << 1 << 2;
        QTest::newRow("deleted") << true << true << "deleted" << 0 << 0 << forGood << 2 << 10;
        QTest::newRow("OUTBOX") << true << true << "OUTBOX" << 0 << 0 << forGood << 2 << 10;
        QTest::newRow("shift 1") << true << true << "Inbox" << 1 << 0 << forGood << 2 << 10;
        QTest::newRow("shift 3") << true << true << "Inbox" << 3 << 0 << mark << 1 << 2;
        QTest::newRow("no right") << false << true << "Inbox" << 0 << 10001
                                  << "Doesn't have delete permission" << 0 << 0;
        QTest::newRow("no selection")
            << true << false << "Inbox" << 0 << 10002 << "Nothing to Delete" << 0 << 0;
    }
    void deleteDecision()
    {
        QFETCH(bool, right);
        QFETCH(bool, selection);
        QFETCH(QString, folder);
        QFETCH(int, shift);
        QFETCH(int, error);
        const DeleteDecision d = decideDelete(right, selection, folder, permanentByShift(shift));
        QCOMPARE(int(d.error), error);
        if (error) {
            QTEST(d.errorText, "text");
            return;
        }
        QTEST(d.question, "text");
        QTEST(int(d.deleteType), "type");
        QTEST(d.icon, "icon");
    }

    void rapidReplies()
    {
        const QList<RapidReplyTool> tools =
            rapidReplyTools({{12, "Thanks"}, {5, "Refund"}, {9, "Later"}});
        QCOMPARE(tools.size(), 3);
        QCOMPARE(tools.at(0), (RapidReplyTool{1001, "RapidReply12", 1, "Thanks", "RapidReply",
                                              "miARapidReply"}));
        QCOMPARE(tools.at(1).id, 1002);
        QCOMPARE(tools.at(1).name, QStringLiteral("RapidReply5"));
        QCOMPARE(tools.at(1).tag, 2);
        QCOMPARE(tools.at(2).name, QStringLiteral("RapidReply9"));
        QCOMPARE(tools.at(2).id, 1003);
        QVERIFY(rapidReplyTools({}).isEmpty());
    }

    void noticesTwoAssignmentsGiveOne()
    {
        NoticeCycle c;
        QVERIFY(!c.event(NoticeCycle::Notice::NewMail));
        QVERIFY(!c.event(NoticeCycle::Notice::NewMail));
        QVERIFY(c.NoticeShowing());
        QCOMPARE(c.due(), NoticeCycle::Notice::NewMail);
        QCOMPARE(c.due(), NoticeCycle::Notice::None);
        QVERIFY(!c.closed());
        QCOMPARE(c.state(), NoticeCycle::State::Idle);
        QVERIFY(!c.NoticeShowing());

        // Two more while the box is open: it closes once, one notice follows.
        c.event(NoticeCycle::Notice::NewMail);
        QCOMPARE(c.due(), NoticeCycle::Notice::NewMail);
        QVERIFY(c.event(NoticeCycle::Notice::NewMail));
        QVERIFY(!c.event(NoticeCycle::Notice::NewMail));
        QVERIFY(!c.closed());
        QCOMPARE(c.state(), NoticeCycle::State::Scheduled);
        QCOMPARE(c.due(), NoticeCycle::Notice::NewMail);
        QVERIFY(!c.closed());
        QCOMPARE(c.state(), NoticeCycle::State::Idle);
    }

    void noticesForcedCloseEndsTheClient()
    {
        NoticeCycle c;
        c.event(NoticeCycle::Notice::NewMail);
        QCOMPARE(c.due(), NoticeCycle::Notice::NewMail);
        QVERIFY(c.event(NoticeCycle::Notice::Disconnected)); // closes the mail notice
        QVERIFY(!c.closed());
        QVERIFY(!c.event(NoticeCycle::Notice::NewMail)); // closing: no more mail notices
        QCOMPARE(c.due(), NoticeCycle::Notice::Disconnected);
        QVERIFY(!c.event(NoticeCycle::Notice::NewMail));
        QVERIFY(c.closed());
        QCOMPARE(c.state(), NoticeCycle::State::Ended);
        QVERIFY(!c.event(NoticeCycle::Notice::NewMail));
        QCOMPARE(c.due(), NoticeCycle::Notice::None);
    }

    void logonSetupStopsAtTheFirstFailure()
    {
        LogonSetup setup;
        QStringList ran;
        setup.add(SetupStep::Caption, [&] { ran << "caption"; });
        setup.add(SetupStep::Templates,
                  [&] { throw platform::ComError(3704, "Templates", "no templates table"); });
        setup.add(SetupStep::RapidReplies, [&] { ran << "rapid"; });
        QVERIFY(setup.needed());
        const auto failure = setup.run();
        QVERIFY(failure);
        QCOMPARE(failure->step, SetupStep::Templates);
        QCOMPARE(failure->description, QStringLiteral("no templates table"));
        QCOMPARE(ran, QStringList{"caption"});
        QCOMPARE(setup.done(), QList<SetupStep>{SetupStep::Caption});
        QVERIFY(!setup.needed());
        setup.loggedOff();
        QVERIFY(setup.needed());
    }
};

QTEST_GUILESS_MAIN(TestBrowserDecisions)
#include "tst_browserdecisions.moc"
