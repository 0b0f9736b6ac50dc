#include "reports/engine/rptformat.h"

#include "platform/core/comerror.h"
#include "reports/engine/reportfiles.h"

#include <QHash>
#include <QStringList>

namespace reports {
namespace {

constexpr int kVersion = 1;

[[noreturn]] void fault(int line, const QString &why)
{
    throw platform::ComError(kBadDefinition, QStringLiteral("Report engine"),
                             QStringLiteral("Report definition, line %1: %2").arg(line).arg(why));
}

struct Line
{
    int number = 0;
    QString key;
    QStringList words;             // bare values after the key
    QHash<QString, QString> attrs; // name=value pairs
    QStringList order;             // attribute names as written, to find duplicates
};

Line split(const QString &text, int number)
{
    Line l;
    l.number = number;
    int i = 0;
    const int n = text.size();
    auto skip = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    auto token = [&]() -> QString {
        QString out;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n)
                    fault(number, QStringLiteral("a quoted text has no closing quote"));
                const QChar c = text[i++];
                if (c == QLatin1Char('"'))
                    break;
                if (c == QLatin1Char('\\')) {
                    if (i >= n)
                        fault(number, QStringLiteral("a backslash ends the line"));
                    out += text[i++];
                } else {
                    out += c;
                }
            }
            if (i < n && !text[i].isSpace())
                fault(number, QStringLiteral("text follows a closing quote"));
            return out;
        }
        while (i < n && !text[i].isSpace() && text[i] != QLatin1Char('=') &&
               text[i] != QLatin1Char('"'))
            out += text[i++];
        return out;
    };
    skip();
    l.key = token();
    for (;;) {
        skip();
        if (i >= n)
            break;
        const bool quoted = text[i] == QLatin1Char('"');
        const QString word = token();
        if (!quoted && i < n && text[i] == QLatin1Char('=')) {
            ++i;
            if (i >= n || text[i].isSpace())
                fault(number, QStringLiteral("\"%1\" has no value").arg(word));
            const QString value = token();
            if (l.attrs.contains(word))
                fault(number, QStringLiteral("\"%1\" is given twice").arg(word));
            l.attrs.insert(word, value);
            l.order.append(word);
        } else {
            if (!quoted && word.isEmpty())
                fault(number, QStringLiteral("unexpected \"%1\"").arg(text[i]));
            l.words.append(word);
        }
    }
    return l;
}

class Reader
{
public:
    explicit Reader(const Line &l) : m_line(l) {}

    void allow(const QStringList &names) const
    {
        for (const QString &name : m_line.order)
            if (!names.contains(name))
                fault(m_line.number,
                      QStringLiteral("\"%1\" has no attribute \"%2\"").arg(m_line.key, name));
        if (!m_line.words.isEmpty())
            fault(m_line.number, QStringLiteral("\"%1\" takes attributes (name=value), not \"%2\"")
                                     .arg(m_line.key, m_line.words.front()));
    }
    bool has(const QString &name) const { return m_line.attrs.contains(name); }
    QString text(const QString &name, bool required = true) const
    {
        if (!has(name) && required)
            fault(m_line.number, QStringLiteral("\"%1\" needs \"%2\"").arg(m_line.key, name));
        return m_line.attrs.value(name);
    }
    int whole(const QString &name, int min, int max) const
    {
        bool ok = false;
        const int v = text(name).toInt(&ok);
        if (!ok || v < min || v > max)
            fault(m_line.number, QStringLiteral("%1=%2 is not a whole number from %3 to %4")
                                     .arg(name, text(name))
                                     .arg(min)
                                     .arg(max));
        return v;
    }
    double number(const QString &name, double min, double max) const
    {
        bool ok = false;
        const double v = text(name).toDouble(&ok);
        if (!ok || v < min || v > max)
            fault(m_line.number, QStringLiteral("%1=%2 is not a number from %3 to %4")
                                     .arg(name, text(name))
                                     .arg(min)
                                     .arg(max));
        return v;
    }
    template <typename E>
    E choice(const QString &name, const QList<QPair<QString, E>> &values) const
    {
        const QString v = text(name);
        for (const auto &p : values)
            if (p.first == v)
                return p.second;
        QStringList names;
        for (const auto &p : values)
            names.append(p.first);
        fault(m_line.number, QStringLiteral("%1=%2 is not one of %3")
                                 .arg(name, v, names.join(QStringLiteral(", "))));
    }

private:
    const Line &m_line;
};

const QList<QPair<QString, ColumnFormat>> &formats()
{
    static const QList<QPair<QString, ColumnFormat>> f{{"text", ColumnFormat::Text},
                                                       {"number", ColumnFormat::Number},
                                                       {"date", ColumnFormat::Date},
                                                       {"datetime", ColumnFormat::DateTime},
                                                       {"duration", ColumnFormat::Duration}};
    return f;
}
const QList<QPair<QString, Aggregate>> &functions()
{
    static const QList<QPair<QString, Aggregate>> f{{"count", Aggregate::Count},
                                                    {"sum", Aggregate::Sum},
                                                    {"average", Aggregate::Average},
                                                    {"minimum", Aggregate::Minimum},
                                                    {"maximum", Aggregate::Maximum}};
    return f;
}
template <typename E> QString nameOf(const QList<QPair<QString, E>> &values, E v)
{
    for (const auto &p : values)
        if (p.second == v)
            return p.first;
    return QString();
}

QString quote(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

} // namespace

ReportDefinition RptFormat::parse(const QString &text)
{
    ReportDefinition d;
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool sawVersion = false;
    QHash<QString, int> once; // keys allowed once, and the line they came on
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString raw = lines[i];
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const Line l = split(raw, number);
        const Reader r(l);
        if (!sawVersion) {
            if (l.key != QLatin1String("quorvel-report") || l.words.size() != 1)
                fault(
                    number,
                    QStringLiteral("a definition begins with \"quorvel-report %1\"").arg(kVersion));
            bool ok = false;
            d.version = l.words[0].toInt(&ok);
            if (!ok || d.version != kVersion)
                fault(number, QStringLiteral("version \"%1\" is not known (this program reads "
                                             "version %2)")
                                  .arg(l.words[0])
                                  .arg(kVersion));
            sawVersion = true;
            continue;
        }
        static const QStringList single{"name", "orientation", "title", "header", "footer"};
        if (single.contains(l.key)) {
            if (once.contains(l.key))
                fault(number, QStringLiteral("\"%1\" was given on line %2 already")
                                  .arg(l.key)
                                  .arg(once.value(l.key)));
            once.insert(l.key, number);
        }
        if (l.key == QLatin1String("name")) {
            if (l.words.size() != 1 || !l.attrs.isEmpty())
                fault(number, QStringLiteral("\"name\" takes one quoted text"));
            d.name = l.words[0];
        } else if (l.key == QLatin1String("orientation")) {
            if (l.words.size() != 1 || !l.attrs.isEmpty() ||
                (l.words[0] != QLatin1String("portrait") &&
                 l.words[0] != QLatin1String("landscape")))
                fault(number, QStringLiteral("\"orientation\" is portrait or landscape"));
            d.landscape = l.words[0] == QLatin1String("landscape");
        } else if (l.key == QLatin1String("title")) {
            r.allow({"pages", "size"});
            d.titleOnEveryPage =
                r.choice<bool>(QStringLiteral("pages"), {{"first", false}, {"every", true}});
            d.titleSize =
                r.has(QStringLiteral("size")) ? r.number(QStringLiteral("size"), 6, 36) : 14;
        } else if (l.key == QLatin1String("header") || l.key == QLatin1String("footer")) {
            r.allow({"left", "right"});
            const bool header = l.key == QLatin1String("header");
            (header ? d.headerLeft : d.footerLeft) = r.text(QStringLiteral("left"), false);
            (header ? d.headerRight : d.footerRight) = r.text(QStringLiteral("right"), false);
        } else if (l.key == QLatin1String("column")) {
            r.allow({"pos", "caption", "width", "format", "since"});
            ReportColumn c;
            c.position = r.whole(QStringLiteral("pos"), 1, 99);
            c.caption = r.text(QStringLiteral("caption"));
            c.width = r.number(QStringLiteral("width"), 2, 400);
            c.format = r.choice(QStringLiteral("format"), formats());
            if (c.format == ColumnFormat::Duration)
                c.since = r.whole(QStringLiteral("since"), 1, 99);
            else if (r.has(QStringLiteral("since")))
                fault(number, QStringLiteral("\"since\" belongs to a duration column only"));
            d.columns.append(c);
        } else if (l.key == QLatin1String("group")) {
            r.allow({"pos", "caption"});
            d.groups.append(
                {r.whole(QStringLiteral("pos"), 1, 99), r.text(QStringLiteral("caption"))});
        } else if (l.key == QLatin1String("total")) {
            r.allow({"group", "column", "function", "caption"});
            ReportTotal t;
            t.group = r.whole(QStringLiteral("group"), 0, int(d.groups.size()));
            t.column = r.whole(QStringLiteral("column"), 1, std::max<int>(1, d.columns.size()));
            if (d.columns.isEmpty())
                fault(number, QStringLiteral("a total comes after the columns"));
            t.function = r.choice(QStringLiteral("function"), functions());
            t.caption = r.text(QStringLiteral("caption"));
            const ColumnFormat f = d.columns[t.column - 1].format;
            if (f == ColumnFormat::Text && t.function != Aggregate::Count)
                fault(number, QStringLiteral("a text column has a count only"));
            if ((f == ColumnFormat::Date || f == ColumnFormat::DateTime) &&
                (t.function == Aggregate::Sum || t.function == Aggregate::Average))
                fault(number, QStringLiteral("a date column has no sum or average"));
            d.totals.append(t);
        } else if (l.key == QLatin1String("sort")) {
            r.allow({"pos", "order"});
            ReportSort s;
            s.position = r.whole(QStringLiteral("pos"), 1, 99);
            s.descending = r.choice<bool>(QStringLiteral("order"),
                                          {{"ascending", false}, {"descending", true}});
            d.sort.append(s);
        } else {
            fault(number, QStringLiteral("unknown key \"%1\"").arg(l.key));
        }
    }
    if (!sawVersion)
        fault(1, QStringLiteral("the definition is empty"));
    if (d.columns.isEmpty())
        fault(int(lines.size()), QStringLiteral("the definition has no column"));
    return d;
}

ReportDefinition RptFormat::load(const QString &path)
{
    const QByteArray bytes = readReportFile(path);
    try {
        return parse(QString::fromUtf8(bytes));
    } catch (const platform::ComError &e) {
        throw platform::ComError(e.number(), e.source(),
                                 QStringLiteral("%1 (%2)").arg(e.description(), path));
    }
}

QString RptFormat::write(const ReportDefinition &d)
{
    QStringList out;
    out << QStringLiteral("quorvel-report %1").arg(d.version);
    out << QStringLiteral("name ") + quote(d.name);
    out << QStringLiteral("orientation ") +
               (d.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    out << QStringLiteral("title pages=%1 size=%2")
               .arg(d.titleOnEveryPage ? QStringLiteral("every") : QStringLiteral("first"),
                    number(d.titleSize));
    out << QStringLiteral("header left=%1 right=%2").arg(quote(d.headerLeft), quote(d.headerRight));
    out << QStringLiteral("footer left=%1 right=%2").arg(quote(d.footerLeft), quote(d.footerRight));
    for (const ReportColumn &c : d.columns) {
        QString line = QStringLiteral("column pos=%1 caption=%2 width=%3 format=%4")
                           .arg(c.position)
                           .arg(quote(c.caption), number(c.width), nameOf(formats(), c.format));
        if (c.format == ColumnFormat::Duration)
            line += QStringLiteral(" since=%1").arg(c.since);
        out << line;
    }
    for (const ReportGroup &g : d.groups)
        out << QStringLiteral("group pos=%1 caption=%2").arg(g.position).arg(quote(g.caption));
    for (const ReportTotal &t : d.totals)
        out << QStringLiteral("total group=%1 column=%2 function=%3 caption=%4")
                   .arg(t.group)
                   .arg(t.column)
                   .arg(nameOf(functions(), t.function), quote(t.caption));
    for (const ReportSort &s : d.sort)
        out << QStringLiteral("sort pos=%1 order=%2")
                   .arg(s.position)
                   .arg(s.descending ? QStringLiteral("descending") : QStringLiteral("ascending"));
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace reports
