#include "platform/security/passwordhash.h"

#include "platform/core/comerror.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <sodium.h>

namespace platform::security {

namespace {

void ensureInit()
{
    static const int rc = sodium_init();
    if (rc < 0)
        throw ComError(1, QStringLiteral("Security"),
                       QStringLiteral("The cryptography library could not be started"));
}

} // namespace

QString hashPassword(const QString &password)
{
    ensureInit();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ComError(7, QStringLiteral("Security"),
                       QStringLiteral("Not enough memory to protect the password"));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    ensureInit();
    const QByteArray h = hash.toLatin1();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

QString randomPassword(int length)
{
    ensureInit();
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return out;
}

QString randomToken(int bytes)
{
    ensureInit();
    QByteArray b(bytes, '\0');
    randombytes_buf(b.data(), size_t(b.size()));
    return QString::fromLatin1(b.toHex());
}

QString tokenHash(const QString &token)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace platform::security
