#include "content/Scenes.h"

namespace content {

eng::GameObject* BuildStore(const Content&) { return nullptr; }

}  // namespace content
