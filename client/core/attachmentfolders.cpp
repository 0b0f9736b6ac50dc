#include "client/core/attachmentfolders.h"

#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/pendrelconstants.h"
#include "platform/mail/attachmenttree.h"

#include <QDir>
#include <QFileInfo>

namespace pendrel {

const QString AttachmentFolders::Received = platform::mail::ReceivedMessagesFolder;
const QString AttachmentFolders::Sent = platform::mail::SentMessagesFolder;

QString AttachmentFolders::folderOf(const QString &root, const QString &subFolder, qint32 messageId)
{
    return platform::mail::messageFolder(root, subFolder, messageId);
}

QString AttachmentFolders::subFolderFor(qint32 databaseTable)
{
    return databaseTable == dtcOUTbox || databaseTable == dtcSentItems ? Sent : Received;
}

bool AttachmentFolders::isInside(const QString &folder, const QString &file)
{
    if (folder.trimmed().isEmpty())
        return false;
    const QString base = QFileInfo(folder.trimmed()).canonicalFilePath();
    const QString path = QFileInfo(file).canonicalFilePath();
    if (base.isEmpty() || path.isEmpty())
        return false;
    // A prefix test on whole path parts: "/data/att" must not admit "/data/attic".
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return path.startsWith(prefix);
}

void AttachmentFolders::removeFolders(const QStringList &folders)
{
    for (const QString &folder : folders) {
        trapped(QStringLiteral("Removing an attachment folder"), false, [&] {
            QDir dir(folder);
            if (folder.isEmpty() || !dir.exists())
                return true;
            if (!dir.removeRecursively())
                throw errors::make(errors::PathFileAccess,
                                   QStringLiteral("The attachment folder \"%1\" could not "
                                                  "be removed completely")
                                       .arg(folder));
            return true;
        });
    }
}

} // namespace pendrel
