#include "client/browser/decisions/messagerows.h"

#include "client/core/fetchedvalues.h"
#include "platform/core/comerror.h"

namespace browserdecisions {

using platform::db::Row;

namespace {

// The fetch's names of the columns, in the order of MessageRowReader's columns.
const char *const Names[] = {"MessageID", "ReferenceID", "ThreadID",    "FromId",
                             "Subject",   "Too",         "Cc",          "Bcc",
                             "ReplyTo",   "Status",      "AccountName", "nColor",
                             "Direction", "Attachment",  "DtOfReceipt", "DtOfSender"};

const char *const ThreadNames[] = {"ThreadID", "Age",      "Description", "Status",
                                   "nColor",   "OpenDate", "CloseDate"};

// The position of each named column in the first row of a fetch; -1 for one it lacks.
template <size_t N>
void indexColumns(const Row &first, const char *const (&names)[N], std::array<int, N> &index)
{
    const QStringList columns = first.columnNames();
    for (size_t c = 0; c < N; ++c) {
        index[c] = -1;
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(QLatin1String(names[c]), Qt::CaseInsensitive) == 0)
                index[c] = i;
    }
}

QVariant columnAt(const Row &row, int index, const char *name)
{
    if (index < 0)
        throw platform::ComError(
            3265, QStringLiteral("Browser"),
            QStringLiteral("The list has no column %1").arg(QLatin1String(name)));
    return row.value(index);
}

// The direction a queued mail is listed with.
constexpr int QueuedDirection = 3;

} // namespace

MessageRowReader::MessageRowReader(const Row &first)
{
    indexColumns(first, Names, m_index);
}

QVariant MessageRowReader::at(const Row &row, Column c) const
{
    return columnAt(row, m_index[size_t(c)], Names[c]);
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
                       pendrel::dateText(at(row, DtOfReceipt)),
                       pendrel::dateText(at(row, DtOfSender)),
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

ThreadRowReader::ThreadRowReader(const Row &first)
{
    indexColumns(first, ThreadNames, m_index);
}

QVariant ThreadRowReader::at(const Row &row, Column c) const
{
    return columnAt(row, m_index[size_t(c)], ThreadNames[c]);
}

QString ThreadRowReader::key(const Row &row) const
{
    return QString::number(pendrel::wholeNumber(at(row, ThreadID), QStringLiteral("ThreadID"))) +
           QLatin1Char('A');
}

QStringList ThreadRowReader::cells(const Row &row) const
{
    const auto number = [&](Column c) {
        return QString::number(pendrel::wholeNumber(at(row, c), QLatin1String(ThreadNames[c])));
    };
    const QVariant status = at(row, Status);
    const QVariant description = at(row, Description);
    return QStringList{QString(),
                       number(Age),
                       number(ThreadID),
                       description.isNull() ? QString() : description.toString(),
                       pendrel::dateText(at(row, OpenDate)),
                       pendrel::dateText(at(row, CloseDate)),
                       status.isNull() ? QString() : status.toString(),
                       QString()};
}

qint32 ThreadRowReader::colour(const Row &row) const
{
    return pendrel::wholeNumber(at(row, Color), QStringLiteral("nColor"));
}

} // namespace browserdecisions
