#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace testsupport {

// Points the settings files (our registry) and the mail server's key file at
// a temp folder for one test.
class TempRegistry
{
public:
    TempRegistry();
    ~TempRegistry();
    QString path() const { return m_dir.path(); }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_dir;
    Saved m_registry;
    Saved m_key;
};

} // namespace testsupport
