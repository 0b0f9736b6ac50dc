#pragma once

#include "dialogs/messageboxrequest.h"

#include <QPointer>
#include <functional>

class QMessageBox;

namespace unattended {

// The message boxes of a program that runs unattended (the mail server, the
// alert server): the text always goes to the log; on a desktop the box is
// shown as well, but nothing waits for it, so timers and callers go on. One
// box at a time: a newer message replaces the text of an open one. Answers OK.
class UnattendedPresenter : public pickwell::MessageBoxPresenter
{
public:
    using Log = std::function<void(const QString &line)>;

    explicit UnattendedPresenter(Log log);
    ~UnattendedPresenter() override;

    long present(const pickwell::MessageBoxRequest &request) override;

private:
    Log m_log;
    QPointer<QMessageBox> m_box;
};

} // namespace unattended
