#pragma once

#include "views/criteria/valueslot.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace criteria {

// Whether "Contains" and "Begins With" go through the text search indexes.
// A search counts every match anyway, and the index finds rare ones fast. A
// saved view lists like a folder: its plain LIKE streams its first rows in
// folder order, where the index would first collect every match.
enum class TextIndex
{
    Use,
    Skip
};

struct Operand
{
    qint32 id = 0;
    QString type;       // "Messages" or "Threads"
    QString caption;    // as the user sees it
    QString expression; // the SQL put in its place (seed text)
    ValueSlot::Type valueType = ValueSlot::Type::Text;
    // The LIKE served by a text index, where it needs SQL of its own
    // (platform::db::indexedLikeSql); empty: the plain LIKE.
    QString indexedLike;

    // How a mask names it: the type, a point and the caption.
    QString token() const { return type + QLatin1Char('.') + caption; }
    // Values of an owner operand may be login names.
    bool isOwner() const;
};

struct Operator
{
    qint32 id = 0;
    QString caption;
    QString actual;  // = <> < > <= >= LIKE
    QString pattern; // LIKE only: "%*%", "*%"
};

struct Constant
{
    qint32 id = 0;
    QString word;
    QString expression; // @user, @today or a literal value
};

struct UserName
{
    qint32 id = 0;
    QString loginName;
};

// The seed tables of the criteria vocabulary and the users, read once for
// one check of a condition.
class Vocabulary
{
public:
    // Throws DbError. With TextIndex::Skip every LIKE keeps its plain form.
    static Vocabulary load(platform::db::Database &db, TextIndex textIndex = TextIndex::Use);

    QList<Operand> operands;
    QList<Operator> operators;
    QList<Constant> constants;
    QList<UserName> users;
    QSet<QPair<qint32, qint32>> relations; // (operand, operator) pairs allowed

    bool allows(const Operand &operand, const Operator &op) const
    {
        return relations.contains({operand.id, op.id});
    }
};

// The users of the suite, read for turning login names into ids.
QList<UserName> readUsers(platform::db::Database &db);
// Exact match first, then one that differs only in letter case.
std::optional<UserName> findUser(const QList<UserName> &users, const QString &loginName);

} // namespace criteria
