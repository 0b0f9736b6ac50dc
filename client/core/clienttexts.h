#pragma once

#include <QString>

namespace pendrel {

// The client's own texts: what the user is shown and the fixed parts of composed mail.
struct ClientTexts
{
    // Subject prefixes.
    static const QString Reply;    // "RE:"
    static const QString Forward;  // "FWD:"
    static const QString Forward2; // "FW:", only removed from trimmed subjects
    static const QString Escalate; // "XLD:"

    static const QString OriginalMessage; // " ----Original Message----- "
    static const QString MultipleReply;   // the To field of a multi-reply window
    static const QString FromButton;      // the first address button of a read window

    static const QString CannotReplyFromReadMode; // 10005, 10009
    static const QString SendFailed;              // 10006
    static const QString ToAddressEmpty;          // 10007
    static const QString TooAddressEmpty;         // 10008
    static const QString InvalidUser;             // 10010
    static const QString NotFoundInInbox;         // 10011
    static const QString MessageNotFound;         // 10012, 10013
    static const QString NoDeletePermission;      // 10014
    static const QString NoReplyPermission;       // 10015
    static const QString NoAssignPermission;      // 10016
    static const QString TakeOwnership;           // the question of a send
    static const QString OwnerChanged;            // 10017; %1: the owner's login name
    static const QString NoOwner;                 // %1 of OwnerChanged for an unassigned one
    static const QString FileAlreadyAttached;
    static const QString FileNotFound;       // %1: the path
    static const QString NoParentMessage;    // an attachment list let go by its message
    static const QString NoAttachmentsRoot;  // tConfig.sAttachmentsPath is empty
    static const QString OutsideAttachments; // %1: the path
    static const QString ProgramQuestion;    // %1: the file name

    static const QString CategoryEmpty; // 10021
    static const QString CategoryExists;
    static const QString CategoryNotFound;  // deleting
    static const QString CatgoryNotFound;   // renaming
    static const QString DeleteCategory;    // the question before deleting one
    static const QString CommentThreadGone; // %1: the thread's number

    static const QString NotASavedMessage;     // %1: the file
    static const QString SavedMessageDamaged;  // %1: the file
    static const QString SavedMessageTooLarge; // %1: the file, %2: the limit in MB
    static const QString SavedMessageNewer;    // %1: the file

    // The shell's failures when it opens a file, by its result code; empty for
    // success and for codes it has no text for.
    static QString shellFailure(int code);
};

} // namespace pendrel
