#include "client/core/trimmedsubject.h"

#include "client/core/clienttexts.h"

namespace pendrel {

QString trimmedSubjectOf(const QString &subject)
{
    QString s = subject;
    s.remove(ClientTexts::Reply, Qt::CaseSensitive);
    s.remove(ClientTexts::Forward2, Qt::CaseSensitive);
    s.remove(ClientTexts::Forward, Qt::CaseSensitive);
    s = s.trimmed();
    s.replace(QLatin1Char('\''), QLatin1Char(' '));
    return s.trimmed();
}

} // namespace pendrel
