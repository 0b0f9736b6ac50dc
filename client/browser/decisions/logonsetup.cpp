#include "client/browser/decisions/logonsetup.h"

#include "platform/core/comerror.h"

#include <exception>

namespace browserdecisions {

void LogonSetup::add(SetupStep step, std::function<void()> action)
{
    m_steps.append({step, std::move(action)});
}

std::optional<LogonSetup::Failure> LogonSetup::run()
{
    m_done.clear();
    // Marked first: a failed set-up is not run again by the next activation,
    // or it would add a second set of tools and registrations.
    m_setUp = true;
    for (const auto &[step, action] : m_steps) {
        try {
            action();
        } catch (const platform::ComError &e) {
            return Failure{step, e.description()};
        } catch (const std::exception &e) {
            return Failure{step, QString::fromLocal8Bit(e.what())};
        }
        m_done.append(step);
    }
    return std::nullopt;
}

} // namespace browserdecisions
