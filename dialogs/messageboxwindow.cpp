#include "dialogs/messageboxwindow.h"

#include "dialogs/messageicons.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace pickwell {

namespace style = platform::style;

namespace {

// The label shows line breaks as the suite writes them (CR LF, or a lone CR).
QString shownText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

MessageBoxWindow::MessageBoxWindow(const MessageBoxRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_layout(MessageBoxLayout::compute(MessageBoxLayout::textMeasure(request.text),
                                         MessageBoxLayout::buttonSet(request.buttons))),
      m_focusChoice(request.focus)
{
    // The sizes above assume the small dialog font (8.25 points).
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    setWindowTitle(request.caption);
    setWindowIcon(MessageIcons::windowIcon());
    style::setBackground(this, style::suiteColour());
    setFixedSize(style::toPixels(m_layout.client()));

    const QRect pictureRect = style::toPixels(m_layout.picture());
    m_pictureNumber = MessageIcons::pictureFor(request.icon);
    m_picture = new QLabel(this);
    m_picture->setGeometry(pictureRect);
    m_picture->setPixmap(MessageIcons::picture(m_pictureNumber, pictureRect.width()));

    m_label = new QLabel(this);
    m_label->setGeometry(style::toPixels(m_layout.label()));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setText(shownText(request.text));
    style::setBackground(m_label, style::suiteColour());

    const QStringList captions =
        MessageBoxLayout::captions(MessageBoxLayout::buttonSet(request.buttons));
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setGeometry(style::toPixels(m_layout.buttons().at(i)));
        // Enter chooses only the button that has the focus, never a default one.
        button->setAutoDefault(true);
        button->setDefault(false);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(int(i)); });
        m_buttons.append(button);
    }
    installEventFilter(this);
}

int MessageBoxWindow::settingfocus() const
{
    return int(m_buttons.size());
}

QPushButton *MessageBoxWindow::button(int index) const
{
    return m_buttons.value(index);
}

void MessageBoxWindow::reject()
{
    done(AnswerCancel);
}

void MessageBoxWindow::choose(int index)
{
    done(int(MessageBoxLayout::answerFor(m_buttons.at(index)->text())));
}

int MessageBoxWindow::focusedButton() const
{
    return int(m_buttons.indexOf(qobject_cast<QPushButton *>(focusWidget())));
}

void MessageBoxWindow::moveFocus(int step)
{
    const int count = settingfocus();
    const int from = focusedButton();
    if (count < 2 || from < 0)
        return;
    m_buttons.at((from + step + count) % count)->setFocus(Qt::TabFocusReason);
}

void MessageBoxWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    int index = 0;
    if ((m_focusChoice == 1 || m_focusChoice == 2) && settingfocus() > 1)
        index = 1;
    else if (m_focusChoice == 3 && settingfocus() > 2)
        index = 2;
    m_buttons.at(index)->setFocus(Qt::ActiveWindowFocusReason);
}

bool MessageBoxWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool press = event->type() == QEvent::KeyPress;
    switch (key->key()) {
    case Qt::Key_Escape:
        // Seen here first, so that it never reaches QDialog, which would
        // answer Cancel even where the box has no Cancel button.
        if (press && settingfocus() > 1)
            choose(settingfocus() - 1);
        return true;
    case Qt::Key_Space:
        if (press && !key->isAutoRepeat() && focusedButton() >= 0)
            choose(focusedButton());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!press)
            moveFocus(key->key() == Qt::Key_Left ? -1 : 1);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace pickwell
