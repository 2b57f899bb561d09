#include "content/Scenes.h"

namespace content {

void BuildSplashScene(const Content&) {}

}  // namespace content
