#include "views/view/parameterprompt.h"

#include "views/criteria/viewslog.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>

namespace view {

QString InputBoxPrompt::ask(const QString &prompt, const QString &title)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcViews).noquote() << "No screen to ask:" << prompt;
        return QString();
    }
    QInputDialog box;
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    // The prompt names a placeholder of a stored view, which anyone may have written.
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace view
