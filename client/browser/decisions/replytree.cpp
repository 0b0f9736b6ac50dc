#include "client/browser/decisions/replytree.h"

#include "client/core/pendrelconstants.h"

#include <QHash>
#include <utility>
#include <vector>

namespace browserdecisions {

namespace {

QString pictureOf(qint32 databaseTable)
{
    if (databaseTable == pendrel::dtcInbox)
        return QStringLiteral("MailMessage");
    if (databaseTable == pendrel::dtcSentItems)
        return QStringLiteral("Reply");
    return QString();
}

QString keyOf(qint32 id)
{
    return QString::number(id) + QLatin1Char('A');
}

} // namespace

QList<ReplyNode> replyTree(const QList<ReplyMessage> &messages)
{
    const int n = int(messages.size());
    // The first message of each id is the one shown.
    QHash<qint32, int> firstOfId;
    firstOfId.reserve(n);
    for (int i = n - 1; i >= 0; --i)
        firstOfId.insert(messages.at(i).messageId, i);
    std::vector<bool> shown(size_t(n), false);
    std::vector<bool> isRoot(size_t(n), false);
    // The replies of each shown message, in list order, as positions.
    QHash<int, QList<int>> children;
    for (int i = 0; i < n; ++i) {
        const ReplyMessage &m = messages.at(i);
        if (firstOfId.value(m.messageId) != i) {
            shown[size_t(i)] = true; // a duplicate: never added
            continue;
        }
        const auto parent = firstOfId.constFind(m.referenceId);
        if (m.referenceId == 0 || m.referenceId == m.messageId || parent == firstOfId.cend())
            isRoot[size_t(i)] = true;
        else
            children[parent.value()].append(i);
    }

    QList<ReplyNode> nodes;
    nodes.reserve(n);
    // Depth first from one root; the stack holds (message, index of its next child).
    std::vector<std::pair<int, int>> stack;
    auto walk = [&](int root) {
        const qint32 rootColor = messages.at(root).color;
        auto add = [&](int i, const QString &parentKey) {
            const ReplyMessage &m = messages.at(i);
            shown[size_t(i)] = true;
            nodes.append(ReplyNode{keyOf(m.messageId),
                                   m.from + QLatin1Char('~') + QString::number(m.messageId) +
                                       QLatin1Char('~') + QString::number(m.referenceId),
                                   parentKey, i + 1, pictureOf(m.databaseTable), rootColor});
        };
        add(root, QString());
        stack.assign(1, {root, 0});
        while (!stack.empty()) {
            auto &[at, next] = stack.back();
            const auto it = children.constFind(at);
            if (it == children.cend() || next >= it->size()) {
                stack.pop_back();
                continue;
            }
            const int child = it->at(next++);
            if (shown[size_t(child)])
                continue; // a ring closing on a message already in the tree
            const QString parentKey = keyOf(messages.at(at).messageId);
            add(child, parentKey);
            stack.emplace_back(child, 0);
        }
    };
    for (int i = 0; i < n; ++i)
        if (isRoot[size_t(i)])
            walk(i);
    // What is left hangs in rings of replies to each other: each ring starts
    // at its first message in the list.
    for (int i = 0; i < n; ++i)
        if (!shown[size_t(i)])
            walk(i);
    return nodes;
}

QString historyText(const QList<ReplyNode> &nodes, const QStringList &bodies)
{
    QString text;
    for (const ReplyNode &node : nodes)
        if (node.tag >= 1 && node.tag <= bodies.size())
            text += QStringLiteral("\r\n") + bodies.at(node.tag - 1);
    return text;
}

} // namespace browserdecisions
