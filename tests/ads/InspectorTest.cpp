// The ad inspector: what it reads per slot, the last events and lines, its F1 toggle, that
// reading changes nothing, and the panel drawn over the game (ad_inspector.png).
#include "ads/AdInspector.h"
#include "foundation/ProcessState.h"
#include "platform/engine/Input.h"
#include "platform/ui/Build.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/Transcripts.h"
#include "tests/render/RenderTestSupport.h"

namespace adstest {
namespace {

// Compares what the inspector reports with what the manager and the scripted ad SDK really did,
// mostly without drawing anything. ReadAdInspector builds a state from the running ads, while
// ShowAdInspector installs the panel and sets whether it is visible, so F1 works only after that
// call. Expected values come from scripting one load, booting the manager and letting time pass.
// The last test needs a renderer, so it uses another fixture and sets up the process, the SDK and
// the manager itself.
class Inspector : public AdsTest {};

// Returns a reference into the given state, so the state must outlive it; callers bind it to a
// named variable, not to a temporary. An unknown name throws, which fails the test with that name.
const ads::InspectorSlot& Slot(const ads::InspectorState& s, const std::string& name) {
  for (const auto& slot : s.slots)
    if (slot.name == name) return slot;
  throw std::runtime_error("no slot " + name);
}

TEST_F(Inspector, ReadsEverySlotAndTheLastEventsAndLines) {
  ads::ShowAdInspector(false);
  auto before = ads::ReadAdInspector();
  EXPECT_EQ(before.manager, "not created");
  std::vector<std::string> names;
  for (const auto& slot : before.slots) names.push_back(slot.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Interstitial", "Video", "Rewarded video", "Rewarded interstitial", "App open",
                                      "Small banner", "Small adaptive banner", "Small smart banner", "Medium banner"}));
  for (const auto& slot : before.slots) {
    EXPECT_EQ(slot.tier, "High") << slot.name;
    EXPECT_EQ(slot.status, "NotLoaded") << slot.name;
    EXPECT_FALSE(slot.ready) << slot.name;
  }

  // Only the high unit's next load fails, so the slot moves on and the medium tier fills. The
  // script has to be in place before Boot, which leads to the first request.
  sdk().ScriptNextLoad(ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, adsdk::LoadScript::Fails("No fill."));
  Boot();
  Wait(0.5);
  const auto s = ads::ReadAdInspector(64, 64);
  EXPECT_EQ(s.manager, "ready");
  const auto& iad = Slot(s, "Interstitial");
  EXPECT_EQ(iad.tier, "Medium");
  EXPECT_EQ(iad.status, "Loaded");
  EXPECT_TRUE(iad.ready);
  auto has = [](const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
  };
  EXPECT_TRUE(has(s.events, "InterstitialAdNoInventoryHigh"));
  EXPECT_TRUE(has(s.events, "InterstitialAdLoadedMedium"));
  EXPECT_TRUE(has(s.lines, "Tarn >> Admob:iad:NoInventory_H_Ecpm :: No fill."));
  EXPECT_TRUE(has(s.lines, "Tarn >> Admob:iad:Loaded_M_Ecpm"));
  EXPECT_FALSE(has(s.lines, "Admob_iAd_Loaded_M_Ecpm")) << "event names show as events, not as lines";
  EXPECT_EQ(ads::ReadAdInspector(2, 1).events.size(), 2u);
  EXPECT_EQ(ads::ReadAdInspector(2, 1).lines.size(), 1u);
}

TEST_F(Inspector, F1TogglesThePanelOnceInstalled) {
  EXPECT_FALSE(ads::AdInspectorShown());
  eng::Input::Key("f1");
  driver.Frame();
  EXPECT_FALSE(ads::AdInspectorShown()) << "not installed, F1 does nothing";
  // Installs the panel but leaves it hidden, so the two presses that follow go from hidden to
  // shown and back to hidden.
  ads::ShowAdInspector(false);
  eng::Input::Key("f1");
  driver.Frame();
  EXPECT_TRUE(ads::AdInspectorShown());
  eng::Input::Key("f1");
  driver.Frame();
  EXPECT_FALSE(ads::AdInspectorShown());
  ads::ShowAdInspector(true);
  EXPECT_TRUE(ads::AdInspectorShown());
}

TEST_F(Inspector, ReadingChangesNothingAndNamesTheAdOnScreen) {
  ads::ShowAdInspector(true);
  Boot();
  Wait();
  manager->ShowInterstitial();
  // Empties the transcript, so the size checked after the loop counts only what the reads
  // themselves wrote.
  transcript.Take();
  const auto status = MediationHandler::iAdStatus;
  const auto loads = sdk().Loads().size();
  // No frame runs between the reads, so any change in the lines, the status or the load count
  // could come only from reading.
  for (int i = 0; i < 20; ++i) {
    const auto s = ads::ReadAdInspector();
    EXPECT_EQ(s.onScreen, "Interstitial  " + ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
  }
  EXPECT_EQ(transcript.size(), 0u);
  EXPECT_EQ(MediationHandler::iAdStatus, status);
  EXPECT_EQ(sdk().Loads().size(), loads);
  EXPECT_EQ(Switches(ads::SlotId::Interstitial), "H");
}

class InspectorPanel : public rtest::PictureTest {};

TEST_F(InspectorPanel, DrawsOverTheGame) {
  ResetProcessState();
  adsdk::NetworkConfig config;
  // Start-up takes 20 ms and a load 50 ms, so the half second below leaves ample time for slots to
  // fill before the picture is taken.
  config.defaults.latencyMs = 50;
  config.initLatencyMs = 20;
  adsdk::Sdk::Get().Configure(config);
  ui::Node canvas = ui::MakeCanvas("Game");
  // The white board gives the pixel test its contrast: uncovered white sums to 3 x 255 = 765,
  // above the 700 limit, while the dark panel must bring the same point below 500.
  canvas.AddPanel("Board", ui::Hex(0xFFFFFF), 0);
  CreateManagerObject(ShippedSetup());
  ads::ShowAdInspector(true);
  driver.Seconds(0.5);
  ASSERT_TRUE(renderer->Screenshot("ad_inspector.png"));
  const glm::vec2 inside{30, 300};
  const auto shown = PixelAt(renderer->Capture(), inside);
  EXPECT_LT(shown.r + shown.g + shown.b, 500) << "a dark panel over the game";
  ads::ShowAdInspector(false);
  driver.Frame();
  const auto hidden = PixelAt(renderer->Capture(), inside);
  EXPECT_GT(hidden.r + hidden.g + hidden.b, 700);
  ResetProcessState();
}

}  // namespace
}  // namespace adstest
