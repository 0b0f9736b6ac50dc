#include "user/preferencestore.h"

#include "platform/db/database.h"
#include "platform/db/sametext.h"

#include <QStringList>
#include <variant>

namespace user {

using platform::db::Database;

namespace {

using Member =
    std::variant<qint32 UserPreferences::*, bool UserPreferences::*, QString UserPreferences::*>;

struct Column
{
    const char *name;
    Member member;
};

// The property names spellchk and spellchktype pair with the columns crosswise.
const Column kColumns[] = {
    {"nmsgintimation", &UserPreferences::msgintimation},
    {"nreadmessage", &UserPreferences::readmsg},
    {"bclosethread", &UserPreferences::closethread},
    {"bdelmsgperm", &UserPreferences::delmessage},
    {"bdelmsgtrashcan", &UserPreferences::deltrash},
    {"bemptytrashcan", &UserPreferences::emptytrash},
    {"sfontset", &UserPreferences::font},
    {"neditview", &UserPreferences::editview},
    {"bsmartcheck", &UserPreferences::smartcheck},
    {"nrefreshthreadrate", &UserPreferences::refreshthread},
    {"bstartinbox", &UserPreferences::startinbox},
    {"sfontstyle", &UserPreferences::fontstyle},
    {"nfontsize", &UserPreferences::fontsize},
    {"bsentitems", &UserPreferences::sentitems},
    {"bsentlorekeep", &UserPreferences::sentlorekeep},
    {"bspellcheck", &UserPreferences::spellchktype},
    {"nspellchktype", &UserPreferences::spellchk},
};

QStringList columnNames()
{
    QStringList names;
    for (const Column &c : kColumns)
        names << QLatin1String(c.name);
    return names;
}

QVariantList valuesOf(const UserPreferences &prefs)
{
    QVariantList values;
    for (const Column &c : kColumns)
        std::visit([&](auto member) { values << QVariant::fromValue(prefs.*member); }, c.member);
    return values;
}

} // namespace

UserPreferences PreferenceStore::load(Database &db, const QString &loginName)
{
    const UserPreferences fallback = UserPreferences::defaults();
    UserPreferences prefs = fallback;
    const auto row =
        db.queryFirst(QStringLiteral("SELECT ") + columnNames().join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM tuserconfig WHERE ") +
                          platform::db::sameText(QStringLiteral("sUserLoginName")),
                      {loginName.trimmed()});
    if (!row)
        return prefs;
    for (const Column &c : kColumns) {
        const QString name = QLatin1String(c.name);
        if (row->isNull(name))
            continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(prefs.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    prefs.*member = row->flag(name);
                else if constexpr (std::is_same_v<T, QString>)
                    prefs.*member = row->text(name);
                else
                    prefs.*member = row->toInt(name);
            },
            c.member);
    }
    return prefs;
}

void PreferenceStore::addDefaults(Database &db, qint32 userId, const QString &loginName)
{
    insert(db, userId, loginName, UserPreferences::defaults());
}

void PreferenceStore::write(Database &db, qint32 userId, const QString &loginName,
                            const UserPreferences &prefs)
{
    QVariantList params = valuesOf(prefs);
    params << loginName.trimmed();
    const int changed = db.execute(QStringLiteral("UPDATE tuserconfig SET ") +
                                       columnNames().join(QStringLiteral(" = ?, ")) +
                                       QStringLiteral(" = ? WHERE ") +
                                       platform::db::sameText(QStringLiteral("sUserLoginName")),
                                   params);
    if (changed == 0)
        insert(db, userId, loginName, prefs);
}

void PreferenceStore::insert(Database &db, qint32 userId, const QString &loginName,
                             const UserPreferences &prefs)
{
    QVariantList params{userId, loginName.trimmed(), true};
    params << valuesOf(prefs);
    QStringList marks(int(params.size()), QStringLiteral("?"));
    db.execute(QStringLiteral("INSERT INTO tuserconfig (nUserId, sUserLoginName, bsendsavemsg, ") +
                   columnNames().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
               params);
}

} // namespace user
