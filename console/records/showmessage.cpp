#include "console/records/showmessage.h"

#include "console/records/consoletexts.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "platform/core/printable.h"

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
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString text = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcConsole).noquote() << what << "failed:" << platform::printable(text);
    show(text);
}

} // namespace wardell
