#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

// A vector held in blocks of a fixed size, every block full but the last. Growing
// never moves what it holds, so a list of millions grows by one small block now and
// then instead of one copy of everything (which held a window for tens of
// milliseconds at a million rows), and it keeps no spare room beyond its last block.
// Reading by place costs a shift and a mask; removing or inserting in the middle moves
// the elements after the place, as a vector does.
template <typename T> class ChunkedVector
{
public:
    static constexpr qsizetype ChunkShift = 12;
    static constexpr qsizetype ChunkSize = qsizetype(1) << ChunkShift;

    ChunkedVector() = default;

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    T &operator[](qsizetype i) { return m_chunks[size_t(i >> ChunkShift)][size_t(i & Mask)]; }
    const T &operator[](qsizetype i) const
    {
        return m_chunks[size_t(i >> ChunkShift)][size_t(i & Mask)];
    }
    const T &at(qsizetype i) const { return (*this)[i]; }
    const T &first() const { return (*this)[0]; }
    const T &last() const { return (*this)[m_size - 1]; }
    T &last() { return (*this)[m_size - 1]; }

    void append(T value)
    {
        roomForOneMore();
        std::vector<T> &chunk = m_chunks.back();
        roomIn(chunk, chunk.size() + 1);
        chunk.push_back(std::move(value));
        ++m_size;
    }
    // Grows with default values or drops the elements from `n` on.
    void resize(qsizetype n)
    {
        while (m_size < n) {
            roomForOneMore();
            std::vector<T> &chunk = m_chunks.back();
            const size_t add = std::min(size_t(n - m_size), size_t(ChunkSize) - chunk.size());
            roomIn(chunk, chunk.size() + add);
            chunk.resize(chunk.size() + add);
            m_size += qsizetype(add);
        }
        if (m_size > n)
            dropLast(m_size - n);
    }
    // Removes `count` elements from `at` on.
    void remove(qsizetype at, qsizetype count = 1)
    {
        if (count <= 0)
            return;
        moveDown(at + count, at, m_size - at - count);
        dropLast(count);
    }
    void insert(qsizetype at, T value)
    {
        append(T());
        for (qsizetype i = m_size - 1; i > at; --i)
            (*this)[i] = std::move((*this)[i - 1]);
        (*this)[at] = std::move(value);
    }
    // Drops the elements of the last block and its room: a long vector let go a block
    // at a time.
    void dropLastChunk()
    {
        if (m_chunks.empty())
            return;
        m_size -= qsizetype(m_chunks.back().size());
        m_chunks.pop_back();
    }
    void clear()
    {
        m_chunks.clear();
        m_chunks.shrink_to_fit();
        m_size = 0;
    }
    // The bytes of the elements' room, used or not.
    qint64 capacityBytes() const
    {
        qint64 total = 0;
        for (const std::vector<T> &chunk : m_chunks)
            total += qint64(chunk.capacity() * sizeof(T));
        return total;
    }

    // Moves `n` elements from `from` on down to `to` (at most `from`), a block's run at a
    // time; those left behind past the moved ones keep their moved-from values.
    void moveDown(qsizetype from, qsizetype to, qsizetype n)
    {
        while (n > 0) {
            const qsizetype run = std::min({n, ChunkSize - (from & Mask), ChunkSize - (to & Mask)});
            T *src = &(*this)[from];
            std::move(src, src + run, &(*this)[to]);
            from += run;
            to += run;
            n -= run;
        }
    }

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const_iterator(const ChunkedVector *v, qsizetype i) : m_v(v), m_i(i) {}
        reference operator*() const { return (*m_v)[m_i]; }
        pointer operator->() const { return &(*m_v)[m_i]; }
        reference operator[](difference_type n) const { return (*m_v)[m_i + n]; }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_i;
            return was;
        }
        const_iterator &operator--()
        {
            --m_i;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator was = *this;
            --m_i;
            return was;
        }
        const_iterator &operator+=(difference_type n)
        {
            m_i += n;
            return *this;
        }
        const_iterator &operator-=(difference_type n)
        {
            m_i -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return a.m_i - b.m_i;
        }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b)
        {
            return a.m_i <=> b.m_i;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_i == b.m_i;
        }

    private:
        const ChunkedVector *m_v = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

private:
    static constexpr qsizetype Mask = ChunkSize - 1;

    // The first block grows as a short list needs; each later one is made whole.
    void roomForOneMore()
    {
        if (m_chunks.empty()) {
            m_chunks.emplace_back();
        } else if (m_chunks.back().size() == size_t(ChunkSize)) {
            m_chunks.emplace_back();
            m_chunks.back().reserve(size_t(ChunkSize));
        }
    }
    // A block never grows past its size.
    static void roomIn(std::vector<T> &chunk, size_t need)
    {
        if (need > chunk.capacity())
            chunk.reserve(std::min(size_t(ChunkSize), std::max(need, chunk.capacity() * 2)));
    }
    void dropLast(qsizetype count)
    {
        while (count > 0) {
            std::vector<T> &chunk = m_chunks.back();
            const size_t take = std::min(size_t(count), chunk.size());
            chunk.resize(chunk.size() - take);
            count -= qsizetype(take);
            m_size -= qsizetype(take);
            if (chunk.empty() && m_chunks.size() > 1)
                m_chunks.pop_back();
        }
    }
    std::vector<std::vector<T>> m_chunks;
    qsizetype m_size = 0;
};

} // namespace platform
