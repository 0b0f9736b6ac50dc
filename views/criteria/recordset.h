#pragma once

#include "platform/db/row.h"

#include <QStringList>
#include <QVariant>

namespace criteria {

// The rows of a folder, view or search as the client reads them: a static,
// read-only snapshot with a current row, the stand-in for a static ADO
// recordset. A default-made one is not open: what a failed query leaves the
// caller with.
class Recordset
{
public:
    Recordset() = default;
    // `fields` names the columns as the suite spells them (PostgreSQL reports
    // them in lower case) and even when there are no rows; empty: the rows' own.
    Recordset(QStringList fields, platform::db::RowSet rows);

    bool isOpen() const { return m_open; }
    int State() const { return m_open ? 1 : 0; }
    void close();

    const QStringList &fields() const { return m_fields; }
    const platform::db::RowSet &rows() const { return m_rows; }
    int recordCount() const { return int(m_rows.size()); }

    // Before the first row / after the last one; both when there are no rows.
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_pos >= int(m_rows.size()) || m_rows.isEmpty(); }
    void moveFirst() { m_pos = 0; }
    void moveNext();
    void movePrevious();
    void moveLast() { m_pos = int(m_rows.size()) - 1; }

    // 1-based position of the current row; 0 when there is none.
    int absolutePosition() const;
    // Out of range positions throw ComError.
    void setAbsolutePosition(int position);

    // The current row; throws ComError at bof or eof.
    const platform::db::Row &current() const;
    QVariant value(const QString &field) const { return current().value(field); }

private:
    bool m_open = false;
    QStringList m_fields;
    platform::db::RowSet m_rows;
    int m_pos = 0;
};

} // namespace criteria
