#pragma once

#include <QtGlobal>

// How a packed row is laid out in its block (rowpacker.h, packedrows.h): the number of
// values, then each value as its kind's byte and what follows it.
namespace platform::db::packed {

// What a value is, in the byte before it.
enum Kind : quint8
{
    Invalid,
    Null, // the type's id follows
    False,
    True,
    Int, // the rest: zigzag lengths
    LongLong,
    UInt,
    ULongLong,
    Double,     // eight bytes
    Text,       // the UTF-8 length and bytes
    SharedText, // the text's number
    EmptyText,
    LocalTime, // milliseconds since the epoch
    Utc,
    OffsetTime, // the offset's seconds, then the milliseconds
    Other,      // the number of the value kept as it came
    OddRow,     // the only byte: the number of the row kept as it came
};

// Big enough that a block's unused end stays a small share of it.
constexpr quint32 BlockSize = 1u << 20;

inline char *putNumber(char *out, quint64 n)
{
    while (n >= 0x80) {
        *out++ = char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

inline quint64 getNumber(const char *&in)
{
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*in++);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

inline quint64 zigzag(qint64 n)
{
    return (quint64(n) << 1) ^ quint64(n >> 63);
}

inline qint64 unzigzag(quint64 n)
{
    return qint64(n >> 1) ^ -qint64(n & 1);
}

} // namespace platform::db::packed
