#include "reports/viewer/gazettoclass.h"

#include "platform/registry/registry.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QIODevice>

namespace gazetto {

namespace {

constexpr quint32 kRowsMagic = 0x51475231; // "QGR1"

template <typename T> std::optional<QVariant> read(QDataStream &in, bool null)
{
    T v{};
    in >> v;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return null ? QVariant(QMetaType::fromType<T>()) : QVariant::fromValue(v);
}

// One value as QVariant writes it (its kind, its null flag, then the value),
// read only for the kinds a statement gives.
std::optional<QVariant> readValue(QDataStream &in)
{
    quint32 kind = 0;
    qint8 null = 0;
    in >> kind >> null;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    switch (kind) {
    case QMetaType::UnknownType:
        return QVariant();
    case QMetaType::Int:
        return read<qint32>(in, null);
    case QMetaType::UInt:
        return read<quint32>(in, null);
    case QMetaType::LongLong:
        return read<qint64>(in, null);
    case QMetaType::ULongLong:
        return read<quint64>(in, null);
    case QMetaType::Short:
        return read<qint16>(in, null);
    case QMetaType::UShort:
        return read<quint16>(in, null);
    case QMetaType::Double:
        return read<double>(in, null);
    case QMetaType::Float:
        return read<float>(in, null);
    case QMetaType::QString:
        return read<QString>(in, null);
    case QMetaType::QDate:
        return read<QDate>(in, null);
    case QMetaType::QDateTime:
        return read<QDateTime>(in, null);
    default:
        return std::nullopt;
    }
}

} // namespace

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

QByteArray encodeRows(const reports::ReportRows &rows, const std::atomic<bool> *stop)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kRowsMagic << rows.columns << qint64(rows.rows.size());
    for (const QVector<QVariant> &row : rows.rows) {
        if (stop && *stop)
            return QByteArray();
        out << row;
    }
    return bytes;
}

// The rows are read value by value, each value's kind before the value: a
// kind no statement gives (a list, a map, anything that nests) is refused
// unread, and no count is believed past the bytes that could hold it.
std::optional<reports::ReportRows> decodeRows(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    const auto left = [&in, &bytes] { return bytes.size() - in.device()->pos(); };
    quint32 magic = 0, columns = 0;
    in >> magic >> columns;
    // A text takes at least its length's four bytes.
    if (in.status() != QDataStream::Ok || magic != kRowsMagic || columns > left() / 4)
        return std::nullopt;
    reports::ReportRows rows;
    for (quint32 i = 0; i < columns; ++i) {
        QString name;
        in >> name;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        rows.columns.append(name);
    }
    qint64 count = 0;
    in >> count;
    // A row takes at least its width's four bytes.
    if (in.status() != QDataStream::Ok || count < 0 || count > left() / 4)
        return std::nullopt;
    rows.rows.reserve(count);
    for (qint64 r = 0; r < count; ++r) {
        quint32 width = 0;
        in >> width;
        // A value takes at least its kind's four bytes and its null flag.
        if (in.status() != QDataStream::Ok || width > left() / 5)
            return std::nullopt;
        QVector<QVariant> row;
        row.reserve(width);
        for (quint32 c = 0; c < width; ++c) {
            std::optional<QVariant> value = readValue(in);
            if (!value)
                return std::nullopt;
            row.append(std::move(*value));
        }
        rows.rows.append(std::move(row));
    }
    if (!in.atEnd())
        return std::nullopt;
    return rows;
}

} // namespace gazetto
