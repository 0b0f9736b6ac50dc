#pragma once

#include <QString>

namespace pickwell {

// The caption of the suite's message boxes, wherever they come from.
inline const QString SaysCaption = QStringLiteral("Quorvel Says");

// Button sets of the message box (the `btn` argument).
enum MessageButtons : int
{
    PendrelOkOnly = 0,
    PendrelOkCancel = 1,
    PendrelYesNo = 2,
    PendrelYesNoCancel = 3,
    PendrelAbortRetryIgnore = 4,
};

// Icons of the message box (the `ico` argument); other values show the exclamation mark.
enum MessageIcon : int
{
    Pendrelsave = 1,
    Pendrelinformation = 2,
    Pendrelinformation2 = 3,
    Pendrelquestion = 4,
    PendrelExclamation = 5,
    Pendrelstop = 6,
    Pendrelinformation3 = 7,
    Pendrelquestion2 = 8,
    PendrelExclamation2 = 9,
    PendrelCritical = 10,
};

// Codes of the pressed button.
enum MessageAnswer : long
{
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

// One box as it is asked for, after the defaults are applied: the standard
// caption for an empty one, button set 0 for an unknown one, icon 5 for an
// unknown one.
struct MessageBoxRequest
{
    QString text;
    QString caption;
    int buttons = PendrelOkOnly;
    int icon = PendrelExclamation;
    // Which button takes the focus: 0 the first; 1 or 2 the second; 3 the
    // third (the first when the set has no such button).
    int focus = 0;
    // What makes two boxes tell of the same matter when their texts differ
    // (a failure met again, its peer's words with a new time in them); empty:
    // the text. Presenters that box a repeated matter once compare this.
    QString sameAs;
};

// Shows a box and returns the answer; the message-box window implements it.
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    virtual long present(const MessageBoxRequest &request) = 0;
};

} // namespace pickwell
