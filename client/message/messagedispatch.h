#pragma once

#include <QString>
#include <functional>

namespace message {

// The steps of one command of the message window. A step that fails with
// error 5 (invalid argument) or 91 (no object) is passed over and the command
// goes on; 32755 (a cancelled dialog) ends it without a word; any other error
// ends it and is shown.
class Steps
{
public:
    void operator()(const std::function<void()> &step);
    bool ended() const { return m_ended; }

private:
    bool m_ended = false;
};

// The number at the start of a tool name, 0 when there is none ("17" 17, "3a" 3).
int leadingNumber(const QString &name);

} // namespace message
