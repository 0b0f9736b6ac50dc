#include "dialogs/messageboxwindowpresenter.h"

#include "dialogs/cdlg.h"
#include "dialogs/logging.h"
#include "dialogs/messageboxwindow.h"

#include <QApplication>

namespace pickwell {

long MessageBoxWindowPresenter::present(const MessageBoxRequest &request)
{
    MessageBoxWindow window(request);
    const int answer = window.exec();
    return answer == 0 ? long(AnswerCancel) : long(answer);
}

bool installMessageBoxWindow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcDialogs) << "No QApplication: message boxes go to standard error and the log";
        return false;
    }
    static MessageBoxWindowPresenter presenter;
    cdlg::setPresenter(&presenter);
    return true;
}

} // namespace pickwell
