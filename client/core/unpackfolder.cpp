#include "client/core/unpackfolder.h"

#include "client/core/clienterrors.h"

#include <QDir>
#include <QTemporaryDir>

namespace pendrel {

QString unpackFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvel-attachments-XXXXXX"));
    if (!dir.isValid())
        throw errors::make(errors::PathNotFound,
                           QStringLiteral("No folder for unpacked attachments could be made: %1")
                               .arg(dir.errorString()));
    return dir.path();
}

} // namespace pendrel
