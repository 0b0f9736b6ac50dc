#include "contacts/contactfields.h"

#include "platform/db/row.h"

#include <QStringList>

namespace contavos {

const QList<FieldColumn> &contactFieldColumns()
{
    static const QList<FieldColumn> columns{
        {"sFirstName", &ContactFields::firstname},
        {"smiddleinitial", &ContactFields::middlename},
        {"sLastName", &ContactFields::lastname},
        {"sSuffix", &ContactFields::suffix},
        {"sTitle", &ContactFields::title},
        {"sDisplayname", &ContactFields::DisplayName},
        {"sHomeaddress", &ContactFields::homeaddress},
        {"sHomecity", &ContactFields::homecity},
        {"sHomestate", &ContactFields::homestate},
        {"sHomezipcode", &ContactFields::homezipcode},
        {"sHomecountry", &ContactFields::homecountry},
        {"sHomephone", &ContactFields::homephone},
        {"sHomefax", &ContactFields::homefax},
        {"sHomemobile", &ContactFields::homemobile},
        {"scompanyname", &ContactFields::CompanyName},
        {"sOfficeaddress", &ContactFields::officeaddress},
        {"sOfficecity", &ContactFields::officecity},
        {"sOfficestate", &ContactFields::officestate},
        {"sOfficezipcode", &ContactFields::officezipcode},
        {"sOfficecountry", &ContactFields::officecountry},
        {"sOfficephone", &ContactFields::officephone},
        {"sOfficefax", &ContactFields::officefax},
        {"sPager", &ContactFields::Pager},
        {"soffice", &ContactFields::Office},
        {"sjobtitle", &ContactFields::JobTitle},
        {"sdepartment", &ContactFields::Department},
    };
    return columns;
}

QString contactFieldColumnList()
{
    QStringList names;
    for (const FieldColumn &c : contactFieldColumns())
        names.append(QLatin1String(c.column));
    return names.join(QLatin1Char(','));
}

ContactFields fieldsFromRow(const platform::db::Row &row)
{
    ContactFields f;
    for (const FieldColumn &c : contactFieldColumns())
        f.*c.field = row.text(QLatin1String(c.column));
    return f;
}

ContactFields trimmedFields(const ContactFields &fields)
{
    ContactFields f = fields;
    for (const FieldColumn &c : contactFieldColumns())
        f.*c.field = (f.*c.field).trimmed();
    return f;
}

} // namespace contavos
