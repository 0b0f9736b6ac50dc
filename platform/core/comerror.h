#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// A numbered error as the suite's libraries raise it: the number and source say
// who failed, the description is what the user is shown.
class ComError : public std::exception
{
public:
    ComError(long number, QString source, QString description);

    long number() const noexcept { return m_number; }
    const QString &source() const noexcept { return m_source; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

} // namespace platform
