#include "platform/core/disposal.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records where and in what order it was let go; the first one takes its time.
struct Marked
{
    Marked(int n, std::mutex *mutex, std::vector<std::pair<int, std::thread::id>> *gone)
        : n(n), mutex(mutex), gone(gone)
    {
    }
    Marked(const Marked &) = delete;
    Marked &operator=(const Marked &) = delete;
    int n;
    std::mutex *mutex;
    std::vector<std::pair<int, std::thread::id>> *gone;
    ~Marked()
    {
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard lock(*mutex);
        gone->emplace_back(n, std::this_thread::get_id());
    }
};

} // namespace

class TestDisposal : public QObject
{
    Q_OBJECT

private slots:
    // What is handed over goes on another thread, in the order handed, while the
    // caller goes on; a structure still held elsewhere stays until its last holder lets
    // it go.
    void lastReferencesGoElsewhereInOrder()
    {
        std::mutex mutex;
        std::vector<std::pair<int, std::thread::id>> gone;
        auto kept = std::make_shared<Marked>(5, &mutex, &gone);
        for (int n = 0; n < 5; ++n)
            platform::Disposal::later(std::make_shared<Marked>(n, &mutex, &gone));
        platform::Disposal::later(kept);
        {
            std::lock_guard lock(mutex);
            QVERIFY2(gone.empty(), "the caller waited for the first one's 200 ms");
        }
        QTRY_VERIFY([&] {
            std::lock_guard lock(mutex);
            return gone.size() == 5;
        }());
        std::lock_guard lock(mutex);
        for (int n = 0; n < 5; ++n) {
            QCOMPARE(gone[size_t(n)].first, n);
            QVERIFY(gone[size_t(n)].second != std::this_thread::get_id());
        }
        QCOMPARE(kept.use_count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDisposal)
#include "tst_disposal.moc"
