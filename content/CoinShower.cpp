// The coins' flight from an offer to the level's counter (see CoinShower.h).
#include "content/CoinShower.h"

#include <cmath>
#include <string>

#include "foundation/CoinBalance.h"
#include "gameplay/GamePlayManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

ui::Text* CounterLabel() { return GamePlayManager::instance ? GamePlayManager::instance->CoinsTxt.get() : nullptr; }

// Null when no level manager exists, when it has no coin label, or when the label's object carries
// no BalanceCounter, so callers check before use.
BalanceCounter* Counter() {
  ui::Text* label = CounterLabel();
  return label ? label->gameObject().GetComponent<BalanceCounter>() : nullptr;
}

glm::vec2 ScreenCentre(const ui::RectTransform& rt) { return rt.screenRect().center(); }

}  // namespace

// The balance is sampled here so that a rise from before the panel opened sets off no flight. Any
// claim still held is given back before a new one is taken, which keeps one claim per shower.
void CoinShower::OnEnable() {
  seen_ = CoinBalance::Balance();
  Unclaim();
  if (BalanceCounter* counter = Counter()) {
    claimed_ = counter;
    ++counter->claims;
  }
}

void CoinShower::OnDisable() { Unclaim(); }

// A fall in the balance only moves the baseline: from 100 to 60 nothing flies, then from 60 to 80
// a burst starts.
void CoinShower::Update() {
  const int32_t now = CoinBalance::Balance();
  if (now > seen_) Burst(now);
  seen_ = now;
}

// Lowers the counter that was raised in OnEnable instead of looking it up again, since the label
// may have changed by now. Clearing claimed_ makes a second call harmless.
void CoinShower::Unclaim() {
  if (BalanceCounter* counter = claimed_.get()) --counter->claims;
  claimed_ = nullptr;
}

void CoinShower::Burst(int32_t balance) {
  ui::RectTransform* start = from.get();
  if (!start || coins.empty()) return;
  ui::Canvas* canvas = start->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  ui::Text* counter = CounterLabel();
  auto* counterRect = counter ? counter->gameObject().GetComponent<ui::RectTransform>() : nullptr;
  // Dividing by the scale turns screen pixels into canvas units: at scale 2, a centre at (400,
  // 800) becomes (200, 400). With no counter to aim for, the coins fly 600 units up.
  const glm::vec2 a = ScreenCentre(*start) / scale;
  const glm::vec2 b = counterRect ? ScreenCentre(*counterRect) / scale : a + glm::vec2(0.0f, 600.0f);
  eng::Ref<ui::Text> label = counter;
  for (size_t i = 0; i < coins.size(); ++i) {
    eng::GameObject* coin = coins[i].get();
    if (!coin) continue;
    const float turn = 2.3999632f * static_cast<float>(i);  // spread round the pill
    coin->SetActive(true);
    coin->transform().SetLocalPosition({a + 90.0f * glm::vec2(std::cos(turn), std::sin(turn)), 0.0f});
    coin->transform().SetLocalScale(glm::vec3(0.2f));
    tween::DoScale(coin->transform(), 1.0f, 0.2f);
    const bool last = i + 1 == coins.size();
    eng::Ref<eng::GameObject> ref = coin;
    // The 0.25 s delay lets the 0.2 s growth finish first, and each further coin leaves 0.07 s
    // later.
    tween::DoLocalMove(coin->transform(), {b, 0.0f}, 0.55f)
        .SetDelay(0.25f + 0.07f * static_cast<float>(i))
        .SetEase(tween::Ease::InQuad)
        .OnComplete([ref, last, label, balance] {
          if (eng::GameObject* c = ref.get()) c->SetActive(false);
          if (!last) return;
          if (ui::Text* t = label.get()) {
            t->text = std::to_string(balance);
            tween::DoShakeScale(t->gameObject().transform(), 0.4f, 0.25f, 12);
          }
        });
  }
  tween::DoShakeScale(start->gameObject().transform(), 0.4f, 0.2f, 10);
}

}  // namespace content
