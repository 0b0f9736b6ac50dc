#include "aids/spelling/wordscanner.h"

namespace lexaro {

namespace {

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool startsWithInsensitive(QStringView text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// A stretch between blanks that is a mail or web address as a whole.
bool isAddress(QStringView chunk)
{
    qsizetype first = 0;
    while (first < chunk.size() && !chunk.at(first).isLetterOrNumber())
        ++first;
    const QStringView core = chunk.mid(first);
    if (startsWithInsensitive(core, "www.") || startsWithInsensitive(core, "mailto:") ||
        core.contains(QLatin1String("://")))
        return true;
    const qsizetype at = core.indexOf(QLatin1Char('@'));
    return at > 0 && at + 1 < core.size() && core.at(at + 1).isLetterOrNumber();
}

// The words of one stretch between blanks, appended to `out`.
void wordsOfChunk(QStringView text, qsizetype from, qsizetype to, QList<WordSpan> &out, int limit)
{
    qsizetype i = from;
    while (i < to && (limit <= 0 || out.size() < limit)) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool digit = false;
        while (i < to) {
            const QChar c = text.at(i);
            if (isWordChar(c)) {
                digit = digit || c.isDigit();
                ++i;
            } else if (isApostrophe(c) && i + 1 < to && isWordChar(text.at(i + 1)) && i > start) {
                ++i;
            } else {
                break;
            }
        }
        if (!digit)
            out.append({start, i - start});
    }
}

} // namespace

QList<WordSpan> WordScanner::words(QStringView text, qsizetype from, int limit)
{
    QList<WordSpan> out;
    qsizetype i = qMax<qsizetype>(0, from);
    const qsizetype n = text.size();
    while (i < n && (limit <= 0 || out.size() < limit)) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && !text.at(end).isSpace())
            ++end;
        if (!isAddress(text.mid(i, end - i)))
            wordsOfChunk(text, i, end, out, limit);
        i = end;
    }
    return out;
}

WordSpan WordScanner::wordAt(QStringView text, qsizetype at)
{
    qsizetype chunkStart = qBound<qsizetype>(0, at, text.size());
    while (chunkStart > 0 && !text.at(chunkStart - 1).isSpace())
        --chunkStart;
    qsizetype chunkEnd = qBound<qsizetype>(0, at, text.size());
    while (chunkEnd < text.size() && !text.at(chunkEnd).isSpace())
        ++chunkEnd;
    for (const WordSpan &span : words(text.left(chunkEnd), chunkStart)) {
        if (span.start > at)
            break;
        if (at <= span.end())
            return span;
    }
    return {};
}

} // namespace lexaro
