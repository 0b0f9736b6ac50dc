#include "client/mainwindow/statusclock.h"

#include "controls/commandbar/commandbar.h"
#include "platform/core/dates.h"

#include <QDateTime>
#include <QTimer>

namespace mainwindow {

StatusClock::StatusClock(commandbar::CommandBar &ab)
    : QObject(&ab), m_ab(ab), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &StatusClock::update);
    m_timer->start();
    update();
}

void StatusClock::update()
{
    const QDateTime now = QDateTime::currentDateTime();
    commandbar::Band *status = m_ab.band(QStringLiteral("StatusBar"));
    status->tool(QStringLiteral("DATE"))
        ->setCaption(platform::dates::formatDayFirstDate(now.date()));
    status->tool(QStringLiteral("TIME"))->setCaption(now.time().toString(QStringLiteral("HH:mm")));
}

} // namespace mainwindow
