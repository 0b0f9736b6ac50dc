#pragma once

#include <QString>
#include <sys/types.h>

// The suite's shared data (the database and its journals, received mail
// files, the server log) belongs to the team's group and to no other local
// account: files 0660, folders 0770, whatever the process's umask. A user's
// own files (settings, the personal word list, a lock, an export) are his
// alone: 0600.
namespace platform::filemodes {

inline constexpr mode_t SharedFile = 0660;
inline constexpr mode_t SharedFolder = 0770;
inline constexpr mode_t PrivateFile = 0600;

// Makes the folder and the missing folders above it, each made 0770. False
// when it cannot be made.
bool makeSharedFolder(const QString &path);
// Gives a file just made by this process the mode 0660; false when it cannot.
bool shareNewFile(int fd);
bool shareNewFile(const QString &path);
// Gives a file of this process the mode 0600 before anything is written to
// it; false when it cannot.
bool keepPrivate(int fd);
bool keepPrivate(const QString &path);

// A file of ours found with more rights than `allowed` (a copy, an old umask)
// loses the others, when this process owns it. Returns the line that says so,
// empty when nothing was changed.
QString narrow(const QString &path, mode_t allowed);

} // namespace platform::filemodes
