#include "controls/flatcombo/dropdowndelegate.h"

#include "controls/flatcombo/flatitems.h"
#include "controls/imagelist/imagelist.h"
#include "platform/style/colours.h"

#include <QPainter>

namespace dropkin {

DropDownDelegate::DropDownDelegate(FlatItems *items, QObject *parent)
    : QStyledItemDelegate(parent), m_items(items)
{
}

QFont DropDownDelegate::entryFont(const QFont &listFont, const QString &face, int pixels)
{
    QFont font = listFont;
    font.setFamily(face);
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

void DropDownDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const FlatItemRef item = m_items->at(index.row());
    const bool selected = option.state & QStyle::State_Selected;
    const QColor rowColour =
        selected ? option.palette.color(QPalette::Active, QPalette::Highlight) : QColor(Qt::white);
    const QRect row = option.rect;
    std::optional<QPixmap> icon;
    if (item && m_images)
        icon = m_images->ListImages(item->Icon());

    painter->save();
    int w = NoIconWidth;
    if (icon) {
        w = icon->width();
        painter->fillRect(row, Qt::white);
        painter->fillRect(QRect(QPoint(row.left() + w + 4, row.top()), row.bottomRight()),
                          rowColour);
        painter->drawPixmap(row.left() + 2, row.top(), *icon);
    } else {
        painter->fillRect(row, rowColour);
    }
    if (item) {
        const QRect text(QPoint(row.left() + w + 3, row.top()), row.bottomRight());
        if (item->BackColor() != -1 && !selected)
            painter->fillRect(text, platform::style::fromBgr(quint32(item->BackColor())));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setFont(entryFont(option.font, item->Font(), item->FontSize()));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item->Text());
    }
    painter->restore();
}

QSize DropDownDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(120, RowHeight);
}

} // namespace dropkin
