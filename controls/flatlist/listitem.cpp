#include "controls/flatlist/listitem.h"

#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listviewctrl.h"

#include <QItemSelectionModel>

namespace rowlane {

QString ListItem::Key() const
{
    return m_list->itemsModel()->key(m_row);
}

void ListItem::setKey(const QString &key)
{
    m_list->itemsModel()->setKey(m_row, key);
}

QString ListItem::Text() const
{
    return m_list->itemsModel()->cell(m_row, 0);
}

void ListItem::setText(const QString &text)
{
    m_list->itemsModel()->setCell(m_row, 0, text);
}

QString ListItem::SubItems(int index) const
{
    return m_list->itemsModel()->cell(m_row, index);
}

void ListItem::setSubItems(int index, const QString &text)
{
    m_list->itemsModel()->setCell(m_row, index, text);
}

QVariant ListItem::Tag() const
{
    return m_list->itemsModel()->tag(m_row);
}

void ListItem::setTag(const QVariant &tag)
{
    m_list->itemsModel()->setTag(m_row, tag);
}

int ListItem::SmallIcon() const
{
    return m_list->itemsModel()->smallIcon(m_row);
}

void ListItem::setSmallIcon(int icon)
{
    m_list->itemsModel()->setSmallIcon(m_row, icon);
}

bool ListItem::Bold() const
{
    return m_list->itemsModel()->bold(m_row);
}

void ListItem::setBold(bool bold)
{
    m_list->itemsModel()->setBold(m_row, bold);
}

QString ListItem::ToolTipText() const
{
    return m_list->itemsModel()->toolTip(m_row);
}

void ListItem::setToolTipText(const QString &text)
{
    m_list->itemsModel()->setToolTip(m_row, text);
}

bool ListItem::Checked() const
{
    return m_list->itemsModel()->checked(m_row);
}

void ListItem::setChecked(bool checked)
{
    m_list->itemsModel()->setChecked(m_row, checked);
}

bool ListItem::Selected() const
{
    return m_list->selectionModel()->isRowSelected(m_list->viewIndexOfRow(m_row).row());
}

void ListItem::setSelected(bool selected)
{
    const QModelIndex index = m_list->viewIndexOfRow(m_row);
    m_list->selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

void ListItem::EnsureVisible()
{
    m_list->scrollTo(m_list->viewIndexOfRow(m_row));
}

} // namespace rowlane
