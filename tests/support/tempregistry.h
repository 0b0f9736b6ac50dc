#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace testsupport {

// Points the settings files (our registry) at a temp folder for one test.
class TempRegistry
{
public:
    TempRegistry();
    ~TempRegistry();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace testsupport
