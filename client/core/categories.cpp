#include "client/core/categories.h"

#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/freenumber.h"
#include "client/core/showerrortext.h"
#include "platform/core/dates.h"
#include "platform/db/sametext.h"
#include "platform/db/transaction.h"
#include "user/users.h"

namespace pendrel {

using platform::db::Database;
using platform::db::Transaction;

namespace {

qint32 userId()
{
    const auto user = currentUser();
    return user ? user->userid : 0;
}

QString checkedName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw errors::make(errors::CategoryEmpty, ClientTexts::CategoryEmpty);
    return trimmed;
}

bool categoryExists(Database &db, qint32 id)
{
    return bool(db.queryFirst(
        QStringLiteral("SELECT nCategoryId FROM tCategory WHERE nCategoryId = ?"), {id}));
}

} // namespace

QList<Category> Categories::list()
{
    return trapped(QStringLiteral("Reading the categories"), QList<Category>(), [] {
        QList<Category> categories;
        for (const auto &row : clientConnection().query(
                 QStringLiteral("SELECT nCategoryId, sCategoryType FROM tCategory")))
            categories.append(Category{row.toInt(QStringLiteral("nCategoryId")),
                                       row.text(QStringLiteral("sCategoryType"))});
        return categories;
    });
}

QList<qint32> Categories::linksOf(qint32 threadId)
{
    return trapped(QStringLiteral("Reading the categories of a thread"), QList<qint32>(), [&] {
        QList<qint32> ids;
        for (const auto &row :
             clientConnection().query(QStringLiteral("SELECT nCategoryId FROM tThreadCategories "
                                                     "WHERE nThreadId = ? ORDER BY nCategoryId"),
                                      {threadId}))
            ids << row.toInt(QStringLiteral("nCategoryId"));
        return ids;
    });
}

bool Categories::saveLinks(qint32 threadId, const QList<qint32> &added,
                           const QList<qint32> &removed)
{
    return trapped(QStringLiteral("Saving the categories of a thread"), false, [&] {
        Database &db = clientConnection();
        Transaction tx(db);
        for (qint32 id : removed)
            db.execute(QStringLiteral("DELETE FROM tThreadCategories WHERE nThreadId = ? AND "
                                      "nCategoryId = ?"),
                       {threadId, id});
        for (qint32 id : added)
            db.execute(QStringLiteral("INSERT INTO tThreadCategories (nThreadId, nCategoryId, "
                                      "nLastUserId, dtLastUpdatedDate) VALUES (?, ?, ?, ?)"),
                       {threadId, id, userId(), platform::dates::nowSeconds()});
        tx.commit();
        return true;
    });
}

CategoryAdded Categories::add(const QString &name)
{
    return trapped(QStringLiteral("Adding a category"), CategoryAdded(), [&] {
        const QString category = checkedName(name);
        Database &db = clientConnection();
        Transaction tx(db);
        if (db.queryFirst(QStringLiteral("SELECT nCategoryId FROM tCategory WHERE ") +
                              platform::db::sameText(QStringLiteral("sCategoryType")),
                          {category})) {
            tx.commit();
            ShowErrorText(ClientTexts::CategoryExists);
            return CategoryAdded{CategoryOutcome::Exists, 0};
        }
        // Rows numbered "greatest id plus 1" elsewhere may stand above the counter.
        const qint32 above =
            db.scalar(QStringLiteral("SELECT max(nCategoryId) FROM tCategory")).toInt() + 1;
        const qint32 id = nextNumberFrom(QStringLiteral("Category"), db, above);
        db.execute(QStringLiteral("INSERT INTO tCategory (nCategoryId, sCategoryType, "
                                  "nLastUserId, dtLastUpdatedDate) VALUES (?, ?, ?, ?)"),
                   {id, category, userId(), platform::dates::nowSeconds()});
        tx.commit();
        return CategoryAdded{CategoryOutcome::Done, id};
    });
}

CategoryOutcome Categories::rename(qint32 id, const QString &name)
{
    return trapped(QStringLiteral("Renaming a category"), CategoryOutcome::Failed, [&] {
        const QString category = checkedName(name);
        Database &db = clientConnection();
        Transaction tx(db);
        const int changed =
            db.execute(QStringLiteral("UPDATE tCategory SET sCategoryType = ?, nLastUserId = ?, "
                                      "dtLastUpdatedDate = ? WHERE nCategoryId = ?"),
                       {category, userId(), platform::dates::nowSeconds(), id});
        tx.commit();
        if (changed == 0) {
            ShowErrorText(ClientTexts::CatgoryNotFound);
            return CategoryOutcome::NotFound;
        }
        return CategoryOutcome::Done;
    });
}

CategoryOutcome Categories::remove(qint32 id)
{
    return trapped(QStringLiteral("Deleting a category"), CategoryOutcome::Failed, [&] {
        Database &db = clientConnection();
        Transaction tx(db);
        if (!categoryExists(db, id)) {
            tx.commit();
            ShowErrorText(ClientTexts::CategoryNotFound);
            return CategoryOutcome::NotFound;
        }
        db.execute(QStringLiteral("DELETE FROM tThreadCategories WHERE nCategoryId = ?"), {id});
        db.execute(QStringLiteral("DELETE FROM tCategory WHERE nCategoryId = ?"), {id});
        tx.commit();
        return CategoryOutcome::Done;
    });
}

} // namespace pendrel
