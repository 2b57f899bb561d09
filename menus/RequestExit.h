// What a request to close the game (the window's close button, a phone's back key) does:
// in the main menu it opens the exit confirmation, whose Quit ends the run; anywhere else
// (splash, consent, a level, the menu already loading a level) the game quits at once.
//
// The app wires it to the window: `window->onCloseRequested = [&] { menus::RequestExit();
// window->ClearCloseRequest(); };` so that a later close (after "Stay") is heard again.
#pragma once

namespace menus {

/// Returns true when the exit confirmation is showing (opened now or already up), false
/// when the game was asked to quit.
bool RequestExit();

}  // namespace menus
