#include "platform/core/comerror.h"

namespace platform {

ComError::ComError(long number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(QStringLiteral("%1 (%2): %3")
                 .arg(m_source)
                 .arg(m_number)
                 .arg(m_description)
                 .toStdString())
{
}

} // namespace platform
