#include "client/dialogs/frmcomment.h"

#include "client/core/browserwindow.h"
#include "client/core/clientfailure.h"
#include "client/core/messagethread.h"
#include "controls/flatbutton/flatbutton.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>

namespace clientdialogs {

namespace style = platform::style;

namespace {

constexpr int CommentsText = 253; // "Comment's"
constexpr quint32 NoteBgr = 0xC0FFFF;

} // namespace

frmComment::frmComment(BrowserWindow &browser, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_browser(browser),
      m_label(new QLabel(QStringLiteral("Comment"), this)), m_text(new QTextEdit(this)),
      m_close(new pressel::FlatButton(this))
{
    const QColor note = style::fromBgr(NoteBgr);
    style::setBackground(this, note);
    resize(240, 150);
    m_label->setGeometry(4, 2, 210, 18);
    m_label->setTextFormat(Qt::PlainText); // it names the thread by its subject
    m_close->setGeometry(218, 2, 18, 18);
    m_text->setGeometry(4, 22, 232, 124);
    m_text->setAcceptRichText(false);
    m_text->setFrameShape(QFrame::NoFrame);
    style::setBackground(m_text->viewport(), note);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, note);
    m_text->setPalette(palette);
    m_text->clear();
    m_close->setBackColor(note);
    m_close->setAlign(pressel::acAlignCenter);
    m_close->setAccessibleName(QStringLiteral("Close"));
    pendrel::trapped(QStringLiteral("Loading the comment note"), 0, [&] {
        m_close->SetPicture(m_browser.closePicture());
        return 0;
    });
    connect(m_close, &pressel::FlatButton::Click, this, &QWidget::close);
    // Esc closes the note wherever the focus is.
    m_text->installEventFilter(this);
    m_close->installEventFilter(this);
}

frmComment::~frmComment() = default;

void frmComment::open(std::shared_ptr<pendrel::MessageThread> thread, const QPoint &pointer)
{
    m_thread = std::move(thread);
    if (!m_thread)
        return;
    const QString caption = pendrel::trapped(QStringLiteral("Loading the comment note"), QString(),
                                             [&] { return m_browser.LoadResString(CommentsText); });
    m_label->setText(caption + QStringLiteral("-") + m_thread->Description());
    m_text->setPlainText(m_thread->Comment());
    move(pointer + QPoint(-2, 10));
    show();
    m_text->setFocus();
}

bool frmComment::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmComment::mousePressEvent(QMouseEvent *event)
{
    // The note's own surface is its caption: a press there drags it.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_grab = event->globalPosition().toPoint() - pos();
    }
    QWidget::mousePressEvent(event);
}

void frmComment::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_grab);
    QWidget::mouseMoveEvent(event);
}

void frmComment::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void frmComment::closeEvent(QCloseEvent *event)
{
    save();
    QWidget::closeEvent(event);
}

void frmComment::save()
{
    // The thread it was opened for, whatever the browser shows by now; saved
    // once, and only when the text changed.
    const auto thread = std::exchange(m_thread, nullptr);
    if (!thread)
        return;
    pendrel::trapped(QStringLiteral("Saving a thread comment"), 0, [&] {
        const QString text = m_text->toPlainText();
        if (text != thread->Comment()) {
            thread->setComment(text);
            thread->Save();
        }
        m_browser.ThreadMessagePopulate();
        return 0;
    });
}

} // namespace clientdialogs
