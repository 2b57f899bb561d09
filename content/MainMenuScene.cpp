#include "content/Scenes.h"

namespace content {

void BuildMainMenuScene(const Content&) {}

}  // namespace content
