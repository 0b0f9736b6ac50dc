#include "client/core/threadloader.h"

#include "client/core/fetchedvalues.h"
#include "client/core/messagethread.h"

namespace pendrel {

std::shared_ptr<MessageThread> loadThreadFromRow(const platform::db::Row &row)
{
    const auto whole = [&row](const QString &column) {
        return wholeNumber(row.value(column), QStringLiteral("the column %1").arg(column));
    };
    auto t = std::make_shared<MessageThread>();
    t->setThreadId(whole(QStringLiteral("ThreadID")));
    t->setDescription(row.text(QStringLiteral("Description")));
    t->setAge(whole(QStringLiteral("Age")));
    t->setStatus(row.text(QStringLiteral("Status")));
    t->setState(row.text(QStringLiteral("State")));
    t->setOpenDate(dateText(row, QStringLiteral("OpenDate")));
    t->setCloseDate(dateText(row, QStringLiteral("CloseDate")));
    t->setComment(row.text(QStringLiteral("Comment")));
    t->SetColor(whole(QStringLiteral("nColor")));
    return t;
}

} // namespace pendrel
