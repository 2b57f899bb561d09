// SIGTERM and SIGINT (logout, shutdown, Ctrl-C in a terminal): the run ends at the next
// frame's end and closes the save, in any scene. The window's close button is not a signal:
// it keeps the menu's exit confirmation.
#pragma once

namespace app {

/// Installs the handlers; SDL must not install its own (they would turn a signal into a
/// close request).
void QuitOnTerminationSignals();

/// The signal that asked the run to end, or 0.
int TerminationSignal();

}  // namespace app
