#pragma once

#include "views/criteria/recordset.h"

#include <QString>

namespace platform::db {
class Database;
}

namespace criteria {

// The vocabulary members that the view and the search object offer their
// windows alike. A query the database refuses is told through the object's
// own failure routine and gives a recordset that is not open.
class CriteriaMembers
{
public:
    Recordset GetOperands(const QString &strObjectName);
    Recordset GetOperandStatus(const QString &strObjectName, qint32 nOperandId);
    Recordset GetKeyWords();
    Recordset GetAllOperators();
    Recordset GetOperators(qint32 lngOperandId);

protected:
    ~CriteriaMembers() = default;
    // Throws DbError when the library has no connection.
    virtual platform::db::Database &connection() const = 0;
    virtual void showFailure(const QString &description) const = 0;

private:
    template <typename F> Recordset read(F query);
};

} // namespace criteria
