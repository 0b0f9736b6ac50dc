#include "platform/mail/mailaddress.h"

#include <tuple>

namespace platform::mail {

namespace {

// Inside/outside of quoted text and angle brackets, as a scan goes along.
// Without `strict` quotes are not honoured (used again when a text leaves a
// quote open, so one stray '"' does not hide the address).
class Scanner
{
public:
    explicit Scanner(bool strict) : m_strict(strict) {}

    // Feeds one character; returns false when it is quoted (or escaped) text.
    bool feed(QChar c)
    {
        if (m_escaped) {
            m_escaped = false;
            return false;
        }
        if (m_strict && m_inQuote && c == QLatin1Char('\\')) {
            m_escaped = true;
            return false;
        }
        if (m_strict && c == QLatin1Char('"')) {
            m_inQuote = !m_inQuote;
            return false;
        }
        return !m_inQuote;
    }
    bool openQuote() const { return m_inQuote; }

private:
    bool m_strict;
    bool m_inQuote = false;
    bool m_escaped = false;
};

// Start and end (exclusive) of the last bracketed address, or {-1, -1}.
std::pair<qsizetype, qsizetype> lastAngleAddress(const QString &text, bool strict)
{
    Scanner scan(strict);
    qsizetype open = -1;
    std::pair<qsizetype, qsizetype> found{-1, -1};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!scan.feed(c))
            continue;
        if (c == QLatin1Char('<'))
            open = i;
        else if (c == QLatin1Char('>') && open >= 0) {
            found = {open + 1, i};
            open = -1;
        }
    }
    return found;
}

struct Piece
{
    QString text;
    bool endsWithComma = false;
};

QList<Piece> splitList(const QString &list, bool strict)
{
    QList<Piece> pieces;
    Scanner scan(strict);
    int angle = 0;
    QString current;
    for (const QChar c : list) {
        const bool plain = scan.feed(c);
        if (plain && strict && c == QLatin1Char('<'))
            ++angle;
        else if (plain && strict && c == QLatin1Char('>') && angle > 0)
            --angle;
        if (plain && angle == 0 && (c == QLatin1Char(';') || c == QLatin1Char(','))) {
            pieces.append({current, c == QLatin1Char(',')});
            current.clear();
            continue;
        }
        current.append(c);
    }
    pieces.append({current, false});
    if (strict && (angle > 0 || scan.openQuote()))
        return splitList(list, false);
    return pieces;
}

} // namespace

QString addressOf(const QString &text)
{
    auto [from, to] = lastAngleAddress(text, true);
    if (from < 0)
        std::tie(from, to) = lastAngleAddress(text, false);
    if (from < 0)
        return text.trimmed();
    return text.mid(from, to - from).trimmed();
}

QStringList entriesOf(const QString &list)
{
    QStringList entries;
    QString pending;
    for (const Piece &p : splitList(list, true)) {
        const QString joined = pending.isEmpty() ? p.text : pending + QLatin1Char(',') + p.text;
        // "Smith, Bob <bob@x.com>": a display name with a comma, not two recipients.
        if (p.endsWithComma && !p.text.contains(QLatin1Char('@'))) {
            pending = joined;
            continue;
        }
        pending.clear();
        const QString entry = joined.trimmed();
        if (!entry.isEmpty())
            entries.append(entry);
    }
    const QString rest = pending.trimmed();
    if (!rest.isEmpty())
        entries.append(rest);
    return entries;
}

QString addressKey(const QString &text)
{
    return addressOf(text).toCaseFolded();
}

bool sameAddress(const QString &a, const QString &b)
{
    const QString ka = addressKey(a);
    return !ka.isEmpty() && ka == addressKey(b);
}

bool listHasAddressKey(const QString &list, const QString &key)
{
    if (key.isEmpty())
        return false;
    for (const QString &entry : entriesOf(list)) {
        if (addressKey(entry) == key)
            return true;
    }
    return false;
}

} // namespace platform::mail
