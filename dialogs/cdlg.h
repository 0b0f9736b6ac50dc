#pragma once

#include "dialogs/messageboxrequest.h"

namespace pickwell {

// The dialog library's public class. Every library and program shows its
// messages through `showdialog`.
//
// Where the answer comes from, first match wins: scripted answers installed by
// a test or an unattended program; the installed message-box window; and with
// neither, the text goes to standard error and the log and the answer is
// Cancel (2), as closing the box would answer.
class cdlg
{
public:
    static const QString StandardCaption; // " Quorvel Says"

    long showdialog(const QString &txt, const QString &capt = QString(), int btn = PendrelOkOnly,
                    int ico = PendrelExclamation);

    // The window registers itself here; null removes it. Not owned.
    static void setPresenter(MessageBoxPresenter *presenter);
    static MessageBoxPresenter *presenter();

    static MessageBoxRequest normalise(const QString &txt, const QString &capt, int btn, int ico);
};

// The process's one dialog object.
cdlg &dialogs();

} // namespace pickwell
