#pragma once

#include <QString>

namespace klaxo {

// What the alert server's clients and the server itself agree on.
QString progId();  // "Klaxo.CMyClass"
QString classId(); // the class identifier in its registry text form

inline constexpr quint16 DefaultPort = 47810;
// A client's handler only schedules work, so a callback answers at once;
// one that does not answer within this is given up.
inline constexpr int CallbackTimeoutMs = 5000;
// Longer than a callback may take, since a call can wait on one.
inline constexpr int CallTimeoutMs = 3 * CallbackTimeoutMs;
inline constexpr int ConnectTimeoutMs = 5000;
// Where the program that starts the alert server hands it the credential of
// the one connection that holds the process (see CMyClassProxy::hold).
inline constexpr char HolderTokenVariable[] = "QUORVEL_KLAXO_HOLDER";

} // namespace klaxo
