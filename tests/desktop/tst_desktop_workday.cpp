// A working day on a desk, seen as a screen reader sees it: the customers' mail in
// the Inbox, walked with the arrow keys while the preview's header and body follow the
// highlighted row; the right-click band and a flat button found by name in the
// program's accessibility tree and pressed through it; a mail assigned to a colleague,
// whose own client tells him; a rapid reply queued for sending; a report's rows in the
// report viewer.
#include "desktopmail.h"
#include "tests/support/accessibletree.h"
#include "tests/support/mailtext.h"
#include "user/users.h"

using desktoptest::Suite;
using testsupport::Accessible;
using testsupport::AccessibleTree;

namespace {

struct Mail
{
    const char *subject;
    const char *body;
};

const Mail Mails[] = {
    {"Order 77", "Where is my order?"},
    {"Invoice 12", "The invoice has the wrong sum."},
    {"Delivery 5", "The parcel came open."},
};

QByteArray mailText(const Mail &m, int n)
{
    return testsupport::crlf(
        "From: Customer " + QByteArray::number(n) + " <customer" + QByteArray::number(n) +
        "@example.net>\nTo: help@ours.example\nSubject: " + m.subject +
        "\nMessage-ID: <desk-workday-" + QByteArray::number(n) +
        "@example.net>\nDate: Tue, 29 Dec 2026 1" + QByteArray::number(n) +
        ":00:00 +0000\nMIME-Version: 1.0\nContent-Type: text/plain; charset=us-ascii\n\n" + m.body +
        "\n");
}

const Mail *mailWithSubject(const QString &subject)
{
    for (const Mail &m : Mails)
        if (subject == QLatin1String(m.subject))
            return &m;
    return nullptr;
}

// The administrator's colleague, whose client is told of the mail assigned to him, and
// the reply template the administrator answers with.
const QString Colleague = QStringLiteral("pat");
const char *const TemplateName = "Shipped";
const char *const TemplateText = "Your order left our store today.";

bool teamOf(const QString &database)
{
    std::shared_ptr<platform::db::Database> db = desktoptest::openDatabase(database);
    if (!db)
        return false;
    user::Users u;
    u.Connect(db);
    u.LoginName = Colleague;
    u.FirstName = QStringLiteral("Pat");
    u.LastName = QStringLiteral("Colleague");
    u.Password = desktoptest::AdminPassword;
    u.AllowRead = u.AllowReply = u.AllowAssign = u.AllowClose = true;
    const bool added = bool(u.Save(QStringLiteral("ADD")));
    u.Disconnect();
    if (!added)
        return false;
    db->execute(QStringLiteral("INSERT INTO tTemplate (nTemplateId, sTemplateName, sTemplateText) "
                               "VALUES (1, ?, ?)"),
                {QLatin1String(TemplateName), QLatin1String(TemplateText)});
    return true;
}

// The lines of text in `area` of a screenshot: runs of pixel rows with dark pixels, at
// least a few rows high (the thin rules between a report's parts are no text).
int textLines(const QImage &shot, const QRect &area)
{
    const QRect inside = area.intersected(shot.rect());
    int lines = 0;
    int run = 0;
    for (int y = inside.top(); y <= inside.bottom() + 1; ++y) {
        bool ink = false;
        for (int x = inside.left(); y <= inside.bottom() && x <= inside.right() && !ink; ++x)
            ink = qGray(shot.pixel(x, y)) < 128;
        if (ink) {
            ++run;
            continue;
        }
        lines += run >= 4 ? 1 : 0;
        run = 0;
    }
    return lines;
}

} // namespace

class TestDesktopWorkday : public QObject
{
    Q_OBJECT

private slots:
    void aWorkingDayThroughTheAccessibilityTree()
    {
        Suite s(true);
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        QVERIFY(teamOf(s.database()));
        testsupport::PopMailbox mailbox;
        for (const Mail &m : Mails)
            mailbox.add(mailText(m, int(&m - Mails) + 1));
        std::unique_ptr<testsupport::DesktopProgram> server;
        QVERIFY2(desktoptest::startServing(s, mailbox, nullptr, server),
                 qPrintable(server->output()));
        testsupport::Desktop &d = s.d();
        AccessibleTree tree(d.sessionBus());
        QVERIFY2(tree.isUp(), qPrintable(tree.failure()));

        // The colleague logs on at a client of his own while the server fetches the mail,
        // once the alert server that tells him of his new mail is up.
        QVERIFY2(
            desktoptest::waitFor(
                [&] { return server->output().contains(QStringLiteral("listening on")); }, 20000),
            qPrintable(server->output()));
        std::unique_ptr<testsupport::DesktopProgram> second;
        const quint64 secondMain =
            desktoptest::clientLoggedOn(s, second, QStringLiteral("workday-0-colleague"), Colleague,
                                        desktoptest::AdminPassword);
        QVERIFY2(secondMain, qPrintable(second->output()));
        const Accessible secondApp = tree.application(second->pid());
        QVERIFY2(!secondApp.isNull(), "the colleague's client never joined the accessibility bus");
        QVERIFY2(desktoptest::awaitStored(s, int(std::size(Mails))), qPrintable(server->output()));

        std::unique_ptr<testsupport::DesktopProgram> client;
        const quint64 main = desktoptest::clientLoggedOn(s, client, QStringLiteral("workday-0"));
        QVERIFY2(main, qPrintable(client->output()));
        const Accessible app = tree.application(client->pid());
        QVERIFY2(!app.isNull(), "the client never joined the accessibility bus");

        // The Inbox, found by name in the folder tree.
        const Accessible inbox =
            tree.waitFor(app, QStringLiteral("Inbox"), QStringLiteral("tree item"));
        QVERIFY2(!inbox.isNull(), qPrintable(tree.dump(app, 12)));
        d.doubleClick(tree.extents(inbox).center());
        // The message list, the preview's header and its body boxes, found once: a walk
        // of the whole tree takes a while.
        Accessible list, header;
        QList<Accessible> bodies;
        const auto walk = [&](const auto &self, const Accessible &at, int depth) -> void {
            if (depth > 14 || (!list.isNull() && !header.isNull() && bodies.size() >= 2))
                return;
            for (const Accessible &c : tree.children(at)) {
                if (c.role == QStringLiteral("table") && list.isNull() &&
                    !tree.find(c, QStringLiteral("Subject"), QStringLiteral("column header"), 40)
                         .isEmpty() &&
                    !tree.find(c, QStringLiteral("ReplyTo"), QStringLiteral("column header"), 40)
                         .isEmpty())
                    list = c;
                else if (c.role == QStringLiteral("label") && c.name == QStringLiteral("Subject:"))
                    header = at;
                else if (c.role == QStringLiteral("text") && bodies.size() < 2)
                    bodies << c;
                if (c.role != QStringLiteral("table") && c.role != QStringLiteral("tool bar") &&
                    c.role != QStringLiteral("menu bar"))
                    self(self, c, depth + 1);
            }
        };
        walk(walk, app, 0);
        QVERIFY2(!list.isNull() && !header.isNull() && !bodies.isEmpty(),
                 qPrintable(tree.dump(app, 10)));
        const auto cellsNamed = [&](const QString &name) {
            QList<Accessible> cells;
            for (const Accessible &c : tree.children(list))
                if (c.role == QStringLiteral("cell") && c.name == name)
                    cells << c;
            return cells;
        };
        const auto listed = [&] {
            for (const Mail &m : Mails)
                if (cellsNamed(QLatin1String(m.subject)).isEmpty())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(listed(), 15000);
        d.screenshot(QStringLiteral("workday-1-inbox"));

        // What the list highlights and what the preview shows: the subject of the
        // selected row, the preview's subject label and its body.
        const auto highlighted = [&]() -> QString {
            for (const Accessible &c : tree.children(list))
                if (c.role == QStringLiteral("cell") && mailWithSubject(c.name) &&
                    tree.states(c).contains(QStringLiteral("selected")))
                    return c.name;
            return QString();
        };
        const auto previewShows = [&](const QString &subject) {
            const Mail *m = mailWithSubject(subject);
            bool named = false;
            for (const Accessible &c : tree.children(header))
                named = named || (c.role == QStringLiteral("label") && c.name == subject);
            if (!m || !named)
                return false;
            for (const Accessible &box : bodies)
                if (tree.text(box).contains(QLatin1String(m->body)))
                    return true;
            return false;
        };
        // A row's place in a column the list shows (the subject may lie beyond its edge).
        const QRect frame = d.geometry(main);
        const auto rowAt = [&](const QString &subject) {
            const QRect cell = tree.extents(cellsNamed(subject).first());
            return QPoint(frame.left() + 400, cell.center().y());
        };
        // The first row by the mouse, then the keys move the highlight; half a second
        // later the preview shows the highlighted mail, header and body.
        d.click(rowAt(QLatin1String(Mails[0].subject)));
        QTRY_VERIFY_WITH_TIMEOUT(!highlighted().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(previewShows(highlighted()), 5000);
        QStringList walked{highlighted()};
        for (const char *key : {"Down", "Down", "Up", "ctrl+Home", "Down", "End", "Home"}) {
            d.key(QLatin1String(key));
            QTest::qWait(300);
            const QString row = highlighted();
            QVERIFY2(!row.isEmpty(), key);
            QTRY_VERIFY2_WITH_TIMEOUT(previewShows(row),
                                      qPrintable(QStringLiteral("after %1 the list highlights %2 "
                                                                "but the preview shows another")
                                                     .arg(QLatin1String(key), row)),
                                      5000);
            walked << row;
        }
        d.screenshot(QStringLiteral("workday-2-walked"));
        QCOMPARE(QSet<QString>(walked.begin(), walked.end()).size(), 3);

        // A right click on another row: its band pops up, a child of the program with
        // its commands by name, and the preview shows that row.
        const QString before = highlighted();
        const Mail *other = before == QLatin1String(Mails[1].subject) ? &Mails[2] : &Mails[1];
        d.click(rowAt(QLatin1String(other->subject)), 3);
        Accessible band;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const Accessible &c : tree.children(app))
                    if (c.role == QStringLiteral("popup menu") &&
                        !tree.find(c, QStringLiteral("Reply"), QStringLiteral("menu item"))
                             .isEmpty())
                        band = c;
                return !band.isNull();
            }(),
            5000);
        QVERIFY(
            !tree.find(band, QStringLiteral("Forward"), QStringLiteral("menu item"), 40).isEmpty());
        d.screenshot(QStringLiteral("workday-3-band"));
        QCOMPARE(highlighted(), QLatin1String(other->subject));
        QVERIFY(previewShows(QLatin1String(other->subject)));
        d.key(QStringLiteral("Escape"));
        QVERIFY(d.waitForActive(main));

        // About's OK, a flat button, found by name and pressed as a screen reader does.
        const qint64 pid = client->pid();
        d.key(QStringLiteral("F1"));
        const quint64 about = d.waitForWindow(pid, QStringLiteral("^About "));
        QVERIFY2(about, "F1 showed no about box");
        Accessible ok;
        for (const Accessible &c : tree.children(app))
            if (c.name.startsWith(QStringLiteral("About ")))
                ok = tree.waitFor(c, QStringLiteral("OK"), QStringLiteral("push button"));
        QVERIFY2(!ok.isNull(), qPrintable(tree.dump(app, 3)));
        QVERIFY(tree.states(ok).contains(QStringLiteral("enabled")));
        d.screenshot(QStringLiteral("workday-4-about"));
        QVERIFY(tree.doAction(ok, QStringLiteral("Press")));
        QVERIFY(d.waitUntilGone(about));

        // A popped-up band of the client's by the entry it offers (also in a sub-band).
        const auto bandWith = [&](const QString &entry) {
            Accessible found;
            desktoptest::waitFor(
                [&] {
                    for (const Accessible &c : tree.children(app))
                        if (c.role == QStringLiteral("popup menu"))
                            for (const Accessible &item :
                                 tree.find(c, entry, QStringLiteral("menu item"), 40))
                                if (!tree.states(item).contains(QStringLiteral("hidden")))
                                    found = item;
                    return !found.isNull();
                },
                5000);
            return found;
        };
        // The object of that name and role on the screen (the bars keep hidden copies of
        // their tools), waited for.
        const auto shown = [&](const Accessible &root, const QString &name,
                               const QString &role = QString()) {
            Accessible found;
            desktoptest::waitFor(
                [&] {
                    for (const Accessible &a : tree.find(root, name, role))
                        if (tree.states(a).contains(QStringLiteral("showing")))
                            found = a;
                    return !found.isNull();
                },
                10000);
            return found;
        };
        const auto rightClickRow = [&](const Mail &m) {
            d.activate(main);
            if (!d.waitForActive(main))
                return false;
            d.click(rowAt(QLatin1String(m.subject)), 3);
            return true;
        };

        // The first mail assigned to the colleague through its band and the Assign window;
        // his client says so in a box of its own.
        QVERIFY(rightClickRow(Mails[0]));
        const Accessible assign = bandWith(QStringLiteral("Assign"));
        QVERIFY2(!assign.isNull(), qPrintable(tree.dump(app, 4)));
        d.screenshot(QStringLiteral("workday-5-assign-band"));
        d.click(tree.extents(assign).center());
        const quint64 users = d.waitForWindow(pid, QStringLiteral("^Assign$"));
        QVERIFY2(users, "Assign showed no list of users");
        QVERIFY(d.waitForActive(users));
        Accessible usersBox;
        for (const Accessible &c : tree.children(app))
            if (c.name == QStringLiteral("Assign") && c.role != QStringLiteral("popup menu"))
                usersBox = c;
        QVERIFY2(!usersBox.isNull(), qPrintable(tree.dump(app, 2)));
        const Accessible colleague = tree.waitFor(usersBox, Colleague);
        QVERIFY2(!colleague.isNull(), qPrintable(tree.dump(usersBox, 8)));
        // The colleague's row by the mouse, ticked by the space bar.
        d.click(tree.extents(colleague).center());
        QTRY_VERIFY_WITH_TIMEOUT(tree.states(colleague).contains(QStringLiteral("focused")), 5000);
        d.key(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(tree.states(colleague).contains(QStringLiteral("checked")), 5000);
        const Accessible assignOk =
            tree.waitFor(usersBox, QStringLiteral("OK"), QStringLiteral("push button"));
        QVERIFY2(!assignOk.isNull(), qPrintable(tree.dump(usersBox, 8)));
        d.screenshot(QStringLiteral("workday-6-assign"));
        QVERIFY(tree.doAction(assignOk, QStringLiteral("Press")));
        QVERIFY(d.waitUntilGone(users));
        QCOMPARE(desktoptest::scalar(
                     s.database(),
                     QStringLiteral("SELECT u.sUserLoginName FROM tThread t JOIN tUserDetails u "
                                    "ON u.nUserId = t.nOwnerId JOIN tMessages m ON m.nThreadId = "
                                    "t.nThreadId WHERE m.sSubject = '%1'")
                         .arg(QLatin1String(Mails[0].subject)))
                     .toString(),
                 Colleague);
        const Accessible notice = tree.waitFor(secondApp, QStringLiteral("New mail has arrived"),
                                               QStringLiteral("label"), 20000);
        QVERIFY2(!notice.isNull(), qPrintable(second->output()));
        const quint64 box = desktoptest::waitForNewWindow(d, second->pid(), {secondMain});
        QVERIFY(box);
        d.screenshot(QStringLiteral("workday-7-notice"));
        d.activate(box);
        QVERIFY(d.waitForActive(box));
        d.key(QStringLiteral("Return"));
        QVERIFY(d.waitUntilGone(box));

        // A rapid reply to the second mail from its band: the template's text ahead of the
        // quote, sent by the message window's Send into the queue the server sends from.
        QVERIFY(rightClickRow(Mails[1]));
        const Accessible replyFrom = bandWith(QStringLiteral("Reply From"));
        QVERIFY2(!replyFrom.isNull(), qPrintable(tree.dump(app, 4)));
        d.click(tree.extents(replyFrom).center());
        const Accessible rapid = bandWith(QLatin1String(TemplateName));
        QVERIFY2(!rapid.isNull(), qPrintable(tree.dump(app, 4)));
        d.screenshot(QStringLiteral("workday-8-rapid-reply"));
        d.click(tree.extents(rapid).center());
        const quint64 reply = d.waitForWindow(
            pid, QStringLiteral("^RE: Messages - ") + QLatin1String(Mails[1].subject) + u'$',
            15000);
        QVERIFY2(reply, qPrintable(client->output()));
        QVERIFY(d.waitForActive(reply));
        Accessible replyWindow;
        for (const Accessible &c : tree.children(app))
            if (c.name.startsWith(QStringLiteral("RE: Messages - ")))
                replyWindow = c;
        QVERIFY2(!replyWindow.isNull(), qPrintable(tree.dump(app, 2)));
        const Accessible send = tree.waitFor(replyWindow, QStringLiteral("Send"));
        QVERIFY2(!send.isNull(), qPrintable(tree.dump(replyWindow, 6)));
        d.screenshot(QStringLiteral("workday-9-reply"));
        d.click(tree.extents(send).center());
        QVERIFY2(d.waitUntilGone(reply, 15000), "the message window stayed open after Send");
        const auto queued = [&](const QString &column) {
            return desktoptest::scalar(s.database(),
                                       QStringLiteral("SELECT %1 FROM tTempOutbox").arg(column))
                .toString();
        };
        QVERIFY(
            desktoptest::waitFor([&] { return !queued(QStringLiteral("sTo")).isEmpty(); }, 10000));
        QVERIFY2(queued(QStringLiteral("sTo")).contains(QStringLiteral("customer2@example.net")),
                 qPrintable(queued(QStringLiteral("sTo"))));
        QCOMPARE(queued(QStringLiteral("sSubject")),
                 QStringLiteral("RE:") + QLatin1String(Mails[1].subject));
        const QString sent = queued(QStringLiteral("sMsgBody"));
        QVERIFY2(sent.startsWith(QLatin1String(TemplateText)), qPrintable(sent));
        QVERIFY2(sent.contains(QLatin1String(Mails[1].body)), qPrintable(sent));

        // The administrator's open conversations, the report of the Reports tool: picked in
        // the launcher by name, its parameter screen's View, and its rows in the viewer.
        d.activate(main);
        QVERIFY(d.waitForActive(main));
        const Accessible reportsTool =
            shown(app, QStringLiteral("Reports"), QStringLiteral("push button"));
        QVERIFY2(!reportsTool.isNull(), qPrintable(tree.dump(app, 6)));
        d.click(tree.extents(reportsTool).center());
        const quint64 launcherWindow = d.waitForWindow(pid, QStringLiteral("^Report Launcher$"));
        QVERIFY2(launcherWindow, qPrintable(client->output()));
        QVERIFY(d.waitForActive(launcherWindow));
        const Accessible report =
            tree.waitFor(app, QStringLiteral("Open Threads By Owner"), QStringLiteral("cell"));
        QVERIFY2(!report.isNull(), qPrintable(tree.dump(app, 8)));
        d.screenshot(QStringLiteral("workday-10-launcher"));
        d.doubleClick(tree.extents(report).center());
        const quint64 params = d.waitForWindow(pid, QStringLiteral("^Specify Parameters$"));
        QVERIFY2(params, qPrintable(client->output()));
        QVERIFY(d.waitForActive(params));
        Accessible paramsWindow;
        for (const Accessible &c : tree.children(app))
            if (c.name == QStringLiteral("Specify Parameters"))
                paramsWindow = c;
        QVERIFY2(!paramsWindow.isNull(), qPrintable(tree.dump(app, 2)));
        const Accessible view = shown(paramsWindow, QStringLiteral("View Report"));
        QVERIFY2(!view.isNull(), qPrintable(tree.dump(paramsWindow, 8)));
        d.screenshot(QStringLiteral("workday-11-parameters"));
        d.click(tree.extents(view).center());
        quint64 preview = 0;
        QVERIFY2(desktoptest::waitFor(
                     [&] {
                         preview =
                             d.tool(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QStringLiteral("^Preview Window")})
                                 .split(u'\n', Qt::SkipEmptyParts)
                                 .value(0)
                                 .toULongLong();
                         return preview != 0;
                     },
                     20000),
                 qPrintable(client->output()));
        const qint64 viewerPid = d.tool(QStringLiteral("xdotool"),
                                        {QStringLiteral("getwindowpid"), QString::number(preview)})
                                     .trimmed()
                                     .toLongLong();
        QVERIFY(viewerPid > 0);
        const Accessible viewer = tree.application(viewerPid);
        QVERIFY2(!viewer.isNull(), "the viewer never joined the accessibility bus");
        // The page: the widest object of the report's window, painted without a tree of its
        // own, so read off the screen. A report without rows draws four lines of text (the
        // header, the title, the column captions, the total); its rows and their owner's
        // group come below the captions.
        Accessible reportWindow, page;
        for (const Accessible &c :
             tree.find(viewer, QStringLiteral("Open Threads By Owner"), QStringLiteral("frame")))
            reportWindow = c;
        QVERIFY2(!reportWindow.isNull(), qPrintable(tree.dump(viewer, 4)));
        const auto walkPage = [&](const auto &self, const Accessible &at) -> void {
            for (const Accessible &c : tree.children(at)) {
                if (c.role == QStringLiteral("filler") &&
                    (page.isNull() || tree.extents(c).width() > tree.extents(page).width()))
                    page = c;
                self(self, c);
            }
        };
        walkPage(walkPage, reportWindow);
        QVERIFY2(!page.isNull(), qPrintable(tree.dump(reportWindow, 8)));
        int lines = 0;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (lines = textLines(d.screenshot(QStringLiteral("workday-12-report")),
                               tree.extents(page))) >= 4 + 3,
            qPrintable(QStringLiteral("the page shows %1 lines of text").arg(lines)), 10000);

        // The viewer, the parameter screen and the launcher closed as they opened.
        for (const quint64 w : {preview, params, launcherWindow}) {
            d.activate(w);
            QVERIFY(d.waitForActive(w));
            d.key(QStringLiteral("alt+F4"));
            QVERIFY(d.waitUntilGone(w));
        }
        d.activate(main);
        QVERIFY(d.waitForActive(main));
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(client->waitForEnd(20000), 0);
        d.activate(secondMain);
        QVERIFY(d.waitForActive(secondMain));
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(second->waitForEnd(20000), 0);
        server->stop();
    }
};

QTEST_GUILESS_MAIN(TestDesktopWorkday)
#include "tst_desktop_workday.moc"
