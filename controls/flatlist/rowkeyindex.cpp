#include "controls/flatlist/rowkeyindex.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>
#include <new>

namespace rowlane {

namespace {

// A table below this many entries is cleared at once when it is started: 64 pages at most.
constexpr size_t PrepareFrom = size_t(1) << 15;

} // namespace

quint32 RowKeyIndex::hashOf(QByteArrayView utf8)
{
    const size_t h = qHash(utf8, 0);
    return quint32(h ^ (quint64(h) >> 32));
}

// Zeroed room from the system: its pages are touched as entries are filled, not all at once.
RowKeyIndex::Table RowKeyIndex::made(size_t capacity)
{
    Table t;
    t.entries.reset(static_cast<Slot *>(std::calloc(capacity, sizeof(Slot))));
    if (!t.entries)
        throw std::bad_alloc();
    t.mask = capacity - 1;
    return t;
}

// Once the table is five eighths full and no older one is left to empty, its successor
// is taken from the system and cleared a share at each insertion, so it is clear by the
// time the table is full.
void RowKeyIndex::prepareSome()
{
    const size_t capacity = m_table.capacity();
    const size_t filled = m_table.used + m_table.emptied;
    if (!m_next.entries) {
        if (capacity < PrepareFrom || m_old.entries || filled * 8 < capacity * 5)
            return;
        m_next.entries.reset(static_cast<Slot *>(std::malloc(capacity * 2 * sizeof(Slot))));
        if (!m_next.entries)
            throw std::bad_alloc();
        m_next.mask = capacity * 2 - 1;
        m_cleared = 0;
    }
    // Each insertion fills at most one entry and moves m_moveStep others in.
    const size_t perInsert = 1 + (m_old.entries ? m_moveStep : 0);
    const size_t room = capacity * 3 / 4 > filled ? capacity * 3 / 4 - filled : 0;
    const size_t insertsLeft = std::max<size_t>(1, room / perInsert);
    const size_t left = m_next.capacity() - m_cleared;
    const size_t now = std::min(left, (left + insertsLeft - 1) / insertsLeft);
    std::memset(static_cast<void *>(m_next.entries.get() + m_cleared), 0, now * sizeof(Slot));
    m_cleared += now;
}

// The prepared table when it is big enough, cleared the rest of the way; else a new one.
RowKeyIndex::Table RowKeyIndex::takeNext(size_t capacity)
{
    Table next = std::move(m_next);
    m_next = Table();
    if (next.capacity() < capacity)
        return made(capacity);
    std::memset(static_cast<void *>(next.entries.get() + m_cleared), 0,
                (next.capacity() - m_cleared) * sizeof(Slot));
    m_cleared = 0;
    return next;
}

void RowKeyIndex::place(Table &t, quint32 hash, quint32 idPlus2)
{
    size_t i = hash & t.mask;
    while (t.entries[i].idPlus2 > 1)
        i = (i + 1) & t.mask;
    if (t.entries[i].idPlus2 == 1)
        --t.emptied;
    t.entries[i] = Slot{hash, idPlus2};
    ++t.used;
}

// The slot holding the key (or, with `idPlus2`, that row's entry), or null.
RowKeyIndex::Slot *RowKeyIndex::slotOf(const Table &t, quint32 hash, QByteArrayView utf8,
                                       quint32 idPlus2) const
{
    if (!t.entries)
        return nullptr;
    for (size_t i = hash & t.mask;; i = (i + 1) & t.mask) {
        Slot &s = t.entries[i];
        if (s.idPlus2 == 0)
            return nullptr;
        if (s.idPlus2 > 1 && s.hash == hash &&
            (idPlus2 ? s.idPlus2 == idPlus2 : m_same(s.idPlus2 - 2, utf8)))
            return &s;
    }
}

quint32 RowKeyIndex::find(QByteArrayView utf8) const
{
    const quint32 hash = hashOf(utf8);
    const Slot *s = slotOf(m_table, hash, utf8, 0);
    if (!s)
        s = slotOf(m_old, hash, utf8, 0);
    return s ? s->idPlus2 - 2 : NoId;
}

void RowKeyIndex::moveSome(size_t entries)
{
    while (m_old.entries && entries-- > 0) {
        Slot &s = m_old.entries[m_moved];
        if (s.idPlus2 > 1) {
            place(m_table, s.hash, s.idPlus2);
            // Gone from the old table, so a later removal from the new one is the last word.
            s.idPlus2 = 1;
            --m_old.used;
        }
        if (++m_moved == m_old.capacity()) {
            m_old = Table();
            m_moved = 0;
        }
    }
}

void RowKeyIndex::insert(QByteArrayView utf8, quint32 id)
{
    moveSome(m_moveStep);
    prepareSome();
    const size_t capacity = m_table.capacity();
    if ((m_table.used + m_table.emptied + 1) * 4 > capacity * 3) {
        // A table still being emptied goes over first.
        moveSome(m_old.capacity());
        const size_t live = m_table.used;
        size_t next = 16;
        while (next < (live + 1) * 2)
            next *= 2;
        if (live == 0) {
            m_next = Table();
            m_table = made(next);
        } else {
            m_old = std::move(m_table);
            m_table = takeNext(next);
            m_moved = 0;
            // Enough a step that the old table is empty before the new one fills.
            const size_t room = next * 3 / 4 - live;
            m_moveStep = std::max<size_t>(8, m_old.capacity() / room + 1);
        }
    }
    place(m_table, hashOf(utf8), id + 2);
}

void RowKeyIndex::erase(QByteArrayView utf8, quint32 id)
{
    const quint32 hash = hashOf(utf8);
    for (Table *t : {&m_table, &m_old}) {
        if (Slot *s = slotOf(*t, hash, utf8, id + 2)) {
            s->idPlus2 = 1;
            --t->used;
            ++t->emptied;
            return;
        }
    }
}

void RowKeyIndex::clear()
{
    m_table = Table();
    m_old = Table();
    m_next = Table();
    m_moved = 0;
    m_cleared = 0;
}

qint64 RowKeyIndex::heldBytes() const
{
    return qint64((m_table.capacity() + m_old.capacity() + m_next.capacity()) * sizeof(Slot));
}

} // namespace rowlane
