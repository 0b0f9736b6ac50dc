#include "reports/engine/reportlayout.h"

#include "platform/core/comerror.h"
#include "platform/core/dates.h"
#include "reports/engine/rptformat.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace reports {
namespace {

constexpr double kMargin = 12;
constexpr double kBandHeight = 5;
constexpr double kHeadHeight = 6;
constexpr double kRowHeight = 5;
constexpr double kGroupHeight = 6;
constexpr double kGroupIndent = 3;
constexpr double kPointMm = 0.3528;

// Dates are read without any time zone: a report shows and subtracts the
// stored wall-clock times, and the zone rules cost more than the rest of a
// report's layout.
QDateTime asDateTime(const QVariant &v)
{
    if (v.isNull())
        return QDateTime();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    default:
        break;
    }
    const QString text = v.toString();
    // The stored form, "yyyy-MM-dd HH:mm:ss", read by hand.
    if (text.size() >= 19 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') &&
        text[13] == QLatin1Char(':') && text[16] == QLatin1Char(':')) {
        auto num = [&](int at, int len) {
            int n = 0;
            for (int i = at; i < at + len; ++i) {
                const int d = text[i].unicode() - '0';
                if (d < 0 || d > 9)
                    return -1;
                n = n * 10 + d;
            }
            return n;
        };
        const QDate day(num(0, 4), num(5, 2), num(8, 2));
        const QTime time(num(11, 2), num(14, 2), num(17, 2));
        if (day.isValid() && time.isValid())
            return QDateTime(day, time, Qt::UTC);
    }
    const QDateTime dt = platform::dates::fromStorageText(text);
    return dt.isValid() ? QDateTime(dt.date(), dt.time(), Qt::UTC) : QDateTime();
}

QString formatNumber(double v, bool whole)
{
    if (whole && std::floor(v) == v && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'f', 2);
}

// The value a total counts with: numbers as they are, dates as milliseconds,
// durations as seconds. Nothing for an empty cell.
std::optional<double> measure(const QVariant &value, ColumnFormat format, const QVariant &since)
{
    if (value.isNull())
        return std::nullopt;
    switch (format) {
    case ColumnFormat::Text:
        return 0;
    case ColumnFormat::Number: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    case ColumnFormat::Date:
    case ColumnFormat::DateTime: {
        const QDateTime dt = asDateTime(value);
        return dt.isValid() ? std::optional<double>(double(dt.toMSecsSinceEpoch())) : std::nullopt;
    }
    case ColumnFormat::Duration: {
        const QDateTime end = asDateTime(value);
        const QDateTime start = asDateTime(since);
        if (!end.isValid() || !start.isValid())
            return std::nullopt;
        return double(start.secsTo(end));
    }
    }
    return std::nullopt;
}

QString formatMeasure(double v, ColumnFormat format, bool average)
{
    switch (format) {
    case ColumnFormat::Date:
        return platform::dates::formatDayFirstDate(
            QDateTime::fromMSecsSinceEpoch(qint64(v), Qt::UTC).date());
    case ColumnFormat::DateTime:
        return QDateTime::fromMSecsSinceEpoch(qint64(v), Qt::UTC)
            .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case ColumnFormat::Duration:
        return formatDuration(qint64(std::llround(v)));
    default:
        return formatNumber(v, !average);
    }
}

int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const int ta = a.metaType().id();
    const bool numeric = ta == QMetaType::Int || ta == QMetaType::LongLong ||
                         ta == QMetaType::Double || ta == QMetaType::UInt ||
                         ta == QMetaType::ULongLong || ta == QMetaType::Short;
    if (numeric) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Stored date-times sort as their text; other texts without regard to case.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

struct Accumulator
{
    qint64 rows = 0;
    qint64 counted = 0;
    double sum = 0;
    double min = 0;
    double max = 0;

    void add(std::optional<double> v)
    {
        ++rows;
        if (!v)
            return;
        if (counted == 0)
            min = max = *v;
        min = std::min(min, *v);
        max = std::max(max, *v);
        sum += *v;
        ++counted;
    }
};

class Layout
{
public:
    Layout(const ReportDefinition &d, const ReportRows &rows, const QString &title,
           const QDateTime &printDate)
        : m_d(d), m_rows(rows), m_title(title), m_printDate(printDate)
    {
        m_model.landscape = d.landscape;
        m_model.size = d.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        m_model.titleSize = d.titleSize;
        const double printable = m_model.size.width() - 2 * kMargin;
        double total = 0;
        for (const ReportColumn &c : d.columns)
            total += c.width;
        // Columns wider than the page together share it by their widths.
        const double scale = total > printable ? printable / total : 1;
        double x = kMargin;
        for (const ReportColumn &c : d.columns) {
            m_left.append(x);
            m_width.append(c.width * scale);
            x += c.width * scale;
        }
        m_right = x;
        m_titleHeight = d.titleSize * kPointMm * 1.8;
        m_bottom = m_model.size.height() - kMargin - kBandHeight - 2;
    }

    PageModel run()
    {
        checkPositions();
        QList<int> order(m_rows.rows.size());
        std::iota(order.begin(), order.end(), 0);
        sortRows(order);

        newPage(!order.isEmpty());
        const int levels = int(m_d.groups.size());
        QList<Accumulator> report(m_d.totals.size());
        QList<QList<Accumulator>> open(levels, QList<Accumulator>(m_d.totals.size()));
        const QVector<QVariant> *previous = nullptr;
        for (int index : order) {
            const QVector<QVariant> &row = m_rows.rows[index];
            int changed = levels;
            if (!previous) {
                changed = 0;
            } else {
                for (int g = 0; g < levels; ++g)
                    if (compareValues(row[m_d.groups[g].position - 1],
                                      (*previous)[m_d.groups[g].position - 1]) != 0) {
                        changed = g;
                        break;
                    }
            }
            if (previous)
                for (int g = levels - 1; g >= changed; --g)
                    closeGroup(g + 1, open[g]);
            for (int g = changed; g < levels; ++g) {
                open[g] = QList<Accumulator>(m_d.totals.size());
                groupHead(g, row);
            }
            rowLine(row);
            for (int t = 0; t < m_d.totals.size(); ++t) {
                const ReportTotal &total = m_d.totals[t];
                const ReportColumn &c = m_d.columns[total.column - 1];
                const auto v =
                    measure(row[c.position - 1], c.format, c.since ? row[c.since - 1] : QVariant());
                report[t].add(v);
                for (int g = 0; g < levels; ++g)
                    open[g][t].add(v);
            }
            previous = &row;
        }
        if (previous) {
            for (int g = levels - 1; g >= 0; --g)
                closeGroup(g + 1, open[g]);
            closeGroup(0, report);
        }
        finishPages();
        return m_model;
    }

private:
    void checkPositions() const
    {
        const int n = int(m_rows.columns.size());
        auto check = [&](int pos, const QString &what) {
            if (pos > n)
                throw platform::ComError(
                    kBadDefinition, QStringLiteral("Report engine"),
                    QStringLiteral("The report's %1 reads column %2, but its rows have %3.")
                        .arg(what)
                        .arg(pos)
                        .arg(n));
        };
        for (const ReportColumn &c : m_d.columns) {
            check(c.position, QStringLiteral("column \"%1\"").arg(c.caption));
            if (c.since)
                check(c.since, QStringLiteral("column \"%1\"").arg(c.caption));
        }
        for (const ReportGroup &g : m_d.groups)
            check(g.position, QStringLiteral("group \"%1\"").arg(g.caption));
        for (const ReportSort &s : m_d.sort)
            check(s.position, QStringLiteral("sort order"));
    }

    void sortRows(QList<int> &order) const
    {
        QList<ReportSort> keys;
        for (const ReportGroup &g : m_d.groups)
            keys.append({g.position, false});
        keys.append(m_d.sort);
        if (keys.isEmpty())
            return;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const ReportSort &k : keys) {
                const int c =
                    compareValues(m_rows.rows[a][k.position - 1], m_rows.rows[b][k.position - 1]);
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }

    void newPage(bool withColumns)
    {
        m_model.pages.append(ReportPage());
        m_y = kMargin;
        const double width = m_model.size.width() - 2 * kMargin;
        add(PageItem::Header, QRectF(kMargin, m_y, width, kBandHeight), QString());
        add(PageItem::Rule, QRectF(kMargin, m_y, width, kBandHeight), QString());
        m_y += kBandHeight + 2;
        if (m_model.pages.size() == 1 || m_d.titleOnEveryPage) {
            add(PageItem::Title, QRectF(kMargin, m_y, width, m_titleHeight), m_title);
            m_y += m_titleHeight + 1;
        }
        if (!withColumns)
            return;
        for (int i = 0; i < m_d.columns.size(); ++i) {
            const ReportColumn &c = m_d.columns[i];
            add(PageItem::ColumnHead, cellRect(i, kHeadHeight), c.caption, rightAligned(c.format));
        }
        add(PageItem::Rule, QRectF(kMargin, m_y, m_right - kMargin, kHeadHeight), QString());
        m_y += kHeadHeight + 1;
    }

    // A cell keeps clear of its neighbours: 1 mm on the left, 3 mm on the right.
    QRectF cellRect(int column, double height) const
    {
        return QRectF(m_left[column] + 1, m_y, std::max(1.0, m_width[column] - 4), height);
    }

    static bool rightAligned(ColumnFormat f)
    {
        return f == ColumnFormat::Number || f == ColumnFormat::Duration;
    }

    void room(double height, double keepWith = 0)
    {
        if (m_y + height + keepWith > m_bottom)
            newPage(true);
    }

    void add(PageItem::Role role, const QRectF &rect, const QString &text, bool right = false)
    {
        m_model.pages.back().items.append(PageItem{role, rect, text, right});
    }

    QString cellText(const QVector<QVariant> &row, int position) const
    {
        for (const ReportColumn &c : m_d.columns)
            if (c.position == position && c.format != ColumnFormat::Duration)
                return formatCell(row[position - 1], c.format);
        return formatCell(row[position - 1], ColumnFormat::Text);
    }

    void groupHead(int level, const QVector<QVariant> &row)
    {
        room(kGroupHeight, kRowHeight);
        const double indent = kGroupIndent * level;
        const ReportGroup &g = m_d.groups[level];
        add(PageItem::GroupHead,
            QRectF(kMargin + indent, m_y + 1, m_right - kMargin - indent, kGroupHeight - 1),
            g.caption + QStringLiteral(": ") + cellText(row, g.position));
        m_y += kGroupHeight;
    }

    void rowLine(const QVector<QVariant> &row)
    {
        room(kRowHeight);
        for (int i = 0; i < m_d.columns.size(); ++i) {
            const ReportColumn &c = m_d.columns[i];
            add(PageItem::Cell, cellRect(i, kRowHeight),
                formatCell(row[c.position - 1], c.format, c.since ? row[c.since - 1] : QVariant()),
                rightAligned(c.format));
        }
        m_y += kRowHeight;
    }

    void closeGroup(int group, const QList<Accumulator> &acc)
    {
        bool first = true;
        for (int t = 0; t < m_d.totals.size(); ++t) {
            const ReportTotal &total = m_d.totals[t];
            if (total.group != group)
                continue;
            room(kRowHeight + (first ? 1 : 0));
            if (first) {
                add(PageItem::Rule,
                    QRectF(kMargin, m_y - kRowHeight + 0.5, m_right - kMargin, kRowHeight),
                    QString());
                m_y += 1;
                first = false;
            }
            const ReportColumn &c = m_d.columns[total.column - 1];
            const Accumulator &a = acc[t];
            QString value;
            switch (total.function) {
            case Aggregate::Count:
                value = QString::number(a.rows);
                break;
            case Aggregate::Sum:
                value = a.counted ? formatMeasure(a.sum, c.format, false) : QString();
                break;
            case Aggregate::Average:
                value = a.counted ? formatMeasure(a.sum / double(a.counted), c.format, true)
                                  : QString();
                break;
            case Aggregate::Minimum:
                value = a.counted ? formatMeasure(a.min, c.format, false) : QString();
                break;
            case Aggregate::Maximum:
                value = a.counted ? formatMeasure(a.max, c.format, false) : QString();
                break;
            }
            const double indent = kGroupIndent * std::max(0, group - 1) + 1;
            add(PageItem::Total,
                QRectF(kMargin + indent, m_y, m_right - kMargin - indent, kRowHeight),
                total.caption + QStringLiteral(": ") + value);
            m_y += kRowHeight;
        }
        if (!first)
            m_y += 2;
    }

    QString fill(const QString &text, int page) const
    {
        QString out = text;
        out.replace(QLatin1String("{name}"), m_d.name);
        out.replace(QLatin1String("{page}"), QString::number(page));
        out.replace(QLatin1String("{pages}"), QString::number(m_model.pages.size()));
        out.replace(QLatin1String("{printdate}"),
                    platform::dates::formatDayFirstDate(m_printDate.date()));
        return out;
    }

    void finishPages()
    {
        const double width = m_model.size.width() - 2 * kMargin;
        const double footerY = m_model.size.height() - kMargin - kBandHeight;
        for (int p = 0; p < m_model.pages.size(); ++p) {
            ReportPage &page = m_model.pages[p];
            // The header's place was kept at the top; its two texts go there now.
            const QRectF head = page.items.front().rect;
            page.items.removeFirst();
            page.items.append({PageItem::Header, head, fill(m_d.headerLeft, p + 1), false});
            page.items.append({PageItem::Header, head, fill(m_d.headerRight, p + 1), true});
            const QRectF foot(kMargin, footerY, width, kBandHeight);
            page.items.append({PageItem::Rule,
                               QRectF(kMargin, footerY - kBandHeight, width, kBandHeight),
                               QString(), false});
            page.items.append({PageItem::Footer, foot, fill(m_d.footerLeft, p + 1), false});
            page.items.append({PageItem::Footer, foot, fill(m_d.footerRight, p + 1), true});
        }
    }

    const ReportDefinition &m_d;
    const ReportRows &m_rows;
    QString m_title;
    QDateTime m_printDate;
    PageModel m_model;
    QList<double> m_left;
    QList<double> m_width;
    double m_right = 0;
    double m_titleHeight = 0;
    double m_bottom = 0;
    double m_y = 0;
};

} // namespace

QString formatDuration(qint64 seconds)
{
    const bool negative = seconds < 0;
    qint64 s = std::abs(seconds);
    const qint64 days = s / 86400;
    s %= 86400;
    const QString clock = QStringLiteral("%1:%2")
                              .arg(s / 3600, 2, 10, QLatin1Char('0'))
                              .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
    const QString text = days ? QStringLiteral("%1 d %2").arg(days).arg(clock) : clock;
    return negative ? QLatin1Char('-') + text : text;
}

QString formatCell(const QVariant &value, ColumnFormat format, const QVariant &since)
{
    if (value.isNull())
        return QString();
    switch (format) {
    case ColumnFormat::Text:
        return value.toString();
    case ColumnFormat::Number: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? formatNumber(d, true) : value.toString();
    }
    case ColumnFormat::Date: {
        const QDateTime dt = asDateTime(value);
        return dt.isValid() ? platform::dates::formatDayFirstDate(dt.date()) : QString();
    }
    case ColumnFormat::DateTime: {
        const QDateTime dt = asDateTime(value);
        return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
    }
    case ColumnFormat::Duration: {
        const auto v = measure(value, format, since);
        return v ? formatDuration(qint64(*v)) : QString();
    }
    }
    return QString();
}

PageModel layoutReport(const ReportDefinition &definition, const ReportRows &rows,
                       const QString &title, const QDateTime &printDate)
{
    return Layout(definition, rows, title, printDate).run();
}

} // namespace reports
