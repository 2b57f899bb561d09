// The menu's coin labels in step with the balance (see BalanceLabels.h).
#include "content/BalanceLabels.h"

#include "foundation/CoinBalance.h"
#include "menus/MainMenu.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace content {

void BalanceLabels::OnEnable() { seen_ = CoinBalance::Balance(); }

void BalanceLabels::Update() {
  const int32_t now = CoinBalance::Balance();
  if (now == seen_) return;
  seen_ = now;
  if (MainMenu* menu = MainMenu::Instance.get()) {
    menu->UpdateCoins();
    for (auto& label : menu->Coins)
      if (ui::Text* t = label.get()) tween::DoShakeScale(t->gameObject().transform(), 0.4f, 0.25f, 12);
  }
}

}  // namespace content
