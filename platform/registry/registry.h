#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace platform {

// Keys and string values kept in an INI file, standing in for the machine's
// registry. Key paths are written the registry way ("Software\QuorvelApp").
//
// The machine root lives in a system file; when that is not writable the
// user's own file is used, and reads fall back to the system file.
// QUORVEL_REGISTRY_DIR moves both roots into one folder (tests, portable use).
class Registry
{
public:
    enum class Root
    {
        LocalMachine,
        ClassesRoot
    };

    // Error number for a key or value that does not exist.
    static constexpr long MissingKeyError = 2;

    explicit Registry(Root root = Root::LocalMachine);
    ~Registry();

    bool keyExists(const QString &key) const;
    void createKey(const QString &key);
    // Removes the key with every sub-key and value; a missing key is no error.
    void deleteKey(const QString &key);

    // Throws ComError(MissingKeyError) when the key or the value is missing.
    QString value(const QString &key, const QString &name) const;
    // Creates the key when missing.
    void setValue(const QString &key, const QString &name, const QString &value);

    QString filePath() const;

    // The folder of the user's own settings file, made when missing: where a
    // user's own files beside the settings (a personal word list) belong.
    static QString userFolder();

private:
    QSettings *readerFor(const QString &key) const;

    std::unique_ptr<QSettings> m_writable;
    std::unique_ptr<QSettings> m_system; // null when the writable file is the system one
};

} // namespace platform
