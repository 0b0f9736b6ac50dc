#pragma once

#include <QList>
#include <QString>

namespace platform::db {
class Row;
}

namespace contavos {

// The texts of one contact as the contact sheet edits them, named as the
// address book's properties are. The default mail address is not among them:
// it comes from the address list.
struct ContactFields
{
    QString firstname;
    QString middlename;
    QString lastname;
    QString suffix;
    QString title;
    QString DisplayName;
    QString homeaddress;
    QString homecity;
    QString homestate;
    QString homezipcode;
    QString homecountry;
    QString homephone;
    QString homefax;
    QString homemobile;
    QString CompanyName;
    QString officeaddress;
    QString officecity;
    QString officestate;
    QString officezipcode;
    QString officecountry;
    QString officephone;
    QString officefax;
    QString Pager;
    QString Office;
    QString JobTitle;
    QString Department;

    bool operator==(const ContactFields &) const = default;
};

// Each text with the tCustomer column it is stored in, in the order the
// contact's row lists them.
struct FieldColumn
{
    const char *column;
    QString ContactFields::*field;
};
const QList<FieldColumn> &contactFieldColumns();

// The columns above, comma-separated, for a SELECT, an INSERT or an UPDATE.
QString contactFieldColumnList();

// The fields of a row that holds the columns above; a null column reads "".
ContactFields fieldsFromRow(const platform::db::Row &row);
// Every field trimmed of outer blanks.
ContactFields trimmedFields(const ContactFields &fields);

} // namespace contavos
