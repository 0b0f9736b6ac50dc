#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QList>

namespace rowlane {

// The row header of a RowTableView. Every row has the same height and none is hidden,
// so the header only needs to know how many rows there are: it counts them in a model
// of its own that follows the view's rows. Qt's header walks all its rows at each
// removal; while a batch of removals is gathered (gatherRemovals), the rows leave the
// count once, at the batch's end, so a walk over a long list costs one pass, not one
// per run of neighbours taken out.
class RowHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowHeader(QWidget *parent = nullptr);

    // `model` is the view's model; the header itself shows the count that follows it.
    void setModel(QAbstractItemModel *model) override;
    // The view's selection model is of the view's model, not of the count: the header
    // keeps its own.
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

    // From here to the matching endRemovals the removed rows leave at once. Until then
    // the header keeps their rows at its end: the rows still listed keep their places,
    // as every row has the same height.
    void gatherRemovals();
    void endRemovals();

private:
    class Count : public QAbstractTableModel
    {
    public:
        int rowCount(const QModelIndex &parent = QModelIndex()) const override;
        int columnCount(const QModelIndex &parent = QModelIndex()) const override;
        QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
        void follow(QAbstractItemModel *model);
        void settle();

        int gathering = 0;

    private:
        QAbstractItemModel *m_model = nullptr;
        QList<QMetaObject::Connection> m_connections;
        int m_rows = 0;
        int m_owed = 0;
    };

    Count m_count;
};

} // namespace rowlane
