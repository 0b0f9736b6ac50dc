#include "contacts/recipientresolution.h"

#include "contacts/contactfailure.h"
#include "platform/core/printable.h"
#include "platform/db/database.h"
#include "platform/db/sametext.h"

namespace contavos {

using platform::db::Database;
using platform::db::sameText;

std::optional<qint32> groupIdByName(Database &db, const QString &name)
{
    const auto row = db.queryFirst(QStringLiteral("SELECT nGroupId FROM tGroup WHERE %1")
                                       .arg(sameText(QStringLiteral("sGroupName"))),
                                   {name.trimmed()});
    if (!row)
        return std::nullopt;
    return row->toInt(QStringLiteral("nGroupId"));
}

namespace {

std::optional<AddressCollection> entryOf(const platform::db::Row &row)
{
    AddressCollection e;
    e.DisplayName = row.text(QStringLiteral("sDisplayname"));
    e.EMailId = row.text(QStringLiteral("sEMail")).trimmed();
    if (e.EMailId.isEmpty()) {
        qCWarning(lcContacts).noquote() << "The contact" << platform::printable(e.DisplayName)
                                        << "has no mail address and is left out";
        return std::nullopt;
    }
    return e;
}

} // namespace

Recipients groupMembers(Database &db, qint32 groupId)
{
    Recipients out;
    const auto rows = db.query(QStringLiteral("SELECT c.nCustID, c.sDisplayname, c.sEMail "
                                              "FROM tGroupMembers m JOIN tCustomer c "
                                              "ON c.nCustID = m.nCustId WHERE m.nGroupId = ?"),
                               {groupId});
    for (const auto &row : rows)
        if (auto e = entryOf(row))
            out.append(*e);
    return out;
}

std::optional<AddressCollection> contactByName(Database &db, const QString &name)
{
    const auto row = db.queryFirst(QStringLiteral("SELECT nCustID, sDisplayname, sEMail "
                                                  "FROM tCustomer WHERE %1 ORDER BY nCustID")
                                       .arg(sameText(QStringLiteral("sDisplayname"))),
                                   {name.trimmed()});
    if (!row)
        return std::nullopt;
    return entryOf(*row);
}

std::optional<AddressCollection> contactById(Database &db, qint32 custId)
{
    const auto row = db.queryFirst(
        QStringLiteral("SELECT nCustID, sDisplayname, sEMail FROM tCustomer WHERE nCustID = ?"),
        {custId});
    if (!row)
        return std::nullopt;
    auto e = entryOf(*row);
    if (e && e->DisplayName.trimmed().isEmpty()) {
        e->DisplayName = e->EMailId;
        e->skipcheck = true;
    }
    return e;
}

Recipients resolveName(Database &db, const QString &name)
{
    if (const auto g = groupIdByName(db, name))
        return groupMembers(db, *g);
    if (auto c = contactByName(db, name))
        return {*c};
    return {};
}

bool isSafeFreeAddress(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QChar(0));
}

PickerLists pickerListsFrom(const Recipients &entries)
{
    PickerLists lists;
    QString previousPrefix;
    QString previousGroup;
    for (const AddressCollection &e : entries) {
        QList<PickerLine> *list = nullptr;
        if (e.Prefix.compare(QLatin1String("To"), Qt::CaseInsensitive) == 0)
            list = &lists.to;
        else if (e.Prefix.compare(QLatin1String("Cc"), Qt::CaseInsensitive) == 0)
            list = &lists.cc;
        else if (e.Prefix.compare(QLatin1String("BCc"), Qt::CaseInsensitive) == 0)
            list = &lists.bcc;
        if (list) {
            if (e.Groupname.isEmpty())
                list->append({e.DisplayName, false, e.skipcheck});
            else if (e.Groupname != previousGroup ||
                     e.Prefix.compare(previousPrefix, Qt::CaseInsensitive) != 0)
                list->append({e.Groupname, true, false});
        }
        previousPrefix = e.Prefix;
        previousGroup = e.Groupname;
    }
    return lists;
}

} // namespace contavos
