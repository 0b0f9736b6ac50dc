#include "tests/support/tempregistry.h"

namespace testsupport {

TempRegistry::TempRegistry()
    : m_previous(qgetenv("QUORVEL_REGISTRY_DIR")),
      m_hadPrevious(qEnvironmentVariableIsSet("QUORVEL_REGISTRY_DIR"))
{
    qputenv("QUORVEL_REGISTRY_DIR", m_dir.path().toLocal8Bit());
}

TempRegistry::~TempRegistry()
{
    if (m_hadPrevious)
        qputenv("QUORVEL_REGISTRY_DIR", m_previous);
    else
        qunsetenv("QUORVEL_REGISTRY_DIR");
}

} // namespace testsupport
