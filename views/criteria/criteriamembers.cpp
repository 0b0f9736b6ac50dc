#include "views/criteria/criteriamembers.h"

#include "platform/db/database.h"
#include "views/criteria/vocabularyqueries.h"

namespace criteria {

using platform::db::Database;

template <typename F> Recordset CriteriaMembers::read(F query)
{
    try {
        return query(connection());
    } catch (const platform::ComError &e) {
        showFailure(e.description());
        return Recordset();
    }
}

Recordset CriteriaMembers::GetOperands(const QString &strObjectName)
{
    return read([&](Database &db) { return operandsOf(db, strObjectName); });
}

Recordset CriteriaMembers::GetOperandStatus(const QString &strObjectName, qint32 nOperandId)
{
    return read([&](Database &db) { return operandStatus(db, strObjectName, nOperandId); });
}

Recordset CriteriaMembers::GetKeyWords()
{
    return read([](Database &db) { return keyWords(db); });
}

Recordset CriteriaMembers::GetAllOperators()
{
    return read([](Database &db) { return allOperators(db); });
}

Recordset CriteriaMembers::GetOperators(qint32 lngOperandId)
{
    return read([&](Database &db) { return operatorsOf(db, lngOperandId); });
}

} // namespace criteria
