// The look-up members: one statement each, every value bound.
#include "contacts/contactfailure.h"
#include "contacts/contavo.h"
#include "contacts/libraryconnection.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"

namespace contavos {

using platform::db::RowCursor;
using platform::db::sameText;

namespace {

const QString CustomerColumns =
    QStringLiteral("nCustID, sDisplayname, sEMail, sHomephone, sOfficephone");
const QString MemberColumns = QStringLiteral("nCustId, nGroupId, sgroupmembers");

QString byName(const QString &column)
{
    return sameText(column);
}

} // namespace

std::unique_ptr<RowCursor> Contavo::cursor(const QString &what, const QString &sql,
                                           const QVariantList &params)
{
    return guarded(what, std::unique_ptr<RowCursor>{},
                   [&] { return requireConnection().openCursor(sql, params); });
}

std::unique_ptr<RowCursor> Contavo::GetDisplayname()
{
    return cursor(QStringLiteral("Listing the contacts"),
                  QStringLiteral("SELECT %1, nrefCustid FROM tCustomer").arg(CustomerColumns), {});
}

std::unique_ptr<RowCursor> Contavo::GetDisplaynameType(qint32 Dtype)
{
    return cursor(QStringLiteral("Listing the contacts of an entry type"),
                  QStringLiteral("SELECT %1, nCustType, bCustDefault FROM tCustomer "
                                 "WHERE nCustType = ?")
                      .arg(CustomerColumns),
                  {Dtype});
}

std::unique_ptr<RowCursor> Contavo::GetDisplaynameTypeAfter(qint32 Dtype, qint32 afterId, int limit)
{
    return cursor(QStringLiteral("Listing the contacts of an entry type"),
                  QStringLiteral("SELECT %1, nCustType, bCustDefault FROM tCustomer "
                                 "WHERE nCustType = ? AND nCustID > ? ORDER BY nCustID LIMIT %2")
                      .arg(CustomerColumns)
                      .arg(qMax(1, limit)),
                  {Dtype, afterId});
}

std::unique_ptr<RowCursor> Contavo::GetCustomerid(const QString &sName)
{
    return cursor(QStringLiteral("Looking up a contact"),
                  QStringLiteral("SELECT %1, nrefCustid FROM tCustomer WHERE %2")
                      .arg(CustomerColumns, byName(QStringLiteral("sDisplayname"))),
                  {sName.trimmed()});
}

std::unique_ptr<RowCursor> Contavo::GetCustomdetails(qint32 ncstid)
{
    return cursor(QStringLiteral("Reading a contact"),
                  QStringLiteral("SELECT %1, bCustDefault FROM tCustomer WHERE nCustID = ?")
                      .arg(CustomerColumns),
                  {ncstid});
}

std::unique_ptr<RowCursor> Contavo::GetGroupCid(qint32 nid)
{
    return cursor(QStringLiteral("Listing a group's members"),
                  QStringLiteral("SELECT m.nCustId, m.nGroupId, m.sgroupmembers, c.sEMail "
                                 "FROM tGroupMembers m JOIN tCustomer c ON c.nCustID = m.nCustId "
                                 "WHERE m.nGroupId = ?"),
                  {nid});
}

std::unique_ptr<RowCursor> Contavo::GetGroupCustId(qint32 nid)
{
    return cursor(
        QStringLiteral("Listing a group's members"),
        QStringLiteral("SELECT %1 FROM tGroupMembers WHERE nGroupId = ?").arg(MemberColumns),
        {nid});
}

std::unique_ptr<RowCursor> Contavo::GetGroup()
{
    return cursor(QStringLiteral("Listing the groups"),
                  QStringLiteral("SELECT nGroupId, sGroupName FROM tGroup"), {});
}

std::unique_ptr<RowCursor> Contavo::GetGroupType(qint32 nGtype)
{
    return cursor(QStringLiteral("Listing the groups of an entry type"),
                  QStringLiteral("SELECT nGroupId, sGroupName, nGroupType FROM tGroup "
                                 "WHERE nGroupType = ?"),
                  {nGtype});
}

std::unique_ptr<RowCursor> Contavo::GetGroupMembersOfType(qint32 nGtype)
{
    return cursor(QStringLiteral("Listing the groups' members"),
                  QStringLiteral("SELECT m.nGroupId, m.sgroupmembers FROM tGroupMembers m "
                                 "JOIN tGroup g ON g.nGroupId = m.nGroupId WHERE g.nGroupType = ?"),
                  {nGtype});
}

std::unique_ptr<RowCursor> Contavo::GetGroupid(const QString &sgrpname)
{
    return cursor(QStringLiteral("Looking up a group"),
                  QStringLiteral("SELECT nGroupId, sGroupName FROM tGroup WHERE %1")
                      .arg(byName(QStringLiteral("sGroupName"))),
                  {sgrpname});
}

std::unique_ptr<RowCursor> Contavo::Getselectedtext(const QString &sStr)
{
    return cursor(QStringLiteral("Looking up a group"),
                  QStringLiteral("SELECT nGroupId, sGroupName FROM tGroup WHERE %1")
                      .arg(byName(QStringLiteral("sGroupName"))),
                  {sStr.trimmed()});
}

std::unique_ptr<RowCursor> Contavo::GetNewContact(const QString &sdisplay)
{
    return cursor(QStringLiteral("Reading a contact"),
                  QStringLiteral("SELECT nCustID, %1, sEMail FROM tCustomer WHERE %2")
                      .arg(contactFieldColumnList(), byName(QStringLiteral("sDisplayname"))),
                  {sdisplay.trimmed()});
}

std::unique_ptr<RowCursor> Contavo::GetAddRefaddress(qint32 custId)
{
    return cursor(QStringLiteral("Listing a contact's addresses"),
                  QStringLiteral("SELECT nCustId, sAdditionalMailId FROM tRefMailAddr "
                                 "WHERE nCustId = ?"),
                  {custId});
}

std::unique_ptr<RowCursor> Contavo::Groupmembersetmodify(qint32 ncid)
{
    return cursor(
        QStringLiteral("Listing a contact's groups"),
        QStringLiteral("SELECT %1 FROM tGroupMembers WHERE nCustId = ?").arg(MemberColumns),
        {ncid});
}

std::unique_ptr<RowCursor> Contavo::GetGroupmemberlist(qint32 ngid)
{
    return cursor(
        QStringLiteral("Listing a group's members"),
        QStringLiteral("SELECT %1 FROM tGroupMembers WHERE nGroupId = ?").arg(MemberColumns),
        {ngid});
}

std::unique_ptr<RowCursor> Contavo::GetMergeCustomdetails(qint32 nentry)
{
    return cursor(QStringLiteral("Listing the merge candidates"),
                  QStringLiteral("SELECT %1, bCustDefault, nrefCustid, nCustType FROM tCustomer "
                                 "WHERE nCustID = nrefCustid AND bCustDefault = 0 "
                                 "AND nCustType = ?")
                      .arg(CustomerColumns),
                  {nentry});
}

std::unique_ptr<RowCursor> Contavo::Getmergelist(qint32 ncustdefid)
{
    return cursor(QStringLiteral("Listing a merged set"),
                  QStringLiteral("SELECT nCustID, sDisplayname, nrefCustid FROM tCustomer "
                                 "WHERE nrefCustid = ?"),
                  {ncustdefid});
}

} // namespace contavos
