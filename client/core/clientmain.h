#pragma once

namespace pendrel {

class Application;

// The client's start-up: makes the Application object that lives as long as
// the program and shows the main window through it, unless another copy of
// the client runs already (then nothing is shown and the program may end).
Application &Main();

} // namespace pendrel
