#pragma once

#include "platform/db/listreaders.h"
#include "reports/engine/reportrows.h"
#include "reports/engine/statementbuilder.h"

#include <QObject>
#include <memory>

namespace reports {

// A report's rows read on a thread of its own, with a connection of its own to the
// same database, so that the window that asked for them keeps answering meanwhile.
// `finished` comes on the thread that made the read. Cancelling, or letting the read
// go, never waits: the thread ends before its next row and closes its connection
// itself; what it read is dropped. Threads still running at exit are waited for.
class ReportRowsRead : public QObject
{
    Q_OBJECT

public:
    ReportRowsRead(platform::db::ListReaders::Target target, ReportStatement statement,
                   QObject *parent = nullptr);
    ~ReportRowsRead() override;
    ReportRowsRead(const ReportRowsRead &) = delete;
    ReportRowsRead &operator=(const ReportRowsRead &) = delete;

    void cancel();
    bool isFinished() const;
    // The rows, once finished. Throws the read's failure (DbError, ComError).
    ReportRows take();
    // Waits until the threads of every read, let go or not, have ended.
    static void waitForThreads();

signals:
    void finished();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace reports
