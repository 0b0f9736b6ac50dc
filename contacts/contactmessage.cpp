#include "contacts/contactmessage.h"

#include "contacts/contacttexts.h"
#include "dialogs/cdlg.h"

namespace contavos {

QString contactMessageText(long mode, const QString &text)
{
    switch (mode) {
    case CannotBeEmptyMode:
        return text + ContactTexts::CannotBeEmpty;
    case InvalidMode:
        return ContactTexts::Invalid + QLatin1Char(' ') + text;
    case AlreadyExistsMode:
        return text + ContactTexts::AlreadyExists;
    default:
        return text;
    }
}

void ShowContactMessage(long mode, const QString &text)
{
    pickwell::dialogs().showdialog(contactMessageText(mode, text), ContactTexts::Caption,
                                   pickwell::PendrelOkOnly, pickwell::Pendrelinformation3);
}

} // namespace contavos
