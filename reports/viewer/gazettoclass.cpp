#include "reports/viewer/gazettoclass.h"

#include "platform/registry/registry.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>

namespace gazetto {

namespace {
constexpr quint32 kRowsMagic = 0x51475231; // "QGR1"
}

QString progId()
{
    return QStringLiteral("ZuviGazetto.cGazetto");
}

QString errorSource()
{
    return QStringLiteral("ZuviGazetto");
}

QString classId()
{
    return QStringLiteral("{6C1F3D52-8A4B-4E27-9B0D-3F5E7A91C2D4}");
}

QString socketPath()
{
    return QDir(platform::Registry::userFolder()).filePath(QStringLiteral("gazetto.socket"));
}

QByteArray encodeRows(const reports::ReportRows &rows)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kRowsMagic << rows.columns << qint64(rows.rows.size());
    for (const QVector<QVariant> &row : rows.rows)
        out << row;
    return bytes;
}

std::optional<reports::ReportRows> decodeRows(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint64 count = 0;
    reports::ReportRows rows;
    in >> magic >> rows.columns >> count;
    // Each row takes some bytes, so a count past the bytes left is a lie.
    if (in.status() != QDataStream::Ok || magic != kRowsMagic || count < 0 || count > bytes.size())
        return std::nullopt;
    rows.rows.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        QVector<QVariant> row;
        in >> row;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        rows.rows.append(std::move(row));
    }
    if (!in.atEnd())
        return std::nullopt;
    return rows;
}

} // namespace gazetto
