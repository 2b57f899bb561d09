// The facade as game code uses it, against a recording stand-in implementation: the
// forwarders, showRewardedVideoAd, and the two scene components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsHandler.h"
#include "ads/MediationHandler.h"
#include "ads/MediumBannerHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/TestDriver.h"

namespace {

// Records which operation ran, with its position argument.
struct FakeFacade : MediationHandler {
  // Holds operations in call order. Tests compare the whole list, so an extra or repeated call
  // fails them as well as a missing one.
  std::vector<std::string> calls;
  // The one readiness answer a test can change; the other queries are fixed at false.
  bool rewardedInterstitialReady = false;
  // Empty until ShowRewardedInterstitialAd hands a delegate over, which lets a test tell a dropped
  // reward from one passed on.
  RewardUserDelegate kept;
  void Note(const std::string& s) { calls.push_back(s); }
  // Positions are recorded by their numeric value: Top reads 0, Bottom 1, TopRight 3, BottomLeft 4
  // and Center 6.
  static std::string Pos(BannerPosition p) { return std::to_string(static_cast<int>(p)); }

  bool IsRewardedAdReady() override { return false; }
  bool IsRewardedInterstitialAdReady() override { return rewardedInterstitialReady; }
  bool IsMediumBannerReady() override { return false; }
  bool IsSmallBannerReady() override { return false; }
  bool IsSmallAdaptiveBannerReady() override { return false; }
  bool IsSmallSmartBannerReady() override { return false; }
  bool IsVideoAdReady() override { return false; }
  bool IsInterstitialAdReady() override { return false; }
  void LoadSmallBanner() override { Note("LoadSmallBanner"); }
  void LoadMediumBanner() override { Note("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { Note("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { Note("LoadInterstitial"); }
  void LoadVideo() override { Note("LoadVideo"); }
  void LoadRewardedVideo() override { Note("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { Note("LoadRewardedInterstitial"); }
  void LoadAppOpenAd() override { Note("LoadAppOpenAd"); }
  void ShowInterstitial() override { Note("ShowInterstitial"); }
  void ShowVideo() override { Note("ShowVideo"); }
  void ShowSmallBanner(BannerPosition p) override { Note("ShowSmallBanner " + Pos(p)); }
  void ShowSmallAdaptiveBanner(BannerPosition p) override { Note("ShowSmallAdaptiveBanner " + Pos(p)); }
  void ShowSmallSmartBanner(BannerPosition p) override { Note("ShowSmallSmartBanner " + Pos(p)); }
  void ShowMediumBanner(BannerPosition p) override { Note("ShowMediumBanner " + Pos(p)); }
  void HideSmallBannerEvent() override { Note("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { Note("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { Note("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { Note("HideMediumBannerEvent"); }
  // The delegate is neither kept nor called here, so a reward can only be paid through the
  // rewarded interstitial.
  void ShowRewardedVideo(RewardUserDelegate d) override { Note("ShowRewardedVideo"); }
  void ShowRewardedInterstitialAd(RewardUserDelegate d) override {
    Note("ShowRewardedInterstitialAd");
    // Stored instead of called, so the test decides when the reward is earned.
    kept = std::move(d);
  }
  void ShowAppOpenAd() override { Note("ShowAppOpenAd"); }
  void SHowBannerAfterAppOpenAd() override {}
  void showLoading() override { Note("showLoading"); }
};

class Facade : public ::testing::Test {
 protected:
  Facade() {
    // Seven entries, so that the scene indices 0 to 6 used by the medium banner test can all be
    // loaded.
    driver.engine().SetBuildList({{"0", nullptr},
                                  {"1", nullptr},
                                  {"2", nullptr},
                                  {"3", nullptr},
                                  {"4", nullptr},
                                  {"5", nullptr},
                                  {"6", nullptr}});
    driver.engine().LoadSceneNow(2);
    auto* obj = eng::GameObject::Create("ads");
    // The fake has to outlive scene changes: the medium banner test loads six scenes and keeps
    // reading calls through the same pointer.
    eng::DontDestroyOnLoad(obj);
    fake = obj->AddComponent<FakeFacade>();
  }
  test::TestDriver driver;
  FakeFacade* fake = nullptr;
};

TEST_F(Facade, ForwardersCallTheirOperationWithTheSamePosition) {
  fake->ShowSbanner(BannerPosition::TopRight);
  fake->showSAdaptiveBanner(BannerPosition::Bottom);
  fake->ShowMbanner(BannerPosition::Center);
  fake->hideSmallBanner();
  fake->HideSmallAdaptiveBanner();
  fake->hideMediumBanner();
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"ShowSmallBanner 3", "ShowSmallAdaptiveBanner 1",
                                                   "ShowMediumBanner 6", "HideSmallBannerEvent",
                                                   "HideSmallAdaptiveBannerEvent", "HideMediumBannerEvent"}));
}

TEST_F(Facade, ShowRewardedVideoAdShowsARewardedInterstitialOrOnlyLoadsOne) {
  int paid = 0;
  fake->showRewardedVideoAd([&] { ++paid; });
  // With no ad ready the call turns into a load request, and the delegate is not held back for
  // when that load completes.
  EXPECT_EQ(fake->calls, std::vector<std::string>{"LoadRewardedInterstitial"});
  EXPECT_FALSE(fake->kept);  // dropped
  fake->rewardedInterstitialReady = true;
  fake->showRewardedVideoAd([&] { ++paid; });
  // Only the last entry is checked, because the load request from the first call is still in the
  // list.
  EXPECT_EQ(fake->calls.back(), "ShowRewardedInterstitialAd");
  ASSERT_TRUE(fake->kept);
  fake->kept();
  // Exactly one payment: the second delegate was run once, and the first, dropped earlier, never
  // ran.
  EXPECT_EQ(paid, 1);
}

TEST_F(Facade, AdsHandlerShowsAnInterstitialThroughTheFacadeItFound) {
  auto* handler = eng::GameObject::Create("button")->AddComponent<AdsHandler>();
  // Already set without a frame having run, so the lookup happens while the component is being
  // added. The facade must therefore exist before its handlers.
  EXPECT_EQ(handler->mediationHandler.get(), fake);
  handler->showAD();
  EXPECT_EQ(fake->calls, std::vector<std::string>{"ShowInterstitial"});
}

TEST_F(Facade, HandlersCreatedWithoutAFacadeDoNothing) {
  eng::Destroy(&fake->gameObject());
  // Lets the destruction take effect before the handlers look for a facade; fake must not be used
  // after this.
  driver.Frame();
  auto* obj = eng::GameObject::Create("panel");
  auto* ads = obj->AddComponent<AdsHandler>();
  auto* banner = obj->AddComponent<MediumBannerHandler>();
  EXPECT_FALSE(ads->mediationHandler);
  EXPECT_FALSE(banner->mediationHandler);
  ads->showAD();
  // Turning the panel off and on runs the medium banner handler's hide and show paths without a
  // facade; the test passes if both simply return.
  obj->SetActive(false);
  obj->SetActive(true);
}

TEST_F(Facade, MediumBannerHandlerPutsTheSmallBannerBackOnlyOutsideTheMenuAndLevelScenes) {
  struct Case {
    int scene;
    std::vector<std::string> onHide;
    bool line;
  };
  // Scenes 2, 3 and 5 only hide the medium banner. Scenes 0, 1 and 6 also show the small banner at
  // Top (0) and write the debug line.
  const Case cases[] = {
      {0, {"HideMediumBannerEvent", "ShowSmallBanner 0"}, true},
      {1, {"HideMediumBannerEvent", "ShowSmallBanner 0"}, true},
      {2, {"HideMediumBannerEvent"}, false},
      {3, {"HideMediumBannerEvent"}, false},
      {5, {"HideMediumBannerEvent"}, false},
      {6, {"HideMediumBannerEvent", "ShowSmallBanner 0"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    driver.engine().LoadSceneNow(c.scene);
    auto* panel = eng::GameObject::Create("panel");
    panel->AddComponent<MediumBannerHandler>();
    EXPECT_EQ(fake->calls, std::vector<std::string>{"ShowMediumBanner 4"});  // BottomLeft on becoming active
    fake->calls.clear();
    // Without this the line left by an earlier case could still be the last one captured, and a
    // scene that should write nothing would seem to have written it.
    eng::Debug::ClearCaptured();
    panel->SetActive(false);
    EXPECT_EQ(fake->calls, c.onHide);
    const auto lines = eng::Debug::CapturedTexts();
    // Compares two truth values, so the line must be there when expected and absent otherwise. The
    // emptiness test comes first because back() needs at least one line.
    EXPECT_EQ(!lines.empty() && lines.back() == "Hiding medium banner and showing small banner", c.line);
    fake->calls.clear();
    // The panel is already inactive, so destroying it must not record another hide; the next case
    // expects the show as its only call.
    eng::Destroy(panel);
    driver.Frame();
  }
}

}  // namespace
