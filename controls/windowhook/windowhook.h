#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

namespace controls {

// Watches chosen events of one widget and hands each to its handler before the
// widget processes it; it stands in for subclassing a window. Callers set it up in
// one order: create it, add each event type, and give it the window last (the hook
// starts then). A null window or the hook's destruction stops it.
//
// A scroll area (text box with lines, list) takes the mouse on its viewport and the
// keyboard on itself, so for one the hook watches both.
class WindowHook : public QObject
{
    Q_OBJECT
public:
    explicit WindowHook(QObject *parent = nullptr);
    ~WindowHook() override;

    void addMessage(QEvent::Type type);
    void setWindow(QObject *window);
    QObject *window() const { return m_window; }

signals:
    // Raised synchronously for every added event type that reaches the window.
    // A handler that sets *nodef makes the window skip its own processing.
    void WndMessage(QObject *window, QEvent *event, bool *nodef);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void detach();

    QList<QEvent::Type> m_messages;
    QPointer<QObject> m_window;
    QList<QPointer<QObject>> m_watched;
};

} // namespace controls
