// What both window backends (SDL2, the browser's canvas) share.
#include "platform/engine/Engine.h"
#include "platform/render/Window.h"

namespace gfx {

glm::vec2 WindowPointToPixels(glm::vec2 point, glm::ivec2 ws, glm::ivec2 ds) {
  const float sx = ws.x > 0 ? static_cast<float>(ds.x) / ws.x : 1.0f;
  const float sy = ws.y > 0 ? static_cast<float>(ds.y) / ws.y : 1.0f;
  return {point.x * sx, (ws.y - point.y) * sy};
}

void Window::SetPaused(bool paused) {
  if (paused == paused_) return;  // the first focus gain is not a resume
  paused_ = paused;
  if (eng::Engine::HasCurrent()) eng::Engine::Current().NotifyApplicationPause(paused);
}

}  // namespace gfx
