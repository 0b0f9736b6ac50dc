#include "server/mailflow/receiptrules.h"

#include <limits>

namespace mailflow::receiptrules {

QString cutMarkedSections(const QString &body)
{
    QString text = body;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("<<"), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1String(">>"), open + 2);
        if (close < 0)
            break;
        text.remove(text.mid(open, close + 2 - open));
        from = open;
    }
    return text;
}

bool isEscalation(const QString &subject)
{
    return subject.contains(QLatin1String("XLD:"));
}

qint32 escalationThread(const QString &subject)
{
    QString rest = subject.trimmed();
    rest.remove(QLatin1String("XLD:"));
    qsizetype i = 0;
    while (i < rest.size() && rest.at(i) == QLatin1Char(' '))
        ++i;
    qint64 number = 0;
    bool any = false;
    for (; i < rest.size() && rest.at(i).isDigit() && rest.at(i).unicode() < 128; ++i) {
        number = number * 10 + (rest.at(i).unicode() - '0');
        any = true;
        if (number > std::numeric_limits<qint32>::max())
            return 0;
    }
    return any ? qint32(number) : 0;
}

QString trimmedSubject(const QString &subject)
{
    QString text = subject.trimmed();
    for (const char *prefix : {"RE:", "Re:", "Fw:", "FW:", "FWD:", "Fwd:", "ESC:"}) {
        text.remove(QLatin1String(prefix), Qt::CaseSensitive);
        text = text.trimmed();
    }
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    return text;
}

} // namespace mailflow::receiptrules
