#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// The eight report parameter controls, one for each family of report files.
enum class ParameterControl
{
    CustomersByOwner,
    MessagesByOwnerByCategory,
    OpenThreadsByCategory,
    OpenThreadsByCustomer,
    MessagesOpenByAge,
    MailsInVsMailsOut,
    MailsRecvd,
    ThreadsClosedByOwnerByDate,
};

// What the user chose on a control: the tags of the ticked entries in list
// order, the tags of the ticked state boxes in box order, and the two date
// boxes' texts exactly as they stand.
struct ParameterChoice
{
    QList<qint64> users;
    QList<qint64> categories;
    QList<qint64> customers;
    QStringList states;
    QString from;
    QString to;
    QDate today = QDate::currentDate();
};

// The class name the component factory knows the control by ("Sumtrel.<name>").
QString controlClassName(ParameterControl control);

// The upper-case report file names a control serves.
const QStringList &servedFiles(ParameterControl control);
bool serves(ParameterControl control, const QString &rptName);

// The state labels of the three boxes of MessagesOpenByAge, in box order.
const QStringList &stateTags();

} // namespace reports
