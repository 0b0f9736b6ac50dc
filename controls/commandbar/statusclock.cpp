#include "controls/commandbar/statusclock.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "platform/core/dates.h"

#include <QDateTime>
#include <QTimer>

namespace commandbar {

StatusClock::StatusClock(CommandBar &ab, QString band, QString dateTool, QString timeTool)
    : QObject(&ab), m_ab(ab), m_band(std::move(band)), m_date(std::move(dateTool)),
      m_time(std::move(timeTool)), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &StatusClock::update);
    m_timer->start();
    update();
}

void StatusClock::update()
{
    const QDateTime now = QDateTime::currentDateTime();
    Band *status = m_ab.band(m_band);
    status->tool(m_date)->setCaption(platform::dates::formatDayFirstDate(now.date()));
    status->tool(m_time)->setCaption(now.time().toString(QStringLiteral("HH:mm")));
}

} // namespace commandbar
