#include "client/core/savedmessagefile.h"

#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/messagestore.h"
#include "client/core/showerrortext.h"
#include "client/core/unpackfolder.h"
#include "platform/core/propertybag.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <unistd.h>

namespace pendrel {

namespace {

const QByteArray Magic = QByteArrayLiteral("QVQM\r\n\x1a\n");
constexpr qint64 HeaderBytes = 8 + 2 + 8 + 32;

enum ValueType : quint8
{
    TextValue = 1,
    IntegerValue = 2,
    FlagValue = 3,
    FileValue = 4,
};

bool isAttachmentKey(const QString &name)
{
    static const QRegularExpression key(QStringLiteral("^Attachment[0-9]+$"));
    return key.match(name).hasMatch();
}

class Writer
{
public:
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u32(quint32 v) { append(qToBigEndian(v)); }
    void u64(quint64 v) { append(qToBigEndian(v)); }
    void bytes(const QByteArray &b)
    {
        u64(quint64(b.size()));
        m_bytes.append(b);
    }
    void text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        u32(quint32(utf8.size()));
        m_bytes.append(utf8);
    }
    const QByteArray &data() const { return m_bytes; }

private:
    template <typename T> void append(T v)
    {
        m_bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    QByteArray m_bytes;
};

// Reads the body; every failure means the file is damaged.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    quint8 u8() { return quint8(take(1).at(0)); }
    quint32 u32() { return qFromBigEndian<quint32>(take(4).constData()); }
    quint64 u64() { return qFromBigEndian<quint64>(take(8).constData()); }
    QString text() { return QString::fromUtf8(take(u32())); }
    QByteArray bytes() { return take(u64()); }
    bool atEnd() const { return m_pos == m_data.size(); }

    struct Damaged
    {
    };

private:
    QByteArray take(quint64 n)
    {
        if (n > quint64(m_data.size() - m_pos))
            throw Damaged();
        const QByteArray part = m_data.mid(m_pos, qsizetype(n));
        m_pos += qsizetype(n);
        return part;
    }
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

QByteArray encodeBody(const PropertyBag &bag)
{
    Writer w;
    w.u32(quint32(bag.entries().size()));
    for (const PropertyBag::Entry &e : bag.entries()) {
        w.text(e.name);
        if (isAttachmentKey(e.name)) {
            const QString path = e.value.toString();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw errors::make(errors::FileNotFound,
                                   QStringLiteral("The attachment \"%1\" cannot be read: %2")
                                       .arg(path, file.errorString()));
            w.u8(FileValue);
            w.text(QFileInfo(path).fileName());
            w.bytes(file.readAll());
        } else if (e.value.metaType().id() == QMetaType::Bool) {
            w.u8(FlagValue);
            w.u8(e.value.toBool() ? 1 : 0);
        } else if (e.value.metaType().id() == QMetaType::Int) {
            w.u8(IntegerValue);
            w.u32(quint32(e.value.toInt()));
        } else {
            w.u8(TextValue);
            w.text(e.value.toString());
        }
        if (w.data().size() > SavedMessageFile::MaxBytes - HeaderBytes)
            throw errors::make(errors::SavedMessageRefused,
                               QStringLiteral("The message with its attachments is larger "
                                              "than %1 MB and cannot be saved")
                                   .arg(SavedMessageFile::MaxBytes / (1024 * 1024)));
    }
    return w.data();
}

// A name from the file is used only as a plain file name inside our own folder.
QString safeFileName(const QString &name)
{
    const QString plain = QFileInfo(name).fileName().trimmed();
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..") ||
        plain.contains(QLatin1Char('/')) || plain.contains(QChar(0)))
        throw Reader::Damaged();
    return plain;
}

PropertyBag decodeBody(const QByteArray &body, QDir &unpackTo)
{
    Reader r(body);
    PropertyBag bag;
    const quint32 count = r.u32();
    for (quint32 i = 0; i < count; ++i) {
        const QString name = r.text();
        const quint8 type = r.u8();
        // An attachment is only ever a file inside the saved message: one
        // named by a path would list, and mail out again, a file of this machine.
        if (isAttachmentKey(name) != (type == FileValue))
            throw Reader::Damaged();
        switch (type) {
        case TextValue:
            bag.WriteProperty(name, r.text());
            break;
        case IntegerValue:
            bag.WriteProperty(name, qint32(r.u32()));
            break;
        case FlagValue:
            bag.WriteProperty(name, r.u8() != 0);
            break;
        case FileValue: {
            const QString fileName = safeFileName(r.text());
            const QByteArray contents = r.bytes();
            QFile out(unpackTo.filePath(fileName));
            if (out.exists() || !out.open(QIODevice::WriteOnly) ||
                out.write(contents) != contents.size())
                throw errors::make(errors::PathFileAccess,
                                   QStringLiteral("The attachment \"%1\" cannot be "
                                                  "unpacked: %2")
                                       .arg(fileName, out.errorString()));
            bag.WriteProperty(name, out.fileName());
            break;
        }
        default:
            throw Reader::Damaged();
        }
    }
    if (!r.atEnd())
        throw Reader::Damaged();
    return bag;
}

// A save killed between the link of its full copy and the rename leaves that copy
// beside the file, named as QSaveFile names it ("m.vqm.XXXXXX"). Only files of this
// user are taken.
void removeLeftoverCopies(const QString &path)
{
    static const QRegularExpression tail(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QFileInfo saved(path);
    const QDir folder = saved.absoluteDir();
    const QString name = saved.fileName();
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.startsWith(name) || !tail.match(entry.mid(name.size())).hasMatch())
            continue;
        const QFileInfo copy(folder.filePath(entry));
        if (!copy.isSymLink() && copy.ownerId() == ::geteuid())
            QFile::remove(copy.filePath());
    }
}

platform::ComError refused(const QString &text, const QString &path)
{
    return errors::make(errors::SavedMessageRefused, text.arg(QDir::toNativeSeparators(path)));
}

} // namespace

bool SavedMessageFile::save(Message &message, const QString &path)
{
    return trapped(QStringLiteral("Saving a message to a file"), false, [&] {
        PropertyBag bag;
        message.WriteProperties(bag);
        const QByteArray body = encodeBody(bag);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw errors::make(
                75, QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        // It holds the mail and its attachments: for its owner's eyes only.
        if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw errors::make(
                75, QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        const quint16 version = qToBigEndian(Version);
        const quint64 length = qToBigEndian(quint64(body.size()));
        file.write(Magic);
        file.write(reinterpret_cast<const char *>(&version), sizeof version);
        file.write(reinterpret_cast<const char *>(&length), sizeof length);
        file.write(QCryptographicHash::hash(body, QCryptographicHash::Sha256));
        file.write(body);
        if (!file.commit())
            throw errors::make(
                75, QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        removeLeftoverCopies(path);
        return true;
    });
}

SavedMessageFile::Opened SavedMessageFile::open(const QString &path)
{
    return trapped(QStringLiteral("Opening a saved message"), Opened(), [&] {
        const QFileInfo info(path);
        if (!info.isFile())
            throw errors::make(errors::FileNotFound, ClientTexts::FileNotFound.arg(path));
        if (info.size() > MaxBytes)
            throw errors::make(errors::SavedMessageRefused,
                               ClientTexts::SavedMessageTooLarge.arg(QDir::toNativeSeparators(path))
                                   .arg(MaxBytes / (1024 * 1024)));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw errors::make(
                75, QStringLiteral("\"%1\" cannot be read: %2").arg(path, file.errorString()));
        const QByteArray data = file.read(MaxBytes + 1);
        if (data.size() < HeaderBytes || !data.startsWith(Magic))
            throw refused(ClientTexts::NotASavedMessage, path);
        const quint16 version = qFromBigEndian<quint16>(data.constData() + 8);
        if (version > Version)
            throw refused(ClientTexts::SavedMessageNewer, path);
        const quint64 length = qFromBigEndian<quint64>(data.constData() + 10);
        const QByteArray digest = data.mid(18, 32);
        const QByteArray body = data.mid(HeaderBytes);
        if (version == 0 || length != quint64(body.size()) ||
            QCryptographicHash::hash(body, QCryptographicHash::Sha256) != digest)
            throw refused(ClientTexts::SavedMessageDamaged, path);

        QTemporaryDir unpack(QDir(unpackFolder()).filePath(QStringLiteral("message-XXXXXX")));
        if (!unpack.isValid())
            throw errors::make(errors::PathNotFound, unpack.errorString());
        QDir unpackTo(unpack.path());
        PropertyBag bag;
        try {
            bag = decodeBody(body, unpackTo);
        } catch (const Reader::Damaged &) {
            throw refused(ClientTexts::SavedMessageDamaged, path);
        }
        auto message = std::make_shared<Message>();
        message->SetUser(currentUser());
        message->ReadProperties(bag);
        // The ids come from outside: a file stands for a stored mail only when
        // that mail is there as the file shows it, so Delete or Assign never
        // reach another row through it.
        if (!MessageStore::standsFor(*message)) {
            if (message->MessageID() != 0)
                qCInfo(lcPendrel).noquote()
                    << QStringLiteral("The saved message %1 names stored mail %2, which is not "
                                      "there as the file shows it: it opens as a new mail")
                           .arg(path)
                           .arg(message->MessageID());
            message->ForgetStoredRow();
        }
        // The unpacked files stay as long as the process.
        unpack.setAutoRemove(false);
        return Opened{message, bag.flag(QStringLiteral("Show"))};
    });
}

} // namespace pendrel
