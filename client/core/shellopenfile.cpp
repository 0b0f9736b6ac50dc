#include "client/core/shellopenfile.h"

#include "client/core/attachmentfolders.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/showerrortext.h"
#include "client/core/unpackfolder.h"
#include "dialogs/cdlg.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace pendrel {

namespace {

class DesktopOpener : public FileOpener
{
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

FileOpener *g_opener = nullptr;

// The shell's result codes for the failures we can tell apart here.
constexpr int FileMissing = 2;
constexpr int PathMissing = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;

bool openable(const QString &path)
{
    if (AttachmentFolders::isInside(client().AttachmentsRoot, path))
        return true;
    try {
        return AttachmentFolders::isInside(unpackFolder(), path);
    } catch (const std::exception &) {
        return false;
    }
}

int openFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.dir().exists() ? FileMissing : PathMissing;
    if (!openable(path)) {
        ShowErrorText(ClientTexts::OutsideAttachments.arg(path));
        return -1;
    }
    if (!info.isFile() || !info.isReadable())
        return AccessDenied;
    if (isProgramFile(path) &&
        pickwell::dialogs().showdialog(ClientTexts::ProgramQuestion.arg(info.fileName()), QString(),
                                       pickwell::PendrelYesNo,
                                       pickwell::PendrelExclamation) != pickwell::AnswerYes)
        return -1;
    return FileOpener::current().open(QUrl::fromLocalFile(info.absoluteFilePath())) ? 33
                                                                                    : NoAssociation;
}

} // namespace

void FileOpener::set(FileOpener *opener)
{
    g_opener = opener;
}

FileOpener &FileOpener::current()
{
    static DesktopOpener desktop;
    return g_opener ? *g_opener : desktop;
}

bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isExecutable())
        return true;
    // Run, installed or shown by a browser (where their scripts run) when opened.
    static const QStringList programSuffixes{
        QStringLiteral("bat"),  QStringLiteral("cmd"),        QStringLiteral("vbs"),
        QStringLiteral("ps1"),  QStringLiteral("lnk"),        QStringLiteral("deb"),
        QStringLiteral("rpm"),  QStringLiteral("flatpakref"), QStringLiteral("snap"),
        QStringLiteral("html"), QStringLiteral("htm"),        QStringLiteral("svg")};
    if (programSuffixes.contains(info.suffix(), Qt::CaseInsensitive))
        return true;
    // The desktop goes by the bytes too: a program named invoice.pdf is still a program.
    const QMimeDatabase types;
    for (const QMimeType &type : {types.mimeTypeForFile(info, QMimeDatabase::MatchExtension),
                                  types.mimeTypeForFile(info, QMimeDatabase::MatchContent)})
        for (const char *program : {"application/x-executable",
                                    "application/x-sharedlib",
                                    "application/x-desktop",
                                    "application/x-shellscript",
                                    "application/x-ms-dos-executable",
                                    "application/x-msdownload",
                                    "application/vnd.microsoft.portable-executable",
                                    "application/x-msi",
                                    "application/java-archive",
                                    "application/x-java-archive",
                                    "application/x-ms-shortcut",
                                    "text/vbscript",
                                    "application/vnd.debian.binary-package",
                                    "application/x-rpm",
                                    "application/vnd.flatpak.ref",
                                    "application/vnd.flatpak",
                                    "application/vnd.snap",
                                    "text/html",
                                    "application/xhtml+xml",
                                    "image/svg+xml"})
            if (type.inherits(QString::fromLatin1(program)))
                return true;
    return false;
}

void ShellOpenFile(const QString &FileName)
{
    try {
        const QString text = ClientTexts::shellFailure(openFile(FileName));
        if (!text.isEmpty())
            ShowErrorText(text);
    } catch (const std::exception &e) {
        qCWarning(lcPendrel).noquote() << "Opening" << FileName << "failed:" << e.what();
    }
}

} // namespace pendrel
