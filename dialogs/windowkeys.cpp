#include "dialogs/windowkeys.h"

#include "controls/flatbutton/flatbutton.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace pickwell {

namespace {

// The letter after the "&" of a caption, or nothing.
QChar accessLetter(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

} // namespace

WindowKeys::WindowKeys(QWidget *window, pressel::FlatButton *defaultButton,
                       const QList<pressel::FlatButton *> &buttons)
    : QObject(window), m_window(window), m_default(defaultButton), m_buttons(buttons)
{
    for (pressel::FlatButton *button : buttons) {
        button->installEventFilter(this);
        const QChar letter = accessLetter(button->Text());
        if (letter.isNull())
            continue;
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(letter.unicode())), window);
        connect(shortcut, &QShortcut::activated, button, [button] { click(button); });
    }
    window->installEventFilter(this);
}

void WindowKeys::click(pressel::FlatButton *button)
{
    if (button->isEnabled() && button->isVisible())
        emit button->Click();
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (keyEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    auto *button = qobject_cast<pressel::FlatButton *>(watched);
    if (button && m_buttons.contains(button) && (enter || key == Qt::Key_Space)) {
        // The button's own release handler would click a caption with a blank once more.
        if (press)
            click(button);
        return true;
    }
    // Enter in a box or on a check box reaches the window unhandled.
    if (watched == m_window && press && enter && m_default) {
        click(m_default);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pickwell
