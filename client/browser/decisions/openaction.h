#pragma once

#include <QString>

namespace browserdecisions {

// What a double click on the message list opens the selected mail for: for
// reading in the views set's Outbox, Sent Items and Deleted Items and in the
// users set for a user without the reply right; for a reply otherwise.
// Set names and folder keys are compared without case.
qint32 listOpenAction(const QString &folderSet, const QString &selectedNodeKey, bool allowReply);

} // namespace browserdecisions
