#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace servershell {

// One copy of a program per settings folder (the machine's, or a test's):
// the lock lives beside our registry files and dies with its process.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &programName);
    ~SingleInstance();

    // False when another copy holds the lock.
    bool isFirst() const { return m_first; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

} // namespace servershell
