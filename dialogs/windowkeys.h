#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace pressel {
class FlatButton;
}

namespace pickwell {

// The keys of a window's flat buttons, which draw their access letters
// but answer no keys: Alt with a button's letter clicks it, Enter or Space on a
// focused button clicks that one, Enter anywhere else clicks the default
// button. Escape stays the dialog's own (Cancel).
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    // The buttons' captions must be set before. The window is a dialog or any other
    // top-level window.
    WindowKeys(QWidget *window, pressel::FlatButton *defaultButton,
               const QList<pressel::FlatButton *> &buttons);

    static void click(pressel::FlatButton *button);
    // Null: Enter clicks no button (a box where Enter starts a new line).
    void setDefaultButton(pressel::FlatButton *button) { m_default = button; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    pressel::FlatButton *m_default;
    QList<pressel::FlatButton *> m_buttons;
};

} // namespace pickwell
