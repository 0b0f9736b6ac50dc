#pragma once

#include "controls/windowpainters/windowpainters.h"

#include <QPointer>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace pickwell {

// What every window of the dialog library shares: no owner, the envelope
// icon, the small dialog font, the suite colour, the gradient title bar, the
// icon menu control on the window's own menus, and a
// client area of a fixed size in twips on which the controls are placed by
// their designed twips.
class DialogFrame
{
public:
    DialogFrame(QDialog *window, const QSize &clientTwips);
    ~DialogFrame();
    DialogFrame(const DialogFrame &) = delete;
    DialogFrame &operator=(const DialogFrame &) = delete;

    QWidget *client() const { return m_client; }
    // Places a control on the client area at its designed place.
    void place(QWidget *control, const QRect &twips) const;
    // Places a control inside a frame or other container at its designed place.
    template <typename T> static T *placeIn(QWidget *container, T *control, const QRect &twips)
    {
        placeWidget(container, control, twips);
        return control;
    }
    // Changes the client area's size (a window that widens).
    void resizeClient(const QSize &clientTwips);
    pulldex::uctlPulldex *iconMenu() const { return m_painters.iconMenu(); }
    // Takes the title bar and the icon menus off again. It gives the window its desktop frame
    // back, so it waits for the window's destruction (the frame's own).
    void detach();

    // Window flags of a dialog window with a close box and no minimise or maximise box.
    static Qt::WindowFlags windowFlags();

private:
    static void placeWidget(QWidget *container, QWidget *control, const QRect &twips);

    QDialog *m_window;
    QWidget *m_client;
    controls::WindowPainters m_painters;
};

} // namespace pickwell
