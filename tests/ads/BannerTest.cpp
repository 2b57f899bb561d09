// Transcripts of the four banner kinds: the retry chains, requests that overlap, every tier
// failing, shows that move a view, the hide rules and the ready flags; and the test banner
// drawn where its position code puts it.
#include <algorithm>

#include "platform/adsdk/Layout.h"
#include "platform/ui/Build.h"
#include "tests/ads/AdsFixture.h"
#include "tests/render/RenderTestSupport.h"

namespace adstest {
namespace {

using Status = AdLoadingStatus;
using Kind = AdmobAdsManager::BannerKind;

/// What picks one kind's lines out of a transcript: its log tag, the word in its ad-event
/// names and the prefix of its named events.
struct KindMarks {
  // All three marks are needed because one step is written in three spellings: the debug line
  // carries the tag, the "@" line the word and the named event the prefix. The tag keeps both
  // colons, so ":smallBanner:" cannot match a ":smallSmartBanner:" line.
  std::string tag, word, ga;
};
// The marks must not match across kinds. "SmallBanner" is no part of "SmallAdaptiveBanner" or
// "SmallSmartBanner", because the extra word stands between "Small" and "Banner".
KindMarks Marks(Kind k) {
  switch (k) {
    case Kind::Small: return {":smallBanner:", "SmallBanner", "Admob_SB_"};
    case Kind::SmallAdaptive: return {":smallAdaptiveBanner:", "SmallAdaptiveBanner", "Admob_AB_"};
    case Kind::SmallSmart: return {":smallSmartBanner:", "SmallSmartBanner", "Admob_SMB_"};
    case Kind::Medium: return {":mediumBanner:", "MediumBanner", "Admob_MB_"};
  }
  // Reached only for a value outside the four cases, since each case returns.
  return {};
}

// Keeps a line when any one of the three marks fits, in the order written and at most once. For
// Small, "Tarn >> Admob:smallBanner:Loaded_M_Ecpm" passes by its tag, "@SmallBannerLoaded_M_Ecpm"
// by its word and "Admob_SB_Loaded_M_Ecpm" by its prefix.
Lines Of(Kind k, const Lines& all) {
  const KindMarks m = Marks(k);
  Lines out;
  for (const auto& l : all) {
    // rfind with position 0 can match only at the start, so this is a starts-with test. The word
    // counts only in "@" lines; a debug line has to match by tag or prefix.
    const bool event = l.rfind("@", 0) == 0 && l.find(m.word) != std::string::npos;
    if (l.find(m.tag) != std::string::npos || l.rfind(m.ga, 0) == 0 || event) out.push_back(l);
  }
  return out;
}

/// The three lines of one step: "Tarn >> Admob:<tag>:<text>", the event, its name.
Lines StepOf(const std::string& tag, const std::string& text, const std::string& event, const std::string& ga = "") {
  Lines l{"Tarn >> Admob:" + tag + ":" + text, "@" + event};
  // Some steps have no named event, such as the paid event reported as Clicked; leaving out ga
  // gives two lines instead of three.
  if (!ga.empty()) l.push_back(ga);
  return l;
}

class Banners : public AdsTest {
 protected:
  // Narrows the transcript before a test starts the manager. Lines of no format still pass, so
  // start-up lines remain and a test that takes its first transcript after Boot must filter it
  // with Of.
  Banners() { Observe({Fmt::Banner}); }
  // Queues one scripted failure for each load of the unit, so it has to run before the load it is
  // meant for. A unit's later loads, once the scripts are used up, answer in the configured
  // default way.
  void FailNext(const std::string& unit, int times = 1) {
    for (int i = 0; i < times; ++i) sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill."));
  }
  // The adaptive banner loads from these units as well as the small banner, so scripts and load
  // counts for them are shared between the two kinds. Any tier letter other than H or M gives the
  // low unit.
  std::string SmallUnit(char tier) const {
    return tier == 'H'   ? ids().ADMOB_BANNER_AD_ID_HIGH__ECPM
           : tier == 'M' ? ids().ADMOB_BANNER_AD_ID_MEDIUM__ECPM
                         : ids().ADMOB_BANNER_AD_ID_LOW__ECPM;
  }
  std::string MediumUnit(char tier) const {
    return tier == 'H'   ? ids().ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM
           : tier == 'M' ? ids().ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM
                         : ids().ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
  }
  // Turns three tier switches into text: "M" means the medium tier alone is on, while two switches
  // left on would read "HM" and fail a one-letter comparison. This checks that a tier change also
  // turned the previous tier off.
  static std::string Switches(bool h, bool m, bool l) {
    return std::string(h ? "H" : "") + (m ? "M" : "") + (l ? "L" : "");
  }
  static std::string MediumSwitches() {
    using S = AdmobAdsManagerStatics;
    return Switches(S::MediumBanner_High_Ecpm, S::MediumBanner_Medium_Ecpm, S::MediumBanner_Low_Ecpm);
  }
  // The switches are statics, so they describe the kind as a whole and not one manager object.
  static std::string AdaptiveSwitches() {
    using S = AdmobAdsManagerStatics;
    return Switches(S::smallAdaptiveBanner_High_Ecpm, S::SmallAdaptiveBanner_Medium_Ecpm,
                    S::SmallAdaptiveBanner_Low_Ecpm);
  }
};

TEST_F(Banners, StartUpLoadsTheAdaptiveAndMediumBannersHidden) {
  Boot();
  Wait();
  // Take empties the transcript, so the lines are taken once and filtered twice, once for each
  // kind loaded at start-up.
  const Lines t = transcript.Take();
  EXPECT_EQ(Of(Kind::SmallAdaptive, t), Join({StepOf("smallAdaptiveBanner", "LoadRequest_H_Ecpm",
                                                     "LoadSmallAdaptiveBanner_H_Ecpm", "Admob_AB_Request_H_Ecpm"),
                                              StepOf("smallAdaptiveBanner", "Loaded_H_Ecpm",
                                                     "SmallAdaptiveBannerLoaded_H_Ecpm", "Admob_AB_Loaded_H_Ecpm")}));
  EXPECT_EQ(Of(Kind::Medium, t),
            Join({StepOf("mediumBanner", "LoadRequest_H_Ecpm", "LoadMediumBanner_H_Ecpm", "Admob_MB_Request_H_Ecpm"),
                  StepOf("mediumBanner", "Loaded_H_Ecpm", "MediumBannerLoaded_H_Ecpm", "Admob_MB_Loaded_H_Ecpm")}));
  // An assertion that stops the test, because the lines below read through both views.
  ASSERT_TRUE(manager->SmallAdaptiveBannerhighEcpm && manager->MediumBannerHighEcpm);
  EXPECT_EQ(manager->SmallAdaptiveBannerhighEcpm->position(), adsdk::AdPosition::Bottom);
  EXPECT_EQ(manager->SmallAdaptiveBannerhighEcpm->size(), adsdk::AdSize::Banner());
  EXPECT_EQ(manager->MediumBannerHighEcpm->position(), adsdk::AdPosition::Top);
  EXPECT_EQ(manager->MediumBannerHighEcpm->size(), adsdk::AdSize::MediumRectangle());
  EXPECT_FALSE(manager->SmallAdaptiveBannerhighEcpm->onScreen());
  EXPECT_FALSE(manager->MediumBannerHighEcpm->onScreen());
  EXPECT_TRUE(manager->IsSmallAdaptiveBannerReady() && manager->IsMediumBannerReady());
  EXPECT_EQ(MediationHandler::mediumBannerStatus, Status::Loaded);
  // A high-tier request subscribes its medium-tier retry to this event. Once the high tier has
  // loaded the subscription must be gone, or a later raise would start a medium load nobody asked
  // for.
  EXPECT_FALSE(AdmobAdsManager::MediumbannerMediumEcpm.HasSubscriptions());
  // While ready, a request returns at once.
  manager->LoadMediumBanner();
  EXPECT_EQ(transcript.Take(), Lines{});
}

TEST_F(Banners, AHighFailureLoadsTheMediumTierAtOnceIntoAHiddenView) {
  // Scripted before Boot because start-up itself asks for the medium rectangle's high tier.
  FailNext(MediumUnit('H'));
  Boot();
  // Two loads run one after the other, each answering after 0.1 s, so the wait is longer than the
  // usual 0.25 s to leave room for both.
  Wait(0.5);
  EXPECT_EQ(Of(Kind::Medium, transcript.Take()),
            Join({StepOf("mediumBanner", "LoadRequest_H_Ecpm", "LoadMediumBanner_H_Ecpm", "Admob_MB_Request_H_Ecpm"),
                  StepOf("mediumBanner", "NoInventory_H_Ecpm :: No fill.", "MediumBannerNoInventory_H_Ecpm",
                         "Admob_MB_NoInventory_H_Ecpm"),
                  StepOf("mediumBanner", "LoadRequest_M_Ecpm", "LoadMediumBanner_M_Ecpm", "Admob_MB_Request_M_Ecpm"),
                  StepOf("mediumBanner", "Loaded_M_Ecpm", "MediumBannerLoaded_M_Ecpm", "Admob_MB_Loaded_M_Ecpm")}));
  ASSERT_TRUE(manager->MediumBannerMediumEcpm);
  EXPECT_EQ(manager->MediumBannerMediumEcpm->adUnitId(), MediumUnit('M'));
  EXPECT_FALSE(manager->MediumBannerMediumEcpm->visible());
  EXPECT_EQ(MediumSwitches(), "M") << "a banner loaded on the medium tier stays there";
  EXPECT_TRUE(manager->IsMediumBannerReady());
  // Hiding acts on every view there is, high and medium.
  manager->HideMediumBannerEvent();
  // Two lines, because the high view that failed to load is still held beside the medium one and
  // is hidden too.
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Admob:mediumBanner:Hide", "Tarn >> Admob:mediumBanner:Hide"}));
  EXPECT_TRUE(manager->IsMediumBannerReady()) << "hiding clears no flag";
}

// Banner loads never read Loading, so two requests both subscribe, and the failure of the
// first high view starts two medium loads.
TEST_F(Banners, TwoHighRequestsBeforeTheFirstCompletesStartTwoMediumLoads) {
  Boot();
  Wait();
  // Drops the start-up lines, so that the next Take begins with the two requests.
  transcript.Take();
  // Must come after start-up: the adaptive banner's own high load uses the same unit and would
  // otherwise use up one of the two scripts.
  FailNext(SmallUnit('H'), 2);
  manager->LoadSmallBanner();
  manager->LoadSmallBanner();
  // One subscription per request. Both handlers run when the medium-tier event is raised, which is
  // where the doubled medium load comes from.
  EXPECT_EQ(AdmobAdsManager::SmallBannerMediumECPM.count(), 2u);
  Wait(0.5);
  const Lines request =
      StepOf("smallBanner", "LoadRequest_H_Ecpm", "LoadSmallBanner_H_Ecpm", "Admob_SB_Request_H_Ecpm");
  const Lines requestM =
      StepOf("smallBanner", "LoadRequest_M_Ecpm", "LoadSmallBanner_M_Ecpm", "Admob_SB_Request_M_Ecpm");
  const Lines loadedM = StepOf("smallBanner", "Loaded_M_Ecpm", "SmallBannerLoaded_M_Ecpm", "Admob_SB_Loaded_M_Ecpm");
  // A single failure line is followed by two medium requests: one raise reaches both subscribers,
  // and each of the two loads then reports its own success.
  EXPECT_EQ(Of(Kind::Small, transcript.Take()),
            Join({request, request,
                  StepOf("smallBanner", "NoInventory_H_Ecpm :: No fill.", "SmallBannerNoInventory_H_Ecpm",
                         "Admob_SB_NoInventory_H_Ecpm"),
                  requestM, requestM, loadedM, loadedM}));
  // Counts loads over the whole test. The adaptive banner stopped at its high tier during
  // start-up, so both medium loads belong to the small banner.
  EXPECT_EQ(LoadsOf(SmallUnit('M')), 2);
  EXPECT_EQ(Switches(AdmobAdsManager::SmallBanner_High_Ecpm, AdmobAdsManager::SmallBanner_Medium_Ecpm,
                     AdmobAdsManager::SmallBanner_LowEcpm),
            "M");
  EXPECT_TRUE(manager->IsSmallBannerReady());
}

TEST_F(Banners, AMediumBannerWhoseTiersAllFailStartsAgainAtTheHighTier) {
  FailNext(MediumUnit('H'));
  FailNext(MediumUnit('M'));
  FailNext(MediumUnit('L'));
  Boot();
  Wait(1.0);
  const Lines t = Of(Kind::Medium, transcript.Take());
  // Three tiers, each with a request step and a failure step of three lines: 3 x 2 x 3 = 18. It
  // must hold before the last three lines are cut out below.
  ASSERT_EQ(t.size(), 18u);
  EXPECT_EQ(Lines(t.end() - 3, t.end()), StepOf("mediumBanner", "NoInventory_L_Ecpm :: No fill.",
                                                "MediumBannerNoInventory_L_Ecpm", "Admob_MB_NoInventory_L_Ecpm"));
  // After the low tier fails the switches go back to the high tier, so the next request starts the
  // chain from the top.
  EXPECT_EQ(MediumSwitches(), "H");
  EXPECT_FALSE(manager->IsMediumBannerReady());
  EXPECT_EQ(MediationHandler::mediumBannerStatus, Status::NotLoaded) << "the medium rectangle's own failure status";
  // Kept aside so that the view made by the next request can be compared with it and its state
  // still read.
  const auto oldHigh = manager->MediumBannerHighEcpm;
  manager->LoadMediumBanner();
  // Compared without running a frame: the request lines are written inside the call, and the
  // load's answer has not come yet.
  EXPECT_EQ(transcript.Take(),
            StepOf("mediumBanner", "LoadRequest_H_Ecpm", "LoadMediumBanner_H_Ecpm", "Admob_MB_Request_H_Ecpm"));
  EXPECT_NE(manager->MediumBannerHighEcpm, oldHigh);
  EXPECT_FALSE(oldHigh->destroyed()) << "the medium rectangle drops its old view without destroying it";
}

TEST_F(Banners, AnAdaptiveBannerWhoseTiersAllFailStaysOnTheLowTier) {
  FailNext(SmallUnit('H'));
  FailNext(SmallUnit('M'));
  // The low unit is scripted twice, once for the end of the start-up chain and once for the
  // request made by hand further down.
  FailNext(SmallUnit('L'), 2);
  Boot();
  Wait(1.0);
  transcript.Take();
  EXPECT_EQ(AdaptiveSwitches(), "L");
  // Unlike the medium rectangle, which ends on NotLoaded, the adaptive banner keeps NoInventory
  // after its last tier fails.
  EXPECT_EQ(MediationHandler::smallAdaptiveBannerStatus, Status::NoInventory);
  EXPECT_FALSE(manager->IsSmallAdaptiveBannerReady());
  // Both views are held from before the retry, to tell which of them the next request replaces.
  const auto high = manager->SmallAdaptiveBannerhighEcpm, low = manager->SmallAdaptiveBannerLowEcpm;
  manager->LoadSmallAdaptiveBanner();
  Wait();
  EXPECT_EQ(Of(Kind::SmallAdaptive, transcript.Take()),
            Join({StepOf("smallAdaptiveBanner", "LoadRequest_L_Ecpm", "LoadSmallAdaptiveBanner_L_Ecpm",
                         "Admob_AB_Request_L_Ecpm"),
                  StepOf("smallAdaptiveBanner", "NoInventory_L_Ecpm :: No fill.",
                         "SmallAdaptiveBannerNoInventory_L_Ecpm", "Admob_AB_NoInventory_L_Ecpm")}));
  EXPECT_TRUE(low->destroyed()) << "the low view is destroyed and made again";
  EXPECT_NE(manager->SmallAdaptiveBannerLowEcpm, low);
  EXPECT_EQ(manager->SmallAdaptiveBannerhighEcpm, high);
  EXPECT_FALSE(high->destroyed());
  // The one high load is the start-up one. The retry added a second load to the low unit alone, so
  // the chain was not started again.
  EXPECT_EQ(LoadsOf(SmallUnit('H')), 1);
  EXPECT_EQ(LoadsOf(SmallUnit('L')), 2);
}

// A show moves the view to the asked position whatever it was made at; an adaptive banner
// on screen for the first time raises its paid event, which it reports as a click.
TEST_F(Banners, AShowPutsTheViewAtTheAskedPosition) {
  Boot();
  Wait();
  // Start-up loads the adaptive and medium banners but not the small one, so it has to be asked
  // for here.
  manager->LoadSmallBanner();
  Wait();
  transcript.Take();
  // Checks the starting position first; without it the Top check after the show would not prove
  // that the view had moved.
  ASSERT_EQ(manager->SmallBanner_High_ECPM->position(), adsdk::AdPosition::TopLeft);
  manager->ShowSmallBanner(BannerPosition::Top);
  EXPECT_EQ(manager->SmallBanner_High_ECPM->position(), adsdk::AdPosition::Top);
  EXPECT_TRUE(manager->SmallBanner_High_ECPM->onScreen());
  manager->ShowSmallAdaptiveBanner(BannerPosition::BottomLeft);
  EXPECT_EQ(manager->SmallAdaptiveBannerhighEcpm->position(), adsdk::AdPosition::BottomLeft);
  // About three frames at 1/60 s, enough for the view to come on screen and the paid event to
  // arrive.
  Wait(0.05);
  EXPECT_EQ(transcript.Take(),
            Join({StepOf("smallBanner", "ShowCall_H_Ecpm", "ShowSmallBanner_H_Ecpm", "Admob_SB_ShowCall_H_Ecpm"),
                  {"Tarn >> Admob:smallBanner:WillDisplay"},
                  StepOf("smallAdaptiveBanner", "ShowCall_H_Ecpm", "ShowSmallAdaptiveBanner_H_Ecpm",
                         "Admob_AB_ShowCall_H_Ecpm"),
                  {"Tarn >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm"},
                  StepOf("smallAdaptiveBanner", "Clicked", "SmallAdaptiveBannerClicked")}));
  // Tapped: opened and closed, in the adaptive banner's own words.
  manager->SmallAdaptiveBannerhighEcpm->Tap();
  Wait(0.05);
  // The Closed text names no tier while its event does, and that step has no named event.
  EXPECT_EQ(transcript.Take(), Join({StepOf("smallAdaptiveBanner", "Displayed_H_Ecpm",
                                            "SmallAdaptiveBannerDisplayed_H_Ecpm", "Admob_AB_Displayed_H_Ecpm"),
                                     StepOf("smallAdaptiveBanner", "Closed", "SmallAdaptiveBannerClosed_H_Ecpm")}));
}

// With only the small banner's views there, hiding the small banner writes one line per
// view; hiding the smart banner looks at its current tier alone.
TEST_F(Banners, TheSmartBannerHidesOnlyItsCurrentTiersView) {
  Boot();
  Wait();
  manager->LoadSmallSmartBanner();
  Wait();
  manager->ShowSmallSmartBanner(BannerPosition::Bottom);
  Wait(0.05);
  // This is the first Take since Boot, so start-up lines and the adaptive and medium banners'
  // lines are still in it; Of leaves them out.
  EXPECT_EQ(
      Of(Kind::SmallSmart, transcript.Take()),
      Join({StepOf("smallSmartBanner", "LoadRequest", "LoadSmallSmartBanner_H_Ecpm", "Admob_SMB_Request_H_Ecpm"),
            StepOf("smallSmartBanner", "Loaded", "SmallSmartBannerLoaded_H_Ecpm", "Admob_SMB_Loaded_H_Ecpm"),
            StepOf("smallSmartBanner", "ShowCall_H_Ecpm", "ShowSmallSmartBanner_H_Ecpm", "Admob_SMB_ShowCall_H_Ecpm"),
            {"Tarn >> Admob:smallSmartBanner:WillDisplay_H_Ecpm"},
            StepOf("smallSmartBanner", "Clicked", "SmallSmartBannerClicked")}));
  const auto high = manager->SmallSmartBannerHighEcpm;
  // The switches are turned by hand to make the medium tier current, although only a high view
  // exists. Hiding then finds no view for its tier and writes nothing.
  AdmobAdsManager::SmallSmartBanner_High_Ecpm = false;
  AdmobAdsManager::SmallSmartBanner_Medium_Ecpm = true;
  manager->HideSmallSmartBannerEvent();
  EXPECT_EQ(transcript.Take(), Lines{});
  EXPECT_TRUE(high->onScreen()) << "another tier's view is left alone";
  AdmobAdsManager::SmallSmartBanner_High_Ecpm = true;
  AdmobAdsManager::SmallSmartBanner_Medium_Ecpm = false;
  manager->HideSmallSmartBannerEvent();
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Admob:smallSmartBanner:Hide"}));
  EXPECT_FALSE(high->onScreen());
  EXPECT_TRUE(manager->IsSmallSmartBannerReady());
}

// A show at the low tier with no low view: the small banner does nothing more, the others
// say so and ask for a load.
TEST_F(Banners, AShowAtTheLowTierWithNoViewAsksForALoad) {
  struct Case {
    Kind kind;
    // In the order high, medium, low. The loop turns off the first and turns on the last, which
    // makes the low tier current without any failed load.
    bool* switches[3];
    void (AdmobAdsManager::*show)(BannerPosition);
    Lines expected;
  };
  using S = AdmobAdsManagerStatics;
  // Each expectation begins with the show call at the low tier. The small banner stops there; the
  // other three add an AdNotLoaded line and a low-tier request.
  const Case cases[] = {
      {Kind::Small,
       {&S::SmallBanner_High_Ecpm, &S::SmallBanner_Medium_Ecpm, &S::SmallBanner_LowEcpm},
       &AdmobAdsManager::ShowSmallBanner,
       StepOf("smallBanner", "ShowCall_L_Ecpm", "ShowSmallBanner_L_Ecpm", "Admob_SB_ShowCall_L_Ecpm")},
      {Kind::SmallAdaptive,
       {&S::smallAdaptiveBanner_High_Ecpm, &S::SmallAdaptiveBanner_Medium_Ecpm, &S::SmallAdaptiveBanner_Low_Ecpm},
       &AdmobAdsManager::ShowSmallAdaptiveBanner,
       Join({StepOf("smallAdaptiveBanner", "ShowCall_L_Ecpm", "ShowSmallAdaptiveBanner_L_Ecpm",
                    "Admob_AB_ShowCall_L_Ecpm"),
             {"Tarn >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm"},
             StepOf("smallAdaptiveBanner", "LoadRequest_L_Ecpm", "LoadSmallAdaptiveBanner_L_Ecpm",
                    "Admob_AB_Request_L_Ecpm")})},
      {Kind::SmallSmart,
       {&S::SmallSmartBanner_High_Ecpm, &S::SmallSmartBanner_Medium_Ecpm, &S::SmallSmartBanner_Low_Ecpm},
       &AdmobAdsManager::ShowSmallSmartBanner,
       Join({StepOf("smallSmartBanner", "ShowCall_L_Ecpm", "ShowSmallSmartBanner_L_Ecpm", "Admob_SMB_ShowCall_L_Ecpm"),
             {"Tarn >> Admob:smallSmartBanner:AdNotLoaded"},
             StepOf("smallSmartBanner", "LoadRequest_L_Ecpm", "LoadSmallSmartBanner_L_Ecpm",
                    "Admob_SMB_Request_L_Ecpm")})},
      {Kind::Medium,
       {&S::MediumBanner_High_Ecpm, &S::MediumBanner_Medium_Ecpm, &S::MediumBanner_Low_Ecpm},
       &AdmobAdsManager::ShowMediumBanner,
       Join({StepOf("mediumBanner", "ShowCall_L_Ecpm", "ShowMediumBanner_L_Ecpm", "Admob_MB_ShowCall_L_Ecpm"),
             {"Tarn >> Admob:mediumBanner:AdNotLoaded"},
             StepOf("mediumBanner", "LoadRequest_L_Ecpm", "LoadMediumBanner_L_Ecpm", "Admob_MB_Request_L_Ecpm")})},
  };
  // The start-up loads never answer, so no ready flag stands in the way.
  sdk().ScriptNextLoad(SmallUnit('H'), adsdk::LoadScript::NeverAnswers());
  // The small and smart banners need no such script, since start-up does not load them.
  sdk().ScriptNextLoad(MediumUnit('H'), adsdk::LoadScript::NeverAnswers());
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(Marks(c.kind).word);
    *c.switches[0] = false;
    *c.switches[2] = true;
    // Clears start-up lines before the first case, so each case compares only what its own show
    // wrote.
    transcript.Take();
    (manager->*c.show)(BannerPosition::Top);
    // No frame runs inside the loop, so the answers to the low-tier loads asked for here cannot
    // slip into this or a later case.
    EXPECT_EQ(transcript.Take(), c.expected);
  }
}

TEST_F(Banners, NothingBeforeStartUpAndNothingOffline) {
  // MakeManager runs no frames, unlike Boot, so the SDK has not answered yet and both calls below
  // must be silent.
  auto* m = MakeManager();
  m->LoadSmallBanner();
  m->ShowSmallBanner(BannerPosition::Top);
  EXPECT_EQ(transcript.Take(), Lines{});
  driver.RunUntil([&] { return m->isAdmobInitialized; }, 1.0);
  transcript.Take();
  // Set only after start-up has finished, so being offline is the one thing left that can stop the
  // load.
  eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  m->LoadSmallBanner();
  EXPECT_EQ(transcript.Take(), Lines{});
  // The request returns before a view is made, not merely before its lines are written.
  EXPECT_FALSE(m->SmallBanner_High_ECPM);
}

// --- drawing ------------------------------------------------------------------------------

class BannerPicture : public rtest::PictureTest {};

// Every channel must be above 235 of 255. The board colour 0x202840, with channels 32, 40 and 64,
// stays far below, so only a card can pass.
bool White(glm::u8vec4 c) { return c.r > 235 && c.g > 235 && c.b > 235; }

// Each banner on screen paints a white card exactly over its rectangle; a hidden one paints
// nothing (drawn offscreen to ad_banners.png for a person to look at).
TEST_F(BannerPicture, BannersOnScreenAreDrawnAtTheirPositions) {
  adsdk::NetworkConfig config;
  // At 20 ms the loads answer well within the 0.1 s run below.
  config.defaults.latencyMs = 20;
  adsdk::Sdk::Get().Configure(config);
  ui::Node canvas = ui::MakeCanvas("Game");
  canvas.AddPanel("Board", ui::Hex(0x202840), 0);
  const std::string unit = "ca-app-pub-0000000000000000/1000030100";
  auto small = adsdk::BannerView::Create(unit, adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom);
  auto medium = adsdk::BannerView::Create(unit, adsdk::AdSize::MediumRectangle(), adsdk::AdPosition::Center);
  auto hidden = adsdk::BannerView::Create(unit, adsdk::AdSize::Banner(), adsdk::AdPosition::Top);
  // The hidden banner is loaded like the others, so an empty rectangle at the top is owed to Hide
  // and not to a missing ad.
  for (auto& b : {small, medium, hidden}) b->LoadAd({});
  hidden->Hide();
  driver.Seconds(0.1);
  driver.Frames(2);
  ASSERT_TRUE(renderer->Screenshot("ad_banners.png"));
  const gfx::Picture pic = renderer->Capture();
  const int w = eng::Screen::width(), h = eng::Screen::height();
  // Share of white among points 3 pixels apart, starting 2 pixels inside the rectangle so that its
  // edges do not count. A 320 by 50 rectangle gives 106 by 16 points, 1696 in all.
  auto whiteShare = [&](adsdk::Rect r) {
    int white = 0, all = 0;
    for (float y = r.y + 2; y < r.y + r.h - 2; y += 3)
      for (float x = r.x + 2; x < r.x + r.w - 2; x += 3) {
        ++all;
        white += White(PixelAt(pic, {x, y}));
      }
    // A rectangle too small for any point gives 0.0, which avoids dividing zero by zero.
    return all ? double(white) / all : 0.0;
  };
  EXPECT_GT(whiteShare(adsdk::BannerRect(small->size(), small->position(), w, h)), 0.5);
  EXPECT_GT(whiteShare(adsdk::BannerRect(medium->size(), medium->position(), w, h)), 0.5);
  // Nearly zero instead of exactly zero: of 1696 points, up to 16 could be white and still pass.
  EXPECT_LT(whiteShare(adsdk::BannerRect(hidden->size(), hidden->position(), w, h)), 0.01);
  const auto below = adsdk::BannerRect(medium->size(), medium->position(), w, h);
  EXPECT_FALSE(White(PixelAt(pic, {below.x + below.w / 2, below.y - 20}))) << "nothing outside the card";
}

}  // namespace
}  // namespace adstest
