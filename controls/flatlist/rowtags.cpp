#include "controls/flatlist/rowtags.h"

namespace rowlane {

namespace {

constexpr int MaxInPlace = 0x7fffffff;

} // namespace

QVariant RowTags::at(qsizetype i) const
{
    const quint32 ref = m_refs[i];
    if (ref == 0)
        return QVariant();
    if (ref & 1)
        return QVariant(int(ref >> 1));
    return m_values[(ref >> 1) - 1];
}

void RowTags::set(qsizetype i, const QVariant &tag)
{
    release(m_refs[i]);
    m_refs[i] = 0;
    if (!tag.isValid())
        return;
    if (tag.metaType().id() == QMetaType::Int && !tag.isNull()) {
        const int n = tag.toInt();
        if (n >= 0 && n <= MaxInPlace) {
            m_refs[i] = (quint32(n) << 1) | 1;
            return;
        }
    }
    quint32 place = 0;
    if (!m_freeValues.empty()) {
        place = m_freeValues.back();
        m_freeValues.pop_back();
        m_values[place] = tag;
    } else {
        place = quint32(m_values.size());
        m_values.push_back(tag);
    }
    m_refs[i] = (place + 1) << 1;
}

void RowTags::release(quint32 ref)
{
    if (ref == 0 || (ref & 1))
        return;
    const quint32 place = (ref >> 1) - 1;
    m_values[place] = QVariant();
    m_freeValues.push_back(place);
}

void RowTags::resize(qsizetype n)
{
    for (qsizetype i = n; i < m_refs.size(); ++i)
        release(m_refs[i]);
    m_refs.resize(n);
}

void RowTags::remove(qsizetype at)
{
    release(m_refs[at]);
    m_refs.remove(at);
}

void RowTags::move(qsizetype from, qsizetype to)
{
    if (from == to)
        return;
    release(m_refs[to]);
    m_refs[to] = m_refs[from];
    m_refs[from] = 0;
}

void RowTags::clear()
{
    m_refs.clear();
    m_values = {};
    m_freeValues = {};
}

qint64 RowTags::heldBytes() const
{
    return m_refs.capacityBytes() + qint64(m_values.capacity() * sizeof(QVariant)) +
           qint64(m_freeValues.capacity() * sizeof(quint32));
}

} // namespace rowlane
