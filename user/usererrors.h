#pragma once

// The numbered errors of the user library.
namespace user::errors {

inline constexpr long NoUserWindows = 429; // this program has no user windows to show
inline constexpr long NoSuchUser = 3021;   // no user row of that login name
inline constexpr long DuplicateKey = 457;  // the user list already holds the key
inline constexpr long NoSuchKey = 5;       // the user list holds no such key

} // namespace user::errors
