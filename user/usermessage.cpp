#include "user/usermessage.h"

#include "user/saveresult.h"
#include "user/userdialogs.h"
#include "user/userfailure.h"
#include "user/users.h"
#include "user/usertexts.h"

namespace user {

void ShowUserMessage(const QString &text, long mode)
{
    const QString shown = mode == 1 ? UserTexts::Invalid + QLatin1Char(' ') + text : text;
    if (UserDialogs *windows = Users::dialogs())
        windows->showMessage(shown);
    else
        qCWarning(lcUser).noquote() << "No user windows to show:" << shown;
}

void showSaveRefusal(const SaveResult &result)
{
    if (!result.saved && !result.text.isEmpty())
        ShowUserMessage(result.text, result.mode);
}

} // namespace user
