#pragma once

#include "dialogs/messageboxrequest.h"

#include <QPointer>
#include <functional>

namespace pickwell {
class MessageBoxWindow;
}

namespace unattended {

// The message boxes of a program that runs unattended (the mail server, the
// alert server): the text always goes to the log; on a desktop the box is
// shown as well, but nothing waits for it, so timers and callers go on. One
// box at a time: a newer message replaces an open one. Answers OK.
class UnattendedPresenter : public pickwell::MessageBoxPresenter
{
public:
    using Log = std::function<void(const QString &line)>;

    explicit UnattendedPresenter(Log log);
    ~UnattendedPresenter() override;

    long present(const pickwell::MessageBoxRequest &request) override;

private:
    Log m_log;
    QPointer<pickwell::MessageBoxWindow> m_box;
};

} // namespace unattended
