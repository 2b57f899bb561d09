// A headless ads manager on the test network: statics as at launch, the shipped
// identifiers, short latencies, and a transcript of every debug line and reported ad event
// ("@" + the event's identifier) in the order they happened.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdEventLog.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdsSetup.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/TestDriver.h"

namespace adstest {

using Lines = std::vector<std::string>;

inline Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Transcript {
 public:
  Transcript() {
    logId_ = eng::Debug::AddListener([this](const eng::LogLine& l) { Add(l.text); });
    eventId_ = ads::AdEventLog::AddListener([this](AdmobGAEvents e) { Add(std::string("@") + ToString(e)); });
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

 private:
  void Add(std::string s) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(s));
  }
  std::mutex mutex_;
  Lines lines_;
  int logId_ = 0, eventId_ = 0;
};

inline ads::AdsSetup ShippedSetup() {
  const char* dir = std::getenv("LE_CONTENT");
  if (!dir) throw std::runtime_error("LE_CONTENT is not set");
  auto r = ads::LoadAdsSetup(dir);
  if (!r.setup) throw std::runtime_error(r.error);
  return *r.setup;
}

// The lines every start-up writes up to the SDK's own adapter giving consent.
inline const Lines kStartUp = {
    "@Initializing", "Admob_Initializing", "Tarn >> Admob:Initialized", "@Initialized", "Admob_Initialized",
    "Tarn >> Adapter: adsdk.MobileAds is initialized.", "Tarn >> Admob consent is send"};

// Lines of one interstitial step at one tier, as the tables say.
inline const Lines kRequestH = {"Tarn >> Admob:iad:LoadRequest_H_Ecpm", "@LoadInterstitialHighAd", "Admob_iAd_Request_H_Ecpm"};
inline const Lines kRequestM = {"Tarn >> Admob:iad:LoadRequest_M_Ecpm", "@LoadInterstitialMediumAd", "Admob_iAd_Request_M_Ecpm"};
inline const Lines kRequestL = {"Tarn >> Admob:iad:LoadRequest_L_Ecpm", "@LoadInterstitialLowAd", "Admob_iAd_Request_L_Ecpm"};
inline const Lines kLoadedH = {"Tarn >> Admob:iad:Loaded_H_Ecpm", "@InterstitialAdLoadedHigh", "Admob_iAd_Loaded_H_Ecpm"};
inline const Lines kLoadedM = {"Tarn >> Admob:iad:Loaded_M_Ecpm", "@InterstitialAdLoadedMedium", "Admob_iAd_Loaded_M_Ecpm"};
inline const Lines kLoadedL = {"Tarn >> Admob:iad:Loaded_L_Ecpm", "@InterstitialAdLoadedLow", "Admob_iAd_Loaded_L_Ecpm"};
inline const Lines kNoFillH = {"Tarn >> Admob:iad:NoInventory_H_Ecpm :: No fill.", "@InterstitialAdNoInventoryHigh",
                               "Admob_iAd_NoInventory_H_Ecpm"};
inline const Lines kNoFillM = {"Tarn >> Admob:iad:NoInventory_M_Ecpm :: No fill.", "@InterstitialAdNoInventoryMedium",
                               "Admob_iAd_NoInventory_M_Ecpm"};
inline const Lines kNoFillL = {"Tarn >> Admob:iad:NoInventory_L_Ecpm :: No fill.", "@InterstitialAdNoInventorylow",
                               "Admob_iAd_NoInventory_L_Ecpm"};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    AdmobAdsManager::ResetStatics();
    ads::AdEventLog::Clear();
    setup = ShippedSetup();
    config.defaults = {1.0, 100, "No fill."};
    config.initLatencyMs = 50;
    config.rewardSeconds = 1.0;
    driver.engine().SetBuildList({{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}, {"GamePlay", nullptr}});
    driver.engine().LoadSceneNow(2);
  }
  ~AdsTest() override { AdmobAdsManager::ResetStatics(); }

  adsdk::Sdk& sdk() { return adsdk::Sdk::Get(); }
  const AdmobId& ids() const { return setup.TestAdmob_ID; }

  /// The manager object as the menu scene makes it; Awake runs once the fields are set.
  AdmobAdsManager* MakeManager() {
    sdk().Configure(config);
    auto& e = eng::Engine::Current();
    e.BeginBuild();
    auto* m = e.CreateObject("AdmobAdsManager")->AddComponent<AdmobAdsManager>();
    m->AndroidAdmob_ID = setup.AndroidAdmob_ID;
    m->TestAdmob_ID = setup.TestAdmob_ID;
    m->enableTestAds = setup.enableTestAds;
    e.EndBuild();
    return m;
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

  int LoadsOf(const std::string& unit) {
    int n = 0;
    for (auto& u : sdk().Loads()) n += u == unit;
    return n;
  }
  static std::string Switches() {
    return std::string(AdmobAdsManager::Interstitial_High ? "H" : "") + (AdmobAdsManager::Interstitial_Medium ? "M" : "") +
           (AdmobAdsManager::Interstitial_Low ? "L" : "");
  }

  test::TestDriver driver{1.0 / 60.0};
  ads::AdsSetup setup;
  adsdk::NetworkConfig config;
  Transcript transcript;
  AdmobAdsManager* manager = nullptr;
};

}  // namespace adstest
