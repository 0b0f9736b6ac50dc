#pragma once

namespace browserdecisions {

// The alert notices: an event from the alert server schedules a notice, a
// short timer later the notice box opens, and its closing ends the cycle.
// A new event while a box is open closes that box as its default button and
// schedules one notice again. A forced close wins over new mail and, once its
// box is closed, ends the client (without deregistering: the alert server has
// dropped the client already).
class NoticeCycle
{
public:
    enum class Notice
    {
        None,
        NewMail,      // "New mail has arrived"
        Disconnected, // "Admin has disconnected you"
    };
    enum class State
    {
        Idle,
        Scheduled, // the timer runs
        Shown,     // the box is open
        Ended,     // the forced close's box was closed: the client ends
    };

    // An assignment or a forced close arrived. True when the open box must be
    // closed first; the caller then (re)starts the timer.
    bool event(Notice kind);
    // The timer fired: the notice to show now, None when nothing is due.
    Notice due();
    // The shown box was closed. True when the client must end now.
    bool closed();

    State state() const { return m_state; }
    // A notice is scheduled or open.
    bool NoticeShowing() const { return m_state == State::Scheduled || m_state == State::Shown; }

private:
    State m_state = State::Idle;
    Notice m_pending = Notice::None;
    Notice m_showing = Notice::None;
};

} // namespace browserdecisions
