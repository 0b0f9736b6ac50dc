#pragma once

#include <QString>

namespace user {

// How a save of the user record ended. A refusal or failure is the caller's
// to show (`ShowUserMessage(text, mode)`); a failure of the database is
// already logged. An empty text has nothing to show.
struct SaveResult
{
    bool saved = false;
    long mode = 0;
    QString text;

    explicit operator bool() const { return saved; }
};

} // namespace user
