#include "client/browser/decisions/noticecycle.h"

namespace browserdecisions {

bool NoticeCycle::event(Notice kind)
{
    if (kind == Notice::None || m_state == State::Ended)
        return false;
    // The client is closing: mail no longer needs telling.
    if (m_pending == Notice::Disconnected || m_showing == Notice::Disconnected)
        return false;
    const bool closeOpen = m_state == State::Shown;
    m_pending = kind;
    m_state = State::Scheduled;
    return closeOpen;
}

NoticeCycle::Notice NoticeCycle::due()
{
    if (m_state != State::Scheduled)
        return Notice::None;
    m_showing = m_pending;
    m_pending = Notice::None;
    m_state = State::Shown;
    return m_showing;
}

bool NoticeCycle::closed()
{
    const Notice was = m_showing;
    m_showing = Notice::None;
    if (was == Notice::Disconnected) {
        m_state = State::Ended;
        return true;
    }
    // A new event while the box was open has scheduled the next notice.
    if (m_state == State::Shown)
        m_state = State::Idle;
    return false;
}

} // namespace browserdecisions
