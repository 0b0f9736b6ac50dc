#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <cstdlib>
#include <functional>
#include <memory>

namespace rowlane {

// The rows of a list by key: each key's hash beside the id of its row, the key itself
// read from the row when two hashes meet. Ids stay with their rows, so removing a row
// changes no other entry. When the table is full a bigger one is started and the old
// one's entries move over a few at each insertion: no insertion moves them all, which
// at a million keys held a filling list's window for tens of milliseconds. The bigger
// table is cleared a few entries at each insertion before it is needed: its pages first
// touched by the scattered probes of one insertion held the window for 65 ms at three
// million keys (a page read before it is written is mapped twice, and the second mapping
// interrupts every processor the process's other threads run on).
class RowKeyIndex
{
public:
    static constexpr quint32 NoId = 0xffffffffu - 2;
    // Whether the row of `id` has the key `utf8`.
    using SameKey = std::function<bool(quint32 id, QByteArrayView utf8)>;

    explicit RowKeyIndex(SameKey same) : m_same(std::move(same)) {}

    // The id of the row with the key, or NoId.
    quint32 find(QByteArrayView utf8) const;
    // The key must not be there yet.
    void insert(QByteArrayView utf8, quint32 id);
    void erase(QByteArrayView utf8, quint32 id);
    void clear();
    qsizetype size() const { return qsizetype(m_table.used + m_old.used); }
    qint64 heldBytes() const;

private:
    struct Slot
    {
        quint32 hash = 0;
        quint32 idPlus2 = 0; // 0 never used, 1 emptied
    };
    struct FreeEntries
    {
        void operator()(Slot *entries) const { std::free(entries); }
    };
    struct Table
    {
        std::unique_ptr<Slot[], FreeEntries> entries;
        size_t mask = 0;
        size_t used = 0;
        size_t emptied = 0;
        size_t capacity() const { return entries ? mask + 1 : 0; }
    };
    static quint32 hashOf(QByteArrayView utf8);
    static Table made(size_t capacity);
    void prepareSome();
    Table takeNext(size_t capacity);
    static void place(Table &t, quint32 hash, quint32 idPlus2);
    Slot *slotOf(const Table &t, quint32 hash, QByteArrayView utf8, quint32 idPlus2) const;
    void moveSome(size_t entries);

    SameKey m_same;
    Table m_table;
    // The table being emptied into m_table, and how far.
    Table m_old;
    size_t m_moved = 0;
    size_t m_moveStep = 0;
    // The table that comes next, cleared up to m_cleared.
    Table m_next;
    size_t m_cleared = 0;
};

} // namespace rowlane
