#include "dialogs/messageboxwindow.h"

#include "dialogs/messageicons.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <cmath>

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

// The widest line of a text in a font, in twips, with a pixel to spare for
// the rounding between measuring and drawing.
int widestLine(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return style::toTwips(int(std::ceil(widest)) + 1);
}

// The height of a text wrapped at word boundaries in a width, as the label
// draws it, in twips.
int wrappedHeight(const QFont &font, const QString &text, int widthTwips)
{
    const QRect room(0, 0, style::toPixels(widthTwips), 1 << 20);
    const QRect used = QFontMetrics(font).boundingRect(
        room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return style::toTwips(used.height());
}

// A word wider than the label (a long path or address) may break anywhere: a
// zero-width space between its characters lets the label wrap it there.
QString breakableWords(const QFont &font, const QString &text, int widthTwips)
{
    const QFontMetricsF metrics(font);
    const qreal room = style::toPixels(widthTwips);
    QString shown;
    QString word;
    const auto flush = [&] {
        if (metrics.horizontalAdvance(word) <= room) {
            shown += word;
        } else {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
            qsizetype start = 0;
            for (qsizetype next = characters.toNextBoundary(); next > 0;
                 next = characters.toNextBoundary()) {
                if (start > 0)
                    shown += QChar(0x200B);
                shown += word.mid(start, next - start);
                start = next;
            }
        }
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush();
            shown += c;
        } else {
            word += c;
        }
    }
    flush();
    return shown;
}

} // namespace

MessageBoxWindow::MessageBoxWindow(const MessageBoxRequest &request, QWidget *parent)
    : QDialog(parent, DialogFrame::windowFlags()),
      m_frame(this, MessageBoxLayout::compute(0, PendrelOkOnly).client()),
      m_focusChoice(request.focus)
{
    setWindowTitle(request.caption);

    // Measured in the frame's dialog font, which draws the text.
    QString text = shownText(request.text);
    const int set = MessageBoxLayout::buttonSet(request.buttons);
    const int measure = MessageBoxLayout::textMeasure(request.text);
    const int lineWidth = widestLine(font(), text);
    m_layout = MessageBoxLayout::compute(measure, set, lineWidth);
    text = breakableWords(font(), text, m_layout.label().width());
    m_layout = MessageBoxLayout::compute(measure, set, lineWidth,
                                         wrappedHeight(font(), text, m_layout.label().width()));
    m_frame.resizeClient(m_layout.client());

    m_pictureNumber = MessageIcons::pictureFor(request.icon);
    m_picture = new QLabel;
    m_frame.place(m_picture, m_layout.picture());
    m_picture->setPixmap(MessageIcons::picture(m_pictureNumber, m_picture->width()));

    m_label = new QLabel;
    m_frame.place(m_label, m_layout.label());
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setText(text);
    style::setBackground(m_label, style::suiteColour());

    const QStringList captions = MessageBoxLayout::captions(set);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i));
        m_frame.place(button, m_layout.buttons().at(i));
        // Enter chooses only the button that has the focus, never a default one.
        button->setAutoDefault(true);
        button->setDefault(false);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(int(i)); });
        m_buttons.append(button);
    }
    installEventFilter(this);
}

MessageBoxWindow::~MessageBoxWindow()
{
    // The frame takes its title bar off when it goes, after this: hidden
    // first, so that the window never shows again with the desktop's frame.
    hide();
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

int MessageBoxWindow::buttonForLetter(const QString &letter) const
{
    if (letter.size() != 1 || !letter.at(0).isLetterOrNumber())
        return -1;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const QString caption = m_buttons.at(i)->text();
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < caption.size() &&
            caption.at(amp + 1).toUpper() == letter.at(0).toUpper())
            return int(i);
    }
    return -1;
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
        break;
    }
    // The plain access letter, as the desktop's own box takes it; with Alt the
    // button's shortcut answers.
    const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (press && plain && m_buttons.contains(qobject_cast<QPushButton *>(watched))) {
        const int index = buttonForLetter(key->text());
        if (index >= 0) {
            choose(index);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pickwell
