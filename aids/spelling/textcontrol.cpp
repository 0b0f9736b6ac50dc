#include "aids/spelling/textcontrol.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace lexaro::editor {

QTextDocument *document(QWidget *editor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->document();
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->document();
    return nullptr;
}

QTextCursor textCursor(QWidget *editor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->textCursor();
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->textCursor();
    return {};
}

void setTextCursor(QWidget *editor, const QTextCursor &cursor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    } else if (auto *rich = qobject_cast<QTextEdit *>(editor)) {
        rich->setTextCursor(cursor);
        rich->ensureCursorVisible();
    }
}

QWidget *viewport(QWidget *editor)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(editor))
        return area->viewport();
    return nullptr;
}

QTextCursor cursorForPosition(QWidget *editor, const QPoint &viewportPos)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->cursorForPosition(viewportPos);
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->cursorForPosition(viewportPos);
    return {};
}

} // namespace lexaro::editor
