// A still game draws nothing: once a level has settled (ropes at rest, no tween, no
// animation, no ad), ten seconds without input draw no frame; a tween, a drag of a rope
// head and an ad creative each bring frames back. On the level map only the pulsing marker
// of the furthest level and the double-coins offer are drawn again, a few times a second and
// in their own squares, in the first level only the tutorial hand, and on the complete panel
// only the multiplier's needle and the factor it shows; a tap brings whole frames back. The
// game is stepped frame by frame with the renderer's Render phase on, as in a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "content/RewardPanels.h"
#include "gameplay/BoardView.h"
#include "menus/MultiRewardSc.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/Sdk.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "tests/look/DrawnGame.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

constexpr int kLevel = 8;  // no tutorial hand moving on this board

class Rest : public look_test::DrawnGame {
 protected:
  void SetUp() override { Open(kLevel); }
  void Open(int level) {
    StartDrawn();
    if (IsSkipped()) return;
    ASSERT_TRUE(tools::OpenLevel(launch->engine(), level));
  }
  /// Steps until a whole second passes without a drawn frame; false if that takes longer
  /// than `maxSeconds`.
  bool Settle(double maxSeconds = 20.0) {
    long drawn = renderer->framesDrawn();
    double quietSince = launch->engine().unscaledTime();
    return launch->RunUntil(
        [&] {
          if (renderer->framesDrawn() != drawn)
            drawn = renderer->framesDrawn(), quietSince = launch->engine().unscaledTime();
          return launch->engine().unscaledTime() - quietSince >= 1.0;
        },
        maxSeconds);
  }
  /// Frames drawn while `act` runs and `seconds` pass after it.
  long DrawnBy(const std::function<void()>& act, double seconds) {
    const long before = renderer->framesDrawn();
    act();
    launch->Seconds(seconds);
    return renderer->framesDrawn() - before;
  }
};

TEST_F(Rest, ASettledLevelDrawsNoFrameInTenSecondsWithoutInput) {
  ASSERT_TRUE(Settle()) << "the level never came to rest";
  const long skippedBefore = renderer->framesSkipped();
  EXPECT_EQ(DrawnBy([] {}, 10.0), 0);
  EXPECT_GT(renderer->framesSkipped() - skippedBefore, 500) << "the Render phase kept running";
}

TEST_F(Rest, ATweenAndAnAdCreativeWakeTheDrawing) {
  ASSERT_TRUE(Settle());
  eng::GameObject* button = launch->Find("StoreBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_GT(DrawnBy([&] { tween::DoScale(button->transform(), 1.3f, 0.3f); }, 0.5), 10) << "a tween";

  ASSERT_TRUE(Settle());
  adsdk::NetworkConfig config;
  config.defaults.latencyMs = 20;
  adsdk::Sdk::Get().Configure(config);
  auto ad = adsdk::InterstitialAd::Create("ca-app-pub-0000000000000000/1000010100");
  ad->LoadAd({});
  ASSERT_TRUE(launch->RunUntil([&] { return ad->IsLoaded(); }, 2.0));
  EXPECT_GT(DrawnBy([&] { ad->Show(); }, 0.3), 0) << "an ad creative";
  EXPECT_TRUE(adsdk::Sdk::Get().presentation());
}

TEST_F(Rest, ADragWakesTheDrawing) {
  ASSERT_TRUE(Settle());
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  const glm::vec3 head = view.HeadPosition(0, 0);
  EXPECT_GT(DrawnBy(
                [&] {
                  eng::Input::Press(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
                  launch->Frame();
                  eng::Input::Move(tools::PointerFor(head, head + glm::vec3(0.6f, 0.0f, 0.4f)));
                },
                0.3),
            10)
      << "a drag";
  eng::Input::Release(tools::PointerFor(head, head + glm::vec3(0.6f, 0.0f, 0.4f)));
}

// The first level's tutorial hand strokes and pulses forever: 12 poses a second, so the
// frames between draw nothing, and a frame drawn around it equals one drawn whole.
class TutorialRest : public Rest {
 protected:
  void SetUp() override { Open(0); }
};

TEST_F(TutorialRest, TheHandIsDrawnAFewTimesASecond) {
  launch->Seconds(6.0);  // the ropes settle; the hand goes on
  eng::GameObject* hand = launch->Find("Pointer");
  ASSERT_NE(hand, nullptr);
  const glm::vec3 start = hand->transform().position();
  const long before = renderer->framesDrawn();
  bool moved = false;
  for (int f = 0; f < 600; ++f) {  // ten seconds
    launch->Frame();
    moved = moved || hand->transform().position() != start;
  }
  EXPECT_TRUE(moved) << "the hand strokes";
  const long frames = renderer->framesDrawn() - before;
  EXPECT_GT(frames, 50);
  EXPECT_LE(frames, 10 * 15) << "12 poses a second, and one as each stroke and pulse ends";
  // The board's backdrop keeps its items' colours rounded: a level drawn whole differs by
  // a few levels of a channel, never more.
  EXPECT_LE(PartsFromWhole(), 6) << "the parts drawn differ from the whole";
}

// The complete panel's needle sweeps until the player stops it: posed 24 times a second, each
// pose redraws the dial and the claim button's factor only, and a tap stops the needle on the
// factor of the zone it is drawn in.
class CompleteRest : public Rest {
 protected:
  void SetUp() override {
    Open(0);
    if (IsSkipped()) return;
    tools::StartAutoplay(tools::AutoplaySettings::Quick());
    ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("ClaimBtn") && !launch->Visible("AdBreak"); }, 60.0))
        << "the level is won";
    launch->Seconds(4.0);  // the panel's entrance and the confetti end
    needle = launch->Find("Needle");
    ASSERT_NE(needle, nullptr);
    offer = eng::FindFirstObjectOfType<MultiRewardSc>();
    ASSERT_NE(offer, nullptr);
  }
  float NeedleDegrees() const {
    const glm::vec3 x = needle->transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
  }
  /// The factor of the zone the needle is drawn in, or 0 within half a degree of an edge.
  int32_t FactorShown() const {
    const float d = std::abs(NeedleDegrees());
    for (float edge : content::kZoneEdges)
      if (std::abs(d - edge) < 0.5f) return 0;
    return content::ZoneFactorAt(d);
  }
  eng::GameObject* needle = nullptr;
  MultiRewardSc* offer = nullptr;
};

TEST_F(CompleteRest, OnlyTheNeedleIsDrawnAFewTimesASecondAndATapReadsWhatIsShown) {
  const ui::Rect dial = launch->Find("Dial")->GetComponent<ui::RectTransform>()->screenRect();
  const ui::Rect claim = launch->Find("ClaimBtn")->GetComponent<ui::RectTransform>()->screenRect();
  const glm::vec2 lo = glm::min(dial.min, claim.min) - 4.0f, hi = glm::max(dial.max(), claim.max()) + 4.0f;
  const long before = renderer->framesDrawn();
  int outside = 0, misread = 0;
  for (int f = 0; f < 600; ++f) {  // ten seconds
    const long drawn = renderer->framesDrawn();
    launch->Frame();
    if (const int32_t shown = FactorShown()) misread += offer->RewardMultiple != shown;
    if (renderer->framesDrawn() == drawn) continue;
    for (const glm::ivec4& a : renderer->lastAreas()) outside += a.x < lo.x || a.y < lo.y || a.z > hi.x || a.w > hi.y;
  }
  const long frames = renderer->framesDrawn() - before;
  EXPECT_GT(frames, 100) << "the needle sweeps";
  EXPECT_LE(frames, 10 * 25) << "24 poses a second";
  EXPECT_EQ(outside, 0) << "a drawn frame reached beyond the dial and the claim button";
  EXPECT_EQ(misread, 0) << "the factor differs from the zone under the needle drawn";
  EXPECT_LE(PartsFromWhole(), 6) << "the parts drawn differ from the whole";

  for (int f = 0; f < 7 && FactorShown() == 0; ++f) launch->Frame();  // off an edge
  launch->Tap("ClaimBtn");
  const float stopped = NeedleDegrees();
  ASSERT_NE(FactorShown(), 0) << "stopped on an edge";
  EXPECT_EQ(offer->RewardMultiple, FactorShown()) << "the tap reads the needle where it is drawn";
  launch->Seconds(0.5);
  EXPECT_FLOAT_EQ(NeedleDegrees(), stopped) << "the needle stays where the tap stopped it";
}

class MapRest : public look_test::DrawnGame {
 protected:
  void SetUp() override {
    StartDrawn();
    if (IsSkipped()) return;
    launch->engine().LoadSceneNow(0);
    ASSERT_TRUE(launch->ReachScene("Start", 4.2));
    launch->Frame();
    launch->Tap("AgreeBtn");
    ASSERT_TRUE(launch->ReachScene("MainMenu", 6.0));
    launch->Seconds(3.0);  // the map's entrance
  }
  /// The largest screen size of the pulsing parts: the furthest level's marker and the
  /// double-coins offer.
  glm::vec2 Pulsing() {
    glm::vec2 most(0.0f);
    int count = 0;
    for (eng::GameObject* o : launch->engine().AllObjects())
      if (auto* a = o->GetComponent<anim::Animator>(); a && o->activeInHierarchy() && a->currentState() == "Pulse")
        ++count, most = glm::max(most, o->GetComponent<ui::RectTransform>()->screenRect().size);
    EXPECT_EQ(count, 2);
    return most;
  }
};

TEST_F(MapRest, OnlyThePulsingPartsAreDrawnAFewTimesASecond) {
  const glm::vec2 marker = Pulsing();
  const long before = renderer->framesDrawn();
  int outside = 0;
  for (int f = 0; f < 600; ++f) {  // ten seconds
    const long drawn = renderer->framesDrawn();
    launch->Frame();
    if (renderer->framesDrawn() == drawn) continue;
    for (const glm::ivec4& a : renderer->lastAreas())
      outside += a.z - a.x > marker.x * 1.6f + 8.0f || a.w - a.y > marker.y * 1.6f + 8.0f;  // its outline and shadow
  }
  const long frames = renderer->framesDrawn() - before;
  EXPECT_GT(frames, 0) << "the marker pulses";
  EXPECT_LE(frames, 10 * 13) << "the pulses need 10 poses a second (and one as each loop wraps), on the same frames";
  EXPECT_EQ(outside, 0) << "a drawn frame reached beyond the marker";
  EXPECT_EQ(PartsFromWhole(), 0) << "drawn in parts, the frame differs from it drawn whole";
}

TEST_F(MapRest, ATapBringsWholeFramesBack) {
  launch->Tap("FooterStore");
  const long before = renderer->framesDrawn();
  launch->Seconds(0.5);
  EXPECT_GT(renderer->framesDrawn() - before, 20) << "the store slides in";
}

}  // namespace
