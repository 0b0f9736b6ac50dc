#include "controls/flatlist/sortkeys.h"

#include "platform/core/dates.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace rowlane {

namespace {

constexpr double NoKey = std::numeric_limits<double>::quiet_NaN();
constexpr quint32 BlockChars = 1u << 20;

} // namespace

SortKeys::SortKeys(std::optional<SortType> type, bool descending)
    : m_set(type), m_descending(descending)
{
}

SortKeys::Text SortKeys::store(QStringView text)
{
    const auto size = quint32(text.size());
    if (m_blocks.empty() || BlockChars - m_blockUsed < size) {
        m_blocks.emplace_back(new char16_t[std::max(size, BlockChars)]);
        m_blockUsed = 0;
    }
    Text t{quint32(m_blocks.size() - 1), m_blockUsed, size};
    if (size)
        std::memcpy(m_blocks.back().get() + m_blockUsed, text.utf16(), size * sizeof(char16_t));
    // A text as long as a block or longer has the block to itself.
    m_blockUsed = size >= BlockChars ? BlockChars : m_blockUsed + size;
    return t;
}

void SortKeys::append(QStringView text)
{
    m_texts.push_back(store(text));
}

void SortKeys::replace(int row, QStringView text)
{
    m_texts[size_t(row)] = store(text);
    if (size_t(row) < m_readRows)
        m_readAgain = true;
}

double SortKeys::keyOf(QStringView raw, SortType type)
{
    const QStringView text = raw.trimmed();
    if (text.isEmpty())
        return NoKey;
    if (type == SortType::Number) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && !std::isnan(value) ? value : NoKey;
    }
    // Day and time of day, read as written: no time-zone work for each row.
    QDate day;
    QTime time;
    if (!platform::dates::readDayFirst(text, day, time))
        return NoKey;
    return double(day.toJulianDay()) * 86400000.0 + double(time.msecsSinceStartOfDay());
}

void SortKeys::read()
{
    const size_t rows = m_texts.size();
    if (m_readRows > 0 && !m_readAgain && m_readRows <= rows) {
        if (m_set || m_type != SortType::Text) {
            const SortType type = m_set.value_or(m_type);
            bool kept = true;
            if (type != SortType::Text) {
                m_keys.resize(rows);
                for (size_t row = m_readRows; row < rows && kept; ++row) {
                    m_keys[row] = keyOf(text(int(row)), type);
                    kept = m_set || !std::isnan(m_keys[row]) || text(int(row)).trimmed().isEmpty();
                }
            }
            if (kept) {
                m_readRows = rows;
                return;
            }
        } else if (m_surelyText) {
            m_readRows = rows;
            return;
        }
    }
    m_type = typeOf(
        int(rows), [this](int row) { return text(row); }, m_set, m_keys);
    m_readRows = rows;
    m_readAgain = false;
    m_surelyText = false;
    for (size_t row = 0; row < rows && !m_set && m_type == SortType::Text && !m_surelyText; ++row)
        m_surelyText = !text(int(row)).trimmed().isEmpty();
}

int SortKeys::compare(int a, int b) const
{
    if (m_type != SortType::Text) {
        const double ka = m_keys[size_t(a)];
        const double kb = m_keys[size_t(b)];
        const bool aValid = !std::isnan(ka);
        if (aValid != !std::isnan(kb))
            return aValid ? 1 : -1;
        if (aValid)
            return ka < kb ? -1 : (kb < ka ? 1 : 0);
    }
    return text(a).compare(text(b), Qt::CaseInsensitive);
}

void SortKeys::sort(std::vector<int> &order, std::vector<int> place,
                    const std::atomic<bool> *cancel)
{
    // Room for half as many rows again, so the rows copied while this order is shown do
    // not move the copied texts on the list's thread (30 MB, 70 ms at 2.5 million rows).
    if (m_texts.capacity() < m_texts.size() + m_texts.size() / 2)
        m_texts.reserve(m_texts.size() + m_texts.size() / 2);
    read();
    if (m_orderType != m_type) {
        order.clear();
        place.resize(m_texts.size());
        std::iota(place.begin(), place.end(), 0);
    }
    m_orderType = m_type;
    const auto before = [this, cancel](int a, int b) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            throw Cancelled{};
        return goesBefore(a, b);
    };
    std::stable_sort(place.begin(), place.end(), before);
    if (order.empty()) {
        order = std::move(place);
        return;
    }
    // Rows placed again leave their old places first; the order holds the rows below
    // its length.
    const size_t ordered = order.size();
    if (std::any_of(place.begin(), place.end(),
                    [ordered](int row) { return size_t(row) < ordered; })) {
        std::vector<char> moving(ordered, 0);
        for (int row : place) {
            if (size_t(row) < ordered)
                moving[size_t(row)] = 1;
        }
        std::erase_if(order, [&](int row) { return moving[size_t(row)] != 0; });
    }
    std::vector<int> merged;
    merged.reserve(order.size() + place.size());
    if (place.size() * 16 > order.size()) {
        std::merge(order.begin(), order.end(), place.begin(), place.end(),
                   std::back_inserter(merged), before);
        order = std::move(merged);
        return;
    }
    // Fewer rows: each one's place is found by halving, so that they compare with few of
    // the order's rows, and the rest are copied along in runs.
    auto from = order.begin();
    for (int row : place) {
        const auto at = std::upper_bound(from, order.end(), row, before);
        merged.insert(merged.end(), from, at);
        merged.push_back(row);
        from = at;
    }
    merged.insert(merged.end(), from, order.end());
    order = std::move(merged);
}

} // namespace rowlane
