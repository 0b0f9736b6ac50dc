#include "views/criteria/vocabularyqueries.h"

#include "platform/db/database.h"
#include "platform/db/sametext.h"

#include <QRegularExpression>
#include <QSet>

namespace criteria {

using platform::ComError;
using platform::db::Database;
using platform::db::Row;
using platform::db::RowSet;

namespace {

const QString Source = QStringLiteral("View");

Recordset read(Database &db, const QString &sql, const QVariantList &params,
               const QStringList &fields)
{
    return Recordset(fields, db.query(sql, params));
}

// Prefix and suffix of one kind of value source: its first row's.
struct Affixes
{
    QString prefix;
    QString suffix;
};

Affixes affixesOf(const RowSet &rows)
{
    if (rows.isEmpty())
        return {};
    const Row &r = rows.first();
    return {r.text(QStringLiteral("sPrefix")).left(20).trimmed(),
            r.text(QStringLiteral("sSuffix")).left(20).trimmed()};
}

QString quoted(const Affixes &a, const QString &value)
{
    QString v = value.trimmed();
    if (a.prefix == QLatin1String("'") || a.prefix == QLatin1String("\""))
        v.replace(a.prefix, a.prefix + a.prefix);
    return a.prefix + v + a.suffix;
}

class Entries
{
public:
    void add(const QString &item, const QString &key)
    {
        if (m_keys.contains(key))
            throw ComError(457, Source,
                           QStringLiteral("The value %1 is offered twice for this field").arg(key));
        m_keys.insert(key);
        m_items.append(item);
    }
    QStringList items() const { return m_items; }

private:
    QStringList m_items;
    QSet<QString> m_keys;
};

QString requiredText(const Row &r, const QString &column)
{
    if (r.isNull(column))
        throw ComError(94, Source,
                       QStringLiteral("A value source of this field has no %1").arg(column));
    return r.text(column);
}

RowSet valueRows(Database &db, const QString &kindCondition, qint32 operandId)
{
    return db.query(QStringLiteral("SELECT nValueId, nOperandId, sValueField, sValueConstant, "
                                   "sDataType, sPrefix, sSuffix FROM tValues WHERE ") +
                        kindCondition + QStringLiteral(" AND nOperandId = ? ORDER BY nValueId"),
                    {operandId});
}

// The distinct values of a table.column named by the vocabulary. The names
// are plain identifiers and must exist in the schema before they are used.
RowSet columnValues(Database &db, const QString &field)
{
    const int dot = int(field.indexOf(QLatin1Char('.')));
    if (dot < 0)
        throw ComError(
            5, Source,
            QStringLiteral("The value source \"%1\" is not written as table.column").arg(field));
    const QString table = field.left(dot).left(22).trimmed();
    const QString column = field.mid(dot + 1).left(22).trimmed();
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(column).hasMatch())
        throw ComError(
            5, Source,
            QStringLiteral("The value source \"%1\" is not a table and column name").arg(field));
    db.query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(column, table));
    QString sql;
    if (table == QLatin1String("tMessages"))
        sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE nDeleteFlag = 0");
    else if (table == QLatin1String("tThread"))
        sql = QStringLiteral("SELECT DISTINCT tThread.%1 FROM %2, tMessages WHERE "
                             "tMessages.nThreadId = tThread.nThreadId AND "
                             "tMessages.nDeleteFlag = 0");
    else
        sql = QStringLiteral("SELECT DISTINCT %1 FROM %2");
    return db.query(sql.arg(column, table));
}

} // namespace

qint32 leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+"));
    const auto m = re.match(text.trimmed());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

Recordset operandsOf(Database &db, const QString &objectName)
{
    return read(db,
                QStringLiteral("SELECT sOperandCaption, nOperandId, sOperand FROM tOperandHeader "
                               "WHERE sType = ? ORDER BY nOperandId"),
                {objectName.trimmed()},
                {QStringLiteral("sOperandCaption"), QStringLiteral("nOperandId"),
                 QStringLiteral("sOperand")});
}

Recordset operandStatus(Database &db, const QString &objectName, qint32 operandId)
{
    return read(db,
                QStringLiteral("SELECT sOperandCaption, nOperandId, sOperand, bAllowfreeform, "
                               "sValidation FROM tOperandHeader WHERE sType = ? AND "
                               "nOperandId = ?"),
                {objectName.trimmed(), operandId},
                {QStringLiteral("sOperandCaption"), QStringLiteral("nOperandId"),
                 QStringLiteral("sOperand"), QStringLiteral("bAllowfreeform"),
                 QStringLiteral("sValidation")});
}

Recordset keyWords(Database &db)
{
    return read(db, QStringLiteral("SELECT sConstant FROM tConstants ORDER BY nConstantID"), {},
                {QStringLiteral("sConstant")});
}

Recordset allOperators(Database &db)
{
    return read(db, QStringLiteral("SELECT sCaption FROM tOperatorHeader ORDER BY nOperatorId"), {},
                {QStringLiteral("sCaption")});
}

Recordset operatorsOf(Database &db, qint32 operandId)
{
    return read(db,
                QStringLiteral("SELECT sCaption, a.nOperatorId, sActualOperator FROM "
                               "tOperatorHeader a, tRelations b WHERE b.nOperandId = ? AND "
                               "a.nOperatorId = b.nOperatorId ORDER BY a.nOperatorId"),
                {operandId},
                {QStringLiteral("sCaption"), QStringLiteral("nOperatorId"),
                 QStringLiteral("sActualOperator")});
}

QStringList valueEntries(Database &db, const QVariant &operandId)
{
    const qint32 id = leadingNumber(operandId.toString());
    Entries entries;

    const RowSet fixed = valueRows(db, QStringLiteral("sValueField = 'NULL'"), id);
    Affixes a = affixesOf(fixed);
    for (const Row &r : fixed) {
        const QString text = quoted(a, requiredText(r, QStringLiteral("sValueConstant")));
        const QString item = text + (a.prefix.isEmpty() ? QLatin1String("1") : QLatin1String("0"));
        entries.add(item, item);
    }

    const RowSet words = valueRows(db, QStringLiteral("sValueField = 'EXPRESSION'"), id);
    if (!words.isEmpty())
        a = affixesOf(words);
    for (const Row &r : words) {
        const QString word = requiredText(r, QStringLiteral("sValueConstant")).trimmed();
        for (const Row &c : db.query(QStringLiteral("SELECT nConstantID, sConstant, sExpression "
                                                    "FROM tConstants WHERE ") +
                                         platform::db::sameText(QStringLiteral("sConstant")),
                                     {word})) {
            const QString item = a.prefix + requiredText(c, QStringLiteral("sConstant")).trimmed() +
                                 a.suffix + QLatin1Char('1');
            entries.add(item, item);
        }
    }

    const RowSet columns =
        valueRows(db, QStringLiteral("sValueField <> 'EXPRESSION' AND sValueField <> 'NULL'"), id);
    if (!columns.isEmpty())
        a = affixesOf(columns);
    for (const Row &r : columns) {
        for (const Row &v :
             columnValues(db, requiredText(r, QStringLiteral("sValueField")).trimmed())) {
            if (v.value(0).isNull())
                continue;
            const QString text = quoted(a, v.value(0).toString());
            entries.add(text + QLatin1Char('0'), text);
        }
    }
    return entries.items();
}

} // namespace criteria
