#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QStringList>
#include <array>

namespace browserdecisions {

// What the message list shows of one fetched row, read straight from the
// fetch's columns, so a long folder is listed without making a message (and
// listing its attachment folder) for each row.
class MessageRowReader
{
public:
    // The columns are looked up once, in the first row of a fetch: every row
    // of one fetch has the same columns.
    explicit MessageRowReader(const platform::db::Row &first);

    // "57A" for message 57.
    QString key(const platform::db::Row &row) const;
    // The 17 cells, the first (the row text) and the three picture cells empty.
    QStringList cells(const platform::db::Row &row) const;

    // What a row is painted with: the message's colour (0, black, for a queued
    // mail), the flag for status 2, the clip for a message with attachments.
    struct Look
    {
        qint32 colour = 0;
        bool flag = false;
        bool attachment = false;
    };
    Look look(const platform::db::Row &row) const;

private:
    enum Column
    {
        MessageID,
        ReferenceID,
        ThreadID,
        FromId,
        Subject,
        Too,
        Cc,
        Bcc,
        ReplyTo,
        Status,
        AccountName,
        Color,
        Direction,
        Attachment,
        DtOfReceipt,
        DtOfSender,
        ColumnCount
    };
    QVariant at(const platform::db::Row &row, Column c) const;
    QString textAt(const platform::db::Row &row, Column c) const;
    std::array<int, ColumnCount> m_index{};
};

// What the thread list shows of one fetched row, the same way.
class ThreadRowReader
{
public:
    explicit ThreadRowReader(const platform::db::Row &first);

    // "9A" for thread 9.
    QString key(const platform::db::Row &row) const;
    // The 8 cells: the empty row text, Age, ThreadId, Description, OpenDate,
    // CloseDate, Status and the empty Account.
    QStringList cells(const platform::db::Row &row) const;
    // The thread's colour, which its row is painted in.
    qint32 colour(const platform::db::Row &row) const;

private:
    enum Column
    {
        ThreadID,
        Age,
        Description,
        Status,
        Color,
        OpenDate,
        CloseDate,
        ColumnCount
    };
    QVariant at(const platform::db::Row &row, Column c) const;
    std::array<int, ColumnCount> m_index{};
};

} // namespace browserdecisions
