// Canvas scaling from the reference resolution, blending width and height matches in log
// space so a taller or wider phone keeps the layout's proportions, or fitting the whole
// reference area on screen.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace ui {

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  if (expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
  const float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
  const float s = scaleFactor();
  return {eng::Screen::width() / s, eng::Screen::height() / s};
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  UISystem::Get();
}

}  // namespace ui
