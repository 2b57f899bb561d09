// A headless ads manager on the test network: statics as at launch, the shipped
// identifiers, short latencies, and a transcript of every debug line and reported ad event
// ("@" + the event's identifier) in the order they happened.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdEventLog.h"
#include "ads/AdmobAdsManager.h"
#include "content/AdsData.h"
#include "foundation/ProcessState.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"

namespace adstest {

using Lines = std::vector<std::string>;

inline Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

/// The ad format a transcript line speaks of; None for lines every format shares (start-up,
/// adapters) and for lines that name no format.
enum class Fmt : unsigned { None, Interstitial, Video, Rewarded, RewardedInterstitial, AppOpen, Banner };
Fmt FormatOfLine(const std::string& line);
Fmt FormatOfEvent(AdmobGAEvents e);

class Transcript {
 public:
  Transcript() : keep_(DefaultKeep()) {
    logId_ = eng::Debug::AddListener([this](const eng::LogLine& l) { Add(l.text, FormatOfLine(l.text)); });
    eventId_ = ads::AdEventLog::AddListener(
        [this](AdmobGAEvents e) { Add(std::string("@") + ToString(e), FormatOfEvent(e)); });
  }
  ~Transcript() {
    eng::Debug::RemoveListener(logId_);
    ads::AdEventLog::RemoveListener(eventId_);
  }
  Lines Take() {
    std::lock_guard lock(mutex_);
    Lines out;
    out.swap(lines_);
    return out;
  }
  size_t size() {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  /// From now on only lines of `formats` (and of no format) are kept.
  void Observe(std::initializer_list<Fmt> formats) {
    std::lock_guard lock(mutex_);
    keep_ = Mask(formats);
  }
  /// What transcripts made from now on keep (every format unless a fixture narrows it).
  static unsigned& DefaultKeep() {
    static unsigned keep = ~0u;
    return keep;
  }
  static unsigned Mask(std::initializer_list<Fmt> formats) {
    unsigned m = 1u << static_cast<unsigned>(Fmt::None);
    for (Fmt f : formats) m |= 1u << static_cast<unsigned>(f);
    return m;
  }

 private:
  void Add(std::string s, Fmt f) {
    std::lock_guard lock(mutex_);
    if (keep_ & (1u << static_cast<unsigned>(f))) lines_.push_back(std::move(s));
  }
  std::mutex mutex_;
  Lines lines_;
  unsigned keep_;
  int logId_ = 0, eventId_ = 0;
};

inline Fmt FormatOfLine(const std::string& line) {
  struct Mark {
    const char* text;
    Fmt format;
  };
  static const Mark kMarks[] = {
      {":iad:", Fmt::Interstitial},
      {"Admob_iad_", Fmt::Interstitial},
      {"Admob_iAd_", Fmt::Interstitial},
      {":vad:", Fmt::Video},
      {"Admob_vAd_", Fmt::Video},
      {":riad:", Fmt::RewardedInterstitial},
      {"riAd_", Fmt::RewardedInterstitial},
      {"Rewarded interstitial ad", Fmt::RewardedInterstitial},
      {":rad:", Fmt::Rewarded},
      {"Admob_rAd_", Fmt::Rewarded},
      {"watching rAd_", Fmt::Rewarded},
      {"Reward ", Fmt::Rewarded},
      {"BindRewarded", Fmt::Rewarded},
      {":aoad:", Fmt::AppOpen},
      {"app open ad", Fmt::AppOpen},
      {"App Open Ad", Fmt::AppOpen},
      {"ad impression", Fmt::AppOpen},
      {"paid event. (currency", Fmt::AppOpen},
      {"Banner:", Fmt::Banner},
      {"Banner Error", Fmt::Banner},
      {"Admob_SB_", Fmt::Banner},
      {"Admob_AB_", Fmt::Banner},
      {"Admob_SMB_", Fmt::Banner},
      {"Admob_MB_", Fmt::Banner},
      {"event received", Fmt::Banner},
  };
  for (const Mark& m : kMarks)
    if (line.find(m.text) != std::string::npos) return m.format;
  return Fmt::None;
}

// By the blocks of the ad-event values.
inline Fmt FormatOfEvent(AdmobGAEvents e) {
  static const Fmt kFullScreen[] = {Fmt::Interstitial, Fmt::Video, Fmt::Rewarded, Fmt::RewardedInterstitial,
                                    Fmt::AppOpen};
  const int v = static_cast<int>(e);
  if (v >= 2 && v <= 91) return kFullScreen[((v - 2) % 15) / 3];
  if (v >= 92 && v <= 97) return Fmt::Rewarded;
  if (v >= 98 && v <= 100) return Fmt::RewardedInterstitial;
  if (v >= 101 && v <= 103) return kFullScreen[v - 101];
  if (v >= 104 && v <= 106) return Fmt::RewardedInterstitial;
  if (v >= 107 && v <= 109) return Fmt::AppOpen;
  if (v >= 110 && v <= 124) return kFullScreen[(v - 110) / 3];
  if (v == 127 || v == 206) return Fmt::Rewarded;
  if ((v >= 128 && v <= 203) || v == 204) return Fmt::Banner;
  if (v == 205) return Fmt::Interstitial;
  return Fmt::None;
}

inline content::AdsRecords ShippedSetup() {
  return content::LoadAdsRecords(content::DataReader::ParseFile(test::ContentDir(), "game.json"), "game.json");
}

/// The manager object as the menu scene makes it, without the objects content adds to it;
/// Awake runs once the fields are set.
inline AdmobAdsManager* CreateManagerObject(const content::AdsRecords& records) {
  auto& e = eng::Engine::Current();
  e.BeginBuild();
  auto* m = e.CreateObject("AdmobAdsManager")->AddComponent<AdmobAdsManager>();
  m->AndroidAdmob_ID = records.AndroidAdmob_ID;
  m->TestAdmob_ID = records.TestAdmob_ID;
  m->enableTestAds = records.enableTestAds;
  e.EndBuild();
  return m;
}

// The lines every start-up writes up to the SDK's own adapter giving consent.
inline const Lines kStartUp = {"@Initializing",
                               "Admob_Initializing",
                               "Tarn >> Admob:Initialized",
                               "@Initialized",
                               "Admob_Initialized",
                               "Tarn >> Adapter: adsdk.MobileAds is initialized.",
                               "Tarn >> Admob consent is send"};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    ResetProcessState();
    ads::AdEventLog::Clear();
    setup = ShippedSetup();
    config.defaults = {1.0, 100, "No fill."};
    config.initLatencyMs = 50;
    config.rewardSeconds = 1.0;
    driver.engine().SetBuildList(
        {{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}, {"GamePlay", nullptr}});
    driver.engine().LoadSceneNow(2);
  }
  ~AdsTest() override {
    ResetProcessState();
    Transcript::DefaultKeep() = ~0u;
  }

  /// Transcripts of this test keep only lines of `formats` (and of none): start-up loads
  /// four formats at once, and a test usually follows one.
  void Observe(std::initializer_list<Fmt> formats) {
    Transcript::DefaultKeep() = Transcript::Mask(formats);
    transcript.Observe(formats);
  }

  adsdk::Sdk& sdk() { return adsdk::Sdk::Get(); }
  /// How many objects in the scene carry an ads manager.
  int ManagerObjects() {
    int n = 0;
    for (auto* o : driver.engine().AllObjects()) n += o->GetComponent<AdmobAdsManager>() != nullptr;
    return n;
  }
  const AdmobId& ids() const { return setup.TestAdmob_ID; }

  AdmobAdsManager* MakeManager() {
    sdk().Configure(config);
    return CreateManagerObject(setup);
  }
  /// Makes the manager and runs until the SDK has answered its start.
  AdmobAdsManager* Boot() {
    manager = MakeManager();
    driver.RunUntil([&] { return SdkAnswered() && adsdk::MainThreadExecutor::pending() == 0; }, 1.0);
    return manager;
  }
  bool SdkAnswered() {
    for (auto& t : sdk().Trace())
      if (t.what == "initialized") return true;
    return false;
  }
  /// Frames until `s` seconds have passed (loads answer after 0.1 s).
  void Wait(double s = 0.25) { driver.Seconds(s); }

  /// The loads of these units, in the order asked.
  std::vector<std::string> LoadsAmong(std::initializer_list<std::string> units) {
    std::vector<std::string> out;
    for (auto& u : sdk().Loads())
      for (const auto& w : units)
        if (u == w) out.push_back(u);
    return out;
  }
  int LoadsOf(const std::string& unit) {
    int n = 0;
    for (auto& u : sdk().Loads()) n += u == unit;
    return n;
  }

  test::TestDriver driver{1.0 / 60.0};
  content::AdsRecords setup;
  adsdk::NetworkConfig config;
  Transcript transcript;
  AdmobAdsManager* manager = nullptr;
};

}  // namespace adstest
