#include "console/records/showmessage.h"

#include "console/records/consoletexts.h"
#include "dialogs/cdlg.h"
#include "platform/core/printable.h"
#include "platform/core/trapped.h"

Q_LOGGING_CATEGORY(lcConsole, "quorvel.console")

namespace wardell {

namespace {

void show(const QString &text)
{
    // Button set 0 is none of the named sets: the box shows its single button.
    pickwell::dialogs().showdialog(text, LoadResString(texts::MessageCaption), 0,
                                   pickwell::Pendrelinformation3);
}

} // namespace

void ShowMessage(const QString &text)
{
    qCInfo(lcConsole).noquote() << "Message:" << platform::printable(text);
    show(text);
}

void reportFailure(const QString &what, const std::exception &e)
{
    platform::reportFailure(
        lcConsole, what, e, [](const QString &text, long) { show(text); },
        platform::FailureLog::Printable);
}

} // namespace wardell
