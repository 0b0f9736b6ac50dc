#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace transport {

// One attachment of a received mail, decoded.
struct MailPart
{
    QString fileName;    // as the mail names it; empty for a part without a name
    QString contentType; // "type/subtype"
    QByteArray content;

    // The name its file takes: its own, or for a part without one a plain
    // name from its position among the parts and its type ("part2.eml").
    QString nameOnDisk(int position) const;
};

// A mail as the transport reads it after retrieval: the header texts decoded
// to UTF-8 (address lists as "Name <address>" items separated by "; "), the
// text part decoded to UTF-8, and the other parts with their file names.
// A value type; it keeps the raw message it was read from.
struct ReceivedMail
{
    // Never throws and never loses the mail: what GMime cannot read is left
    // empty and `malformed` is set, and `raw` always holds the whole message.
    static ReceivedMail parse(const QByteArray &raw);

    QString from;
    QString to;
    QString cc;
    QString bcc;
    QString replyTo;
    QString subject;
    QString body;
    // Every part other than the text part (and its alternatives), in mail order.
    QList<MailPart> attachments;
    // False for a mail that is one text and nothing else.
    bool hasParts = false;
    // The structure is broken (a multipart without its boundary, a truncated
    // message, bad header lines): the mail may hold more than could be read.
    bool malformed = false;
    QByteArray raw;
    QList<QPair<QString, QString>> headers; // name and decoded value, in mail order

    // The text part plus one per attachment; 0 for a mail without parts.
    int partCount() const { return hasParts ? 1 + int(attachments.size()) : 0; }
    // The decoded value of the first header of that name ("" when missing).
    QString header(const QString &name) const;
};

} // namespace transport
