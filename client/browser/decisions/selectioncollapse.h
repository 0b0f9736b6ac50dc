#pragma once

#include <QList>
#include <QString>

namespace browserdecisions {

// A selected row of the message list: its key ("57A"), the text of its
// "ThreadId" cell and its tag (the position of its message in the fetch).
struct SelectedRow
{
    QString key;
    QString threadId;
    int tag = 0;
};

// One row per conversation, the one with the highest message id (compared as
// numbers), each stored where its conversation was first met. Keys are the
// thread id followed by "A".
struct CollapsedRow
{
    QString conversationKey;
    SelectedRow row;
};
QList<CollapsedRow> collapseSelection(const QList<SelectedRow> &selected);

// The number a row key begins with: "57A" gives 57.
qint64 leadingNumber(const QString &key);

// What an opening of the message list does with its conversations.
struct OpeningDecision
{
    enum class Kind
    {
        Single,     // the list's selected row, or nothing when there is none
        MultiReply, // one composed message for every conversation
        Refused,    // error 10024 with `text`
    };
    Kind kind = Kind::Single;
    QString text;
};
OpeningDecision decideOpening(int conversations, qint32 action);

} // namespace browserdecisions
