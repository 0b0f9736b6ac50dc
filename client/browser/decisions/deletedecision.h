#pragma once

#include <QString>

namespace browserdecisions {

// What a delete command on the selected rows does before it walks them.
struct DeleteDecision
{
    // A refusal ends the command with this error: 10001 without the right,
    // 10002 without a selection; 0 when the command goes on.
    qint32 error = 0;
    QString errorText;
    bool permanent = false;
    qint32 deleteType = 0; // dmcMark or dmcPermanent
    QString question;      // asked Yes/No with `icon`
    int icon = 0;
};

// Deleted Items and the Outbox (any letter case) delete for good.
bool folderForcesPermanent(const QString &currentFolderKey);
DeleteDecision decideDelete(bool allowDelete, bool hasSelection, const QString &currentFolderKey,
                            bool permanentAsked);
// Shift alone asks for deletion for good; Ctrl+Shift does not.
bool permanentByShift(int shift);

// The walk's progress bar: its maximum for N rows, and after the row at a
// position its value and its label.
int deleteProgressMaximum(int rows);
int deleteProgressValue(int maximum, int position);
QString deleteProgressPercent(int maximum, int position);

} // namespace browserdecisions

namespace pendrel {
class ChangeBatch;
class MessageThread;
} // namespace pendrel

namespace browserdecisions {

// Deletes one conversation of the thread list as decided: for good in the
// Outbox or Deleted Items only the rows that folder shows for the owner,
// otherwise the whole thread by the decided type; in `batch`.
bool deleteConversation(pendrel::ChangeBatch &batch, pendrel::MessageThread &thread,
                        const DeleteDecision &decision, const QString &currentFolderKey,
                        qint32 ownerId);

} // namespace browserdecisions
