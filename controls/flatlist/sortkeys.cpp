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
    m_type = typeOf(
        rows(), [this](int row) { return text(row); }, m_set, m_keys);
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
    // Rows placed again leave their old places first.
    std::vector<char> moving(m_texts.size(), 0);
    for (int row : place)
        moving[size_t(row)] = 1;
    std::erase_if(order, [&](int row) { return moving[size_t(row)] != 0; });
    std::vector<int> merged;
    merged.reserve(order.size() + place.size());
    std::merge(order.begin(), order.end(), place.begin(), place.end(), std::back_inserter(merged),
               before);
    order = std::move(merged);
}

} // namespace rowlane
