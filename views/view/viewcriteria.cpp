#include "platform/db/database.h"
#include "views/criteria/conditioncheck.h"
#include "views/criteria/viewslog.h"
#include "views/criteria/vocabularyqueries.h"
#include "views/view/viewobject.h"

namespace view {

using platform::ComError;
using platform::db::Database;
using platform::db::DbError;

template <typename F> criteria::Recordset ViewObject::vocabulary(F read)
{
    try {
        return read(connection());
    } catch (const ComError &e) {
        showFailure(e.description());
        return criteria::Recordset();
    }
}

criteria::Recordset ViewObject::GetOperands(const QString &strObjectName)
{
    return vocabulary([&](Database &db) { return criteria::operandsOf(db, strObjectName); });
}

criteria::Recordset ViewObject::GetOperandStatus(const QString &strObjectName, qint32 nOperandId)
{
    return vocabulary(
        [&](Database &db) { return criteria::operandStatus(db, strObjectName, nOperandId); });
}

criteria::Recordset ViewObject::GetKeyWords()
{
    return vocabulary([](Database &db) { return criteria::keyWords(db); });
}

criteria::Recordset ViewObject::GetAllOperators()
{
    return vocabulary([](Database &db) { return criteria::allOperators(db); });
}

criteria::Recordset ViewObject::GetOperators(qint32 lngOperandId)
{
    return vocabulary([&](Database &db) { return criteria::operatorsOf(db, lngOperandId); });
}

std::optional<QStringList> ViewObject::GetValues(const QVariant &lngOperandId)
{
    try {
        return criteria::valueEntries(connection(), lngOperandId);
    } catch (const DbError &e) {
        // A query the database refused is told, as every query of the library.
        showFailure(e.description());
    } catch (const ComError &e) {
        qCInfo(lcViews).noquote() << "No values for operand" << lngOperandId.toString() << ":"
                                  << e.description();
    }
    return std::nullopt;
}

bool ViewObject::Check()
{
    try {
        const criteria::CheckedCondition c =
            criteria::checkCondition(connection(), m_maskSql, m_baseObject, true, m_userId);
        m_sql = c.sql;
        m_slots = c.values;
        m_conditionOf = m_name;
        return true;
    } catch (const ComError &e) {
        qCInfo(lcViews).noquote() << "The condition" << m_maskSql
                                  << "is improper:" << e.description();
        return false;
    }
}

} // namespace view
