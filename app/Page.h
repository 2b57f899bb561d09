// The page around the browser build: a hidden page suspends its sound and the game's time,
// leaving it writes the save out, a quit ends on the page's own goodbye, and a long start-up
// lets the page breathe. On the desktop there is no page and these do nothing.
#pragma once

namespace app::page {

/// Starts listening for the page being hidden, shown and left.
void Watch();
/// True while the page is hidden: the loop then steps nothing, so game time stands still.
bool Hidden();
/// The player quit: the page stops the sound and says the progress is kept.
void GameEnded();
/// The game could not start (it has said why on stderr): the page says so. The browser's
/// runtime tells the page itself only of a stop before the start-up's first turn.
void CannotStart(int status);
/// Gives the browser a turn (it handles input and paints, and the task running the game
/// ends) and comes back at once: a long start-up takes turns between its parts.
void GiveTurn();

}  // namespace app::page
