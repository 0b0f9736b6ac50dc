#include "controls/flatlist/rowtableview.h"

#include "controls/flatlist/rowheader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace rowlane {

RowTableView::RowTableView(QWidget *parent) : QTableView(parent), m_rowHeader(new RowHeader(this))
{
    setVerticalHeader(m_rowHeader);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    header()->setHighlightSections(false);
    header()->setSectionsMovable(true);
}

void RowTableView::setModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    // Connected before the row header's own handlers: the first rows of a list set the
    // row height while the header holds no rows yet, so no row is resized. The header's
    // delayed layout is done first, or it would take the new rows at the old height.
    if (model) {
        m_modelConnections = {
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this, model] {
                        if (model->rowCount() == 0)
                            verticalHeader()->doItemsLayout();
                    }),
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this, model](const QModelIndex &, int first, int last) {
                        if (first != 0)
                            return;
                        if (model->rowCount() == last + 1)
                            updateRowHeight();
                        else
                            scheduleDelayedItemsLayout();
                    }),
            // An empty list's first rows may come as a reset: the same, before the header
            // makes its rows. A layout the header still owes would otherwise be done by
            // the new height's setting, making every row and then resizing each.
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                    [this, model] {
                        if (model->rowCount() == 0)
                            verticalHeader()->doItemsLayout();
                    }),
            connect(model, &QAbstractItemModel::modelReset, this, [this] { updateRowHeight(); }),
            connect(model, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex &, int first) {
                        if (first == 0)
                            scheduleDelayedItemsLayout();
                    }),
        };
    }
    QTableView::setModel(model);
}

RowTableView::RemovalBatch::RemovalBatch(RowTableView &view) : m_header(view.m_rowHeader)
{
    m_header->gatherRemovals();
}

RowTableView::RemovalBatch::~RemovalBatch()
{
    if (m_header)
        m_header->endRemovals();
}

void RowTableView::updateRowHeight()
{
    // Every row takes the first row's height.
    if (!model() || model()->rowCount() == 0)
        return;
    const int height = sizeHintForRow(0);
    QHeaderView *rows = verticalHeader();
    if (height <= 0 || height == rows->defaultSectionSize())
        return;
    {
        // The header would report each of a long list's rows resized, one at a time.
        const QSignalBlocker quiet(rows);
        rows->setDefaultSectionSize(height);
    }
    updateGeometries();
    updateEditorGeometries();
    viewport()->update();
}

void RowTableView::doItemsLayout()
{
    updateRowHeight();
    QTableView::doItemsLayout();
}

void RowTableView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QList<int> &roles)
{
    if (topLeft.row() == 0)
        updateRowHeight();
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

QModelIndex RowTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int rows = model() ? model()->rowCount() : 0;
    if (!current.isValid() || rows == 0)
        return QTableView::moveCursor(cursorAction, modifiers);
    const int row = current.row();
    const auto at = [&](int to) {
        return model()->index(qBound(0, to, rows - 1), current.column());
    };
    // Rows are whole lines: Left and Right scroll sideways, Home and End go to the first
    // and last row, a page is the viewport's height from the current row's top.
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        return at(row - 1);
    case MoveDown:
    case MoveNext:
        return at(row + 1);
    case MoveHome:
        return at(0);
    case MoveEnd:
        return at(rows - 1);
    case MovePageUp: {
        const int to = rowAt(rowViewportPosition(row) - viewport()->height());
        return at(to < 0 ? 0 : to);
    }
    case MovePageDown: {
        const int to = rowAt(rowViewportPosition(row) + viewport()->height());
        return at(to < 0 ? rows - 1 : to);
    }
    case MoveLeft:
    case MoveRight: {
        const bool back = (cursorAction == MoveLeft) != isRightToLeft();
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() + (back ? -bar->singleStep() : bar->singleStep()));
        return current;
    }
    }
    return current;
}

void RowTableView::keyPressEvent(QKeyEvent *event)
{
    const int scrolled = horizontalScrollBar()->value();
    QTableView::keyPressEvent(event);
    // Left and Right keep the row; they are used when they scrolled.
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
        horizontalScrollBar()->value() != scrolled)
        event->accept();
}

void RowTableView::mousePressEvent(QMouseEvent *event)
{
    m_lastPressOnCell = indexAt(event->position().toPoint()).isValid();
    QTableView::mousePressEvent(event);
}

void RowTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Below the rows a double click does nothing; beside a row's cells it is reported
    // with no cell when its press was there too, as a tree view does.
    const QPoint at = event->position().toPoint();
    if (state() != NoState || !viewport()->rect().contains(at) || rowAt(at.y()) < 0)
        return;
    if (indexAt(at).isValid()) {
        QTableView::mouseDoubleClickEvent(event);
    } else if (!m_lastPressOnCell) {
        emit doubleClicked(QModelIndex());
    } else {
        mousePressEvent(event);
    }
}

void RowTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0)
        keepTopRowAtTop();
}

void RowTableView::updateGeometries()
{
    QTableView::updateGeometries();
    keepTopRowAtTop();
}

void RowTableView::keepTopRowAtTop()
{
    // Scrolled to the end, the top row still starts at the viewport's top, rather than
    // the last row ending at its bottom.
    QHeaderView *rows = verticalHeader();
    if (verticalScrollMode() != ScrollPerItem || rows->count() == 0)
        return;
    const int offset = rows->offset();
    rows->setOffsetToSectionPosition(verticalScrollBar()->value());
    if (rows->offset() != offset) {
        updateEditorGeometries();
        viewport()->update();
    }
}

void RowTableView::keyboardSearch(const QString &search)
{
    const int rows = model() ? model()->rowCount() : 0;
    if (rows == 0 || model()->columnCount() == 0)
        return;
    // Typing goes to the next row whose text in the current column starts with what was
    // typed; the same key again goes on to the next row starting with it.
    const QModelIndex current = currentIndex();
    QModelIndex start = current.isValid() ? current : model()->index(0, 0);
    const bool going =
        m_typedTime.isValid() && m_typedTime.restart() <= QApplication::keyboardInputInterval();
    if (!m_typedTime.isValid())
        m_typedTime.start();
    bool next = false;
    if (search.isEmpty() || !going) {
        m_typed = search;
        next = current.isValid();
    } else {
        m_typed += search;
    }
    const bool sameKey = m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size();
    if (sameKey)
        next = true;
    if (next)
        start = model()->index(start.row() + 1 < rows ? start.row() + 1 : 0, start.column());
    const QModelIndexList found =
        model()->match(start, Qt::DisplayRole, sameKey ? QString(m_typed.front()) : m_typed);
    if (!found.isEmpty())
        setCurrentIndex(found.first());
}

void RowTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid())
        return;
    // One focus frame around the whole current row; the cells draw none.
    QStyleOptionViewItem view;
    initViewItemOption(&view);
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(view);
    frame.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group =
        view.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = view.palette.color(
        group, selectionModel()->isSelected(current.siblingAtColumn(0)) ? QPalette::Highlight
                                                                        : QPalette::Window);
    const QRect line(-header()->offset(), rowViewportPosition(current.row()), header()->length(),
                     rowHeight(current.row()));
    frame.rect = style()->visualRect(layoutDirection(), viewport()->rect(), line);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter);
}

} // namespace rowlane
