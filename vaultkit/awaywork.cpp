#include "vaultkit/awaywork.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace vaultkit {

void runAwayFromWindows(const std::function<void()> &work)
{
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued to this thread: a quick end is still seen once the loop runs.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vaultkit
