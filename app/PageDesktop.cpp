#include "app/Page.h"

namespace app::page {

void Watch() {}
bool Hidden() { return false; }
void GameEnded() {}

}  // namespace app::page
