#include "views/criteria/conditioncheck.h"

#include "platform/db/database.h"
#include "views/criteria/conditioncompiler.h"
#include "views/criteria/conditionerror.h"
#include "views/criteria/maskscanner.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/slotbinder.h"
#include "views/criteria/vocabulary.h"

namespace criteria {

CheckedCondition checkCondition(platform::db::Database &db, const QString &mask,
                                const QString &baseObject, bool allowPlaceholders,
                                const QString &userId, TextIndex textIndex)
{
    if (mask.trimmed().isEmpty())
        throw ConditionError(QStringLiteral("The condition is empty"));
    const Vocabulary vocabulary = Vocabulary::load(db, textIndex);
    const CompiledCondition c =
        compileCondition(scanMask(mask, vocabulary), vocabulary, allowPlaceholders);
    CheckedCondition checked{conditionText(c.sql), c.values};
    BindContext context;
    context.userId = userId;
    context.db = &db;
    db.query(withoutRows(selectListFor(baseObject, false) + generalSource() + checked.sql),
             bindSlots(checked.values, context));
    return checked;
}

} // namespace criteria
