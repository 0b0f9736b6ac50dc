#include "tests/support/tempregistry.h"

#include <QDir>

namespace testsupport {

TempRegistry::TempRegistry()
    : m_registry{"QUORVEL_REGISTRY_DIR", qgetenv("QUORVEL_REGISTRY_DIR"),
                 qEnvironmentVariableIsSet("QUORVEL_REGISTRY_DIR")},
      m_key{"QUORVEL_SERVER_KEY", qgetenv("QUORVEL_SERVER_KEY"),
            qEnvironmentVariableIsSet("QUORVEL_SERVER_KEY")}
{
    qputenv(m_registry.name, m_dir.path().toLocal8Bit());
    qputenv(m_key.name,
            QDir(m_dir.path()).filePath(QStringLiteral("mail-server.key")).toLocal8Bit());
}

TempRegistry::~TempRegistry()
{
    for (const Saved *s : {&m_registry, &m_key}) {
        if (s->set)
            qputenv(s->name, s->value);
        else
            qunsetenv(s->name);
    }
}

} // namespace testsupport
