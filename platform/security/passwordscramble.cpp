#include "platform/security/passwordscramble.h"

#include "platform/core/comerror.h"

namespace platform::security {

namespace {

constexpr int MinimumDigits = 48;

// A character as its single-byte code; one outside Latin-1 has none and
// becomes "?", as the code page would write it.
int codeOf(QChar c)
{
    return c.unicode() <= 0xFF ? c.unicode() : int('?');
}

QString hexForm(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        digits += QString::number(codeOf(c), 16).toUpper();
    return digits;
}

QString fillerDigits()
{
    return hexForm(QStringLiteral(QUORVEL_SCRAMBLE_FILLER));
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    const QChar u = c.toUpper();
    if (u >= QLatin1Char('A') && u <= QLatin1Char('F'))
        return u.unicode() - 'A' + 10;
    return -1;
}

[[noreturn]] void fail(const QString &text)
{
    throw ComError(13, QStringLiteral("User"), text);
}

} // namespace

QString ScramblePassword(const QString &password, const QString &loginName)
{
    const QString h = hexForm(QLatin1Char(':') + loginName.trimmed() + password.trimmed());
    if (h.size() >= MinimumDigits)
        return h;
    return fillerDigits().left(MinimumDigits - h.size()) + h;
}

QString UnscramblePassword(const QString &loginName, const QString &scrambled)
{
    const QString s = scrambled.trimmed();
    // The filler's letters never show "3A", so the first one starts the plain text.
    const qsizetype colon = s.indexOf(QLatin1String("3A"));
    const QString rest = s.mid(colon < 0 ? 1 : colon + 2);
    const qsizetype nameDigits = hexForm(loginName.trimmed()).size();
    if (rest.size() < nameDigits)
        fail(QStringLiteral("The stored password is too short for the login name."));
    const QString digits = rest.mid(nameDigits);
    QString password;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        int code = 0;
        for (const QChar c : digits.mid(i, 2)) {
            const int d = hexDigit(c);
            if (d < 0)
                fail(QStringLiteral("The stored password is not in hexadecimal digits."));
            code = code * 16 + d;
        }
        password += QChar(char16_t(code));
    }
    return password;
}

bool looksScrambled(const QString &stored)
{
    const QString s = stored.trimmed();
    if (s.size() < MinimumDigits)
        return false;
    for (const QChar c : s)
        if (hexDigit(c) < 0 || c.isLower())
            return false;
    return true;
}

} // namespace platform::security
