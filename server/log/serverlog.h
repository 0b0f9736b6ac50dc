#pragma once

#include <QString>
#include <QStringList>

namespace serverlog {

// The mail server's log "Pendrel.log", the one file that the server and the
// thread library's ageing write to. A line is one or more text items, each in
// double quotes (a quote inside an item is doubled, a control character
// escaped as platform::printable does), separated by commas and ended by
// CR LF. Every line is one open-write-close, so writers in the same process
// never hold the file open between lines.
class ServerLog
{
public:
    static const QString FileName; // "Pendrel.log"

    // `folder` is tConfig.sLogPath: a native folder, with or without a trailing
    // "/", outer blanks ignored; empty means the working folder.
    explicit ServerLog(const QString &folder);

    QString filePath() const { return m_path; }

    // Appends one line, or first empties the file when `overwrite` is set.
    // False when the file cannot be written; errorString() then says why.
    bool writeLine(const QStringList &items, bool overwrite = false);
    bool writeLine(const QString &text, bool overwrite = false)
    {
        return writeLine(QStringList{text}, overwrite);
    }
    QString errorString() const { return m_error; }

    // The bytes of one line, CR LF included.
    static QByteArray formatLine(const QStringList &items);

private:
    QString m_path;
    QString m_error;
};

} // namespace serverlog
