// The browser window's commands on a large Inbox, offscreen in the real main and browser
// windows: mark-deleting 1,000 selected rows of a 100,000-row folder, restoring them from
// Deleted Items, assigning one conversation of 50 rows in that list and 100 selected rows
// of as many conversations, and a multi-reply to 50 conversations with 1 MB attached.
// Beside each command: the same object calls without the window (the baseline, same
// database, same rows, warm; for deletion and restore also made in one batch, as the
// window makes them), and the longest wait of a 10 ms timer while the command ran
// (window events served throughout). Each figure is the median of 3 runs.
// The database is the fixture's: SQLite, or PostgreSQL when QUORVEL_PG_INFO names the test
// server. BENCH_QUICK=1: 5,000 rows, 100 deleted and restored, 10 rows of a conversation,
// 20 assigned rows and 5 replies. BENCH_ROWS and BENCH_DELETED set the folder's rows and
// the rows deleted and restored (BENCH_ROWS=10000 BENCH_DELETED=1000: 1,000 of 10,000).
#include "bench/benchmedian.h"
#include "bench/loadaverage.h"
#include "bench/support/benchfigures.h"
#include "client/browser/messagelistpane.h"
#include "client/browser/tests/browserclient.h"
#include "client/core/attachments.h"
#include "client/core/changebatch.h"
#include "client/core/message.h"
#include "client/core/tests/recordingwindow.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/db/transaction.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The longest time between two ticks of a 10 ms timer while it lives.
struct EventWatch
{
    QTimer timer;
    QElapsedTimer since;
    double longest = 0;
    EventWatch()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, bench::elapsedMs(since));
            since.start();
        });
        since.start();
        timer.start();
    }
    double done()
    {
        longest = std::max(longest, bench::elapsedMs(since));
        return longest;
    }
};

// Rows keyed `ids`, selected as Ctrl+clicks would leave them.
void select(rowlane::ListViewCtrl *list, const QList<qint32> &ids)
{
    list->selectionModel()->clearSelection();
    for (qint32 id : ids)
        list->ListItems().Item(QString::number(id) + QLatin1Char('A')).setSelected(true);
}

// The list fills between turns of the event loop; the commands work on it whole.
void open(browser::frmBody &b, QTreeWidgetItem *folder)
{
    b.Populate(folder);
    while (!b.messageList().whole())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Times a command of the window, with the longest wait of window events while it ran.
template <typename F> void command(std::vector<double> &times, std::vector<double> &waits, F &&run)
{
    EventWatch watch;
    QElapsedTimer t;
    t.start();
    run();
    times.push_back(bench::elapsedMs(t));
    waits.push_back(watch.done());
}

// Times calls made without the window.
template <typename F> double timed(F &&run)
{
    QElapsedTimer t;
    t.start();
    run();
    return bench::elapsedMs(t);
}

// The messages at the fetch's positions `tags`, loaded before a baseline is timed.
QList<std::shared_ptr<pendrel::Message>> loadAll(pendrel::Application &app, const QList<int> &tags)
{
    QList<std::shared_ptr<pendrel::Message>> loaded;
    for (int tag : tags)
        if (auto m = app.Messages(tag))
            loaded << m;
    return loaded;
}

void setFlags(platform::db::Database &db, const QList<qint32> &ids, int flag)
{
    platform::db::Transaction tx(db);
    for (qint32 id : ids)
        db.execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = ? WHERE nMsgId = ?"),
                   {flag, id});
    tx.commit();
}

QList<int> tagsOf(rowlane::ListViewCtrl *list, const QList<qint32> &ids)
{
    QList<int> tags;
    for (qint32 id : ids)
        tags << list->ListItems().Item(QString::number(id) + QLatin1Char('A')).Tag().toInt();
    return tags;
}

QString figure(double v)
{
    return QString::number(v, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") == 1;
    const auto sized = [](const char *name, int fallback) {
        return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
    };
    const int rows = sized("BENCH_ROWS", quick ? 5000 : 100000);
    const int deleted = std::min(sized("BENCH_DELETED", quick ? 100 : 1000), rows / 10);
    const int conversation = quick ? 10 : 50;
    const int assignedRows = quick ? 20 : 100;
    const int replies = quick ? 5 : 50;
    QTextStream out(stdout);

    browsertest::Client c;
    clienttest::WindowFactory windows;
    const qint32 me = c.f.userId();
    const qint32 other = c.f.addUser(QStringLiteral("OTHER"));
    // Threads 1 to 3 hold one conversation of `conversation` rows each (the assignments);
    // the other rows are one mail per conversation.
    {
        platform::db::Database &db = c.f.db();
        platform::db::Transaction tx(db);
        int id = 1000;
        for (int thread = 1; id < 1000 + rows; ++thread) {
            db.execute(QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nStatus, "
                                      "sState, nOwnerId) VALUES (?, ?, 1, 'Just Arrived', ?)"),
                       {thread, QStringLiteral("Thread %1").arg(thread), me});
            const int mails = thread <= 3 ? conversation : 1;
            for (int m = 0; m < mails && id < 1000 + rows; ++m, ++id)
                db.execute(QStringLiteral("INSERT INTO tMessages (nMsgId, nThreadId, "
                                          "nReferenceMsgId, sFrom, sTo, sSubject, "
                                          "sTrimmedSubject, sMsgBody, nDirection, nOwnerId, "
                                          "nStatus) VALUES (?, ?, 0, 'Customer "
                                          "<customer@example.com>', 'support@quorvel.test', ?, "
                                          "?, 'Body', 1, ?, 1)"),
                           {id, thread, QStringLiteral("Subject %1").arg(id),
                            QStringLiteral("Subject %1").arg(id), me});
        }
        tx.commit();
    }
    QElapsedTimer t;
    t.start();
    if (!c.start()) {
        out << "the client did not start\n";
        return 1;
    }
    browser::frmBody &b = *c.body;
    // The Inbox's rows after its first screen arrive in slices while the loop runs.
    while (!b.messageList().whole())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    rowlane::ListViewCtrl *list = b.LvMessages();
    out << "load average: " << bench::loadAverage() << "\n";
    out << "database: " << testsupport::TestDatabase::backendName() << "; Inbox of "
        << list->ListItems().Count() << " rows listed in " << figure(bench::elapsedMs(t)) << "\n";
    if (list->ListItems().Count() != rows) {
        out << "the Inbox does not list every row\n";
        return 1;
    }
    c.f.boxes().setFallback(pickwell::AnswerYes);

    // Mark-deleting `deleted` rows spread over the list (the last conversations' mails).
    std::vector<double> deletes, deleteBaselines, deleteBatches, deleteWaits, deleteCommits;
    for (int run = 0; run < 3; ++run) {
        QList<qint32> ids;
        for (int i = 0; i < deleted; ++i)
            ids << 1000 + rows - 1 - i * ((rows - 3 * conversation) / deleted);
        select(list, ids);
        const QList<int> tags = tagsOf(list, ids);
        const qint64 commitsBefore = pendrel::ChangeBatch::commitsMade();
        command(deletes, deleteWaits, [&] { b.DeleteMessages(false); });
        deleteCommits.push_back(double(pendrel::ChangeBatch::commitsMade() - commitsBefore));
        if (list->ListItems().Count() != rows - deleted) {
            out << "the walk did not delete every selected row\n";
            return 1;
        }
        // The baseline: the same rows' object calls without the window.
        c.f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 0"));
        const auto loaded = loadAll(c.f.app(), tags);
        deleteBaselines.push_back(timed([&] {
            for (const auto &m : loaded)
                m->Delete(pendrel::dmcMark);
        }));
        c.f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 0"));
        deleteBatches.push_back(timed([&] {
            pendrel::ChangeBatch batch;
            for (const auto &m : loaded)
                batch.Delete(*m, pendrel::dmcMark);
            batch.commit();
        }));
        c.f.db().execute(QStringLiteral("UPDATE tMessages SET nDeleteFlag = 0"));
        open(b, b.CurrentFolderNode());
    }
    out << "mark-delete " << deleted << " selected of " << rows
        << " rows (median of 3): " << figure(bench::median(deletes)) << ", "
        << QString::number(bench::median(deletes) / bench::median(deleteBatches), 'f', 2)
        << "x the batch; the object calls alone " << figure(bench::median(deleteBaselines))
        << ", in one batch " << figure(bench::median(deleteBatches))
        << "; longest wait of window events " << figure(bench::median(deleteWaits)) << ", "
        << bench::median(deleteCommits) << " commits (target <= 2x the batch, <= 50 ms, <= 5)\n";

    // Restoring the rows marked as above, every row of Deleted Items selected.
    QTreeWidgetItem *inbox = b.CurrentFolderNode();
    const QList<QTreeWidgetItem *> bins = b.TvFolderList()->findItems(
        QStringLiteral("Deleted Items"), Qt::MatchExactly | Qt::MatchRecursive);
    if (bins.isEmpty()) {
        out << "no Deleted Items folder\n";
        return 1;
    }
    QList<qint32> marked;
    for (int i = 0; i < deleted; ++i)
        marked << 1000 + rows - 1 - i * ((rows - 3 * conversation) / deleted);
    std::vector<double> restores, restoreBaselines, restoreBatches, restoreWaits, restoreCommits;
    for (int run = 0; run < 3; ++run) {
        setFlags(c.f.db(), marked, 1);
        open(b, bins.first());
        if (list->ListItems().Count() != deleted) {
            out << "Deleted Items does not list the marked rows\n";
            return 1;
        }
        select(list, marked);
        const QList<int> tags = tagsOf(list, marked);
        const qint64 commitsBefore = pendrel::ChangeBatch::commitsMade();
        command(restores, restoreWaits, [&] { b.UnDeleteMessages(); });
        restoreCommits.push_back(double(pendrel::ChangeBatch::commitsMade() - commitsBefore));
        if (list->ListItems().Count() != 0 ||
            c.f.count(QStringLiteral("SELECT count(*) FROM tMessages WHERE nDeleteFlag = 1")) !=
                0) {
            out << "the walk did not restore every selected row\n";
            return 1;
        }
        setFlags(c.f.db(), marked, 1);
        const auto loaded = loadAll(c.f.app(), tags);
        restoreBaselines.push_back(timed([&] {
            for (const auto &m : loaded)
                m->UnDelete();
        }));
        setFlags(c.f.db(), marked, 1);
        restoreBatches.push_back(timed([&] {
            pendrel::ChangeBatch batch;
            for (const auto &m : loaded)
                batch.UnDelete(*m);
            batch.commit();
        }));
    }
    open(b, inbox);
    out << "restore " << deleted
        << " selected rows of Deleted Items (median of 3): " << figure(bench::median(restores))
        << "; the object calls alone " << figure(bench::median(restoreBaselines))
        << ", in one batch " << figure(bench::median(restoreBatches))
        << "; longest wait of window events " << figure(bench::median(restoreWaits)) << ", "
        << bench::median(restoreCommits) << " commits\n";

    // Assigning one conversation of `conversation` rows, a fresh one each run.
    std::vector<double> assigns, assignBaselines, assignWaits;
    for (int run = 0; run < 3; ++run) {
        const qint32 thread = run + 1;
        QList<qint32> ids;
        for (int i = 0; i < conversation; ++i)
            ids << 1000 + (thread - 1) * conversation + i;
        select(list, ids);
        const int tag =
            list->ListItems().Item(QString::number(ids.first()) + QLatin1Char('A')).Tag().toInt();
        command(assigns, assignWaits, [&] { b.UserMessageAssign(other); });
        if (list->ListItems().Count() != rows - (run + 1) * conversation) {
            out << "the assignment left rows of the conversation\n";
            return 1;
        }
        // The baseline gives the conversation back to this user.
        std::shared_ptr<pendrel::Message> m = c.f.app().Messages(tag);
        assignBaselines.push_back(timed([&] {
            if (m)
                m->Assign(me);
        }));
    }
    out << "assign one conversation of " << conversation << " rows in " << rows
        << " (median of 3): " << figure(bench::median(assigns))
        << " (target <= 200 ms); the object call alone " << figure(bench::median(assignBaselines))
        << "; longest wait of window events " << figure(bench::median(assignWaits)) << "\n";

    // Assigning `assignedRows` selected rows, each of a conversation of its own, at once.
    QList<qint32> singles;
    for (int i = 0; i < assignedRows; ++i)
        singles << 1000 + 3 * conversation + i * ((rows - 3 * conversation) / assignedRows);
    const auto giveBack = [&] {
        c.f.db().execute(QStringLiteral("UPDATE tThread SET nOwnerId = ?"), {me});
        c.f.db().execute(QStringLiteral("UPDATE tMessages SET nOwnerId = ?"), {me});
    };
    std::vector<double> manyAssigns, manyBaselines, manyWaits;
    for (int run = 0; run < 3; ++run) {
        giveBack();
        open(b, inbox);
        select(list, singles);
        const QList<int> tags = tagsOf(list, singles);
        const int before = list->ListItems().Count();
        command(manyAssigns, manyWaits, [&] { b.UserMessageAssign(other); });
        if (list->ListItems().Count() != before - assignedRows) {
            out << "the assignment left selected rows\n";
            return 1;
        }
        giveBack();
        const auto loaded = loadAll(c.f.app(), tags);
        manyBaselines.push_back(timed([&] {
            for (const auto &m : loaded)
                m->Assign(other);
        }));
    }
    giveBack();
    open(b, inbox);
    out << "assign " << assignedRows << " selected rows of as many conversations (median of 3): "
        << figure(bench::median(manyAssigns)) << "; the object calls alone "
        << figure(bench::median(manyBaselines)) << "; longest wait of window events "
        << figure(bench::median(manyWaits)) << "\n";

    // A multi-reply to `replies` conversations with 1 MB attached.
    QTemporaryDir files;
    const QString attachment = files.filePath(QStringLiteral("terms.bin"));
    {
        QFile f(attachment);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(1024 * 1024, 'x'));
    }
    std::vector<double> batches;
    qint64 copied = 0;
    for (int run = 0; run < 3; ++run) {
        c.f.db().execute(QStringLiteral("DELETE FROM tTempOutbox"));
        const qint64 before = bench::bytesUnder(c.f.root());
        QList<qint32> ids;
        for (int i = 0; i < replies; ++i)
            ids << 1000 + rows - 1 - deleted * 2 - i;
        select(list, ids);
        b.ShowMessage(pendrel::atcReply, QStringLiteral("We are on it."));
        pendrel::Message *composition = windows.last() ? windows.last()->message : nullptr;
        if (!composition) {
            out << "no composition opened\n";
            return 1;
        }
        composition->Attachments()->Add(attachment);
        batches.push_back(timed([&] {
            composition->Send();
            while (b.multiReplyArmed() || b.walking())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }));
        copied = bench::bytesUnder(c.f.root()) - before;
        if (c.f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox")) != replies) {
            out << "the batch did not queue one reply per conversation\n";
            return 1;
        }
    }
    out << "multi-reply to " << replies
        << " conversations with 1 MB attached (median of 3): " << figure(bench::median(batches))
        << " (the 100 ms wait included), " << copied / 1024 << " KB copied\n";
    out << "load average: " << bench::loadAverage() << "\n";
    return 0;
}
