#pragma once

#include <QString>

namespace user {

// How one press of the logon window's OK ended. A refusal is the caller's to
// show (a failure of the database is already logged); its number is one of the logon refusals of
// user::errors, or 0 for "User Already Logged In" and for failures of the database.
struct LogonResult
{
    bool loggedOn = false;
    long number = 0;
    QString text;
};

} // namespace user
