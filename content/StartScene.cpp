#include "content/Scenes.h"

namespace content {

void BuildStartScene(const Content&) {}

}  // namespace content
