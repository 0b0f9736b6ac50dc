#include "reports/engine/statementbuilder.h"

#include "platform/core/comerror.h"
#include "reports/formula/fieldvocabulary.h"
#include "reports/formula/formulabuilder.h"
#include "reports/formula/formulatranslator.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace reports {
namespace {

const QHash<QString, QString> &heads()
{
    static const QHash<QString, QString> all{
        {"AvgTimeToCloseAThread.rpt",
         "select nThreadId,dtLastClosedDate,dtOpenedDate from tThread"},
        {"AvgTimeTakenToCloseThreadByCategory.rpt",
         " select tThreadCategories.nCategoryId,tCategory.sCategoryType,tCategory.sCategorytName,"
         "tThread.nThreadID,"
         " tThread.dtOpenedDate,tThread.dtLastClosedDate from tThreadCategories,tThread,tCategory "
         "where "},
        {"AvgTimeToCloseThreadByOwner.rpt",
         " select tThread.nOwnerId,tUserDetails.sUserLoginName,tUserDetails.sUserFirstName,"
         "tThread.nThreadID,"
         "tThread.dtOpenedDate,tThread.dtLastClosedDate  from  tUserDetails,tThread where "},
        {"CustomersByOwner.rpt",
         "select tUserDetails.sUserLoginName,tUserDetails.sUserFirstName,tCustomer.sEMail,"
         "tCustomer.sFirstname,"
         "tCustomer.sMiddleinitial,tCustomer.sLastname,tCustomer.nCustid  from "
         "tThread,tUserDetails,tCustomer where "},
        {"MailsInVsMailsOut.rpt",
         "select tMessages.dtDateOfReceipt,tMessages.sFrom,tMessages.sSubject,"
         "tMessages.sTo,b.sSubject,tMessages.dtDateOfSender,tMessages.nThreadid "
         "from tMessages  ,tMessages b  where "},
        {"MailsopenedByOwner.rpt",
         "select tMessages.nOwnerId,tUserDetails.sUserLoginName,tUserDetails.sUserFirstName,"
         "tMessages.sFrom,"
         "tMessages.dtDateOfReceipt,tMessages.sSubject,tMessages.nMsgid from "
         "tMessages,tUserDetails where"},
        {"MailsRecvdByCategory.rpt",
         "select tCategory.nCategoryId,tCategory.sCategoryType,tMessages.sFrom,tMessages.sTo,"
         "tMessages.sSubject,"
         "tMessages.dtDateOfReceipt,tMessages.nMsgid from tMessages,tCategory,tThreadCategories "
         "where "},
        {"MailsRecvd.rpt",
         "select tMessages.dtDateofReceipt,tMessages.sFrom,tMessages.sTo,tMessages.sSubject,"
         "tMessages.nMsgid"
         " from tMessages where "},
        {"MsgOpenByAge.rpt",
         "select tThread.nAge,tThread.sState,tMessages.sFrom,tMessages.sTo,tMessages.sSubject,"
         "tMessages.nMsgid "
         "from tThread,tMessages where  "},
        {"MsgByOwnerByCategory.rpt",
         " select tUserDetails.sUserLoginName,tUserDetails.sUserFirstName,tCategory.sCategoryType,"
         "tCategory.sCategorytName,tMessages.sFrom,tMessages.sTo,tMessages.sSubject,"
         "tMessages.dtDateOfReceipt,"
         "tMessages.nMsgid from tCategory,tThreadCategories,tMessages,tUserDetails where "},
        {"OpenThreadsByAge.rpt",
         " select tThread.nAge,tThread.sState,tMessages.sFrom,tMessages.sTo,tMessages.sSubject,"
         "tMessages.dtDateofReceipt,"
         "tMessages.nThreadid from tThread,tMessages where "},
        {"OpenThreadsByCategory.rpt",
         " select tCategory.nCategoryID,tCategory.sCategoryType,tCategory.sCategorytName,"
         "tMessages.sFrom,tMessages.sTo,"
         "tMessages.sSubject,tMessages.dtDateOfReceipt,tThread.nAge,tThread.nThreadid "
         "from tThread,tMessages,tCategory,tThreadCategories where "},
        {"OpenThreadsByCustomers.rpt",
         "select tCustomer.nCustid,tCustomer.sFirstName,tCustomer.sEmail,tMessages.sFrom,"
         "tMessages.sTo,tMessages.dtDateOfReceipt,"
         "tThread.nAge,tThread.sState,tThread.nThreadid from tMessages,tThread,tCustomer where"},
        {"OpenThreadsByOwner.rpt",
         " select tUserDetails.sUserLoginName,tUserDetails.sUserFirstName,tMessages.sFrom,"
         "tMessages.sTo,tMessages.sSubject,tMessages.dtDateOfReceipt,"
         " tThread.nAge,tThread.sState,tMessages.nThreadid from tMessages,tThread,tUserDetails "
         "where  "},
        {"ThreadClosed.rpt",
         " select tThread.nOwnerid,tUserDetails.sUserLoginName,tUserDetails.sUserFirstName,"
         "tThread.dtLastClosedDate,"
         " tThread.nThreadid,tThread.nAge,tThread.dtLastClosedDate from tThread,tUserDetails "
         "where  "},
        {"ThreadByCategory.rpt",
         " select tCategory.sCategoryType,tCategory.sCategorytName,tThreadCategories.nThreadId, "
         "tMessages.sFrom,tMessages.sTo, "
         "tMessages.sSubject,tThreadCategories.nCategoryId from "
         "tThreadCategories,tMessages,tCategory  where "},
        {"ThreadByCustomers.rpt",
         " select tCustomer.nCustId,tCustomer.sFirstname,tCustomer.sEMail,tThread.nThreadId,"
         "tMessages.sFrom,tMessages.sTo,"
         "tMessages.sSubject,tThread.nAge,tThread.nStatus,tThread.sState from "
         "tMessages,tThread,tCustomer where "},
    };
    return all;
}

// The tables of a head's FROM list, under the names the head gives them.
QList<StatementTable> tablesOf(const QString &head)
{
    static const QRegularExpression fromList(QStringLiteral("\\sfrom\\s+(.*?)\\s*(where\\s*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<StatementTable> tables;
    const auto m = fromList.match(head);
    for (const QString &entry : m.captured(1).split(QLatin1Char(','))) {
        const QStringList words = entry.simplified().split(QLatin1Char(' '));
        const QString table = knownTable(words.value(0));
        tables.append({words.size() > 1 ? words[1] : table, table});
    }
    return tables;
}

QString withoutBraces(QString text)
{
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    return text;
}

QString joined(const QString &head, const QString &condition)
{
    return head.endsWith(QLatin1Char(' ')) ? head + condition : head + QLatin1Char(' ') + condition;
}

} // namespace

std::optional<QString> StatementBuilder::head(const QString &rptName)
{
    const auto it = heads().constFind(rptName);
    if (it == heads().constEnd())
        return std::nullopt;
    return it.value();
}

ReportStatement StatementBuilder::build(const QString &rptName, const QString &formula)
{
    const auto found = head(rptName);
    if (!found)
        throw platform::ComError(
            kNoStatementHead, QStringLiteral("Report engine"),
            QStringLiteral("There is no statement for the report file \"%1\".").arg(rptName));
    ReportStatement s;
    if (rptName == QLatin1String("AvgTimeToCloseAThread.rpt")) {
        s.text = s.sql = *found;
        return s;
    }
    QString source = formula;
    const bool inOut = rptName == QLatin1String("MailsInVsMailsOut.rpt");
    if (inOut)
        source.replace(QLatin1String("tMessages1"), QLatin1String("b"));
    s.condition = withoutBraces(source);
    s.text = joined(*found, s.condition);
    if (source.trimmed().isEmpty())
        throw platform::ComError(
            kChoiceMissing, QStringLiteral("Report engine"),
            QStringLiteral("Please choose what the report should show, then view it again."));
    SqlCondition c = FormulaTranslator(tablesOf(*found)).translate(source);
    // Each received mail beside the replies sent in its thread, not every
    // pair of the thread's mails.
    if (inOut)
        c.sql = QStringLiteral("tMessages.nDirection = 1 AND b.nDirection = 2 AND (") + c.sql +
                QLatin1Char(')');
    // With no owner ticked the formula leaves the mails unjoined, which
    // would put every mail of the store beside each open thread.
    if (rptName == QLatin1String("OpenThreadsByOwner.rpt"))
        c.sql = QStringLiteral("tMessages.nThreadId = tThread.nThreadId AND (") + c.sql +
                QLatin1Char(')');
    s.sql = joined(*found, c.sql);
    s.params = c.params;
    return s;
}

ReportStatement StatementBuilder::directPreview(const QString &sqlQuery)
{
    ReportStatement s;
    s.condition = withoutBraces(QStringLiteral("{") + sqlQuery.trimmed() + QStringLiteral("}=0"));
    const QString head = QStringLiteral(" select nThreadId,dtLastClosedDate,dtOpenedDate ") +
                         QStringLiteral(" from tThread where ");
    s.text = head + s.condition;
    const QString column = withoutBraces(sqlQuery).trimmed();
    const auto field = knownField(QStringLiteral("tThread"), column);
    if (!field || field->kind != FieldKind::Number)
        throw platform::ComError(
            kNoStatementHead, QStringLiteral("Report engine"),
            QStringLiteral("The report's condition \"%1\" does not name a number column of "
                           "the threads.")
                .arg(s.condition));
    s.sql = head + field->column + QStringLiteral(" = ?");
    s.params = {0};
    return s;
}

} // namespace reports
