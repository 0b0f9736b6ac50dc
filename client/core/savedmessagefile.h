#pragma once

#include <QString>
#include <memory>

namespace pendrel {

class Message;

// The saved message file (".vqm"): a message's property bag with a copy of
// each attached file inside it, so the file stands on its own.
//
// Layout, integers big-endian: the 8 bytes "QVQM\r\n\x1a\n", a 16-bit format
// version (1), the 64-bit length of the body, the SHA-256 of the body, then
// the body: a 32-bit entry count and per entry a name, a type byte and the
// value (1 text, 2 32-bit integer, 3 boolean byte, 4 file: its name and its
// bytes with a 64-bit length). Texts are UTF-8 with a 32-bit length. Every
// length is checked against what is left before anything is read, so a cut,
// altered or foreign file is refused rather than half read.
class SavedMessageFile
{
public:
    static constexpr qint64 MaxBytes = 256LL * 1024 * 1024;
    static constexpr quint16 Version = 1;

    // False after a failure, which is shown; a file of that name is then left as it was.
    // The file is its owner's alone (0600); copies an earlier, killed save of it left
    // beside it ("name.XXXXXX") are removed.
    static bool save(Message &message, const QString &path);

    struct Opened
    {
        std::shared_ptr<Message> message; // null when the file was refused (shown)
        bool show = false;                // the message had a window when it was saved
    };
    // Reads the message back; its attachments are unpacked into the client's
    // own folder. Opens no window and no program: showing it is the caller's choice.
    static Opened open(const QString &path);
};

} // namespace pendrel
