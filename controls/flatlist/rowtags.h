#pragma once

#include "platform/core/chunkedvector.h"

#include <QVariant>
#include <vector>

namespace rowlane {

// One tag a row, in four bytes: none, a whole number from 0 up (the position most lists
// tag their rows with) held in place, or the number of a value of any other kind held
// beside, which is the row's own.
class RowTags
{
public:
    bool isEmpty() const { return m_refs.isEmpty(); }
    qsizetype size() const { return m_refs.size(); }
    QVariant at(qsizetype i) const;
    void set(qsizetype i, const QVariant &tag);
    // Rows without a tag.
    void append() { m_refs.append(0); }
    void insert(qsizetype at) { m_refs.insert(at, 0); }
    void resize(qsizetype n);
    void remove(qsizetype at);
    // The tag at `from` goes to `to`, whose own goes; `from` has none after.
    void move(qsizetype from, qsizetype to);
    void clear();
    qint64 heldBytes() const;

private:
    void release(quint32 ref);

    // 0 none; odd a number; else (the place beside + 1) * 2.
    platform::ChunkedVector<quint32> m_refs;
    std::vector<QVariant> m_values;
    std::vector<quint32> m_freeValues;
};

} // namespace rowlane
