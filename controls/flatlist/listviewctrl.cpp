#include "controls/flatlist/listviewctrl.h"

#include "controls/flatbutton/twipspixels.h"
#include "controls/flatlist/listdelegate.h"
#include "controls/flatlist/listitemsmodel.h"
#include "controls/flatlist/listsortproxy.h"
#include "platform/style/twips.h"

#include <QHeaderView>
#include <algorithm>
#include <cmath>

namespace rowlane {

ListViewCtrl::ListViewCtrl(QWidget *parent)
    : RowTableView(parent), m_model(new ListItemsModel(this)), m_proxy(new ListSortProxy(this)),
      m_delegate(new ListDelegate(this)), m_columns(this), m_items(this)
{
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    setItemDelegate(m_delegate);
    setHorizontalScrollMode(ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(NoEditTriggers);
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_delegate->onEditFinished = [this](const QString &text) -> std::optional<QString> {
        bool cancel = false;
        QString newString = text;
        emit AfterLabelEdit(&cancel, &newString);
        if (cancel)
            return std::nullopt;
        return newString;
    };
    m_delegate->onEditorOpened = [this](QWidget *editor) { emit labelEditorOpened(editor); };
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        emit ItemClick(ListItem(this, rowOfViewIndex(index)));
    });
    // The list stays in use while a long sort is made: a busy pointer over its rows.
    connect(m_proxy, &ListSortProxy::sortingChanged, this, [this](bool sorting) {
        if (sorting)
            viewport()->setCursor(Qt::BusyCursor);
        else
            viewport()->unsetCursor();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                if (!roles.contains(Qt::CheckStateRole) || first.column() != 0)
                    return;
                for (int row = first.row(); row <= last.row(); ++row)
                    emit ItemCheck(ListItem(this, row));
            });
}

ListViewCtrl::~ListViewCtrl()
{
    // The header and selection go before the models they watch.
    setModel(nullptr);
}

ListItem ListViewCtrl::SelectedItem() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        return ListItem(const_cast<ListViewCtrl *>(this), rowOfViewIndex(current));
    // The selection's first row, in the order it was selected.
    const int lastColumn = model()->columnCount() - 1;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (range.isValid() && range.left() == 0 && range.right() >= lastColumn)
            return ListItem(const_cast<ListViewCtrl *>(this),
                            rowOfViewIndex(model()->index(range.top(), 0)));
    return ListItem();
}

std::vector<int> ListViewCtrl::selectedViewRows() const
{
    // A row is selected when its every column is, as the selection's rows go.
    const int lastColumn = model()->columnCount() - 1;
    std::vector<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (range.isValid() && range.left() == 0 && range.right() >= lastColumn)
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListViewCtrl::setSelectedItem(const ListItem &item)
{
    if (item.isNull()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(viewIndexOfRow(item.row()),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

void ListViewCtrl::setSorted(bool sorted)
{
    m_sorted = sorted;
    applySort();
}

void ListViewCtrl::setSortKey(int column)
{
    m_sortKey = column;
    applySort();
}

void ListViewCtrl::setSortOrder(int order)
{
    m_sortOrder = order == 1 ? 1 : 0;
    applySort();
}

void ListViewCtrl::sortBy(int key, int order)
{
    m_sorted = true;
    m_sortKey = key;
    m_sortOrder = order == 1 ? 1 : 0;
    applySort();
}

void ListViewCtrl::applySort()
{
    if (m_sorted)
        m_proxy->sort(m_sortKey, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        m_proxy->sort(-1);
}

void ListViewCtrl::setView(int mode)
{
    m_view = mode;
    applyView();
}

void ListViewCtrl::setHideColumnHeaders(bool hide)
{
    m_hideColumnHeaders = hide;
    applyView();
}

void ListViewCtrl::applyView()
{
    const bool report = m_view == lvwReport;
    header()->setVisible(report && !m_hideColumnHeaders);
    for (int column = 1; column < m_model->columnCount(); ++column)
        setColumnHidden(column, !report);
    if (report)
        applyColumnWidths();
}

void ListViewCtrl::setLabelEdit(bool on)
{
    m_labelEdit = on;
    m_model->setLabelsEditable(on);
    setEditTriggers(on ? (SelectedClicked | EditKeyPressed) : NoEditTriggers);
}

void ListViewCtrl::setCheckboxes(bool on)
{
    m_checkboxes = on;
    m_model->setCheckable(on);
}

void ListViewCtrl::setSmallIcons(const QList<QIcon> &icons)
{
    m_model->setSmallIcons(icons);
}

void ListViewCtrl::Refresh()
{
    viewport()->update();
}

QModelIndex ListViewCtrl::viewIndexOfRow(int row, int column) const
{
    return m_proxy->mapFromSource(m_model->index(row, column));
}

int ListViewCtrl::rowOfViewIndex(const QModelIndex &index) const
{
    return m_proxy->mapToSource(index).row();
}

ListItem ListViewCtrl::itemAt(const QPoint &at) const
{
    const QModelIndex index = indexAt(at);
    return index.isValid() ? ListItem(const_cast<ListViewCtrl *>(this), rowOfViewIndex(index))
                           : ListItem();
}

void ListViewCtrl::applyColumnWidths()
{
    // Edges, not widths, are rounded to pixels, so columns sit exactly under header
    // buttons laid out from the same twips.
    QHeaderView *h = header();
    float left = 0;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (logical < 0 || logical >= m_columns.Count())
            continue;
        const float width = m_columns.Item(logical + 1).Width();
        h->resizeSection(logical, pressel::pixelsOf(left + width) - pressel::pixelsOf(left));
        left += width;
    }
}

bool ListViewCtrl::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!m_labelEdit || trigger == AllEditTriggers || index.column() != 0 ||
        !(editTriggers() & trigger))
        return RowTableView::edit(index, trigger, event);
    bool cancel = false;
    emit BeforeLabelEdit(&cancel);
    if (cancel)
        return false;
    return RowTableView::edit(index, trigger, event);
}

} // namespace rowlane
