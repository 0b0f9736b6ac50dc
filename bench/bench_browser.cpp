// The browser window as a user waits for it: a real window offscreen on SQLite with
// 1,000,000 messages in the Inbox (three in ten with attachments). Enter on the folder
// to the first screen of rows painted; from then until the list is whole, how long that
// takes and the longest the event loop was held, by the clock and in processor time of
// the window's thread (on a loaded machine the clock also counts other processes' turns);
// a click to the preview shown (its half-second timer left out); a sort of the whole list
// by subject and by date; the memory the first opening took per row, and the list's own
// bytes per row. Beside them the same Enter on a folder of 100 mails, in the same window
// with warm caches, as the baseline the first rows must not grow from. Each figure but
// the first opening's memory is the median of 3 runs.
// BENCH_QUICK=1 uses 20,000 messages; BENCH_MESSAGES sets the count.
#include "bench/benchmedian.h"
#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/tests/clientfixture.h"
#include "client/core/tests/scriptedlogon.h"
#include "client/mainwindow/clientframe.h"
#include "client/mainwindow/mdipendrel.h"
#include "connection/connectionobj.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/mailedit/uctlmailedit.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/registry/registry.h"
#include "tests/support/tempregistry.h"
#include "user/users.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <ctime>
#include <memory>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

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

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// `count` Inbox mails of the user from number `first`, ten a thread, three in ten with
// an attachment, received over a year; and 100 sent ones, the baseline's folder.
void generate(platform::db::Database &db, qint32 user, int count)
{
    QElapsedTimer t;
    t.start();
    const QString now = platform::dates::toStorageText(QDateTime::currentDateTime());
    const QString numbers = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    platform::db::Transaction tx(db);
    db.execute(numbers + QStringLiteral("INSERT INTO tThread (nThreadId, sDescription, nAge, "
                                        "nStatus, sState, nOwnerId, dtOpenedDate) SELECT i, "
                                        "'Order ' || i, i % 50, 1, 'Just Arrived', ?, ? FROM n"),
               {count / 10 + 1, user, now});
    db.execute(
        numbers +
            QStringLiteral(
                "INSERT INTO tMessages (nMsgId, nThreadId, sFrom, sTo, sSubject, sTrimmedSubject, "
                "sMsgBody, dtDateOfReceipt, nDeleteFlag, nAttachmentCount, nOwnerId, nDirection, "
                "sAccountName, nStatus, nThreadStatus) SELECT i, (i - 1) / 10 + 1, "
                "'Customer ' || ((i * 7919) % 5000) || ' <customer' || ((i * 7919) % 5000) || "
                "'@example.com>', 'support@example.com', 'Order ' || ((i * 2654435761) % 100000) "
                "|| ' question', 'Order question', 'Dear support team, where is my order?', "
                "datetime(?, '-' || ((i * 2654435761) % 31536000) || ' seconds'), 0, "
                "CASE WHEN i % 10 < 3 THEN 1 ELSE 0 END, ?, CASE WHEN i <= ? THEN 1 ELSE 2 END, "
                "'Support', 1, 1 FROM n"),
        {count + 100, now, user, count});
    tx.commit();
    db.execute(QStringLiteral("ANALYZE"));
    out() << "generate_" << count << "_messages_s: " << QString::number(ms(t) / 1000, 'f', 1)
          << "\n";
    out().flush();
}

struct Window
{
    clienttest::Fixture f;
    testsupport::TempRegistry registry;
    clienttest::ScriptedLogon logon;
    browser::frmBody *body = nullptr;
    mainwindow::ClientFrame frame;

    Window()
    {
        platform::Registry(platform::Registry::Root::LocalMachine)
            .setValue(connection::ConnectionObj::RegistryKey,
                      connection::ConnectionObj::DbPathValue, f.t.connectionText());
        user::Users::setDialogs(&logon);
        mainwindow::BrowserPane::setFactory([this](mainwindow::mdiPendrel &main) {
            auto made = std::make_unique<browser::frmBody>(main);
            body = made.get();
            return made;
        });
        pendrel::ClientWindows::set(&frame);
    }
    ~Window()
    {
        if (frame.mainWindow())
            delete frame.mainWindow();
        pendrel::ClientWindows::set(nullptr);
        mainwindow::BrowserPane::setFactory(nullptr);
        user::Users::setDialogs(nullptr);
    }
};

QTreeWidgetItem *folder(QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

struct Open
{
    double firstRows = 0;
    double whole = 0;
    double longestStall = 0;
    double longestTurnCpu = 0;
    int rows = 0;
};

// Enter on the folder, the first screen painted, then the event loop until the list is
// whole, with a timer that notes every gap between its ticks.
Open enter(browser::frmBody &b, const QString &name)
{
    QTreeWidget *tree = b.TvFolderList();
    tree->setCurrentItem(folder(tree, name));
    rowlane::ListViewCtrl *list = b.LvMessages();
    Open o;
    QElapsedTimer t;
    t.start();
    b.TvFolderList_KeyUp(Qt::Key_Return);
    list->viewport()->repaint();
    o.firstRows = ms(t);
    QElapsedTimer gap;
    gap.start();
    double cpu = threadCpuMs();
    QTimer tick;
    tick.setInterval(1);
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        o.longestStall = std::max(o.longestStall, ms(gap));
        gap.restart();
        const double now = threadCpuMs();
        o.longestTurnCpu = std::max(o.longestTurnCpu, now - cpu);
        cpu = now;
        if (b.listWhole())
            loop.quit();
    });
    tick.start();
    if (!b.listWhole())
        loop.exec();
    o.whole = ms(t);
    o.rows = list->ListItems().Count();
    return o;
}

pressel::FlatButton *header(rowlane::FListView &list, const char *key)
{
    for (int i = 1; i <= list.headerButtonCount(); ++i)
        if (list.headerButton(i)->Tag() == QLatin1String(key))
            return list.headerButton(i);
    return nullptr;
}

void print(const char *name, double value, int decimals = 1)
{
    out() << name << ": " << QString::number(value, 'f', decimals) << "\n";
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
    Window w;
    // A public view, so the views set opens its Inbox after log-on.
    w.f.db().execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, "
                                    "nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, "
                                    "sDescription) VALUES (5, 'Everything', 1, ?, 'Messages', "
                                    "'', '[]', '', 'All mail')"),
                     {w.f.userId()});
    w.frame.showMainWindow(w.f.app());
    QCoreApplication::processEvents();
    if (!w.frame.mainWindow() || !w.body) {
        out() << "the client did not start\n";
        return 1;
    }
    w.frame.mainWindow()->resize(1000, 700);
    QCoreApplication::processEvents();
    generate(w.f.db(), w.f.userId(), count);
    browser::frmBody &b = *w.body;

    std::vector<double> small, first, whole, stall, turnCpu, preview, subject, date, perRow;
    int listed = 0;
    // The first opening warms the caches of both folders and shows what the rows take:
    // later ones reuse memory the process already holds.
    enter(b, QStringLiteral("Sent Items"));
    const qint64 before = residentKb();
    const Open warm = enter(b, QStringLiteral("Inbox"));
    const double firstPerRow = double(residentKb() - before) * 1024.0 / std::max(1, warm.rows);
    for (int run = 0; run < 3; ++run) {
        // Each run opens the folder unsorted, as the first did.
        b.LvMessages()->setSorted(false);
        small.push_back(enter(b, QStringLiteral("Sent Items")).firstRows);
        const Open o = enter(b, QStringLiteral("Inbox"));
        first.push_back(o.firstRows);
        whole.push_back(o.whole);
        stall.push_back(o.longestStall);
        turnCpu.push_back(o.longestTurnCpu);
        listed = o.rows;
        perRow.push_back(double(b.LvMessages()->itemsModel()->heldBytes()) / std::max(1, o.rows));

        rowlane::ListViewCtrl *list = b.LvMessages();
        const rowlane::ListItem row = list->ListItems().Item(40 + run);
        QElapsedTimer t;
        t.start();
        b.DisplayMessageText(row.Tag().toInt());
        b.UctlMailEdit1()->repaint();
        preview.push_back(ms(t));

        t.restart();
        emit header(*b.flvMessages(), "Subject")->Click();
        list->viewport()->repaint();
        subject.push_back(ms(t));
        t.restart();
        emit header(*b.flvMessages(), "DateOfReceipt")->Click();
        list->viewport()->repaint();
        date.push_back(ms(t));
    }
    out() << "messages: " << count << "\nlisted_rows: " << listed << "\n";
    print("baseline_first_rows_100_mails_ms", bench::median(small));
    print("enter_to_first_rows_ms", bench::median(first));
    print("first_rows_to_baseline_ratio", bench::median(first) / bench::median(small), 2);
    print("enter_to_list_whole_ms", bench::median(whole));
    print("longest_stall_while_listing_ms", bench::median(stall));
    print("longest_turn_cpu_while_listing_ms", bench::median(turnCpu));
    print("click_to_preview_ms", bench::median(preview));
    print("sort_by_subject_ms", bench::median(subject));
    print("sort_by_date_ms", bench::median(date));
    print("memory_per_listed_row_bytes_first_open", firstPerRow, 0);
    print("list_bytes_per_row", bench::median(perRow), 0);
    return 0;
}
