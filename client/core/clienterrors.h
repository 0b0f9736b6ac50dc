#pragma once

#include "platform/core/comerror.h"

namespace pendrel {

// The numbered errors of the client's objects.
namespace errors {

inline constexpr long ReadModeSend = 10005;
inline constexpr long OwnershipDeclined = 10006;
inline constexpr long ToEmpty = 10007;
inline constexpr long TooEmpty = 10008;
inline constexpr long ReadModeRefused = 10009;
inline constexpr long InvalidUser = 10010;
inline constexpr long NotInInbox = 10011;
inline constexpr long MarkNotFound = 10012;
inline constexpr long PermanentNotFound = 10013;
inline constexpr long NoDeletePermission = 10014;
inline constexpr long NoReplyPermission = 10015;
inline constexpr long NoAssignPermission = 10016;
inline constexpr long OwnerChanged = 10017; // another user changed the owner meanwhile
inline constexpr long CounterFailed = 10020;
inline constexpr long CategoryEmpty = 10021;
inline constexpr long SavedMessageRefused = 10022;
inline constexpr long FileNotFound = 53;
inline constexpr long PermissionDenied = 70;
inline constexpr long NoCurrentRecord = 3021; // a row that is not there (any more)
inline constexpr long ObjectNotSet = 91;
inline constexpr long PathNotFound = 76;
inline constexpr long PathFileAccess = 75;      // a file or folder that cannot be written
inline constexpr long CannotCreateObject = 429; // a part this program has no maker for
inline constexpr long NoSuchItem = 5;           // a position or key a list does not hold
inline constexpr long KeyInUse = 457;           // a key a list already holds
inline constexpr long ObjectClosed = 3704;      // a list or result that is not open
inline constexpr long Overflow = 6;             // a stored number out of its type's range
inline constexpr long InvalidUseOfNull = 94;    // a stored value that must not be empty
inline constexpr long TypeMismatch = 13;        // a stored value that is not a number
inline constexpr long SubscriptOutOfRange = 9;  // an entry number past a list's end
inline constexpr long ResourceNotFound = 326;   // a string or picture number the client lacks

QString source(); // "Pendrel"

platform::ComError make(long number, const QString &description);

} // namespace errors
} // namespace pendrel
