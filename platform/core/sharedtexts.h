#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace platform {

// Short texts that repeat down a long list (a sender, an account, a subject), each held
// once and named by its number, so a row holds a few bytes where it held the text. Once
// a column has added a few thousand texts it adds more only while finding them saved
// twice what holding them costs, so ids and dates never fill the pool; a text already
// there is still found. The pool only grows until it is cleared.
class SharedTexts
{
public:
    static constexpr quint32 None = 0xffffffffu;
    // Longer texts, and the empty one, are never shared.
    static constexpr qsizetype MaxLength = 64;
    static constexpr quint32 MaxTexts = 1u << 18;

    // What one column's texts cost in the pool and saved in the rows, in bytes.
    struct Column
    {
        quint32 added = 0;
        quint64 cost = 0;
        quint64 saved = 0;
    };

    // The number of `text`, which is added when it is new and the column still adds;
    // None when it is not shared. The pool keeps the string itself (not a copy), so a
    // text read from it and offered again is found without comparing its characters.
    quint32 share(const QString &text, Column &column);
    const QString &text(quint32 number) const { return m_texts[number]; }
    qsizetype size() const { return qsizetype(m_texts.size()); }
    void clear();
    qint64 heldBytes() const;

private:
    struct Slot
    {
        quint32 hash = 0;
        quint32 numberPlus1 = 0; // 0: empty
    };
    Slot *slotOf(const QString &text, quint32 hash);
    void grow();

    std::vector<QString> m_texts;
    std::vector<Slot> m_slots;
};

} // namespace platform
