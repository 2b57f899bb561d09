// Coins fly from a reward offer to the level's coin counter when the balance rises; the
// counter shows the new balance when the last one lands. Sits between the offer's panel and
// the HUD's BalanceCounter, which it holds still while its panel is up.
#pragma once

#include <cstdint>
#include <vector>

#include "content/LevelHud.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace content {

class CoinShower : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> coins;  ///< hidden icons on the panel's canvas
  eng::Ref<ui::RectTransform> from;              ///< where they start (the amount's pill)

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Burst(int32_t balance);
  void Unclaim();
  int32_t seen_ = 0;
  eng::Ref<BalanceCounter> claimed_;  ///< the counter this shower writes while its panel is up
};

}  // namespace content
