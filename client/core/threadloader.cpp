#include "client/core/threadloader.h"

#include "client/core/fetchedvalues.h"
#include "client/core/messagethread.h"

namespace pendrel {

std::shared_ptr<MessageThread> loadThreadFromRow(const platform::db::Row &row)
{
    auto t = std::make_shared<MessageThread>();
    t->setThreadId(wholeColumn(row, QStringLiteral("ThreadID")));
    t->setDescription(row.text(QStringLiteral("Description")));
    t->setAge(wholeColumn(row, QStringLiteral("Age")));
    t->setStatus(row.text(QStringLiteral("Status")));
    t->setState(row.text(QStringLiteral("State")));
    t->setOpenDate(dateText(row, QStringLiteral("OpenDate")));
    t->setCloseDate(dateText(row, QStringLiteral("CloseDate")));
    t->setComment(row.text(QStringLiteral("Comment")));
    t->SetColor(wholeColumn(row, QStringLiteral("nColor")));
    return t;
}

} // namespace pendrel
