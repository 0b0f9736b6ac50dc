#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace browserdecisions {

// What the reply tree needs of one message of the shown conversation.
struct ReplyMessage
{
    qint32 messageId = 0;
    qint32 referenceId = 0;
    QString from;
    qint32 databaseTable = 0;
    qint32 color = 0;
};

struct ReplyNode
{
    QString key;       // "<message id>A"
    QString text;      // From~MessageID~ReferenceMessageID
    QString parentKey; // empty for a root
    int tag = 0;       // 1-based position of the message in the conversation's list
    QString picture;   // "MailMessage", "Reply" or empty
    qint32 color = 0;  // the colour of the root of its subtree
};

// The nodes in the order they are added: each root followed by its replies,
// depth first, replies in the list's order. A message that answers nothing,
// itself or a message outside the conversation is a root; a ring of replies
// is cut at its first message in the list. A second message of an id already
// shown is left out. Linear in the number of messages, without recursion.
QList<ReplyNode> replyTree(const QList<ReplyMessage> &messages);

// The history of a conversation: for each node in order, CR LF and the body
// of the message at its tag (bodies[tag - 1]).
QString historyText(const QList<ReplyNode> &nodes, const QStringList &bodies);

} // namespace browserdecisions
