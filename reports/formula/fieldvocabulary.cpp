#include "reports/formula/fieldvocabulary.h"

#include <QHash>
#include <QStringList>

namespace reports {
namespace {

struct TableColumns
{
    QString table;
    QStringList columns;
};

// The tables the report statements read. Passwords are left out: a report
// never selects on them.
const QList<TableColumns> &tables()
{
    static const QList<TableColumns> all{
        {"tMessages",
         {"nMsgId",
          "nThreadId",
          "nReferenceMsgId",
          "sFrom",
          "sTo",
          "sCc",
          "sBcc",
          "sReplyTo",
          "sSubject",
          "sTrimmedSubject",
          "dtDateOfReceipt",
          "dtDateOfSender",
          "nDeleteFlag",
          "nAttachmentCount",
          "nOwnerId",
          "nMaskId",
          "nStatus",
          "nPriority",
          "nLastUserId",
          "dtLastUpdatedDate",
          "sAccountName",
          "nDirection",
          "nThreadStatus"}},
        {"tThread",
         {"nThreadId", "sDescription", "nAge", "nStatus", "sState", "nOwnerId", "dtLastClosedDate",
          "dtOpenedDate", "nLastMessageId", "nCustomerId", "nCategoryId", "nLastUserId",
          "dtLastUpdatedDate"}},
        {"tCategory", {"nCategoryId", "sCategoryType", "sCategorytName", "nLastUserId"}},
        {"tThreadCategories", {"nThreadId", "nCategoryId", "nLastUserId"}},
        {"tCustomer",
         {"nCustID", "sFirstName", "smiddleinitial", "sLastName", "sDisplayname", "sEMail",
          "scompanyname", "nCustType", "nrefCustid"}},
        {"tUserDetails",
         {"nUserId", "sUserLoginName", "sUserFirstName", "sUserLastName", "sUserStatus",
          "bAdminStatus"}},
    };
    return all;
}

FieldKind kindOf(const QString &column)
{
    if (column.startsWith(QLatin1String("dt")))
        return FieldKind::Date;
    if (column.startsWith(QLatin1Char('s')))
        return FieldKind::Text;
    return FieldKind::Number;
}

} // namespace

QString knownTable(const QString &table)
{
    for (const TableColumns &t : tables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0)
            return t.table;
    return QString();
}

std::optional<KnownField> knownField(const QString &table, const QString &column)
{
    for (const TableColumns &t : tables()) {
        if (t.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &c : t.columns)
            if (c.compare(column, Qt::CaseInsensitive) == 0)
                return KnownField{t.table, c, kindOf(c)};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace reports
