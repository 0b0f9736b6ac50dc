#pragma once

namespace wardell {

// The console's start-up: the splash window, the database connection (the
// connection dialog until the user cancels), the log-on, the administrator
// test, the console's state and the main window. True when the main window
// is shown; false when the console ends here (nothing more to do).
bool startConsole();

} // namespace wardell
