#pragma once

#include "views/criteria/valueslot.h"

#include <QDate>
#include <QVariantList>
#include <functional>

namespace platform::db {
class Database;
}

namespace criteria {

// What the values of a condition are taken from when it runs.
struct BindContext
{
    // The fetching user's id as text (MYSELF). Not a number: matches no user.
    QString userId;
    // The text given for a placeholder such as "Parameter1". Unset: a
    // stand-in of the right type, for a test run that reads no rows.
    std::function<QString(const QString &placeholder)> placeholder;
    // Login names are looked up here at every run; a name that no user has
    // any longer matches no user.
    platform::db::Database *db = nullptr;
    QDate today = QDate::currentDate();
};

// One bound value per slot, in order. Throws ComError when a placeholder's
// text is not of its type ("abc" for a number).
QVariantList bindSlots(const ValueSlots &slotList, const BindContext &context);

// The LIKE pattern for a text: lower-case ASCII, with %, _ and ! escaped by !.
QString likePattern(const QString &pattern, const QString &text);

} // namespace criteria
