#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace rowlane {

class ListViewCtrl;

// A handle on one row of a list. It stays valid until a row before it is removed.
// SubItems(i) is the text of column i + 1 (Text is column 1).
class ListItem
{
public:
    ListItem() = default;
    ListItem(ListViewCtrl *list, int row) : m_list(list), m_row(row) {}

    bool isNull() const { return m_list == nullptr; }
    int row() const { return m_row; }
    bool operator==(const ListItem &other) const = default;

    int Index() const { return m_row + 1; }
    QString Key() const;
    void setKey(const QString &key);
    QString Text() const;
    void setText(const QString &text);
    QString SubItems(int index) const;
    void setSubItems(int index, const QString &text);
    QVariant Tag() const;
    void setTag(const QVariant &tag);
    int SmallIcon() const;
    void setSmallIcon(int icon);
    bool Checked() const;
    void setChecked(bool checked);
    bool Bold() const;
    void setBold(bool bold);
    // Plain text: the row's tip shows it as it stands.
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    bool Selected() const;
    void setSelected(bool selected);
    void EnsureVisible();

private:
    ListViewCtrl *m_list = nullptr;
    int m_row = -1;
};

} // namespace rowlane

Q_DECLARE_METATYPE(rowlane::ListItem)
