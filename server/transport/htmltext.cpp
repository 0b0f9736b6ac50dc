#include "server/transport/htmltext.h"

#include <QHash>
#include <QRegularExpression>

namespace transport {

namespace {

bool endsLine(const QString &tag)
{
    static const QStringList blocks{
        QStringLiteral("br"),  QStringLiteral("p"),  QStringLiteral("div"),
        QStringLiteral("tr"),  QStringLiteral("li"), QStringLiteral("h1"),
        QStringLiteral("h2"),  QStringLiteral("h3"), QStringLiteral("h4"),
        QStringLiteral("h5"),  QStringLiteral("h6"), QStringLiteral("table"),
        QStringLiteral("ul"),  QStringLiteral("ol"), QStringLiteral("blockquote"),
        QStringLiteral("pre"), QStringLiteral("hr"), QStringLiteral("title")};
    return blocks.contains(tag);
}

QString entity(const QString &name)
{
    static const QHash<QString, QString> named{{QStringLiteral("amp"), QStringLiteral("&")},
                                               {QStringLiteral("lt"), QStringLiteral("<")},
                                               {QStringLiteral("gt"), QStringLiteral(">")},
                                               {QStringLiteral("quot"), QStringLiteral("\"")},
                                               {QStringLiteral("apos"), QStringLiteral("'")},
                                               {QStringLiteral("nbsp"), QStringLiteral(" ")},
                                               {QStringLiteral("euro"), QStringLiteral("€")},
                                               {QStringLiteral("copy"), QStringLiteral("©")},
                                               {QStringLiteral("reg"), QStringLiteral("®")},
                                               {QStringLiteral("hellip"), QStringLiteral("…")},
                                               {QStringLiteral("ndash"), QStringLiteral("–")},
                                               {QStringLiteral("mdash"), QStringLiteral("—")}};
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code =
            name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
                ? name.mid(2).toUInt(&ok, 16)
                : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && QChar::isPrint(char32_t(code)))
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        return QString();
    }
    return named.value(name.toLower(), QLatin1Char('&') + name + QLatin1Char(';'));
}

} // namespace

QString plainTextOfHtml(const QString &html)
{
    static const QRegularExpression hidden(
        QStringLiteral("<(script|style|head)\\b[^>]*>.*?</\\1\\s*>|<!--.*?-->"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([a-zA-Z0-9]+)[^>]*>"));
    static const QRegularExpression entities(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));

    QString text = html;
    text.remove(hidden);
    // Line breaks in the source are blanks; blocks make the lines.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QString out;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QString name = m.captured(2).toLower();
        // One block's end and the next one's start make one line break; <br> always does.
        qsizetype last = out.size() - 1;
        while (last >= 0 && out[last] == QLatin1Char(' '))
            --last;
        const bool atLineStart = last < 0 || out[last] == QLatin1Char('\n');
        if (name == QLatin1String("br") || (endsLine(name) && !atLineStart))
            out += QLatin1Char('\n');
        from = m.capturedEnd();
    }
    out += text.mid(from);

    QString decoded;
    from = 0;
    for (auto it = entities.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        decoded += out.mid(from, m.capturedStart() - from) + entity(m.captured(1));
        from = m.capturedEnd();
    }
    decoded += out.mid(from);

    // Blanks at line ends and runs of empty lines are the markup's, not the text's.
    QStringList lines = decoded.split(QLatin1Char('\n'));
    QStringList kept;
    for (QString &line : lines) {
        line = line.trimmed();
        if (line.isEmpty() && (kept.isEmpty() || kept.last().isEmpty()))
            continue;
        kept.append(line);
    }
    while (!kept.isEmpty() && kept.last().isEmpty())
        kept.removeLast();
    return kept.join(QStringLiteral("\r\n"));
}

} // namespace transport
