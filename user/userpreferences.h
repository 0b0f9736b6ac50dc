#pragma once

#include <QString>

namespace user {

// A user's options as tuserconfig keeps them. A fresh `Users` holds 0, empty
// texts and false until a row is loaded.
struct UserPreferences
{
    qint32 msgintimation = 0; // 1 message box, 2 notification-area icon, 3 sound
    qint32 spellchk = 0;      // nspellchktype: which suggestion-menu choice (1 or 2)
    qint32 readmsg = 0;       // double-click: 1 read, 2 reply, 3 close, 4 assign
    bool closethread = false;
    bool delmessage = false;
    bool deltrash = false;
    bool emptytrash = false;
    bool spellchktype = false; // bspellcheck: check spelling while typing
    QString font;
    qint32 editview = 0; // 1 plain text, 2 rich text
    qint32 refreshthread = 0;
    bool startinbox = false;
    bool smartcheck = false;
    bool sentitems = false;
    bool sentlorekeep = false;
    QString fontstyle;
    qint32 fontsize = 0;

    // What a new user starts with; also what a missing row or an empty column reads as.
    static UserPreferences defaults();

    bool operator==(const UserPreferences &) const = default;
};

} // namespace user
