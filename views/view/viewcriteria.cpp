#include "platform/db/database.h"
#include "views/criteria/conditioncheck.h"
#include "views/criteria/viewslog.h"
#include "views/criteria/vocabularyqueries.h"
#include "views/view/viewobject.h"

namespace view {

using platform::ComError;
using platform::db::Database;
using platform::db::DbError;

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
        const criteria::CheckedCondition c = criteria::checkCondition(
            connection(), m_maskSql, m_baseObject, true, m_userId, criteria::TextIndex::Skip);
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
