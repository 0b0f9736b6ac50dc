#include "tests/support/peerinfo.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace testsupport {

QMap<QString, QString> readInfoFile(const QString &path)
{
    QMap<QString, QString> info;
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return info;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq > 0)
            info.insert(line.left(eq), line.mid(eq + 1));
    }
    return info;
}

QMap<QString, QString> readPeerInfo(const char *variable)
{
    const QString path = qEnvironmentVariable(variable);
    if (!QFileInfo(path).isReadable())
        qFatal("The test server is not running (%s is \"%s\")", variable, qPrintable(path));
    return readInfoFile(path);
}

} // namespace testsupport
