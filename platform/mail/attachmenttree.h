#pragma once

#include <QString>

namespace platform::mail {

// The attachments tree that the mail server and the clients share: under the
// root (tConfig.sAttachmentsPath, with or without a trailing "/") one folder
// per mail, named by its number, inside one of these two folders.
// Constants, so other libraries' static texts can be made from them safely.
inline constexpr QLatin1String ReceivedMessagesFolder{"Received Messages"};
inline constexpr QLatin1String SentMessagesFolder{"Sent Messages"};

// The folder of one mail; empty when the root is empty.
QString messageFolder(const QString &root, const QString &subFolder, qint32 messageId);

} // namespace platform::mail
