#pragma once

#include "platform/db/database.h"
#include "views/criteria/recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace viewstest {

// A mail as the fixtures write it into tMessages or tTempOutbox.
struct Mail
{
    qint32 id = 0;
    qint32 thread = 0;
    int direction = 1;
    qint32 owner = 7;
    int deleted = 0;
    QString from = QStringLiteral("customer@example.com");
    QString subject = QStringLiteral("Question");
    QDateTime received = QDateTime(QDate(2024, 5, 10), QTime(9, 30));
    int attachments = 0;
    QString body = QStringLiteral("Hello");
};

void addUser(platform::db::Database &db, qint32 id, const QString &login);
void addThread(platform::db::Database &db, qint32 id, int status,
               const QString &state = QStringLiteral("Just Arrived"),
               const QString &description = QStringLiteral("A thread"), qint32 owner = 7);
void addMail(platform::db::Database &db, const Mail &mail,
             const QString &table = QStringLiteral("tMessages"));

// Mails first..first + count - 1 in thread 1, in one transaction, each with
// the subject and, when `numbered`, a blank and its id after it.
void addMails(platform::db::Database &db, int first, int count, const QString &subject,
              bool numbered = false);

// The values of one column of every row, sorted.
QList<qint64> column(const criteria::Recordset &rows, const QString &field);

} // namespace viewstest
