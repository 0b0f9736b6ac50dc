#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QTextEdit;

namespace pendrel {
class MessageThread;
}
namespace pressel {
class FlatButton;
}

namespace clientdialogs {

class BrowserWindow;

// The note in which the comment of a conversation is read and edited: no
// border, pale yellow, dragged by its own surface. Closing it (Esc, its close
// button, or the browser window) saves a changed comment to the thread it was
// opened for and has the browser redraw that thread's reply tree.
class frmComment : public QWidget
{
    Q_OBJECT
public:
    explicit frmComment(BrowserWindow &browser, QWidget *owner = nullptr);
    ~frmComment() override;

    // Shows the thread's comment with its top 10 pixels below and its left
    // 2 pixels left of the pointer at `pointer` (global).
    void open(std::shared_ptr<pendrel::MessageThread> thread, const QPoint &pointer);

    QLabel *lblComment() const { return m_label; }
    QTextEdit *rtfComment() const { return m_text; }
    pressel::FlatButton *fbClose() const { return m_close; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void save();

    BrowserWindow &m_browser;
    QLabel *m_label;
    QTextEdit *m_text;
    pressel::FlatButton *m_close;
    std::shared_ptr<pendrel::MessageThread> m_thread;
    QPoint m_grab;
    bool m_dragging = false;
};

} // namespace clientdialogs
