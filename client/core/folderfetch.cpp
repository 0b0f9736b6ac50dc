#include "client/core/folderfetch.h"

#include "client/core/clienterrors.h"
#include "client/core/clientstate.h"
#include "platform/db/database.h"
#include "views/view/viewobject.h"

namespace pendrel {

std::optional<criteria::Recordset> fetchFolder(const FolderRequest &request, qint32 userId,
                                               bool rowsWanted)
{
    platform::db::Database &db = clientConnection(); // raises when there is none
    QString name = request.name;
    if (request.viewId > 0) {
        // Names are unique, so the row found by this name is the view asked for.
        const auto row = db.queryFirst(
            QStringLiteral("SELECT sName FROM tViewHeader WHERE nViewId = ? AND nViewType >= 0"),
            {request.viewId});
        if (!row)
            throw errors::make(
                errors::NoCurrentRecord,
                QStringLiteral("The saved view %1 no longer exists").arg(request.viewId));
        name = row->value(QStringLiteral("sName")).toString();
    }
    view::ViewObject view;
    view.Connect(client().ClientConnection);
    view.setDirection(request.direction);
    view.setName(name);
    view.setBaseObject(request.baseObject);
    view.setOwnerID(userId);
    // The view library resolves MYSELF for the user who fetches.
    view.setUserID(QString::number(userId));
    view.setParameter1(request.parameters.value(0));
    view.setParameter2(request.parameters.value(1));
    view.setParameter3(request.parameters.value(2));
    view.setParameter4(request.parameters.value(3));
    view.setParameter5(request.parameters.value(4));
    if (!view.Refresh(view::vmFetchValues))
        return std::nullopt;
    if (!rowsWanted)
        return criteria::Recordset();
    const std::shared_ptr<criteria::Recordset> rows = view.Fetch();
    if (!rows)
        throw errors::make(errors::ObjectClosed,
                           QStringLiteral("The rows of \"%1\" could not be read").arg(name));
    if (!rows->isOpen())
        return std::nullopt;
    return *rows;
}

} // namespace pendrel
