// Lifting a bar over the bottom banner (see BannerClearance.h).
#include "content/BannerClearance.h"

#include "content/RewardPanels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

// Sets the bar's height above its anchor afresh each frame, so a resized screen is followed, and
// leaves x alone. Without a RectTransform on a canvas it does nothing.
void BannerClearance::LateUpdate() {
  auto* rt = gameObject().GetComponent<ui::RectTransform>();
  ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas) return;
  // Pixels to canvas units: 150 px at scale 1.5 lifts by 100.
  const float lift = BottomBannerPixels(eng::Screen::width(), eng::Screen::height()) / canvas->scaleFactor();
  rt->SetAnchoredPosition({rt->anchoredPosition().x, lift});
}

}  // namespace content
