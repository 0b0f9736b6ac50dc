#include "views/view/parameterprompt.h"

#include "views/criteria/viewslog.h"

#include <QApplication>
#include <QInputDialog>

namespace view {

QString InputBoxPrompt::ask(const QString &prompt, const QString &title)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcViews).noquote() << "No screen to ask:" << prompt;
        return QString();
    }
    return QInputDialog::getText(nullptr, title, prompt);
}

} // namespace view
