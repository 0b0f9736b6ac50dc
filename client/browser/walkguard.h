#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace mainwindow {
class frmProgress;
}

namespace browser {

// Held while a command walks the selection. The user's input then reaches
// only the windows opened since the walk began (its progress window, its
// questions and error boxes); the windows that were open wait, so no folder
// switch, log-off, second command or close runs inside the walk. `walking`
// is true for as long as the guard lives.
class WalkGuard : public QObject
{
    Q_OBJECT

public:
    explicit WalkGuard(bool &walking);
    ~WalkGuard() override;
    WalkGuard(const WalkGuard &) = delete;
    WalkGuard &operator=(const WalkGuard &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool held(QWidget *window) const;

    bool &m_walking;
    QList<QPointer<QWidget>> m_held;
};

// The walk's progress window: shown with its caption and bar range, closed
// when this goes. Cancel (or its close box) closes it, which ends the walk
// before its next row.
class WalkProgress
{
public:
    WalkProgress(const QString &caption, int minimum, int maximum);
    ~WalkProgress();
    WalkProgress(const WalkProgress &) = delete;
    WalkProgress &operator=(const WalkProgress &) = delete;

    bool cancelled() const;
    // Lets window events run after the first row, then whenever a screen
    // refresh's time has passed: the window stays live and its repaints are gathered.
    void yieldSometimes();
    // The bar's value, and the label's text unless `percent` is empty.
    void set(int value, const QString &percent = QString());

private:
    QPointer<mainwindow::frmProgress> m_window;
    QElapsedTimer m_sinceYield;
};

} // namespace browser
