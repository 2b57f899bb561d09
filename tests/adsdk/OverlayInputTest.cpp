// A press the SDK takes (on a full-screen ad, its close button or a banner) never reaches
// the game's UI below: not on its down, not on its up, not on the frames after the ad is
// gone. A button fills the screen under every ad here and counts its clicks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Input.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr const char* kUnit = "ca-app-pub-0000000000000000/1000000001";

/// Loads an ad of one format and puts it on screen; the ad is kept until the case ends.
using Presenter = std::function<std::shared_ptr<adsdk::FullScreenAd>(test::TestDriver&)>;

template <class Ad>
std::shared_ptr<adsdk::FullScreenAd> CreateAndShow(test::TestDriver& driver) {
  auto ad = Ad::Create(kUnit);
  ad->LoadAd({});
  driver.Seconds(0.2);
  ad->Show();
  return ad;
}

/// The second family hands its ad over on the worker thread.
template <class Ad, class Load>
std::shared_ptr<Ad> HandedOver(test::TestDriver& driver, Load load) {
  std::mutex mutex;
  std::shared_ptr<Ad> got;
  load([&](std::shared_ptr<Ad> ad, std::optional<adsdk::AdError>) {
    std::lock_guard lock(mutex);
    got = std::move(ad);
  });
  driver.Seconds(0.2);
  std::lock_guard lock(mutex);
  return got;
}

struct Format {
  const char* name;
  Presenter present;
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

const Format kFormats[] = {
    // The game's video ad is an interstitial object on its own units.
    {"Interstitial", CreateAndShow<adsdk::InterstitialAd>},
    {"RewardedVideo", CreateAndShow<adsdk::RewardedAd>},
    {"RewardedInterstitial",
     [](test::TestDriver& driver) -> std::shared_ptr<adsdk::FullScreenAd> {
       auto ad = HandedOver<adsdk::RewardedInterstitialAd>(
           driver, [](auto cb) { adsdk::RewardedInterstitialAd::Load(kUnit, {}, cb); });
       if (ad) ad->Show(nullptr);
       return ad;
     }},
    {"AppOpen",
     [](test::TestDriver& driver) -> std::shared_ptr<adsdk::FullScreenAd> {
       auto ad = HandedOver<adsdk::AppOpenAd>(
           driver, [](auto cb) { adsdk::AppOpenAd::Load(kUnit, adsdk::ScreenOrientation::Portrait, {}, cb); });
       if (ad) ad->Show();
       return ad;
     }},
};

/// Where the press lands and how long it is held.
struct Press {
  const char* name;
  bool onClose;    ///< on the close button (else on the ad's picture)
  int heldFrames;  ///< frames between the down and the up (0: the up comes the next frame)
  bool adClosed;   ///< what the press does to the ad
};

void PrintTo(const Press& p, std::ostream* os) { *os << p.name; }

const Press kPresses[] = {
    {"CloseReleasedTheNextFrame", true, 0, true},
    {"CloseHeldAWhile", true, 20, true},
    {"PictureTapped", false, 0, false},
    {"PictureHeldAWhile", false, 20, false},
};

class OverlayInput : public ::testing::TestWithParam<std::tuple<Format, Press>> {
 protected:
  OverlayInput() {
    adsdk::NetworkConfig config;
    config.defaults.latencyMs = 100;
    config.rewardSeconds = 1.0;
    adsdk::Sdk::Get().Configure(config);
    ui::Node canvas = ui::MakeCanvas("Game");
    under = canvas.AddButton("Under", "Settings").Fill().OnClick([this] { ++clicks; }).button();
  }
  adsdk::Sdk& sdk() { return adsdk::Sdk::Get(); }
  glm::vec2 CloseCentre() const {
    const auto c = adsdk::Sdk::Get().creativeLayout().close;
    return {c.x + c.w / 2, c.y + c.h / 2};
  }
  /// A press and release at `at`, `held` frames apart, then a few frames more.
  void Tap(glm::vec2 at, int held = 0) {
    eng::Input::Press(at);
    driver.Frame();
    driver.Frames(held);
    eng::Input::Release(at);
    driver.Frames(3);
  }

  test::TestDriver driver{0.02};
  ui::Button* under = nullptr;
  int clicks = 0;
};

TEST_P(OverlayInput, APressTheAdTakesNeverReachesTheButtonBelow) {
  const auto& [format, press] = GetParam();
  auto ad = format.present(driver);
  ASSERT_TRUE(ad);
  ASSERT_TRUE(sdk().presentation());
  Tap(press.onClose ? CloseCentre() : glm::vec2(270, 480), press.heldFrames);
  EXPECT_EQ(sdk().presentation().has_value(), !press.adClosed);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(under->isPressed());
  if (sdk().presentation()) sdk().CloseFullScreenAd();
  driver.Frames(2);
  EXPECT_EQ(clicks, 0) << "nothing is left over for the frames after the ad";
  Tap(CloseCentre());
  EXPECT_EQ(clicks, 1) << "the next press is the game's again";
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, OverlayInput,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kPresses)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class OverlayInputOther : public OverlayInput {};

// An ad that comes up while a press on the game is held takes the rest of it: the release
// under the ad clicks nothing.
TEST_F(OverlayInputOther, AnAdShownDuringAPressTakesItsRelease) {
  eng::Input::Press({100, 100});
  driver.Frame();
  ASSERT_TRUE(under->isPressed());
  auto ad = CreateAndShow<adsdk::InterstitialAd>(driver);
  ASSERT_TRUE(sdk().presentation());
  eng::Input::Release({100, 100});
  driver.Frames(3);
  EXPECT_EQ(clicks, 0);
}

// A banner's tap opens the advertiser and is not a tap on the game beneath it.
TEST_F(OverlayInputOther, ABannerTapReachesNoButtonBelow) {
  auto banner = adsdk::BannerView::Create(kUnit, adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom);
  int bannerClicks = 0;
  banner->OnAdClicked += [&] { ++bannerClicks; };
  banner->LoadAd({});
  driver.Seconds(0.2);
  ASSERT_TRUE(banner->onScreen());
  const auto r = adsdk::BannerRect(banner->size(), banner->position(), eng::Screen::width(), eng::Screen::height());
  Tap({r.x + r.w / 2, r.y + r.h / 2});
  Tap({r.x + r.w / 2, r.y + r.h / 2}, 20);
  EXPECT_EQ(bannerClicks, 2);
  EXPECT_EQ(clicks, 0);
  Tap({r.x + r.w / 2, r.y + r.h + 20});
  EXPECT_EQ(clicks, 1) << "just above the banner is the game";
}

}  // namespace
