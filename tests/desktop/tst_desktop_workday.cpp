// A working day on a desk, seen as a screen reader sees it: the customers' mail in
// the Inbox, walked with the arrow keys while the preview's header and body follow the
// highlighted row; the right-click band and a flat button found by name in the
// program's accessibility tree and pressed through it.
#include "desktopmail.h"
#include "tests/support/accessibletree.h"
#include "tests/support/mailtext.h"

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

} // namespace

class TestDesktopWorkday : public QObject
{
    Q_OBJECT

private slots:
    void aWorkingDayThroughTheAccessibilityTree()
    {
        Suite s(true);
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        testsupport::PopMailbox mailbox;
        QList<QByteArray> mails;
        for (const Mail &m : Mails)
            mails << mailText(m, int(mails.size()) + 1);
        std::unique_ptr<testsupport::DesktopProgram> server;
        std::unique_ptr<testsupport::DesktopProgram> client;
        QString why;
        const quint64 main = desktoptest::inboxOnADesk(s, mailbox, mails, server, client,
                                                       QStringLiteral("workday-0"), why);
        QVERIFY2(main, qPrintable(why));
        testsupport::Desktop &d = s.d();
        AccessibleTree tree(d.sessionBus());
        QVERIFY2(tree.isUp(), qPrintable(tree.failure()));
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

        d.activate(main);
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(client->waitForEnd(20000), 0);
        server->stop();
    }
};

QTEST_GUILESS_MAIN(TestDesktopWorkday)
#include "tst_desktop_workday.moc"
