#pragma once

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

namespace bench {

// Milliseconds since `t` started, to the nanosecond the clock gives.
inline double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The bytes of every file below `folder`: what a command wrote there.
inline qint64 bytesUnder(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace bench
