#pragma once

namespace pendrel {

// Reads the attachments root, the addresses of the accounts and the default
// sender into the client-wide variables. A failure is shown; what was read
// before it stays.
void LoadClientConfiguration();

} // namespace pendrel
