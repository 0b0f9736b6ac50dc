#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace commandbar {
class CommandBar;
}
namespace rowlane {
class ListViewCtrl;
}

namespace contavos {

// One tool of a pop-up band and the command it runs; no caption makes a separator.
struct PopupTool
{
    PopupTool(const char *name, QString caption = {}, std::function<void()> run = {})
        : name(name), caption(std::move(caption)), run(std::move(run))
    {
    }
    const char *name;
    QString caption;
    std::function<void()> run;
};

// The right-click bands of a window's lists. Releasing the right button over
// a row makes it the selected row (a row already selected stays so) and pops
// the list's band up at the pointer; over empty space nothing shows. The menu
// key and Shift+F10 do the same for the selected row. A tool's click runs the
// command of its name.
class RowPopup : public QObject
{
    Q_OBJECT
public:
    // The bands go on `bar`, or, without one, on a hidden bar of the window's own.
    explicit RowPopup(QWidget *window, commandbar::CommandBar *bar = nullptr);

    commandbar::CommandBar *bar() const { return m_bar; }
    void addBand(const QString &name, const QList<PopupTool> &tools);
    // `band` pops up over the rows of `list`; `before` runs first, to set the tools up.
    void attach(rowlane::ListViewCtrl *list, const QString &band,
                std::function<void()> before = {});
    // The list the last band popped up over.
    rowlane::ListViewCtrl *shownOver() const { return m_shownOver; }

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
    QHash<QString, std::function<void()>> m_commands;
    rowlane::ListViewCtrl *m_shownOver = nullptr;
};

} // namespace contavos
