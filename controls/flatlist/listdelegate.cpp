#include "controls/flatlist/listdelegate.h"

#include "platform/style/colours.h"

#include <QLineEdit>

namespace rowlane {

ListDelegate::ListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QColor ListDelegate::evenRowColour()
{
    return platform::style::tintColour();
}

void ListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The list frames the whole current row itself.
    option->state &= ~QStyle::State_HasFocus;
    // A background the row asks for itself (a drop highlight) stays.
    if (m_tint && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = index.row() % 2 == 0 ? evenRowColour() : QColor(Qt::white);
}

QWidget *ListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor && onEditorOpened)
        onEditorOpened(editor);
    return editor;
}

void ListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !onEditFinished) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (const std::optional<QString> text = onEditFinished(line->text()))
        model->setData(index, *text, Qt::EditRole);
}

} // namespace rowlane
