#pragma once

#include "controls/flatlist/sorttype.h"

#include <QString>
#include <QStringView>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace rowlane {

// One column of a list, copied for a sort: each row's text, kept in large blocks apart
// from the list, so that the rows can be put in order on another thread while the list
// changes. Texts are added on the list's thread; the order is made where the caller
// likes, with no texts added meanwhile.
//
// Rows compare by the column's type: numbers as numbers, dates as dates, text without
// regard to case; cells that read as no number or date come before those that do, by
// their texts. A column with no type set is typed by its cells: numbers when every
// filled cell reads as a number, dates when every one reads as a date, text otherwise.
class SortKeys
{
public:
    // A sort that was called off: thrown out of `sort` once `cancel` is set.
    struct Cancelled
    {
    };

    SortKeys(std::optional<SortType> type, bool descending);

    // Room for `rows` rows, so that no later row's text moves those before. A sort keeps
    // room for half as many rows again as it sorts.
    void reserve(int rows) { m_texts.reserve(size_t(rows)); }
    // The next row's text.
    void append(QStringView text);
    // A copied row's new text.
    void replace(int row, QStringView text);
    int rows() const { return int(m_texts.size()); }

    // Types the column and reads each row's number or date: only the rows added since
    // the last reading, while they keep the column's type and no copied text changed.
    void read();

    // Types the column, reads each row's number or date, and puts `order` (some of the
    // rows, in order) in order with the rows `place` (the others, and rows of the order
    // whose texts changed) put in their places. A type other than the one `order` was
    // made in sorts every row again. Rows that compare equal keep their row order.
    void sort(std::vector<int> &order, std::vector<int> place,
              const std::atomic<bool> *cancel = nullptr);
    SortType type() const { return m_type; }
    // `order`, given to the next sort, was made by this type.
    void orderedBy(SortType type) { m_orderType = type; }
    // Each row's number or date from the last sort (NaN for a cell that reads as none);
    // none for text.
    const std::vector<double> &keys() const { return m_keys; }
    std::vector<double> takeKeys()
    {
        m_readRows = 0;
        return std::move(m_keys);
    }

    // Below zero when row `a` goes before row `b` in ascending order, zero when equal.
    int compare(int a, int b) const;
    // Whether `a` goes before `b` in the sort's direction; equal rows in row order.
    bool goesBefore(int a, int b) const
    {
        const int c = m_descending ? compare(b, a) : compare(a, b);
        return c < 0 || (c == 0 && a < b);
    }

    // A cell read as a number or a date; NaN when it does not read so.
    static double keyOf(QStringView text, SortType type);
    // The type of a column of `rows` cells, `textAt(row)` each, as set or as its cells
    // give it, and each cell's number or date in `keys` (none for text).
    template <typename TextAt>
    static SortType typeOf(int rows, const TextAt &textAt, std::optional<SortType> set,
                           std::vector<double> &keys);

private:
    struct Text
    {
        quint32 block = 0;
        quint32 offset = 0;
        quint32 size = 0;
    };
    QStringView text(int row) const
    {
        const Text &t = m_texts[size_t(row)];
        return QStringView(m_blocks[t.block].get() + t.offset, qsizetype(t.size));
    }
    Text store(QStringView text);
    // Reads every cell as `type`; a strict reading stops with false at the first filled
    // cell that does not read so, and gives false when no cell is filled.
    template <typename TextAt>
    static bool readKeys(int rows, const TextAt &textAt, SortType type, bool strict,
                         std::vector<double> &keys);

    std::optional<SortType> m_set;
    bool m_descending = false;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    quint32 m_blockUsed = 0;
    std::vector<Text> m_texts;
    SortType m_type = SortType::Text;
    // Rows typed and read by the last reading; a text column with a filled cell stays
    // text whatever rows come.
    size_t m_readRows = 0;
    bool m_readAgain = false;
    bool m_surelyText = false;
    std::optional<SortType> m_orderType;
    std::vector<double> m_keys;
};

template <typename TextAt>
bool SortKeys::readKeys(int rows, const TextAt &textAt, SortType type, bool strict,
                        std::vector<double> &keys)
{
    keys.resize(size_t(rows));
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        const auto cell = textAt(row);
        const QStringView text(cell);
        keys[size_t(row)] = keyOf(text, type);
        if (std::isnan(keys[size_t(row)])) {
            if (strict && !text.trimmed().isEmpty())
                return false;
        } else {
            any = true;
        }
    }
    return any;
}

template <typename TextAt>
SortType SortKeys::typeOf(int rows, const TextAt &textAt, std::optional<SortType> set,
                          std::vector<double> &keys)
{
    if (set) {
        if (*set != SortType::Text)
            readKeys(rows, textAt, *set, false, keys);
        else
            keys.clear();
        return *set;
    }
    for (SortType type : {SortType::Number, SortType::Date}) {
        if (readKeys(rows, textAt, type, true, keys))
            return type;
    }
    keys.clear();
    return SortType::Text;
}

} // namespace rowlane
