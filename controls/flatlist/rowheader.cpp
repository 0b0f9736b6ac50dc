#include "controls/flatlist/rowheader.h"

namespace rowlane {

RowHeader::RowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

void RowHeader::setModel(QAbstractItemModel *model)
{
    m_count.follow(model);
    QHeaderView::setModel(model ? &m_count : nullptr);
}

void RowHeader::setSelectionModel(QItemSelectionModel *selectionModel)
{
    if (selectionModel && selectionModel->model() == &m_count)
        QHeaderView::setSelectionModel(selectionModel);
}

void RowHeader::gatherRemovals()
{
    ++m_count.gathering;
}

void RowHeader::endRemovals()
{
    if (m_count.gathering > 0 && --m_count.gathering == 0)
        m_count.settle();
}

int RowHeader::Count::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RowHeader::Count::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant RowHeader::Count::data(const QModelIndex &, int) const
{
    return QVariant();
}

void RowHeader::Count::follow(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    beginResetModel();
    m_model = model;
    m_rows = model ? model->rowCount() : 0;
    m_owed = 0;
    endResetModel();
    if (!model)
        return;
    // Rows moved or reordered keep the count; every row has the same height.
    m_connections = {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (parent.isValid())
                        return;
                    settle();
                    beginInsertRows(QModelIndex(), first, last);
                }),
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (parent.isValid())
                        return;
                    m_rows += last - first + 1;
                    endInsertRows();
                }),
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (!parent.isValid() && gathering == 0)
                        beginRemoveRows(QModelIndex(), first, last);
                }),
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (parent.isValid())
                        return;
                    if (gathering > 0) {
                        m_owed += last - first + 1;
                        return;
                    }
                    m_rows -= last - first + 1;
                    endRemoveRows();
                }),
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { beginResetModel(); }),
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] {
                    m_rows = m_model->rowCount();
                    m_owed = 0;
                    endResetModel();
                }),
        connect(model, &QAbstractItemModel::layoutChanged, this,
                [this] {
                    // A layout change keeps the rows; one that did not is taken whole.
                    if (m_rows - m_owed == m_model->rowCount())
                        return;
                    beginResetModel();
                    m_rows = m_model->rowCount();
                    m_owed = 0;
                    endResetModel();
                }),
    };
}

// The rows removed while gathering leave the count's end at once.
void RowHeader::Count::settle()
{
    if (m_owed == 0)
        return;
    beginRemoveRows(QModelIndex(), m_rows - m_owed, m_rows - 1);
    m_rows -= m_owed;
    m_owed = 0;
    endRemoveRows();
}

} // namespace rowlane
