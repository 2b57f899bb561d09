/*
 * Stubs the page hooks for the desktop, where Hidden stays false.
 */
#include "app/Page.h"

namespace app::page {

void Watch() {}
bool Hidden() { return false; }
void GameEnded() {}
void CannotStart(int) {}
void GiveTurn() {}

}  // namespace app::page
