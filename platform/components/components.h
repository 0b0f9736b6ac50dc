#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Creation of objects by their programmatic identifier ("Library.Class"),
// as callers that know a class only by name need it (report parameter
// controls, the alert-server proxy, the report viewer).
class Components
{
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    // Error number when no class is registered under the identifier.
    static constexpr long CannotCreateError = 429;

    // Registering an identifier again replaces its factory.
    static void registerFactory(const QString &progId, Factory factory);
    static void unregisterFactory(const QString &progId);
    static bool isRegistered(const QString &progId);

    // Identifiers compare case-insensitively. Throws ComError(CannotCreateError).
    static std::unique_ptr<QObject> create(const QString &progId);

    template <typename T> static std::unique_ptr<T> createAs(const QString &progId)
    {
        std::unique_ptr<QObject> o = create(progId);
        if (auto *t = qobject_cast<T *>(o.get())) {
            o.release();
            return std::unique_ptr<T>(t);
        }
        throwWrongType(progId);
        return nullptr;
    }

private:
    [[noreturn]] static void throwWrongType(const QString &progId);
};

} // namespace platform
