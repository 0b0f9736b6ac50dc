#pragma once

#include <QWidget>

namespace mainwindow {

// The splash window shown while the client connects and logs on: the
// client's picture in a rounded window without a title bar. A key or a click
// closes it.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *owner = nullptr);

    QWidget *Frame1() const { return m_frame; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_frame;
};

} // namespace mainwindow
