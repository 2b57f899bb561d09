// Builds the ads manager's object as a scene would: fields first, then Awake.
#include "content/AdsObjects.h"

#include "ads/AdmobAdsManager.h"
#include "ads/FirebaseHandler.h"
#include "ads/LoadingADNotAvailable.h"
#include "content/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"

namespace content {

// Builds the ads manager with its hidden notice as a child, and the analytics handler either on
// that object or on one of its own. PlaceAdsManager hands the loaded records to
// CreateAdsManagerObject, while PlaceAnalyticsCheck can run without any records. The placing
// functions look for a living instance first and return its object, so calling them again on a
// later scene load adds no second one.
eng::GameObject* CreateAdsManagerObject(const AdsRecords& records) {
  if (auto* existing = AdmobAdsManager::Instance.get()) return &existing->gameObject();
  auto& engine = eng::Engine::Current();
  // The fields below must be set before EndBuild, because Awake is held back until then and would
  // otherwise see empty records.
  engine.BeginBuild();
  eng::GameObject* obj = engine.CreateObject("AdmobAdsManager");
  auto* manager = obj->AddComponent<AdmobAdsManager>();
  manager->AndroidAdmob_ID = records.AndroidAdmob_ID;
  manager->TestAdmob_ID = records.TestAdmob_ID;
  manager->enableTestAds = records.enableTestAds;
  // PlaceAnalyticsCheck may have made a handler earlier; a second one is not added.
  if (!eng::FindFirstObjectOfType<FirebaseHandler>()) obj->AddComponent<FirebaseHandler>();
  manager->LoadingADNotAvailable = BuildLoadingADNotAvailable(obj);
  engine.EndBuild();
  return obj;
}

eng::GameObject* PlaceAdsManager(const Content& c) {
  // Tested before the records, so a living manager is returned even if this content's ads part
  // failed to load.
  if (auto* existing = AdmobAdsManager::Instance.get()) return &existing->gameObject();
  if (!c.ads) {
    eng::Debug::LogError("Ads are off for this run: " + c.adsError);
    return nullptr;
  }
  return CreateAdsManagerObject(*c.ads);
}

eng::GameObject* PlaceAnalyticsCheck() {
  if (auto* existing = eng::FindFirstObjectOfType<FirebaseHandler>()) return &existing->gameObject();
  eng::GameObject* obj = eng::GameObject::Create("FirebaseHandler");
  eng::DontDestroyOnLoad(obj);
  obj->AddComponent<FirebaseHandler>();
  return obj;
}

eng::GameObject* BuildLoadingADNotAvailable(eng::GameObject* parent) {
  // Above the game's own canvases, below the SDK's full-screen ads.
  ui::Node canvas = ui::MakeCanvas("LoadingADNotAvailable", 900);
  canvas.Get<ui::Canvas>()->expand = true;  // its 900-unit card stays whole on a narrow phone
  canvas.object()->transform().SetParent(&parent->transform(), false);
  ui::Node card = canvas.AddPanel("Card", ui::Hex(0x1B2233, 0.92f), 48.0f)
                      .Place(ui::Anchor::Bottom, {0.0f, 320.0f}, {900.0f, 210.0f})
                      .Shadow(8.0f)
                      .Blocks(false);
  card.AddIcon("Icon", ui::Icon::Video, 100.0f).Place(ui::Anchor::Left, {50.0f, 0.0f}, {100.0f, 100.0f});
  ui::Node title = card.AddLabel("Title", "No ad available right now", 48.0f, ui::Hex(0xFFFFFF))
                       .Place(ui::Anchor::StretchTop, {60.0f, -36.0f}, {-240.0f, 70.0f})
                       .FontSize(48.0f, true)
                       .Align(ui::HAlign::Left);
  ui::Node hint = card.AddLabel("Hint", "Please try again in a moment.", 38.0f, ui::Hex(0xC9D2E3))
                      .Place(ui::Anchor::StretchBottom, {60.0f, 36.0f}, {-240.0f, 56.0f})
                      .Align(ui::HAlign::Left);
  // With wrapping off, a longer text has to shrink to stay on one line in boxes only 70 and 56
  // units tall.
  for (const ui::Node& line : {title, hint}) {
    line.text()->wrap = false;
    line.text()->shrinkToFit = true;
  }
  // Switched off before the component is added, so the component joins an inactive object and the
  // notice stays hidden until something activates it.
  canvas.object()->SetActive(false);
  canvas.object()->AddComponent<LoadingADNotAvailable>();
  return canvas.object();
}

}  // namespace content
