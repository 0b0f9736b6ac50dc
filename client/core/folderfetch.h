#pragma once

#include "views/criteria/recordset.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pendrel {

// What the client asks of the view library for one fetch: the view's name
// ("SysView" for the built-in folders), the built-in query, "Threads" or
// "Messages", and the values of Parameter1 to Parameter5.
struct FolderRequest
{
    QString name;
    // A saved view asked for by its id; its current name is read when it is fetched.
    qint32 viewId = 0;
    qint32 direction = 0;
    QString baseObject;
    QStringList parameters;
};

// Prepares a fresh view object on the client's connection for the user and,
// when `rowsWanted`, fetches its rows. Nothing when the view could not be
// prepared or read; the view library has shown why, or it is raised here.
std::optional<criteria::Recordset> fetchFolder(const FolderRequest &request, qint32 userId,
                                               bool rowsWanted);

} // namespace pendrel
