#include "client/browser/decisions/selectioncollapse.h"

#include "client/core/pendrelconstants.h"

#include <QHash>

namespace browserdecisions {

qint64 leadingNumber(const QString &key)
{
    qint64 n = 0;
    for (const QChar c : key) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QList<CollapsedRow> collapseSelection(const QList<SelectedRow> &selected)
{
    QList<CollapsedRow> result;
    QHash<QString, int> at;
    for (const SelectedRow &row : selected) {
        const QString key = row.threadId + QLatin1Char('A');
        const auto it = at.constFind(key);
        if (it == at.cend()) {
            at.insert(key, int(result.size()));
            result.append(CollapsedRow{key, row});
            continue;
        }
        CollapsedRow &stored = result[it.value()];
        if (leadingNumber(stored.row.key) < leadingNumber(row.key))
            stored.row = row;
    }
    return result;
}

OpeningDecision decideOpening(int conversations, qint32 action)
{
    if (conversations <= 1)
        return {};
    if (action == pendrel::atcForward)
        return {OpeningDecision::Kind::Refused,
                QStringLiteral("Mutiple messages cannot be forwarded")};
    if (action == pendrel::atcRead)
        return {OpeningDecision::Kind::Refused, QStringLiteral("Mutiple messages cannot be read")};
    return {OpeningDecision::Kind::MultiReply, QString()};
}

} // namespace browserdecisions
