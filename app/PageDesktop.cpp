#include "app/Page.h"

namespace app::page {

void Watch() {}
bool Hidden() { return false; }
void GameEnded() {}
void GiveTurn() {}

}  // namespace app::page
