#pragma once

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace rowlane {

// Draws a list's rows, even rows tinted when asked, and runs label editing: it tells
// the list when an edit box opens and lets the list decide what an edit writes.
class ListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ListDelegate(QObject *parent = nullptr);

    static QColor evenRowColour();
    void setTint(bool on) { m_tint = on; }
    bool tint() const { return m_tint; }

    std::function<void(QWidget *editor)> onEditorOpened;
    // Returns the text to store, or nothing when the edit is cancelled.
    std::function<std::optional<QString>(const QString &text)> onEditFinished;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    bool m_tint = false;
};

} // namespace rowlane
