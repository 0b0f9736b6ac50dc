#pragma once

#include <QList>
#include <QString>

namespace pendrel {

// One row of tCategory as the category dialog lists it.
struct Category
{
    qint32 id = 0;
    QString name;
};

// How a category change ended, for the dialog that asked for it.
enum class CategoryOutcome
{
    Done,
    Exists,   // adding a name that is taken: nothing added, shown
    NotFound, // renaming or deleting a category that is gone: shown
    Failed,   // shown; the dialog stays open for a corrected entry
};

struct CategoryAdded
{
    CategoryOutcome outcome = CategoryOutcome::Failed;
    qint32 id = 0;
};

// The thread categories (tCategory) and the links of threads to them
// (tThreadCategories), on the client's connection. Every change runs in one
// transaction; messages go through ShowErrorText.
class Categories
{
public:
    // Every category in the order the database returns them; empty after a failure.
    static QList<Category> list();
    // The ids of the thread's categories, ordered by id.
    static QList<qint32> linksOf(qint32 threadId);
    // Removes the links to `removed` and adds links to `added`, for the logged-on user.
    static bool saveLinks(qint32 threadId, const QList<qint32> &added,
                          const QList<qint32> &removed);

    // `name` is trimmed; an empty one is refused (error 10021).
    static CategoryAdded add(const QString &name);
    static CategoryOutcome rename(qint32 id, const QString &name);
    // Deletes the category and its links of every thread.
    static CategoryOutcome remove(qint32 id);
};

} // namespace pendrel
