#include "controls/windowhook/windowhook.h"

#include <QAbstractScrollArea>

namespace controls {

WindowHook::WindowHook(QObject *parent) : QObject(parent) {}

WindowHook::~WindowHook()
{
    detach();
}

void WindowHook::addMessage(QEvent::Type type)
{
    if (!m_messages.contains(type))
        m_messages.append(type);
}

void WindowHook::setWindow(QObject *window)
{
    detach();
    m_window = window;
    if (!window)
        return;
    m_watched.append(window);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(window))
        m_watched.append(area->viewport());
    for (const auto &watched : std::as_const(m_watched))
        watched->installEventFilter(this);
}

void WindowHook::detach()
{
    for (const auto &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_watched.clear();
    m_window = nullptr;
}

bool WindowHook::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window || !m_messages.contains(event->type()))
        return QObject::eventFilter(watched, event);
    bool nodef = false;
    emit WndMessage(m_window, event, &nodef);
    return nodef;
}

} // namespace controls
