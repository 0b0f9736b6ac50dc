#pragma once

#include "controls/imagelist/imagelist.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace dropkin {

class FlatItems;

// Draws one drop-down row from its entry: the picture at the left on white, the text
// in the entry's own face and pixel height (the list's weight kept) on the entry's
// colour, white on the highlight when selected. Rows are 20 pixels high.
class DropDownDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    DropDownDelegate(FlatItems *items, QObject *parent = nullptr);

    void setImageList(controls::ImageList *list) { m_images = list; }

    // Where the text starts in a row without picture, and the row's height.
    static constexpr int NoIconWidth = 16;
    static constexpr int RowHeight = 20;

    // The font an entry is drawn in, from the list's font.
    static QFont entryFont(const QFont &listFont, const QString &face, int pixels);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    FlatItems *m_items;
    QPointer<controls::ImageList> m_images;
};

} // namespace dropkin
