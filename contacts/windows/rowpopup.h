#pragma once

#include "controls/commandbar/toolrows.h"

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace rowlane {
class ListViewCtrl;
}

namespace contavos {

// The right-click bands of a window's lists. Releasing the right button over
// a row makes it the selected row (a row already selected stays so) and pops
// the list's band up at the pointer; over empty space nothing shows. The menu
// key does the same for the selected row. Tool clicks come back by name.
class RowPopup : public QObject
{
    Q_OBJECT
public:
    // The bands go on `bar`, or, without one, on a hidden bar of the window's own.
    explicit RowPopup(QWidget *window, commandbar::CommandBar *bar = nullptr);

    commandbar::CommandBar *bar() const { return m_bar; }
    void addBand(const QString &name, const QList<commandbar::ToolRow> &tools);
    // `band` pops up over the rows of `list`; `before` runs first, to set the tools up.
    void attach(rowlane::ListViewCtrl *list, const QString &band,
                std::function<void()> before = {});

    // The list the last band popped up over.
    rowlane::ListViewCtrl *shownOver() const { return m_shownOver; }

signals:
    void toolClick(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Target
    {
        rowlane::ListViewCtrl *list;
        QString band;
        std::function<void()> before;
    };
    void popUp(const Target &target, const QPoint &globalPos);

    commandbar::CommandBar *m_bar;
    QHash<QObject *, Target> m_targets; // by the list and by its viewport
    rowlane::ListViewCtrl *m_shownOver = nullptr;
};

} // namespace contavos
