#pragma once

#include <QString>

namespace unattended {

// Where an unattended program's lines go: the server log "Pendrel.log" in
// the log folder (`tConfig.sLogPath`), or in the working folder until that
// folder is known. Every line the mail server and the alert server log passes
// through here, one quoted item per line.
class LogSink
{
public:
    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder; }
    QString filePath() const;

    // Appends one line; a line that cannot be written is lost without a word,
    // as the server's log has always done.
    void write(const QString &text) const;

private:
    QString m_folder;
};

} // namespace unattended
