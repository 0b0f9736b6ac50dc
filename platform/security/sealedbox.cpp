#include "platform/security/sealedbox.h"

#include "platform/core/comerror.h"

#include <QByteArray>
#include <sodium.h>

namespace platform::security {

QString sealFor(const QString &publicKeyText, const QString &clear)
{
    const QString source = QStringLiteral("Security");
    if (sodium_init() < 0)
        throw ComError(5, source, QStringLiteral("The cryptography library could not be started."));
    const QByteArray key = QByteArray::fromBase64(publicKeyText.toLatin1());
    if (key.size() != crypto_box_PUBLICKEYBYTES)
        throw ComError(5, source, QStringLiteral("That is not the mail server's public key."));
    const QByteArray text = clear.toUtf8();
    QByteArray box(text.size() + qsizetype(crypto_box_SEALBYTES), '\0');
    crypto_box_seal(reinterpret_cast<unsigned char *>(box.data()),
                    reinterpret_cast<const unsigned char *>(text.constData()), quint64(text.size()),
                    reinterpret_cast<const unsigned char *>(key.constData()));
    return QString::fromLatin1(box.toBase64());
}

} // namespace platform::security
