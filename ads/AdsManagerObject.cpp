// Builds the ads manager's object as a scene would: fields first, then Awake.
#include "ads/AdsManagerObject.h"

#include "ads/AdmobAdsManager.h"
#include "ads/FirebaseHandler.h"
#include "ads/LoadingADNotAvailable.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace ads {

// Puts the ads manager and the analytics check into the running game. PlaceAdsManager loads the
// records and hands them to CreateAdsManagerObject; both first return the object of a live
// AdmobAdsManager::Instance, so repeated calls build no second one. PlaceAnalyticsCheck may run
// before or after them, as each side looks for an existing FirebaseHandler before adding one.
eng::GameObject* CreateAdsManagerObject(const AdsSetup& setup) {
  if (auto* existing = AdmobAdsManager::Instance.get()) return &existing->gameObject();
  auto& engine = eng::Engine::Current();
  // Holds Awake back until EndBuild, so everything the manager needs on waking must be assigned
  // between the two calls.
  engine.BeginBuild();
  eng::GameObject* obj = engine.CreateObject("AdmobAdsManager");
  auto* manager = obj->AddComponent<AdmobAdsManager>();
  manager->AndroidAdmob_ID = setup.AndroidAdmob_ID;
  manager->TestAdmob_ID = setup.TestAdmob_ID;
  manager->enableTestAds = setup.enableTestAds;
  if (!eng::FindFirstObjectOfType<FirebaseHandler>()) obj->AddComponent<FirebaseHandler>();
  manager->LoadingADNotAvailable = BuildLoadingADNotAvailable(obj);
  engine.EndBuild();
  return obj;
}

eng::GameObject* PlaceAdsManager(const std::string& contentDir) {
  if (auto* existing = AdmobAdsManager::Instance.get()) return &existing->gameObject();
  const AdsSetupResult r = LoadAdsSetup(contentDir);
  if (!r.setup) {
    eng::Debug::LogError("Ads are off for this run: " + r.error);
    return nullptr;
  }
  return CreateAdsManagerObject(*r.setup);
}

eng::GameObject* PlaceAnalyticsCheck() {
  // This may be the handler on the ads manager's own object, so the returned object can carry more
  // than the check.
  if (auto* existing = eng::FindFirstObjectOfType<FirebaseHandler>()) return &existing->gameObject();
  eng::GameObject* obj = eng::GameObject::Create("FirebaseHandler");
  eng::DontDestroyOnLoad(obj);
  obj->AddComponent<FirebaseHandler>();
  return obj;
}

std::string UseTestNetwork(const std::string& path) {
  const adsdk::ConfigResult r = adsdk::LoadNetworkConfig(path);
  if (!r.config) return r.error;
  adsdk::Sdk::Get().Configure(*r.config);
  return "";
}

}  // namespace ads
