#pragma once

// The numbered errors of the user library.
namespace user::errors {

inline constexpr long NoUserWindows = 429; // this program has no user windows to show
inline constexpr long NoSuchUser = 3021;   // no user row of that login name
inline constexpr long DuplicateKey = 457;  // the user list already holds the key
inline constexpr long NoSuchKey = 5;       // the user list holds no such key

// The logon window's refusals.
inline constexpr long LogonNameEmpty = 5000;
inline constexpr long LogonPasswordEmpty = 5001;
// A name with characters it may not hold, or a name and password that match no user.
inline constexpr long LogonNameRefused = 5002;
inline constexpr long LogonPasswordRefused = 5003; // characters it may not hold

} // namespace user::errors
