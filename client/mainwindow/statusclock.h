#pragma once

#include <QObject>

class QTimer;

namespace commandbar {
class CommandBar;
}

namespace mainwindow {

// Keeps the status band's "DATE" and "TIME" panels at today's date and the time of day.
class StatusClock : public QObject
{
    Q_OBJECT
public:
    explicit StatusClock(commandbar::CommandBar &ab);

    void update();

private:
    commandbar::CommandBar &m_ab;
    QTimer *m_timer;
};

} // namespace mainwindow
