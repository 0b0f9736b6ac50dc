#pragma once

#include "controls/gradient/captionlayout.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <optional>

class QAction;
class QMenu;

namespace gradient {

// The title bar that the painter leaves on a window: the window loses the desktop's
// frame and draws its own caption strip (gradient, small icon, caption, caption
// buttons) and border. It moves the window when the caption is dragged, sizes it from
// the border, and repaints when the caption, icon or activation changes. A click on the
// icon and Alt+Space open the window menu. It keeps what it changed on the window, to
// give it back when detached.
class GradientTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit GradientTitleBar(QWidget *window);
    ~GradientTitleBar() override;

    // Gives the window back its frame, margins and handling.
    void detach();

    CaptionMetrics metrics() const;
    CaptionLayout currentLayout() const { return layoutCaption(metrics()); }
    QString caption() const;
    bool active() const;

    // The caption font, read again each time a painter is attached.
    static void readCaptionFont();

    // The window menu: Restore, Move, Size, Minimize, Maximize and Close, each
    // enabled as the window allows when it opens. None for a window without a
    // system menu. It opens under the icon.
    QMenu *windowMenu() const { return m_windowMenu; }
    void openWindowMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    std::optional<CaptionButtonPlace> buttonAt(const QPoint &pos) const;
    void press(CaptionButton button);
    void place();
    Qt::Edges bordersAt(const QPoint &pos) const;
    void paintBorder();
    bool windowHandlesBorder(QEvent *event);
    void makeWindowMenu();
    void enableWindowCommands();
    void beginMove();
    void beginSize();
    void endGrab();

    QPointer<QWidget> m_window;
    Qt::WindowFlags m_oldFlags;
    QMargins m_oldMargins;
    bool m_oldTracking = false;
    bool m_cursorSet = false;
    std::optional<CaptionButton> m_pressedButton;
    // A move or resize done here where the desktop cannot do it (no window manager).
    bool m_moving = false;
    Qt::Edges m_sizing;
    QPoint m_grabGlobal;
    QRect m_grabGeometry;
    // A move or size chosen from the window menu follows the pointer until a click.
    bool m_grabbed = false;
    QMenu *m_windowMenu = nullptr;
    QAction *m_restore = nullptr;
    QAction *m_move = nullptr;
    QAction *m_size = nullptr;
    QAction *m_minimize = nullptr;
    QAction *m_maximize = nullptr;
};

} // namespace gradient
