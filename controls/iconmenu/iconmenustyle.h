#pragma once

#include <QHash>
#include <QPointer>
#include <QProxyStyle>

class QAction;
class QMenu;
class QStyleOptionMenuItem;

namespace pulldex {

class uctlPulldex;

// The look the icon menu control gives the menus it took over: each item measured
// and painted from its record (flat background, an image or the check mark in a small
// raised box, caption at the left and shortcut text at the right, embossed grey text
// when disabled, an etched line for separators). Items without a record keep the
// suite's look.
class IconMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit IconMenuStyle(const uctlPulldex *control);

    // What the control adds to a record's Width.
    static constexpr int WidthAddition = 40;
    // Where the text of an item without image starts, right of the image column.
    static constexpr int NoImageWidth = 16;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Where an item of a menu with column breaks stands; an empty rectangle for
    // a menu without them (the menu lays it out itself) or an item not shown.
    QRect itemRect(const QMenu *menu, const QAction *action) const;
    // The room between two columns that a line divides.
    static constexpr int BarBreakGap = 4;

protected:
    // A menu whose items break into columns is laid out, painted and pointed at
    // here: the menu itself knows one column only.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *measuredAction(const QMenu *menu, const QStyleOptionMenuItem *item) const;
    void paintItem(const QStyleOptionMenuItem *item, QAction *action, QPainter *painter,
                   const QMenu *menu) const;

    struct Columns
    {
        QHash<const QAction *, QRect> items;
        QList<int> barLines; // x of each line between two columns
    };
    void layOutColumns(QMenu *menu);
    void paintColumns(QMenu *menu);
    QAction *columnActionAt(const QMenu *menu, const QPoint &pos) const;

    const uctlPulldex *m_control;
    // Menus measure their items in order; the next item to look at in each.
    mutable QHash<const QMenu *, int> m_measureCursor;
    QHash<const QMenu *, Columns> m_columns;
};

} // namespace pulldex
