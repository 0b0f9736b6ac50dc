#pragma once

namespace transport {

// The values are the control's protocol numbers.
enum class Protocol
{
    Smtp = 0,
    Pop3 = 1,
};

} // namespace transport
