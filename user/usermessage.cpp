#include "user/usermessage.h"

#include "dialogs/cdlg.h"
#include "user/saveresult.h"
#include "user/usertexts.h"

namespace user {

void ShowUserMessage(const QString &text, long mode)
{
    const QString shown = mode == 1 ? UserTexts::Invalid + QLatin1Char(' ') + text : text;
    pickwell::dialogs().showdialog(shown, pickwell::SaysCaption, pickwell::PendrelOkOnly,
                                   pickwell::Pendrelinformation3);
}

void showSaveRefusal(const SaveResult &result)
{
    if (!result.saved && !result.text.isEmpty())
        ShowUserMessage(result.text, result.mode);
}

} // namespace user
