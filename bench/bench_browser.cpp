// The browser window as a user waits for it: a real window offscreen with 1,000,000
// messages in the Inbox (three in ten with attachments), on SQLite and on PostgreSQL.
// For the Inbox and for a broad saved view (every mail), and for the Inbox in thread mode
// (one row a conversation; no preview or sort there): Enter on the node to the first
// screen of rows painted; from then until the list is whole, how long that takes (also
// in the window thread's processor time) and the longest the event loop was held, by the
// clock and in processor time of the window's thread (on a loaded machine the clock also
// counts other processes' turns); a click to the preview shown (its half-second timer
// left out); a sort of the whole list by subject and by date, from the click until the
// sorted list is painted. Memory: what the first opening took per row (resident, and
// anonymous: without the store's file pages SQLite maps), the list's own bytes per row
// and the fetched rows' (which the preview and the rows' look read); the peak resident
// memory (VmHWM) with the list whole and sorted, for the process at the first opening and
// for each run from what the process held before it (printed too), and that peak's growth
// per listed row. Beside them the same Enter on
// a folder of 100 mails, in the same window with warm caches, as the baseline the first
// rows must not grow from. And the first opening of a process, which pays what later
// ones find made: the bench runs itself three times for it (BENCH_FIRST_OPENING names
// the node, the store comes from BENCH_STORE_DIR or QUORVEL_BENCH_PG), each child
// entering the node as its first list and then Sent Items as its baseline. Each figure
// but the first opening's memory is the median of 3 runs.
// BENCH_QUICK=1 uses 20,000 messages; BENCH_MESSAGES sets the count. BENCH_SKIP_SQLITE and
// BENCH_SKIP_PG leave a database out; BENCH_CASES (inbox, view, threads; comma-separated)
// measures only those; BENCH_CASES=none only makes the stores (no lock needed for that at 5M).
// Progress lines (rows listed, resident memory) go to stderr every 30 s of a long fill, and
// for each opening its longest stall and where in the fill it came.
// PostgreSQL: the database named by QUORVEL_BENCH_PG, or a throw-away server. With
// BENCH_STORE_DIR the stores are kept there and made once (see bench/support/benchstore.h).
#include "bench/benchmedian.h"
#include "bench/loadaverage.h"
#include "bench/support/benchstore.h"
#include "client/browser/frmbody.h"
#include "client/browser/messagelistpane.h"
#include "client/browser/tests/browserclient.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "controls/flatlist/listviewctrl.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "platform/core/dates.h"
#include "platform/core/disposal.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using bench::out;
using platform::db::Database;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The processor time this thread has used, in milliseconds: unlike the clock it does
// not count the time a loaded machine gives to other processes.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A figure of /proc/self/status in kB: "VmRSS" now, "VmHWM" the most since the start or
// the last resetPeak().
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

qint64 residentKb()
{
    return statusKb("VmRSS");
}

// The resident memory that no file backs: what the process's own heap holds, without the
// pages of the store's file that SQLite maps.
qint64 anonymousKb()
{
    return statusKb("RssAnon");
}

qint64 peakResidentKb()
{
    return statusKb("VmHWM");
}

// The peak starts again from what the process holds now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// What an earlier list handed over to be freed on a thread of its own is gone.
void waitForDisposals()
{
    std::atomic<bool> done{false};
    platform::Disposal::later(std::shared_ptr<void>(nullptr, [&done](void *) { done = true; }));
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Memory freed gives its pages back, so the resident figure that follows counts what is
// held, not what the allocator kept.
void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// A store used again empties what an earlier fill left; the built-in folders' view
// row stays.
void emptyStore(Database &db)
{
    for (const char *table : {"tMessages", "tTempOutbox", "tThread", "tAccount", "tUserDetails"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.execute(QStringLiteral("DELETE FROM tViewHeader WHERE nViewId > 0"));
}

// The client's user and accounts as its fixture makes them, then `count` Inbox mails of
// the user, ten a thread, three in ten with an attachment, received over a year; and 100
// sent ones, the baseline's folder. The sender's hash stays within 32 bits, PostgreSQL's
// integer here.
void generate(Database &db, int count)
{
    QElapsedTimer t;
    t.start();
    emptyStore(db);
    const qint32 user = [&] {
        const clienttest::Fixture made(std::shared_ptr<Database>(&db, [](Database *) {}),
                                       QStringLiteral("11111"));
        return made.userId();
    }();
    const QString now = platform::dates::toStorageText(bench::StoreNow);
    platform::db::Transaction tx(db);
    db.execute(bench::numbersUpTo() +
                   QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nAge, nStatus, "
                                  "sState, nOwnerId, dtOpenedDate) SELECT i, 'Order ' || i, i % "
                                  "50, 1, 'Just Arrived', ?, ? FROM n"),
               {count / 10 + 1, user, now});
    db.execute(
        bench::numbersUpTo() +
            QStringLiteral(
                "INSERT INTO tMessages (nMsgId, nThreadId, sFrom, sTo, sSubject, sTrimmedSubject, "
                "sMsgBody, dtDateOfReceipt, nDeleteFlag, nAttachmentCount, nOwnerId, nDirection, "
                "sAccountName, nStatus, nThreadStatus) SELECT i, (i - 1) / 10 + 1, "
                "'Customer ' || (i % 5000 * 7919 % 5000) || ' <customer' || (i % 5000 * 7919 % "
                "5000) || '@example.com>', 'support@example.com', 'Order ' || ((i * 2654435761) % "
                "100000) "
                "|| ' question', 'Order question', 'Dear support team, where is my order?', ") +
            bench::secondsBefore(db, QStringLiteral("(i * 2654435761) % 31536000")) +
            QStringLiteral(", 0, CASE WHEN i % 10 < 3 THEN 1 ELSE 0 END, ?, CASE WHEN i <= ? "
                           "THEN 1 ELSE 2 END, 'Support', 1, 1 FROM n"),
        {count + 100, now, user, count});
    tx.commit();
    db.execute(QStringLiteral("ANALYZE"));
    out() << "generate_" << count << "_messages_s: " << QString::number(ms(t) / 1000, 'f', 1)
          << "\n";
    out().flush();
}

QTreeWidgetItem *folder(QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

struct Open
{
    double firstRows = 0;
    double whole = 0;
    // The window thread's processor time from Enter to the list whole.
    double wholeCpu = 0;
    double longestStall = 0;
    double longestTurnCpu = 0;
    int rows = 0;
    // Where in the fill the longest ones ended: rows listed, and ms since Enter.
    int stallRows = 0;
    double stallAt = 0;
    int turnCpuRows = 0;
    double turnCpuAt = 0;
};

// A line on stderr every half minute while a list fills and one when it is whole, so a
// run of millions of rows shows it is alive and how it grows; the figures stay on stdout.
constexpr qint64 ProgressEveryMs = 30000;

void progress(const QString &what, int rows, double elapsedMs)
{
    QTextStream(stderr) << what << ": " << rows << " rows after "
                        << QString::number(elapsedMs / 1000, 'f', 1) << " s, resident "
                        << residentKb() / 1024 << " MB, load " << bench::loadAverage() << "\n";
}

// Enter on the node, the first screen painted, then the event loop until the list is
// whole, with a timer that notes every gap between its ticks. `what` names the opening
// in the progress lines.
Open enter(browser::frmBody &b, const QString &name, const QString &what = {})
{
    QTreeWidget *tree = b.TvFolderList();
    QTreeWidgetItem *node = folder(tree, name);
    if (!node) {
        QStringList shown;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            shown << (*it)->text(0);
        throw platform::ComError(1, "bench",
                                 "The tree has no node " + name +
                                     " (it shows: " + shown.join(QStringLiteral(", ")) + ")");
    }
    tree->setCurrentItem(node);
    const bool messages = b.MessageChoosen();
    rowlane::ListViewCtrl *list = messages ? b.LvMessages() : b.LvThreads();
    const auto whole = [&] { return messages ? b.messageList().whole() : b.threadListWhole(); };
    Open o;
    QElapsedTimer t;
    t.start();
    const double cpuAtEnter = threadCpuMs();
    b.TvFolderList_KeyUp(Qt::Key_Return);
    list->viewport()->repaint();
    o.firstRows = ms(t);
    QElapsedTimer gap;
    gap.start();
    double cpu = threadCpuMs();
    qint64 nextProgress = ProgressEveryMs;
    QTimer tick;
    tick.setInterval(1);
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (const double held = ms(gap); held > o.longestStall) {
            o.longestStall = held;
            o.stallRows = list->ListItems().Count();
            o.stallAt = ms(t);
        }
        gap.restart();
        const double now = threadCpuMs();
        if (now - cpu > o.longestTurnCpu) {
            o.longestTurnCpu = now - cpu;
            o.turnCpuRows = list->ListItems().Count();
            o.turnCpuAt = ms(t);
        }
        cpu = now;
        if (whole())
            loop.quit();
        else if (!what.isEmpty() && t.elapsed() >= nextProgress) {
            nextProgress += ProgressEveryMs;
            progress(what, list->ListItems().Count(), ms(t));
        }
    });
    tick.start();
    if (!whole())
        loop.exec();
    o.whole = ms(t);
    o.wholeCpu = threadCpuMs() - cpuAtEnter;
    o.rows = list->ListItems().Count();
    if (!what.isEmpty()) {
        progress(what + QStringLiteral(" whole"), o.rows, o.whole);
        QTextStream(stderr) << what << ": longest stall " << QString::number(o.longestStall, 'f', 1)
                            << " ms (ended at " << o.stallRows << " rows, "
                            << QString::number(o.stallAt / 1000, 'f', 1) << " s), longest turn CPU "
                            << QString::number(o.longestTurnCpu, 'f', 1) << " ms (ended at "
                            << o.turnCpuRows << " rows, "
                            << QString::number(o.turnCpuAt / 1000, 'f', 1) << " s)\n";
    }
    return o;
}

pressel::FlatButton *header(rowlane::FListView &list, const char *key)
{
    for (int i = 1; i <= list.headerButtonCount(); ++i)
        if (list.headerButton(i)->Tag() == QLatin1String(key))
            return list.headerButton(i);
    return nullptr;
}

void print(const QString &name, double value, int decimals = 1)
{
    out() << name << ": " << QString::number(value, 'f', decimals) << "\n";
    out().flush();
}

// One node's figures in the window of `c`, named "<prefix>_<figure>".
void measureNode(browsertest::Client &c, const QString &node, const QString &prefix)
{
    browser::frmBody &b = *c.body;
    std::vector<double> small, first, whole, wholeCpu, stall, turnCpu, preview, subject, date,
        perRow;
    std::vector<double> fetchedPerRow, residentBefore, peak, peakPerRow;
    int listed = 0;
    // The first opening warms the caches of both nodes and shows what the rows take:
    // later ones reuse memory the process already holds. The process's peak so far is
    // its start and this opening.
    enter(b, QStringLiteral("Sent Items"));
    const qint64 before = residentKb();
    const qint64 anonymousBefore = anonymousKb();
    const Open warm = enter(b, node, prefix + QStringLiteral(" warm-up opening"));
    const double firstPerRow = double(residentKb() - before) * 1024.0 / std::max(1, warm.rows);
    const double firstAnonymousPerRow =
        double(anonymousKb() - anonymousBefore) * 1024.0 / std::max(1, warm.rows);
    const double firstPeakMb = double(peakResidentKb()) / 1024.0;
    for (int run = 0; run < 3; ++run) {
        // Each run opens the node unsorted, as the first did.
        b.LvMessages()->setSorted(false);
        small.push_back(enter(b, QStringLiteral("Sent Items")).firstRows);
        // The list before is gone: its rows' pages go back before the peak starts again.
        QCoreApplication::processEvents();
        waitForDisposals();
        trimHeap();
        const qint64 base = residentKb();
        residentBefore.push_back(double(base) / 1024.0);
        resetPeak();
        const Open o = enter(b, node, prefix + QStringLiteral(" opening %1 of 3").arg(run + 1));
        first.push_back(o.firstRows);
        whole.push_back(o.whole);
        wholeCpu.push_back(o.wholeCpu);
        stall.push_back(o.longestStall);
        turnCpu.push_back(o.longestTurnCpu);
        listed = o.rows;
        perRow.push_back(double(b.LvMessages()->itemsModel()->heldBytes()) / std::max(1, o.rows));
        fetchedPerRow.push_back(double(c.f.app().MessageRows().heldBytes()) / std::max(1, o.rows));

        rowlane::ListViewCtrl *list = b.LvMessages();
        const rowlane::ListItem row = list->ListItems().Item(40 + run);
        QElapsedTimer t;
        t.start();
        b.DisplayMessageText(row.Tag().toInt());
        b.UctlMailEdit1()->repaint();
        preview.push_back(ms(t));

        t.restart();
        // A long list is sorted on a thread of its own: the figure runs until it is shown.
        const auto sorted = [list] {
            while (list->sortProxy()->sorting())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            list->viewport()->repaint();
        };
        emit header(*b.flvMessages(), "Subject")->Click();
        sorted();
        subject.push_back(ms(t));
        t.restart();
        emit header(*b.flvMessages(), "DateOfReceipt")->Click();
        sorted();
        date.push_back(ms(t));
        // The list whole and sorted twice: what the opening held at most.
        const qint64 most = peakResidentKb();
        peak.push_back(double(most) / 1024.0);
        peakPerRow.push_back(double(most - base) * 1024.0 / std::max(1, o.rows));
    }
    const auto name = [&](const char *figure) {
        return prefix + QLatin1Char('_') + QLatin1String(figure);
    };
    out() << name("listed_rows") << ": " << listed << "\n";
    print(name("baseline_first_rows_100_mails_ms"), bench::median(small));
    print(name("enter_to_first_rows_ms"), bench::median(first));
    print(name("first_rows_to_baseline_ratio"), bench::median(first) / bench::median(small), 2);
    print(name("enter_to_list_whole_ms"), bench::median(whole));
    print(name("enter_to_list_whole_cpu_ms"), bench::median(wholeCpu));
    print(name("longest_stall_while_listing_ms"), bench::median(stall));
    print(name("longest_turn_cpu_while_listing_ms"), bench::median(turnCpu));
    print(name("click_to_preview_ms"), bench::median(preview));
    print(name("sort_by_subject_ms"), bench::median(subject));
    print(name("sort_by_date_ms"), bench::median(date));
    print(name("memory_per_listed_row_bytes_first_open"), firstPerRow, 0);
    print(name("anonymous_memory_per_listed_row_bytes_first_open"), firstAnonymousPerRow, 0);
    print(name("list_bytes_per_row"), bench::median(perRow), 0);
    print(name("fetched_rows_bytes_per_row"), bench::median(fetchedPerRow), 0);
    print(name("process_peak_resident_first_open_mb"), firstPeakMb, 0);
    print(name("resident_before_opening_mb"), bench::median(residentBefore), 0);
    print(name("peak_resident_mb"), bench::median(peak), 0);
    print(name("peak_bytes_per_listed_row"), bench::median(peakPerRow), 0);
}

// What a child needs to open the store its parent measures: the environment it runs in.
using StoreEnvironment = QProcessEnvironment;

// The node's first opening in three fresh processes, beside Sent Items opened next in each.
void measureFirstOpenings(const StoreEnvironment &store, const QString &node, const QString &prefix)
{
    std::vector<double> first, small, ratio;
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        QProcessEnvironment env = store;
        env.insert(QStringLiteral("BENCH_FIRST_OPENING"), node);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            throw platform::ComError(1, "bench",
                                     "The first-opening run of " + node + " failed: " +
                                         QString::fromUtf8(child.readAllStandardOutput()));
        double f = -1, b = -1;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("first_opening_ms: "))
                f = line.mid(18).toDouble();
            else if (line.startsWith("baseline_ms: "))
                b = line.mid(13).toDouble();
        }
        if (f < 0 || b <= 0)
            throw platform::ComError(1, "bench",
                                     "The first-opening run of " + node + " printed no figures");
        first.push_back(f);
        small.push_back(b);
        ratio.push_back(f / b);
    }
    print(prefix + QStringLiteral("_first_opening_baseline_first_rows_100_mails_ms"),
          bench::median(small));
    print(prefix + QStringLiteral("_first_opening_enter_to_first_rows_ms"), bench::median(first));
    print(prefix + QStringLiteral("_first_opening_to_baseline_ratio"), bench::median(ratio), 2);
}

// A child's part: the process's first list is the node.
int firstOpeningChild(const std::shared_ptr<Database> &store, const QString &node)
{
    browsertest::Client c(browsertest::Client::onStore(store));
    if (!c.start() || !c.body)
        throw platform::ComError(1, "bench", "The client did not start");
    const Open o = enter(*c.body, node);
    const Open small = enter(*c.body, QStringLiteral("Sent Items"));
    out() << "first_opening_ms: " << QString::number(o.firstRows, 'f', 3) << "\n";
    out() << "baseline_ms: " << QString::number(small.firstRows, 'f', 3) << "\n";
    out().flush();
    return 0;
}

// The Inbox in thread mode: one row a conversation, a tenth of the mails.
void measureThreads(browsertest::Client &c, const QString &prefix)
{
    browser::frmBody &b = *c.body;
    b.setMessageChoosen(false);
    std::vector<double> small, first, whole, stall, turnCpu, perRow;
    int listed = 0;
    enter(b, QStringLiteral("Sent Items"));
    enter(b, QStringLiteral("Inbox"), prefix + QStringLiteral(" warm-up opening"));
    for (int run = 0; run < 3; ++run) {
        small.push_back(enter(b, QStringLiteral("Sent Items")).firstRows);
        const Open o = enter(b, QStringLiteral("Inbox"),
                             prefix + QStringLiteral(" opening %1 of 3").arg(run + 1));
        first.push_back(o.firstRows);
        whole.push_back(o.whole);
        stall.push_back(o.longestStall);
        turnCpu.push_back(o.longestTurnCpu);
        listed = o.rows;
        perRow.push_back(double(b.LvThreads()->itemsModel()->heldBytes()) / std::max(1, o.rows));
    }
    b.setMessageChoosen(true);
    const auto name = [&](const char *figure) {
        return prefix + QLatin1Char('_') + QLatin1String(figure);
    };
    out() << name("listed_rows") << ": " << listed << "\n";
    print(name("baseline_first_rows_sent_ms"), bench::median(small));
    print(name("enter_to_first_rows_ms"), bench::median(first));
    print(name("enter_to_list_whole_ms"), bench::median(whole));
    print(name("longest_stall_while_listing_ms"), bench::median(stall));
    print(name("longest_turn_cpu_while_listing_ms"), bench::median(turnCpu));
    print(name("list_bytes_per_row"), bench::median(perRow), 0);
}

// The window on one store: the Inbox and the broad saved view "Everything" (every mail),
// the public view the client fixture makes.
void measure(const std::shared_ptr<Database> &store, const QString &backend,
             const StoreEnvironment &childStore)
{
    const QStringList only =
        qEnvironmentVariable("BENCH_CASES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto wanted = [&](const char *word) {
        return only.isEmpty() || only.contains(QLatin1String(word));
    };
    // Before this process logs on: the user has one session at a time.
    out() << backend << "_load_average_before_first_openings: " << bench::loadAverage() << "\n";
    if (wanted("inbox"))
        measureFirstOpenings(childStore, QStringLiteral("Inbox"),
                             backend + QStringLiteral("_inbox"));
    if (wanted("view"))
        measureFirstOpenings(childStore, QStringLiteral("Everything"),
                             backend + QStringLiteral("_view"));
    browsertest::Client c(browsertest::Client::onStore(store));
    if (!c.start() || !c.body)
        throw platform::ComError(1, "bench", "The client did not start on " + backend);
    for (const QString &box : c.f.boxes().texts())
        out() << backend << "_box: " << box << "\n";
    out() << backend << "_load_average_before: " << bench::loadAverage() << "\n";
    if (wanted("inbox"))
        measureNode(c, QStringLiteral("Inbox"), backend + QStringLiteral("_inbox"));
    if (wanted("view"))
        measureNode(c, QStringLiteral("Everything"), backend + QStringLiteral("_view"));
    if (wanted("threads"))
        measureThreads(c, backend + QStringLiteral("_threads"));
    out() << backend << "_load_average_after: " << bench::loadAverage() << "\n";
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") == 1;
    const int count = qEnvironmentVariableIsSet("BENCH_MESSAGES")
                          ? qEnvironmentVariableIntValue("BENCH_MESSAGES")
                      : quick ? 20000
                              : 1000000;
    const QString firstOpening = qEnvironmentVariable("BENCH_FIRST_OPENING");
    if (firstOpening.isEmpty())
        out() << "messages: " << count << "\n";
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        bench::StoreMaker stores(dir.path());
        const auto fill = [count](Database &db) { generate(db, count); };
        const QString name = QStringLiteral("qvbrowser_%1").arg(count);
        if (!firstOpening.isEmpty()) {
            // A child of the run below: the store is there, made by its parent.
            const bool pg = qEnvironmentVariableIsSet("BENCH_SKIP_SQLITE");
            std::shared_ptr<Database> store =
                pg ? std::shared_ptr<Database>(stores.postgres(name, fill))
                   : std::shared_ptr<Database>(stores.sqlite(name, fill));
            if (!store)
                throw platform::ComError(1, "bench", "The child found no store");
            return firstOpeningChild(store, firstOpening);
        }
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!qEnvironmentVariableIsSet("BENCH_SKIP_SQLITE")) {
            QProcessEnvironment childStore = env;
            childStore.insert(QStringLiteral("BENCH_STORE_DIR"),
                              stores.kept() ? qEnvironmentVariable("BENCH_STORE_DIR") : dir.path());
            childStore.insert(QStringLiteral("BENCH_SKIP_PG"), QStringLiteral("1"));
            childStore.insert(QStringLiteral("BENCH_MESSAGES"), QString::number(count));
            measure(stores.sqlite(name, fill), QStringLiteral("sqlite"), childStore);
            // The first window goes at once, with its lists: the millions of small
            // blocks it frees are gathered up now, not by the first large allocation
            // of the next window's fill, which held a turn of its loop for 560 ms.
            trimHeap();
        }
        if (qEnvironmentVariableIsSet("BENCH_SKIP_PG"))
            return 0;
        std::shared_ptr<Database> pg = stores.postgres(name, fill);
        if (!pg) {
            out() << "pg: skipped (no PostgreSQL server could be started)\n";
            return 0;
        }
        QProcessEnvironment childStore = env;
        childStore.remove(QStringLiteral("BENCH_STORE_DIR"));
        childStore.insert(QStringLiteral("QUORVEL_BENCH_PG"), pg->connectionString());
        childStore.insert(QStringLiteral("BENCH_SKIP_SQLITE"), QStringLiteral("1"));
        childStore.insert(QStringLiteral("BENCH_MESSAGES"), QString::number(count));
        measure(pg, QStringLiteral("pg"), childStore);
    } catch (const platform::ComError &e) {
        out() << "bench_browser failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
