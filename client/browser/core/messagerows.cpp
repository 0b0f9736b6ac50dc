#include "client/browser/core/messagerows.h"

#include "client/core/fetchedvalues.h"
#include "platform/core/comerror.h"

namespace browsercore {

using platform::db::Row;

namespace {

// The fetch's names of the columns, in the order of MessageRowReader's columns.
const char *const Names[] = {"MessageID",   "ReferenceID", "ThreadID",  "FromId",    "Subject",
                             "Too",         "Cc",          "Bcc",       "ReplyTo",   "Status",
                             "AccountName", "nColor",      "Direction", "Attachment"};

// The direction a queued mail is listed with.
constexpr int QueuedDirection = 3;

} // namespace

MessageRowReader::MessageRowReader(const Row &first)
{
    const QStringList names = first.columnNames();
    for (int c = 0; c < ColumnCount; ++c) {
        m_index[size_t(c)] = -1;
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(Names[c]), Qt::CaseInsensitive) == 0)
                m_index[size_t(c)] = i;
    }
}

QVariant MessageRowReader::at(const Row &row, Column c) const
{
    const int i = m_index[size_t(c)];
    if (i < 0)
        throw platform::ComError(
            3265, QStringLiteral("Browser"),
            QStringLiteral("The list has no column %1").arg(QLatin1String(Names[c])));
    return row.value(i);
}

QString MessageRowReader::textAt(const Row &row, Column c) const
{
    const QVariant v = at(row, c);
    return v.isNull() ? QString() : v.toString();
}

QString MessageRowReader::key(const Row &row) const
{
    return QString::number(pendrel::wholeNumber(at(row, MessageID), QStringLiteral("MessageID"))) +
           QLatin1Char('A');
}

QStringList MessageRowReader::cells(const Row &row) const
{
    const auto number = [&](Column c) {
        return QString::number(pendrel::wholeNumber(at(row, c), QLatin1String(Names[c])));
    };
    return QStringList{QString(),
                       QString(),
                       QString(),
                       QString(),
                       number(ThreadID),
                       number(MessageID),
                       number(ReferenceID),
                       textAt(row, FromId),
                       textAt(row, Subject),
                       textAt(row, Too),
                       textAt(row, Cc),
                       textAt(row, Bcc),
                       textAt(row, ReplyTo),
                       pendrel::dateText(row, QStringLiteral("DtOfReceipt")),
                       pendrel::dateText(row, QStringLiteral("DtOfSender")),
                       QString::number(pendrel::leadingWholeNumber(at(row, Status))),
                       textAt(row, AccountName)};
}

MessageRowReader::Look MessageRowReader::look(const Row &row) const
{
    Look l;
    const QVariant direction = at(row, Direction);
    const bool queued = !direction.isNull() && direction.toInt() == QueuedDirection;
    l.colour = queued ? 0 : pendrel::leadingWholeNumber(at(row, Color));
    l.flag = pendrel::leadingWholeNumber(at(row, Status)) == 2;
    l.attachment = pendrel::leadingWholeNumber(at(row, Attachment)) > 0;
    return l;
}

} // namespace browsercore
