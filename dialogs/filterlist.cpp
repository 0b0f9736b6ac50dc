#include "dialogs/filterlist.h"

namespace pickwell {

QStringList parseFilterList(const QString &list)
{
    if (list.isEmpty())
        return {};
    return list.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

int filterPasses(const QString &fileName, const QStringList &filters)
{
    const QString extension = extensionOf(fileName);
    int passes = 0;
    for (const QString &entry : filters) {
        if (entry == QLatin1String("*") || extension.compare(entry, Qt::CaseInsensitive) == 0)
            ++passes;
    }
    return passes;
}

QString filterBoxText(const QString &entry)
{
    return entry == QLatin1String("*") ? QStringLiteral("*.*") : QStringLiteral("*.") + entry;
}

} // namespace pickwell
