#pragma once

#include <QByteArray>

// Small makers of test mail.
namespace testsupport {

// A mail written with "\n" line ends, given the CR LF ends mail has.
inline QByteArray crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// `size` bytes of every value, different for each seed: attachment content
// that a lost or changed byte shows up in.
inline QByteArray patternBytes(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 131 + seed * 17) & 0xff);
    return b;
}

} // namespace testsupport
