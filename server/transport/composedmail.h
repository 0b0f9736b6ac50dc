#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace transport {

// A mail ready to go out by SMTP: the envelope and the message itself, with
// CR LF line ends.
struct ComposedMail
{
    QString envelopeFrom;   // the bare sender address; empty for the null sender
    QStringList recipients; // every bare address of To, Cc and Bcc, each once
    QString messageId;      // its Message-ID, without the angle brackets
    QByteArray data;
};

} // namespace transport
