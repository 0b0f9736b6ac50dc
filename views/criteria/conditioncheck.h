#pragma once

#include "views/criteria/valueslot.h"
#include "views/criteria/vocabulary.h"

#include <QString>

namespace platform::db {
class Database;
}

namespace criteria {

// A condition that compiled and that the database accepted.
struct CheckedCondition
{
    QString sql; // as stored: " and ( ... ) " with '?' only
    ValueSlots values;
};

// Turns a mask into a condition over `baseObject` and has the database plan
// it once, with stand-in values and no rows read. Throws ConditionError for
// an improper mask and DbError when the database refuses the query.
CheckedCondition checkCondition(platform::db::Database &db, const QString &mask,
                                const QString &baseObject, bool allowPlaceholders,
                                const QString &userId, TextIndex textIndex);

} // namespace criteria
