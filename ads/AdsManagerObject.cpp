// Builds the ads manager's object as a scene would: fields first, then Awake.
#include "ads/AdsManagerObject.h"

#include "ads/AdmobAdsManager.h"
#include "ads/FirebaseHandler.h"
#include "platform/engine/Engine.h"

namespace ads {

eng::GameObject* CreateAdsManagerObject(const AdsSetup& setup) {
  if (auto* existing = AdmobAdsManager::Instance.get()) return &existing->gameObject();
  auto& engine = eng::Engine::Current();
  engine.BeginBuild();
  eng::GameObject* obj = engine.CreateObject("AdmobAdsManager");
  auto* manager = obj->AddComponent<AdmobAdsManager>();
  manager->AndroidAdmob_ID = setup.AndroidAdmob_ID;
  manager->TestAdmob_ID = setup.TestAdmob_ID;
  manager->enableTestAds = setup.enableTestAds;
  obj->AddComponent<FirebaseHandler>();
  engine.EndBuild();
  return obj;
}

}  // namespace ads
