#pragma once

#include <QList>
#include <QString>

namespace criteria {

// One '?' of a generated condition: where its value comes from when the
// query runs. A condition's SQL never holds a value; these do.
struct ValueSlot
{
    enum class Source
    {
        Literal,     // typed or picked in the mask (dates as yyyy-MM-dd)
        Constant,    // a tConstants expression: @user, @today or a literal
        Login,       // a user's login name, turned into the user's id
        Placeholder, // "Parameter1".. filled in by the caller at fetch
    };
    enum class Type
    {
        Text,
        Number,
        Date,
    };

    Source source = Source::Literal;
    Type type = Type::Text;
    QString value;
    // Dates compare by whole days: the bound value is the day plus this.
    int dayOffset = 0;
    // LIKE comparisons: the pattern the value goes into, "*" for the value.
    QString pattern;

    bool operator==(const ValueSlot &o) const = default;
};

using ValueSlots = QList<ValueSlot>;

// The stored form (tViewHeader.sSqlValues). Reading throws ComError on text
// that is not such a list.
QString slotsToJson(const ValueSlots &values);
ValueSlots slotsFromJson(const QString &text);

} // namespace criteria
