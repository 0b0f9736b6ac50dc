#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace commandbar {

class CommandBar;

// Keeps a status band's date and time panels at today's date and the time of
// day, for as long as the bar lives.
class StatusClock : public QObject
{
    Q_OBJECT
public:
    StatusClock(CommandBar &ab, QString band, QString dateTool, QString timeTool);

    void update();

private:
    CommandBar &m_ab;
    QString m_band;
    QString m_date;
    QString m_time;
    QTimer *m_timer;
};

} // namespace commandbar
