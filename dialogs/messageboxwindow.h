#pragma once

#include "dialogs/dialogframe.h"
#include "dialogs/messageboxlayout.h"
#include "dialogs/messageboxrequest.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace pickwell {

// The suite's message box: the text beside one of the pictures, and one to
// three buttons, under the suite's gradient title bar. `exec()` returns the
// chosen button's answer; the close box and the system menu's Close answer
// Cancel (2) whatever the buttons are.
//
// Keys: a button's access letter chooses it, with Alt or, while a button has
// the focus, alone; Enter on the focused button chooses it; Space chooses the
// focused button; Escape chooses the last button of two or three and does
// nothing with one; Left and Right move the focus round the buttons when
// released.
class MessageBoxWindow : public QDialog
{
    Q_OBJECT
public:
    explicit MessageBoxWindow(const MessageBoxRequest &request, QWidget *parent = nullptr);
    ~MessageBoxWindow() override;

    // The number of buttons shown.
    int settingfocus() const;
    QPushButton *button(int index) const;
    QLabel *textLabel() const { return m_label; }
    QLabel *pictureLabel() const { return m_picture; }
    // Holds the picture, the text and the buttons, below the title bar.
    QWidget *clientArea() const { return m_frame.client(); }
    int pictureNumber() const { return m_pictureNumber; }
    const MessageBoxLayout &boxLayout() const { return m_layout; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void choose(int index);
    int buttonForLetter(const QString &letter) const;
    int focusedButton() const;
    void moveFocus(int step);

    DialogFrame m_frame;
    MessageBoxLayout m_layout;
    int m_focusChoice = 0;
    int m_pictureNumber = 0;
    QLabel *m_picture = nullptr;
    QLabel *m_label = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace pickwell
