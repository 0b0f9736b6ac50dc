#include "reports/engine/reportlayout.h"

#include "platform/core/comerror.h"
#include "platform/core/dates.h"
#include "reports/engine/enginethreads.h"
#include "reports/engine/rptformat.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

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

// One line of a planned page: a row, a group's header, a figure or a rule.
struct Line
{
    enum Kind
    {
        Row,
        Group,
        Total,
        Rule,
    };
    Kind kind;
    double y;
    int row = 0;   // Row: the row's index
    int level = 0; // Group and Total: the indent level
    QString text;  // Group and Total: the text
};

struct PlannedPage
{
    bool title = false;
    bool columns = false;
    double columnsY = 0;
    QList<Line> lines;
};

// The report's pages as they are planned; each page's items made when asked
// for. The plans grow under `m_mutex` while a layout runs on its own thread.
class PlannedReport : public PageModel::Source
{
public:
    ReportDefinition definition;
    ReportRows rows; // shares the caller's rows
    QString title;
    QDateTime printDate;
    QSizeF size;
    QList<double> left;
    QList<double> width;
    double right = 0;
    double titleHeight = 0;

    int pageCount() const override
    {
        std::lock_guard lock(m_mutex);
        return int(m_pages.size());
    }

    bool complete() const override
    {
        std::lock_guard lock(m_mutex);
        return m_complete;
    }

    void waitForPages(int count) const override
    {
        std::unique_lock lock(m_mutex);
        m_grown.wait(lock, [&] { return m_complete || m_pages.size() >= count; });
    }

    void stop() const override { m_stop = true; }
    bool stopped() const { return m_stop; }

    void add(PlannedPage page)
    {
        {
            std::lock_guard lock(m_mutex);
            // The whole plan's first page is the one planned ahead of it.
            if (m_firstAhead)
                m_pages[0] = std::move(page);
            else
                m_pages.append(std::move(page));
            m_firstAhead = false;
        }
        m_grown.notify_all();
    }

    // The first page, planned from the first rows before the whole plan.
    void addFirstPage(PlannedPage page)
    {
        add(std::move(page));
        std::lock_guard lock(m_mutex);
        m_firstAhead = true;
    }

    // The last page comes with the completion, so no one sees it without the other.
    void finish(std::optional<PlannedPage> last)
    {
        {
            std::lock_guard lock(m_mutex);
            if (last && m_firstAhead)
                m_pages[0] = std::move(*last);
            else if (last)
                m_pages.append(std::move(*last));
            m_firstAhead = false;
            m_complete = true;
        }
        m_grown.notify_all();
    }

    ReportPage page(int index) const override
    {
        PlannedPage plan;
        QString total;
        {
            std::lock_guard lock(m_mutex);
            plan = m_pages[index];
            // Until the last page is planned the total is known only to be at least this.
            total = QString::number(m_pages.size());
            if (!m_complete)
                total += QLatin1Char('+');
        }
        ReportPage p;
        auto add = [&](PageItem::Role role, const QRectF &rect, const QString &text,
                       bool alignRight = false) {
            p.items.append(PageItem{role, rect, text, alignRight});
        };
        const double full = size.width() - 2 * kMargin;
        const QRectF head(kMargin, kMargin, full, kBandHeight);
        add(PageItem::Header, head, fill(definition.headerLeft, index + 1, total));
        add(PageItem::Header, head, fill(definition.headerRight, index + 1, total), true);
        add(PageItem::Rule, head, QString());
        if (plan.title)
            add(PageItem::Title, QRectF(kMargin, kMargin + kBandHeight + 2, full, titleHeight),
                title);
        if (plan.columns) {
            for (int i = 0; i < definition.columns.size(); ++i) {
                const ReportColumn &c = definition.columns[i];
                add(PageItem::ColumnHead, cellRect(i, plan.columnsY, kHeadHeight), c.caption,
                    rightAligned(c.format));
            }
            add(PageItem::Rule, QRectF(kMargin, plan.columnsY, right - kMargin, kHeadHeight),
                QString());
        }
        for (const Line &line : plan.lines) {
            switch (line.kind) {
            case Line::Row: {
                const QVector<QVariant> &row = rows.rows[line.row];
                for (int i = 0; i < definition.columns.size(); ++i) {
                    const ReportColumn &c = definition.columns[i];
                    add(PageItem::Cell, cellRect(i, line.y, kRowHeight),
                        formatCell(row[c.position - 1], c.format,
                                   c.since ? row[c.since - 1] : QVariant()),
                        rightAligned(c.format));
                }
                break;
            }
            case Line::Group: {
                const double indent = kGroupIndent * line.level;
                add(PageItem::GroupHead,
                    QRectF(kMargin + indent, line.y + 1, right - kMargin - indent,
                           kGroupHeight - 1),
                    line.text);
                break;
            }
            case Line::Total: {
                const double indent = kGroupIndent * line.level + 1;
                add(PageItem::Total,
                    QRectF(kMargin + indent, line.y, right - kMargin - indent, kRowHeight),
                    line.text);
                break;
            }
            case Line::Rule:
                add(PageItem::Rule,
                    QRectF(kMargin, line.y - kRowHeight, right - kMargin, kRowHeight), QString());
                break;
            }
        }
        const double footerY = size.height() - kMargin - kBandHeight;
        add(PageItem::Rule, QRectF(kMargin, footerY - kBandHeight, full, kBandHeight), QString());
        const QRectF foot(kMargin, footerY, full, kBandHeight);
        add(PageItem::Footer, foot, fill(definition.footerLeft, index + 1, total));
        add(PageItem::Footer, foot, fill(definition.footerRight, index + 1, total), true);
        return p;
    }

    static bool rightAligned(ColumnFormat f)
    {
        return f == ColumnFormat::Number || f == ColumnFormat::Duration;
    }

private:
    // A cell keeps clear of its neighbours: 1 mm on the left, 3 mm on the right.
    QRectF cellRect(int column, double y, double height) const
    {
        return QRectF(left[column] + 1, y, std::max(1.0, width[column] - 4), height);
    }

    QString fill(const QString &text, int page, const QString &pages) const
    {
        QString out = text;
        out.replace(QLatin1String("{name}"), definition.name);
        out.replace(QLatin1String("{page}"), QString::number(page));
        out.replace(QLatin1String("{pages}"), pages);
        out.replace(QLatin1String("{printdate}"),
                    platform::dates::formatDayFirstDate(printDate.date()));
        return out;
    }

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_grown;
    mutable std::atomic<bool> m_stop{false};
    QList<PlannedPage> m_pages; // guarded by m_mutex
    bool m_complete = false;    // guarded by m_mutex
    bool m_firstAhead = false;  // guarded by m_mutex
};

// Thrown out of a sort or a walk whose layout was stopped.
struct Stopped
{
};

// Thrown out of a walk of the first rows once their first page is planned.
struct FirstPageDone
{
};

// More rows than any page holds.
constexpr qsizetype kFirstRows = 128;

// A sort key of one column, read once per row: numbers and date-times as
// numbers, texts folded for comparing without regard to case, and for the whole
// sort as their rank among the column's texts; an empty cell comes before every
// value.
struct SortColumn
{
    int position = 0;
    bool descending = false;
    bool numeric = false;
    QList<double> values; // numbers, or the texts' ranks once ranked
    QStringList texts;    // texts until ranked
    QList<bool> empty;

    // -1, 0 or 1 as row a comes before, with or after row b.
    int compare(int a, int b) const
    {
        if (empty[a] || empty[b])
            return empty[a] == empty[b] ? 0 : (empty[a] ? -1 : 1);
        int c;
        if (texts.isEmpty())
            c = values[a] < values[b] ? -1 : (values[a] > values[b] ? 1 : 0);
        else if (texts[a].constData() == texts[b].constData())
            c = 0;
        else
            c = texts[a].compare(texts[b]);
        return descending ? -c : c;
    }

    // Texts become numbers, so the whole sort compares numbers only.
    void rank()
    {
        if (texts.isEmpty())
            return;
        QHash<QString, int> seen;
        QStringList distinct;
        QList<int> slotOf;
        slotOf.reserve(texts.size());
        for (const QString &t : std::as_const(texts)) {
            auto it = seen.constFind(t);
            if (it == seen.constEnd()) {
                it = seen.insert(t, int(distinct.size()));
                distinct.append(t);
            }
            slotOf.append(it.value());
        }
        QList<int> byText(distinct.size());
        std::iota(byText.begin(), byText.end(), 0);
        std::sort(byText.begin(), byText.end(),
                  [&](int x, int y) { return distinct[x].compare(distinct[y]) < 0; });
        QList<double> rankOf(distinct.size());
        for (int i = 0; i < byText.size(); ++i)
            rankOf[byText[i]] = i;
        values.resize(slotOf.size());
        for (int i = 0; i < slotOf.size(); ++i)
            values[i] = rankOf[slotOf[i]];
        texts.clear();
    }
};

class Layout
{
public:
    Layout(const ReportDefinition &d, const ReportRows &rows, const QString &title,
           const QDateTime &printDate)
        : m_r(std::make_shared<PlannedReport>()), m_d(m_r->definition)
    {
        m_r->definition = d;
        m_r->rows = rows;
        m_r->title = title;
        m_r->printDate = printDate;
        m_r->size = d.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        const double printable = m_r->size.width() - 2 * kMargin;
        double total = 0;
        for (const ReportColumn &c : d.columns)
            total += c.width;
        // Columns wider than the page together share it by their widths.
        const double scale = total > printable ? printable / total : 1;
        double x = kMargin;
        for (const ReportColumn &c : d.columns) {
            m_r->left.append(x);
            m_r->width.append(c.width * scale);
            x += c.width * scale;
        }
        m_r->right = x;
        m_r->titleHeight = d.titleSize * kPointMm * 1.8;
        m_bottom = m_r->size.height() - kMargin - kBandHeight - 2;
    }

    // What a layout needs of its rows, before it starts.
    void check() const
    {
        // The layout reads each row by the positions its definition names.
        checkReportRows(m_r->rows);
        checkPositions();
    }

    PageModel model() const { return PageModel(m_r->size, m_d.landscape, m_d.titleSize, m_r); }

    // Sorts the rows and plans every page, handing each on as it is planned; with
    // `firstPageAhead` the first page comes before the sort. A stopped layout ends
    // with the pages it has.
    void plan(bool firstPageAhead)
    {
        try {
            planAll(firstPageAhead);
        } catch (const Stopped &) {
            m_r->finish(std::nullopt);
            return;
        }
        m_r->finish(std::move(m_page));
    }

private:
    void planAll(bool firstPageAhead)
    {
        QList<int> order(m_r->rows.rows.size());
        std::iota(order.begin(), order.end(), 0);
        QList<SortColumn> keys = sortKeys();
        qint64 compared = 0;
        // Rows in the report's order; equal rows keep the order they came in.
        const auto before = [&](int a, int b) {
            if ((++compared & 0xffff) == 0 && m_r->stopped())
                throw Stopped();
            for (const SortColumn &k : keys)
                if (const int c = k.compare(a, b))
                    return c < 0;
            return a < b;
        };
        // A long report's first page is planned from its first rows, picked without
        // sorting the others; the whole plan makes the same page again.
        if (firstPageAhead && !keys.isEmpty() && order.size() > kFirstRows) {
            QList<int> first = order;
            std::nth_element(first.begin(), first.begin() + kFirstRows, first.end(), before);
            first.resize(kFirstRows);
            std::sort(first.begin(), first.end(), before);
            try {
                walk(first, true);
            } catch (const FirstPageDone &) {
            }
            m_page = PlannedPage();
            m_pagesBegun = 0;
        }
        if (!keys.isEmpty()) {
            for (SortColumn &k : keys)
                k.rank();
            std::sort(order.begin(), order.end(), before);
        }
        walk(order, false);
    }

    // Plans the rows in `order`. With `firstPageOnly` the walk ends once the first
    // page is whole (hands it on and throws FirstPageDone), or at the rows' end
    // with nothing handed on.
    void walk(const QList<int> &order, bool firstPageOnly)
    {
        const ReportRows &rows = m_r->rows;
        m_firstPageOnly = firstPageOnly;
        newPage(!order.isEmpty());
        const int levels = int(m_d.groups.size());
        QList<Accumulator> report(m_d.totals.size());
        QList<QList<Accumulator>> open(levels, QList<Accumulator>(m_d.totals.size()));
        // Only the columns a figure other than a count reads are measured.
        QList<bool> measured;
        for (const ReportTotal &t : m_d.totals)
            measured.append(t.function != Aggregate::Count);
        const QVector<QVariant> *previous = nullptr;
        int walked = 0;
        for (int index : order) {
            if ((++walked & 1023) == 0 && m_r->stopped())
                throw Stopped();
            const QVector<QVariant> &row = rows.rows[index];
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
            room(kRowHeight);
            m_page.lines.append({Line::Row, m_y, index, 0, QString()});
            m_y += kRowHeight;
            for (int t = 0; t < m_d.totals.size(); ++t) {
                std::optional<double> v = 0.0;
                if (measured[t]) {
                    const ReportColumn &c = m_d.columns[m_d.totals[t].column - 1];
                    v = measure(row[c.position - 1], c.format,
                                c.since ? row[c.since - 1] : QVariant());
                }
                report[t].add(v);
                for (int g = 0; g < levels; ++g)
                    open[g][t].add(v);
            }
            previous = &row;
        }
        if (firstPageOnly)
            return;
        if (previous) {
            for (int g = levels - 1; g >= 0; --g)
                closeGroup(g + 1, open[g]);
            closeGroup(0, report);
        }
    }

    void checkPositions() const
    {
        const int n = int(m_r->rows.columns.size());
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

    // Every key read in one pass over the rows.
    QList<SortColumn> sortKeys() const
    {
        QList<SortColumn> keys;
        for (const ReportGroup &g : m_d.groups) {
            keys.append(SortColumn());
            keys.back().position = g.position;
        }
        for (const ReportSort &s : m_d.sort) {
            keys.append(SortColumn());
            keys.back().position = s.position;
            keys.back().descending = s.descending;
        }
        const auto &rows = m_r->rows.rows;
        for (SortColumn &k : keys) {
            for (const auto &row : rows) {
                const QVariant &v = row[k.position - 1];
                if (v.isNull())
                    continue;
                const int t = v.metaType().id();
                k.numeric = t == QMetaType::Int || t == QMetaType::LongLong ||
                            t == QMetaType::Double || t == QMetaType::UInt ||
                            t == QMetaType::ULongLong || t == QMetaType::Short ||
                            t == QMetaType::QDateTime;
                break;
            }
            k.empty.reserve(rows.size());
            if (k.numeric)
                k.values.reserve(rows.size());
            else
                k.texts.reserve(rows.size());
        }
        // The last few texts of each key and their folded forms: a group's few values
        // are folded once and shared.
        constexpr int kRecent = 4;
        QList<std::array<std::pair<QString, QString>, kRecent>> recent(keys.size());
        QList<int> next(keys.size(), 0);
        for (const auto &row : rows) {
            for (int i = 0; i < keys.size(); ++i) {
                SortColumn &k = keys[i];
                const QVariant &v = row[k.position - 1];
                const bool empty = v.isNull();
                k.empty.append(empty);
                if (k.numeric) {
                    k.values.append(empty ? 0
                                    : v.metaType().id() == QMetaType::QDateTime
                                        ? double(v.toDateTime().toMSecsSinceEpoch())
                                        : v.toDouble());
                    continue;
                }
                if (empty) {
                    k.texts.append(QString());
                    continue;
                }
                const QString text = v.toString();
                auto &seen = recent[i];
                auto hit = std::find_if(seen.begin(), seen.end(),
                                        [&](const auto &p) { return p.first == text; });
                if (hit == seen.end()) {
                    hit = seen.begin() + next[i];
                    next[i] = (next[i] + 1) % kRecent;
                    *hit = {text, text.toCaseFolded()};
                }
                k.texts.append(hit->second);
            }
        }
        return keys;
    }

    void newPage(bool withColumns)
    {
        if (m_pagesBegun++ > 0) {
            if (m_firstPageOnly) {
                m_r->addFirstPage(std::move(m_page));
                throw FirstPageDone();
            }
            m_r->add(std::exchange(m_page, PlannedPage()));
        }
        PlannedPage &p = m_page;
        m_y = kMargin + kBandHeight + 2;
        if (m_pagesBegun == 1 || m_d.titleOnEveryPage) {
            p.title = true;
            m_y += m_r->titleHeight + 1;
        }
        if (!withColumns)
            return;
        p.columns = true;
        p.columnsY = m_y;
        m_y += kHeadHeight + 1;
    }

    void room(double height, double keepWith = 0)
    {
        if (m_y + height + keepWith > m_bottom)
            newPage(true);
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
        const ReportGroup &g = m_d.groups[level];
        m_page.lines.append({Line::Group, m_y, 0, level,
                             g.caption + QStringLiteral(": ") + cellText(row, g.position)});
        m_y += kGroupHeight;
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
                m_page.lines.append({Line::Rule, m_y + 0.5, 0, 0, QString()});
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
            m_page.lines.append({Line::Total, m_y, 0, std::max(0, group - 1),
                                 total.caption + QStringLiteral(": ") + value});
            m_y += kRowHeight;
        }
        if (!first)
            m_y += 2;
    }

    std::shared_ptr<PlannedReport> m_r;
    const ReportDefinition &m_d;
    double m_bottom = 0;
    double m_y = 0;
    PlannedPage m_page; // the page being planned
    int m_pagesBegun = 0;
    bool m_firstPageOnly = false;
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
    Layout layout(definition, rows, title, printDate);
    layout.check();
    layout.plan(false);
    return layout.model();
}

PageModel startReportLayout(const ReportDefinition &definition, const ReportRows &rows,
                            const QString &title, const QDateTime &printDate)
{
    auto layout = std::make_shared<Layout>(definition, rows, title, printDate);
    layout->check();
    PageModel model = layout->model();
    enginethreads::start([layout] { layout->plan(true); });
    return model;
}

} // namespace reports
