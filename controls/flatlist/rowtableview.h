#pragma once

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace rowlane {

class RowHeader;

// A table that behaves as a tree view showing one level of rows, without laying out
// each row when a long list opens: whole rows are selected one at a time, every row
// takes the first row's height, keys move by rows (Left and Right scroll sideways),
// typing finds rows, one focus frame goes around the current row, the top row stays at
// the top when scrolled to the end, and a double click beside a row's cells is still
// reported. It has no row header, grid or word wrap. Its delegate should draw no focus
// frame on a cell (ListDelegate draws none).
class RowTableView : public QTableView
{
    Q_OBJECT
public:
    explicit RowTableView(QWidget *parent = nullptr);

    // The column header.
    QHeaderView *header() const { return horizontalHeader(); }

    void setModel(QAbstractItemModel *model) override;
    void doItemsLayout() override;
    void keyboardSearch(const QString &search) override;

    // While one lives, the rows the model removes leave the row header together when it
    // goes: many runs of rows taken out cost the header one pass over its rows.
    class RemovalBatch
    {
    public:
        explicit RemovalBatch(RowTableView &view);
        ~RemovalBatch();
        RemovalBatch(const RemovalBatch &) = delete;
        RemovalBatch &operator=(const RemovalBatch &) = delete;

    private:
        QPointer<RowHeader> m_header;
    };

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void updateRowHeight();
    void keepTopRowAtTop();

    RowHeader *m_rowHeader;
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_lastPressOnCell = false;
    QString m_typed;
    QElapsedTimer m_typedTime;
};

} // namespace rowlane
