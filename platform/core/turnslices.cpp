#include "platform/core/turnslices.h"

#include "platform/core/trapped.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <utility>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcSlices, "quorvel.slices")

struct Work
{
    QPointer<QObject> context;
    bool hasContext = false;
    TurnSlices::Slice slice;
};

// This thread's work, whether a turn for it is already posted, and whether a slice is
// running (the next turn is posted when it ends, after what it posted).
struct Queue
{
    std::deque<Work> work;
    bool posted = false;
    bool running = false;
};

Queue &queueOfThisThread()
{
    thread_local Queue q;
    return q;
}

void post();

struct Running
{
    explicit Running(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Running() { m_flag = false; }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    bool &m_flag;
};

// One slice of the first piece of work whose context is still there; that work goes
// to the back while it has more.
void runOne()
{
    Queue &q = queueOfThisThread();
    q.posted = false;
    while (!q.work.empty()) {
        Work w = std::move(q.work.front());
        q.work.pop_front();
        if (w.hasContext && !w.context)
            continue;
        bool more = false;
        {
            const Running running(q.running);
            more = trapped(
                [](const std::exception &e) {
                    qCWarning(lcSlices) << "A slice of work on the event loop failed and was "
                                           "dropped:"
                                        << describeFailure(e);
                },
                false, [&] { return w.slice(); });
        }
        if (more)
            q.work.push_back(std::move(w));
        break;
    }
    if (!q.work.empty())
        post();
}

// A posted call runs in the next turn, after the events posted before it: those of
// the slice that ran last among them.
void post()
{
    Queue &q = queueOfThisThread();
    if (q.posted || q.running)
        return;
    q.posted = true;
    QTimer::singleShot(0, [] { runOne(); });
}

} // namespace

void TurnSlices::queue(Slice slice)
{
    queueOfThisThread().work.push_back(Work{nullptr, false, std::move(slice)});
    post();
}

void TurnSlices::queue(QObject *context, Slice slice)
{
    queueOfThisThread().work.push_back(Work{context, context != nullptr, std::move(slice)});
    post();
}

} // namespace platform
