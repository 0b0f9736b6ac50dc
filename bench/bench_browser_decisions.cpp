// The browser window's builders on large inputs: the reply tree of a
// conversation of 5,000 messages, bushy (each message answers one of the
// first fifty) and as one chain, next to the scan that looks through the whole
// conversation for the replies of each message; and the collapse of 100,000
// selected rows of 20,000 conversations to one row each. Each figure is the
// median of three runs on warm inputs. BENCH_QUICK=1 runs a tenth of each size.
#include "bench/benchmedian.h"
#include "client/browser/decisions/replytree.h"
#include "client/browser/decisions/selectioncollapse.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <functional>

using namespace browserdecisions;

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double medianOf3(const std::function<void()> &run)
{
    run(); // warm
    std::vector<double> figures;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        figures.push_back(ms(t));
    }
    return bench::median(figures);
}

// The scan form: for each added node, every message is looked at for its replies.
void scanChildren(const QList<ReplyMessage> &messages, qint32 parent, int &added)
{
    for (const ReplyMessage &m : messages)
        if (m.referenceId == parent && m.messageId != parent) {
            ++added;
            scanChildren(messages, m.messageId, added);
        }
}

int scanTree(const QList<ReplyMessage> &messages)
{
    int added = 0;
    for (const ReplyMessage &m : messages)
        if (m.referenceId == 0) {
            ++added;
            scanChildren(messages, m.messageId, added);
        }
    return added;
}

} // namespace

int main()
{
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") == 1;
    const int messages = quick ? 500 : 5000;
    const int rows = quick ? 10000 : 100000;
    QTextStream out(stdout);

    QList<ReplyMessage> bushy, chain;
    for (int i = 1; i <= messages; ++i) {
        bushy << ReplyMessage{i, i == 1 ? 0 : 1 + (i * 7919) % std::min(50, i - 1), "c", 1, 0};
        chain << ReplyMessage{i, i - 1, "c", 1, 0};
    }
    int sink = 0;
    out << "messages: " << messages << "\n";
    out << "reply_tree_bushy_ms: " << medianOf3([&] { sink += int(replyTree(bushy).size()); })
        << "\n";
    out << "reply_tree_chain_ms: " << medianOf3([&] { sink += int(replyTree(chain).size()); })
        << "\n";
    out << "scan_tree_bushy_ms: " << medianOf3([&] { sink += scanTree(bushy); }) << "\n";
    out << "scan_tree_chain_ms: " << medianOf3([&] { sink += scanTree(chain); }) << "\n";

    QList<SelectedRow> selected;
    selected.reserve(rows);
    for (int i = 0; i < rows; ++i)
        selected << SelectedRow{QString::number(1000000 - i) + QLatin1Char('A'),
                                QString::number(i % (rows / 5)), i + 1};
    out << "selected_rows: " << rows << "\n";
    out << "collapse_ms: " << medianOf3([&] { sink += int(collapseSelection(selected).size()); })
        << "\n";
    out.flush();
    return sink == 0 ? 1 : 0;
}
