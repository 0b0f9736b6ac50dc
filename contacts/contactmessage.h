#pragma once

#include <QString>

namespace contavos {

// Message modes of the address book's one message routine.
enum MessageMode : long
{
    CannotBeEmptyMode = 1, // text + "  cannot be empty"
    InvalidMode = 2,       // "Invalid " + text
    AlreadyExistsMode = 3, // text + "  already exixts"
    PlainMode = 4,         // the text alone (any other mode too)
};

// The message as the box shows it.
QString contactMessageText(long mode, const QString &text);
// Shows it in the suite's message box, caption "Quorvel Says", one OK button.
void ShowContactMessage(long mode, const QString &text);

} // namespace contavos
