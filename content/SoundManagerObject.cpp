#include "content/Scenes.h"

namespace content {

eng::GameObject* BuildSoundManager(const Content&) { return nullptr; }

}  // namespace content
