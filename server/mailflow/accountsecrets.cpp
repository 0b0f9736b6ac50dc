#include "server/mailflow/accountsecrets.h"

#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "platform/security/passwordscramble.h"
#include "platform/security/sealedbox.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mailflow {

namespace {

const QString Source = QStringLiteral("Server Component");

[[noreturn]] void fail(const QString &text)
{
    throw platform::ComError(5, Source, text);
}

void ensureSodium()
{
    if (sodium_init() < 0)
        fail(QStringLiteral("The cryptography library could not be started."));
}

QByteArray field(const QByteArray &text, const QByteArray &name)
{
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith(name + '='))
            return QByteArray::fromBase64(line.mid(name.size() + 1).trimmed());
    }
    return QByteArray();
}

void writeNewKeyFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // Created for its owner alone, never over an existing file or link.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(QStringLiteral("Cannot create the mail server's key file \"%1\": %2")
                 .arg(path, QString::fromLocal8Bit(strerror(errno))));
    const bool written =
        ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(native.constData());
        fail(QStringLiteral("Cannot write the mail server's key file \"%1\".").arg(path));
    }
}

} // namespace

QString AccountSecrets::defaultKeyFile()
{
    const QString set = qEnvironmentVariable("QUORVEL_SERVER_KEY");
    if (!set.isEmpty())
        return set;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("quorvel/mail-server.key"));
}

AccountSecrets AccountSecrets::open(const QString &keyFile)
{
    ensureSodium();
    AccountSecrets s;
    if (!QFileInfo::exists(keyFile)) {
        s.m_public.resize(crypto_box_PUBLICKEYBYTES);
        s.m_secret.resize(crypto_box_SECRETKEYBYTES);
        crypto_box_keypair(reinterpret_cast<unsigned char *>(s.m_public.data()),
                           reinterpret_cast<unsigned char *>(s.m_secret.data()));
        writeNewKeyFile(keyFile, "public=" + s.m_public.toBase64() +
                                     "\nsecret=" + s.m_secret.toBase64() + "\n");
        return s;
    }
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read the mail server's key file \"%1\": %2")
                 .arg(keyFile, f.errorString()));
    // Others must not read it, whatever made the file.
    ::fchmod(f.handle(), 0600);
    const QByteArray text = f.readAll();
    s.m_public = field(text, "public");
    s.m_secret = field(text, "secret");
    if (s.m_public.size() != crypto_box_PUBLICKEYBYTES ||
        s.m_secret.size() != crypto_box_SECRETKEYBYTES)
        fail(QStringLiteral("The mail server's key file \"%1\" holds no key pair.").arg(keyFile));
    return s;
}

QString AccountSecrets::publicKeyText() const
{
    return QString::fromLatin1(m_public.toBase64());
}

void AccountSecrets::publish(platform::db::Database &db) const
{
    const QString key = publicKeyText();
    db.execute(QStringLiteral("INSERT INTO tSettings (nRowID, sRowDescription, Parameter1) "
                              "SELECT 3, 'Mail Key', ? WHERE NOT EXISTS "
                              "(SELECT 1 FROM tSettings WHERE nRowID = 3)"),
               {key});
    db.execute(QStringLiteral("UPDATE tSettings SET sRowDescription = 'Mail Key', Parameter1 = ? "
                              "WHERE nRowID = 3"),
               {key});
}

QString AccountSecrets::accountPassword(const QString &sealed) const
{
    if (sealed.isEmpty())
        return QString();
    const QByteArray box = QByteArray::fromBase64(sealed.toLatin1());
    if (box.size() < qsizetype(crypto_box_SEALBYTES))
        fail(QStringLiteral("The account's password is not sealed for this mail server."));
    QByteArray clear(box.size() - qsizetype(crypto_box_SEALBYTES), '\0');
    if (crypto_box_seal_open(reinterpret_cast<unsigned char *>(clear.data()),
                             reinterpret_cast<const unsigned char *>(box.constData()),
                             quint64(box.size()),
                             reinterpret_cast<const unsigned char *>(m_public.constData()),
                             reinterpret_cast<const unsigned char *>(m_secret.constData())) != 0)
        fail(QStringLiteral("The account's password is not sealed for this mail server's key."));
    const QString result = QString::fromUtf8(clear);
    sodium_memzero(clear.data(), size_t(clear.size()));
    return result;
}

QString AccountSecrets::accountPassword(platform::db::Database &db,
                                        const platform::db::Row &account) const
{
    const QString stored = account.text(QStringLiteral("sPassword"));
    if (!platform::security::looksScrambled(stored))
        return accountPassword(stored);
    const QString name = account.text(QStringLiteral("sDisplayName"));
    const QString clear =
        platform::security::UnscramblePassword(account.text(QStringLiteral("sLoginId")), stored);
    db.execute(QStringLiteral("UPDATE tAccount SET sPassword = ? "
                              "WHERE sDisplayName = ? AND sPassword = ?"),
               {seal(publicKeyText(), clear), name, stored});
    qInfo().noquote() << "The scrambled password of the account" << name << "is now sealed";
    return clear;
}

QString AccountSecrets::seal(const QString &publicKeyText, const QString &clear)
{
    return platform::security::sealFor(publicKeyText, clear);
}

} // namespace mailflow
