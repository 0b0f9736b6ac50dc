#pragma once

#include <QString>
#include <QUrl>

namespace pendrel {

// What hands a file to the program the desktop associates with it.
class FileOpener
{
public:
    virtual ~FileOpener() = default;
    // False when nothing could open it.
    virtual bool open(const QUrl &url) = 0;

    // The process's opener; null restores the desktop's (QDesktopServices). Not owned.
    static void set(FileOpener *opener);
    static FileOpener &current();
};

// Opens a file of the attachments tree (or one unpacked from a saved message)
// with its associated program, after asking when the file is a program. A
// file elsewhere is refused. Failures are shown through ShowErrorText.
void ShellOpenFile(const QString &FileName);

// The file can run as a program, or opens where scripts run (a web page, an
// SVG picture): its execute bit, its name, or a program's type by its bytes.
bool isProgramFile(const QString &path);

} // namespace pendrel
