#pragma once

#include <QObject>

class QSocketNotifier;

namespace unattended {

// Turns SIGTERM and SIGINT into a signal on the event loop, so the program
// ends through its normal exit path. One per process.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace unattended
