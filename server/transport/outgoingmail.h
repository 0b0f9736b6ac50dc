#pragma once

#include "server/transport/composedmail.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace transport {

// A mail to send, as the mail server fills it in. compose() builds the
// message: From, Reply-To, To, Cc, Subject, a Date with its time zone and a
// Message-ID; Bcc recipients go into the envelope only. With files (or
// `multipart`) it is multipart/mixed: the text part first, then one base64
// part per file under the file's own name.
struct OutgoingMail
{
    QString from;    // "Name <address>" or a bare address
    QString replyTo; // may be empty
    QString to;      // address lists: items separated by "," or ";"
    QString cc;
    QString bcc;
    QString subject;
    QString body;
    QStringList attachmentFiles; // full paths
    bool multipart = false;
    QList<QPair<QByteArray, QString>> extraHeaders; // e.g. Auto-Submitted
    QDateTime date;                                 // invalid: now
    QString messageId; // without angle brackets; empty: a new one (ComposedMail::messageId)

    // Throws TransportError(BadMail, permanent) when the mail cannot go out as
    // it stands: a header text with CR or LF, a sender or recipient that is
    // no mail address, no recipient at all, or a file that cannot be read.
    ComposedMail compose() const;
};

} // namespace transport
