#include "controls/flatlist/columnheader.h"

#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "controls/flatlist/listviewctrl.h"

#include <QHeaderView>

namespace rowlane {

ColumnHeader::ColumnHeader(ListViewCtrl *list, const QString &key) : m_list(list), m_key(key) {}

int ColumnHeader::Index() const
{
    return m_list->ColumnHeaders().indexOf(this) + 1;
}

QString ColumnHeader::Text() const
{
    return m_list->itemsModel()->headerData(Index() - 1, Qt::Horizontal).toString();
}

void ColumnHeader::setText(const QString &text)
{
    m_list->itemsModel()->setColumnText(Index() - 1, text);
}

void ColumnHeader::setWidth(float twips)
{
    m_width = qMax(0.f, twips);
    m_list->applyColumnWidths();
}

float ColumnHeader::Left() const
{
    const int position = Position();
    float left = 0;
    const ColumnHeaderCollection &columns = m_list->ColumnHeaders();
    for (int i = 1; i <= columns.Count(); ++i) {
        if (columns.Item(i).Position() < position)
            left += columns.Item(i).Width();
    }
    return left;
}

int ColumnHeader::Position() const
{
    return m_list->header()->visualIndex(Index() - 1) + 1;
}

void ColumnHeader::setPosition(int position)
{
    QHeaderView *header = m_list->header();
    const int to = qBound(0, position - 1, header->count() - 1);
    header->moveSection(header->visualIndex(Index() - 1), to);
    m_list->applyColumnWidths();
}

void ColumnHeader::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_list->itemsModel()->setColumnAlignment(Index() - 1, alignment);
}

SortType ColumnHeader::sortType() const
{
    return m_list->sortProxy()->sortType(Index() - 1);
}

void ColumnHeader::setSortType(SortType type)
{
    m_list->sortProxy()->setSortType(Index() - 1, type);
}

} // namespace rowlane
