#include "console/windows/windowtrap.h"

#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"

#include <QLoggingCategory>

namespace wardell {

namespace {

Q_LOGGING_CATEGORY(lcWindows, "quorvel.console.windows")

const QString ConsoleCaption = QStringLiteral("Quorvel Says");
constexpr int OneButton = 0;
constexpr int Information3 = 7;

} // namespace

void tell(const QString &text)
{
    pickwell::dialogs().showdialog(text, ConsoleCaption, OneButton, Information3);
}

void reportFailure(const QString &what, const std::exception &e)
{
    const auto *com = dynamic_cast<const platform::ComError *>(&e);
    const QString description = com ? com->description() : QString::fromLocal8Bit(e.what());
    qCWarning(lcWindows).noquote() << what << "failed:" << description;
    tell(com ? QStringLiteral("%1 : %2").arg(com->number()).arg(description) : description);
}

} // namespace wardell
