// The store's object: the Store component on a root that survives scene loads (a newer
// store replaces an older one), its panel on its own canvas, the 3D preview stage and a
// stand-by camera for scenes that have none.
#include "content/Scenes.h"
#include "content/StoreAttach.h"
#include "content/StoreBuild.h"
#include "content/Theme.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PinsHandler.h"
#include "menus/Store.h"
#include "menus/StorePos.h"
#include "menus/StorePreview.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

/// Above the level's HUD; the main menu's footer, when shown, belongs above this.
constexpr int kStoreCanvasOrder = 10;

void FillCatalogue(Store& store, const StoreCatalogue& c) {
  store.RopePref = c.ropes.prefix;
  store.PinsPref = c.pins.prefix;
  store.BacksPref = c.boards.prefix;
  store.RopePriceList = c.ropes.prices;
  store.PinsPriceList = c.pins.prices;
  store.BacksPriceList = c.boards.prices;
  store.AllRopeMat = c.RopeMaterials();
  store.AllBaseMaterials = c.BaseMaterials();
}

gfx::Camera* BuildStandbyCamera(eng::GameObject& root) {
  eng::GameObject* o = eng::GameObject::Create("StoreCamera");
  o->transform().SetParent(&root.transform(), false);
  auto* cam = o->AddComponent<gfx::Camera>();
  cam->SetEnabled(false);
  return cam;
}

}  // namespace

eng::GameObject* BuildStore(const Content& content) {
  eng::Engine& engine = eng::Engine::Current();
  engine.BeginBuild();  // fields first, as a loaded scene has them; then Awake
  eng::GameObject* root = eng::GameObject::Create("Store");
  auto* store = root->AddComponent<Store>();
  FillCatalogue(*store, content.store);

  ui::Node canvas = MakeScreenCanvas("StoreCanvas", kStoreCanvasOrder);
  canvas.object()->transform().SetParent(&root->transform(), false);
  StorePanelParts parts = BuildStorePanel(canvas, *store, content.store);
  store->StorePanel = parts.panel.object();

  StoreStage stage = BuildStoreStage(*root, content.store);
  store->Base = stage.board;
  for (auto* r : stage.ropes) store->Ropes.push_back(r);
  for (auto* p : stage.pins) store->Pins.push_back(p);

  // The preview goes first so the stage is up before the opening sequence dresses it.
  auto* preview = parts.panel.object()->AddComponent<StorePreview>();
  preview->Stage = stage.root;
  preview->Window = parts.window.rect();
  preview->OwnCamera = BuildStandbyCamera(*root);
  parts.panel.object()->AddComponent<StorePos>()->StoreOnNow = store;
  parts.panel.Active(false);
  engine.EndBuild();
  return root;
}

void HideWhileStoreShows(eng::GameObject* cover) { StorePreview::AddCover(cover); }

void AttachStoreToLevel(const Content& c, GamePlayManager& manager, eng::GameObject* hud) {
  Store* store = Store::Instance ? Store::Instance.get() : BuildStore(c)->GetComponent<Store>();
  store->InGamePlay();
  store->RedressLevel = [level = eng::Ref<GamePlayManager>(&manager)] {
    if (level) level->BaseSetting();
    if (LevelController::instance) LevelController::instance->SetPins_Ropes();
  };
  manager.RopeMaterials = c.store.RopeMaterials();
  manager.BaseMaterials = c.store.BaseMaterials();
  HideWhileStoreShows(hud);
}

}  // namespace content
