#pragma once

#include "views/criteria/recordset.h"

#include <QStringList>
#include <QVariant>

namespace platform::db {
class Database;
}

namespace criteria {

// The criteria members that the view and the search object share. Each
// reads the seed tables with bound values and throws DbError when the
// database refuses.

// sOperandCaption, nOperandId, sOperand of the operands of a type.
Recordset operandsOf(platform::db::Database &db, const QString &objectName);
// sOperandCaption, nOperandId, sOperand, bAllowfreeform, sValidation of one operand.
Recordset operandStatus(platform::db::Database &db, const QString &objectName, qint32 operandId);
// sConstant of every constant.
Recordset keyWords(platform::db::Database &db);
// sCaption of every operator.
Recordset allOperators(platform::db::Database &db);
// sCaption, nOperatorId, sActualOperator of the operators an operand allows.
Recordset operatorsOf(platform::db::Database &db, qint32 operandId);

// The values offered for an operand, each the value text followed by a flag
// ("1": a constant word or a fixed value without prefix). A quote in a value
// that the operand writes in quotes is doubled, so the mask reads it back as
// data. Throws ComError: a column source that is not a table.column of the
// schema, a missing value, or two entries with the same text.
QStringList valueEntries(platform::db::Database &db, const QVariant &operandId);

// The leading number of a text, 0 when it begins with none ("12A" gives 12).
qint32 leadingNumber(const QString &text);

} // namespace criteria
