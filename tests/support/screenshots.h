#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

// Where a test's picture goes: the folder QUORVEL_SCREENSHOT_DIR names
// (build/screenshots) or else the temp folder, made when missing. Empty when
// it could not be made.
inline QString screenshotPath(const QString &file)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR", QDir::tempPath());
    if (!QDir().mkpath(dir))
        return QString();
    return QDir(dir).filePath(file);
}

// Saves a picture there; false when it could not be written.
inline bool saveScreenshot(const QImage &image, const QString &file)
{
    const QString path = screenshotPath(file);
    return !path.isEmpty() && image.save(path);
}

// A widget as it is drawn now.
inline bool saveScreenshot(QWidget *widget, const QString &file)
{
    const QString path = screenshotPath(file);
    return !path.isEmpty() && widget->grab().save(path);
}

} // namespace testsupport
