#include "platform/core/sharedtexts.h"

#include <QHash>
#include <algorithm>

namespace platform {

namespace {

// A column adds this many texts before what they saved is weighed.
constexpr quint32 FreeAdds = 4096;
// What a row holds for a shared text, and the pool for one beside its characters.
constexpr qsizetype NumberBytes = 3;
constexpr qsizetype EntryBytes = qsizetype(sizeof(QString)) + 4 * sizeof(quint32) + 32;

quint32 hashOf(const QString &text)
{
    return quint32(qHash(text));
}

} // namespace

SharedTexts::Slot *SharedTexts::slotOf(const QString &text, quint32 hash)
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.numberPlus1 == 0)
            return &slot;
        if (slot.hash != hash)
            continue;
        const QString &held = m_texts[slot.numberPlus1 - 1];
        if (held.constData() == text.constData() || held == text)
            return &slot;
    }
}

quint32 SharedTexts::share(const QString &text, Column &column)
{
    if (text.isEmpty() || text.size() > MaxLength)
        return None;
    if (m_slots.empty())
        grow();
    const quint32 hash = hashOf(text);
    Slot *slot = slotOf(text, hash);
    if (slot->numberPlus1 != 0) {
        column.saved += quint64(std::max<qsizetype>(0, text.size() - NumberBytes));
        return slot->numberPlus1 - 1;
    }
    if (m_texts.size() >= MaxTexts || (column.added >= FreeAdds && column.saved < 2 * column.cost))
        return None;
    column.cost += quint64(EntryBytes + 2 * text.size());
    // A string over data it does not own (a literal, raw data) is copied.
    m_texts.push_back(text.data_ptr().isMutable() ? text : QString(text.constData(), text.size()));
    *slot = Slot{hash, quint32(m_texts.size())};
    ++column.added;
    // Half full at most, so a search ends soon.
    if (m_texts.size() * 2 > m_slots.size())
        grow();
    return quint32(m_texts.size() - 1);
}

void SharedTexts::grow()
{
    m_slots.assign(m_slots.empty() ? 1024 : m_slots.size() * 2, Slot());
    for (size_t n = 0; n < m_texts.size(); ++n) {
        const quint32 hash = hashOf(m_texts[n]);
        *slotOf(m_texts[n], hash) = Slot{hash, quint32(n + 1)};
    }
}

void SharedTexts::clear()
{
    m_texts = {};
    m_slots = {};
}

qint64 SharedTexts::heldBytes() const
{
    qint64 total = qint64(m_texts.capacity() * sizeof(QString) + m_slots.size() * sizeof(Slot));
    for (const QString &text : m_texts)
        total += 16 + qint64(text.capacity()) * 2;
    return total;
}

} // namespace platform
