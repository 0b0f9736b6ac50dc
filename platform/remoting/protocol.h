#pragma once

// The remoting wire protocol, version 1 (docs/remoting.md has the full text).
//
// A connection is a TCP stream of frames. A frame is a 4-byte unsigned
// big-endian length L (1 <= L <= MaxFrameBytes) followed by L bytes: one JSON
// object in UTF-8, whose "t" names the message:
//
//   hello    client -> server, first frame:
//            {"t":"hello","protocol":"quorvel-remoting","version":1,"class":"Klaxo.CMyClass"}
//   welcome  server -> client: {"t":"welcome","version":1}
//   refused  server -> client, then the server closes:
//            {"t":"refused","number":70,"source":"...","description":"..."}
//   call     either way: {"t":"call","id":5,"object":0,"member":"StartTask","args":[7],
//            "session":"..."}; object 0 is the instance that the connection serves,
//            object k > 0 one that the receiver exported as {"ref":k}; "session" is the
//            caller's credential and optional
//   return   answer to call id: {"t":"return","id":5,"value":null}
//   error    answer to call id: {"t":"error","id":5,"number":5002,"source":"...",
//            "description":"..."}
//
// Arguments and values are JSON null, booleans, numbers, texts, arrays and
// object references {"ref":k}. Call ids are the sender's own, unique among its
// unanswered calls. Unknown fields are ignored; an unknown "t", a frame out of
// bounds, bad JSON or more than MaxPendingCalls unanswered calls from one side
// end the connection.

#include "platform/core/comerror.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace platform::remoting {

inline constexpr int ProtocolVersion = 1;
inline constexpr int MaxFrameBytes = 64 * 1024;
inline constexpr int MaxPendingCalls = 16;
// A peer that stops reading is dropped before our unsent bytes pass this.
inline constexpr qint64 MaxUnsentBytes = 1024 * 1024;
inline constexpr int HelloTimeoutMs = 10000;
// A frame begun must be whole within this, so a slow or stuck peer holds no
// connection open with half a frame.
inline constexpr int FrameTimeoutMs = 5000;

QString protocolName(); // "quorvel-remoting"

// Failures of a call to another process, numbered as the platform reports its
// remote-procedure-call failures (the Win32 errors 1722, 1724 and 1753 as result codes).
inline constexpr long ServerUnavailable = long(qint32(0x800706BA));     // no connection
inline constexpr long CallFailed = long(qint32(0x800706BC));            // dropped or timed out
inline constexpr long EndpointNotRegistered = long(qint32(0x800706D9)); // no such class there
// The object called back was released by its owner.
inline constexpr long ObjectDisconnected = long(qint32(0x80010108));
// The peer refused: not allowed from this machine, or not with this session.
inline constexpr long PermissionDenied = 70;
// A call the served object cannot take, numbered as the automation errors are.
inline constexpr long NoSuchMember = 438;
inline constexpr long WrongArgumentCount = 450;
inline constexpr long TypeMismatch = 13;

QByteArray encodeFrame(const QJsonObject &message);
// The body of a "refused" or "error" message carrying `error`.
QJsonObject errorBody(const QString &type, const ComError &error);

QJsonObject objectRef(qint64 id);
std::optional<qint64> refId(const QJsonValue &value);

} // namespace platform::remoting
