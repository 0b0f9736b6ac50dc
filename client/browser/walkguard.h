#pragma once

#include "client/core/changebatch.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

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
    // The bar's value, and the label's text unless `percent` is empty. The window
    // takes them at most once a screen refresh (the first at once): the bar repaints
    // itself at each new value, which a walk over many rows would pay for each row.
    void set(int value, const QString &percent = QString());

private:
    QPointer<mainwindow::frmProgress> m_window;
    QElapsedTimer m_sinceShown;
};

// When a walk commits and lets window events run: after its first row, then once a
// slice's rows and the work between them and yield() (their commit, and the removals of a
// walk that makes them first), at the last slice's cost for each millisecond of its rows
// (0.6 ms before a slice has told), fill a turn of the event loop. A commit's cost grows
// with the rows it holds, so a turn so stays under 50 ms, and a command over many rows
// commits a few times, not at every screen refresh.
class WalkPace
{
public:
    // True when the slice is done; the walk then commits and calls yield().
    bool due();
    void yield();
    // Lets window events run again after work of the walk's own between two slices.
    void yieldAgain();

private:
    QElapsedTimer m_sinceYield;
    QElapsedTimer m_sinceDue;
    double m_sliceMs = 0;      // the rows' own time in the slice just done
    double m_afterPerMs = 0.6; // the work after it, for each of those ms
};

// A walk's changes since window events last ran, with the objects whose
// events their commit raises. The walk commits before it lets events run, so
// no transaction stays open while the user, a timer or a forced log-off acts.
class WalkBatch
{
public:
    pendrel::ChangeBatch &changes() { return m_changes; }
    void keep(std::shared_ptr<QObject> object) { m_kept.push_back(std::move(object)); }
    // The events of the changes reach the window here; false: the commit failed (shown).
    bool commit();

private:
    pendrel::ChangeBatch m_changes;
    std::vector<std::shared_ptr<QObject>> m_kept;
};

} // namespace browser
