// Keeps a bottom-anchored bar standing on the bottom banner, whatever the screen's size: the
// banner's height comes from the ads SDK's layout, the bar's lift from its canvas's scale.
#pragma once

#include "platform/engine/Component.h"

namespace content {

class BannerClearance : public eng::Component {
 public:
  void LateUpdate() override;
};

}  // namespace content
