#pragma once

#include <QString>

namespace platform::db {
class Row;
}

namespace contavos {

// One contact as the lists show it.
struct ContactRow
{
    qint32 id = 0;
    QString name;
    QString email;
    QString officephone;
    QString homephone;
    bool mergeDefault = false;
};

// The contacts of one cursor of the contact look-ups, typed: the columns are
// found by name on the first row, a lookup by name for every cell costing more
// than the read.
class ContactRowReader
{
public:
    ContactRow read(const platform::db::Row &row);

private:
    int m_at[6] = {-1};
};

} // namespace contavos
