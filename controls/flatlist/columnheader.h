#pragma once

#include "controls/flatlist/sorttype.h"

#include <QString>

namespace rowlane {

class ListViewCtrl;

// One column of a list. Widths and lefts are in twips; Index and Position count from 1
// (Index: the column's place among the columns as added; Position: where it shows).
class ColumnHeader
{
public:
    ColumnHeader(ListViewCtrl *list, const QString &key);
    ColumnHeader(const ColumnHeader &) = delete;
    ColumnHeader &operator=(const ColumnHeader &) = delete;

    int Index() const;
    QString Key() const { return m_key; }
    QString Text() const;
    void setText(const QString &text);
    float Width() const { return m_width; }
    void setWidth(float twips);
    float Left() const;
    // Index into the list's column-header icons, 0 for none.
    int Icon() const { return m_icon; }
    void setIcon(int icon) { m_icon = icon; }
    int Position() const;
    // Moves the column there; the others shift.
    void setPosition(int position);
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    SortType sortType() const;
    void setSortType(SortType type);

private:
    friend class ColumnHeaderCollection;
    ListViewCtrl *m_list;
    QString m_key;
    float m_width = 1440;
    int m_icon = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace rowlane
