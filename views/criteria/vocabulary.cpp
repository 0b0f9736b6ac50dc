#include "views/criteria/vocabulary.h"

#include "platform/db/database.h"
#include "platform/db/textsearchindex.h"

namespace criteria {

using platform::db::Row;

bool Operand::isOwner() const
{
    return expression.endsWith(QLatin1String(".nOwnerId"), Qt::CaseInsensitive);
}

Vocabulary Vocabulary::load(platform::db::Database &db, TextIndex textIndex)
{
    Vocabulary v;
    for (const Row &r :
         db.query(QStringLiteral("SELECT nOperandId, sType, sOperandCaption, sOperand, sValidation "
                                 "FROM tOperandHeader ORDER BY nOperandId"))) {
        Operand o;
        o.id = r.toInt(QStringLiteral("nOperandId"));
        o.type = r.text(QStringLiteral("sType")).trimmed();
        o.caption = r.text(QStringLiteral("sOperandCaption")).trimmed();
        o.expression = r.text(QStringLiteral("sOperand")).trimmed();
        const QString validation = r.text(QStringLiteral("sValidation")).trimmed();
        if (validation.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
            o.valueType = ValueSlot::Type::Date;
        else if (validation.compare(QLatin1String("Number"), Qt::CaseInsensitive) == 0)
            o.valueType = ValueSlot::Type::Number;
        if (textIndex == TextIndex::Use && o.valueType == ValueSlot::Type::Text)
            o.indexedLike = platform::db::indexedLikeSql(db, o.expression);
        if (!o.caption.isEmpty() && !o.expression.isEmpty())
            v.operands.append(o);
    }
    for (const Row &r : db.query(QStringLiteral("SELECT nOperatorId, sCaption, sActualOperator, "
                                                "sValuePattern FROM tOperatorHeader "
                                                "ORDER BY nOperatorId"))) {
        Operator o;
        o.id = r.toInt(QStringLiteral("nOperatorId"));
        o.caption = r.text(QStringLiteral("sCaption")).trimmed();
        o.actual = r.text(QStringLiteral("sActualOperator")).trimmed().toUpper();
        o.pattern = r.text(QStringLiteral("sValuePattern")).trimmed();
        if (!o.caption.isEmpty())
            v.operators.append(o);
    }
    for (const Row &r : db.query(QStringLiteral(
             "SELECT nConstantID, sConstant, sExpression FROM tConstants ORDER BY nConstantID"))) {
        Constant c;
        c.id = r.toInt(QStringLiteral("nConstantID"));
        c.word = r.text(QStringLiteral("sConstant")).trimmed();
        c.expression = r.text(QStringLiteral("sExpression")).trimmed();
        if (!c.word.isEmpty())
            v.constants.append(c);
    }
    for (const Row &r : db.query(QStringLiteral("SELECT nOperandId, nOperatorId FROM tRelations")))
        v.relations.insert(
            {r.toInt(QStringLiteral("nOperandId")), r.toInt(QStringLiteral("nOperatorId"))});
    v.users = readUsers(db);
    return v;
}

std::optional<UserName> findUser(const QList<UserName> &users, const QString &loginName)
{
    for (const UserName &u : users)
        if (u.loginName == loginName)
            return u;
    for (const UserName &u : users)
        if (u.loginName.compare(loginName, Qt::CaseInsensitive) == 0)
            return u;
    return std::nullopt;
}

QList<UserName> readUsers(platform::db::Database &db)
{
    QList<UserName> users;
    for (const Row &r : db.query(
             QStringLiteral("SELECT nUserId, sUserLoginName FROM tUserDetails ORDER BY nUserId")))
        users.append(
            {r.toInt(QStringLiteral("nUserId")), r.text(QStringLiteral("sUserLoginName"))});
    return users;
}

} // namespace criteria
