#pragma once

#include "dialogs/messageboxrequest.h"
#include "server/unattended/desktopsession.h"

#include <QPointer>
#include <QSet>
#include <functional>

namespace pickwell {
class MessageBoxWindow;
}

namespace unattended {

// The message boxes of a program that runs unattended (the mail server, the
// alert server): the text always goes to the log; on a desktop the box is
// shown as well, but nothing waits for it, so timers and callers go on. One
// box at a time: a newer message replaces an open one. Answers OK.
//
// A failure met at every poll is boxed once: it is shown again only after a
// round of work (a poll) without it. Failures are told apart by the box's
// `sameAs`, else by its text; while its box is open, a failure met again
// renews it with the latest text. A box never takes the focus from the
// window the person is typing in.
class UnattendedPresenter : public pickwell::MessageBoxPresenter
{
public:
    using Log = std::function<void(const QString &line)>;

    // `showBoxes`: false where no person would see them (no desktop).
    explicit UnattendedPresenter(Log log, bool showBoxes = hasDesktop());
    ~UnattendedPresenter() override;

    long present(const pickwell::MessageBoxRequest &request) override;
    // A round of work has ended: what it did not meet again has cleared.
    void endRound();

    pickwell::MessageBoxWindow *box() const;
    int boxesShown() const { return m_boxesShown; }

private:
    void showBox(const pickwell::MessageBoxRequest &request, const QString &matter);

    Log m_log;
    bool m_showBoxes;
    QSet<QString> m_lastRound;
    QSet<QString> m_thisRound;
    QPointer<pickwell::MessageBoxWindow> m_box;
    QString m_boxMatter; // what the open box tells of
    int m_boxesShown = 0;
};

} // namespace unattended
