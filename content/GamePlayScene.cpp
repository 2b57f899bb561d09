#include "content/Scenes.h"

namespace content {

void BuildGamePlayScene(const Content&) {}

}  // namespace content
