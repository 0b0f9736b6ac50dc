#include "client/browser/walkguard.h"

#include "client/core/windowyield.h"
#include "client/mainwindow/frmprogress.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <algorithm>

namespace browser {

WalkGuard::WalkGuard(bool &walking) : m_walking(walking)
{
    m_walking = true;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            m_held.append(w);
    qApp->installEventFilter(this);
}

WalkGuard::~WalkGuard()
{
    qApp->removeEventFilter(this);
    m_walking = false;
}

bool WalkGuard::held(QWidget *window) const
{
    for (const QPointer<QWidget> &w : m_held)
        if (w == window)
            return true;
    return false;
}

bool WalkGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close:
        // A close the program asks for itself (a forced log-off) still happens.
        if (event->type() == QEvent::Close && !event->spontaneous())
            break;
        if (auto *w = qobject_cast<QWidget *>(watched); w && held(w->window())) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        // Shortcuts belong to the window that is active.
        if (held(QApplication::activeWindow())) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

WalkProgress::WalkProgress(const QString &caption, int minimum, int maximum)
    : m_window(&mainwindow::frmProgress::instance())
{
    m_window->setWindowTitle(caption);
    m_window->show();
    pendrel::yieldToWindows();
    if (!m_window)
        return;
    m_window->ProgressBar1()->setRange(minimum, qMax(minimum, maximum));
    m_window->ProgressBar1()->setValue(minimum);
    m_window->lblPercent()->clear();
}

namespace {

// A slice is never shorter than a screen refresh, or a slow disk would sync after every few rows.
constexpr double TurnMs = 45;
constexpr double LongestSliceMs = 35;
constexpr double ShortestSliceMs = 15;

} // namespace

bool WalkPace::due()
{
    if (m_sinceYield.isValid()) {
        const double spent = double(m_sinceYield.nsecsElapsed()) / 1e6;
        if (spent < ShortestSliceMs ||
            (spent < LongestSliceMs && spent * (1 + m_afterPerMs) < TurnMs))
            return false;
        m_sliceMs = spent;
    }
    m_sinceDue.start();
    return true;
}

void WalkPace::yield()
{
    // The work since due(), a millisecond of the slice's own rows, prices the next slice's. The
    // first row's slice tells nothing: its commit's cost is not its row's.
    if (m_sliceMs >= ShortestSliceMs)
        m_afterPerMs = double(m_sinceDue.nsecsElapsed()) / 1e6 / m_sliceMs;
    m_sliceMs = 0;
    pendrel::yieldToWindows();
    m_sinceYield.start();
}

void WalkPace::yieldAgain()
{
    pendrel::yieldToWindows();
    m_sinceYield.start();
}

bool WalkBatch::commit()
{
    const bool committed = m_changes.commit();
    m_kept.clear();
    return committed;
}

WalkProgress::~WalkProgress()
{
    if (m_window)
        m_window->close();
}

bool WalkProgress::cancelled() const
{
    return !m_window || !m_window->isVisible();
}

void WalkProgress::set(int value, const QString &percent)
{
    constexpr qint64 RefreshMs = 15;
    if (!m_window || (m_sinceShown.isValid() && m_sinceShown.elapsed() < RefreshMs))
        return;
    m_window->showStep(value, percent);
    m_sinceShown.start();
}

} // namespace browser
