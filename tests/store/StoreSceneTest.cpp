// The store among the other screens: the main menu's labels and footer, the level it
// re-dresses when it closes, the music, the newer-store rule and the preview window.
#include "content/PinVariants.h"
#include "content/StoreAttach.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeTensionColorizer.h"
#include "menus/MainMenu.h"
#include "menus/SoundManager.h"
#include "menus/StorePreview.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

// Adds only a label maker to the shared fixture. Each test builds just the scene objects it needs
// around the store, so the store is checked against a menu, a level, sound or a camera one at a
// time.
class StoreSceneTest : public StoreFixture {
 protected:
  ui::Text* AddLabel(const std::string& name) { return eng::GameObject::Create(name)->AddComponent<ui::Text>(); }
};

TEST_F(StoreSceneTest, MainMenuPurchaseUpdatesTheMenusCoinLabels) {
  Build();
  eng::Engine& e = driver_.engine();
  // The menu's fields are filled before EndBuild, so its labels and footer are already in place
  // when the first frame runs and it takes over the store's panel.
  e.BeginBuild();
  auto* menu = eng::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
  ui::Text* label = AddLabel("MenuCoins");
  menu->Coins = {label};
  menu->Footer = eng::GameObject::Create("Footer");
  e.EndBuild();
  driver_.Frame();
  ASSERT_EQ(menu->StorePanel, store().StorePanel);  // the menu adopted the store's panel
  EXPECT_TRUE(store().isMainMenu);
  // 300 coins pay for the 250-coin item and leave 50, which cannot cover the 500-coin one, so a
  // single balance reaches both the paid and the refused path.
  SetCoins(300);
  menu->StoreOn();
  driver_.Frame();
  ASSERT_TRUE(Shown(store().StorePanel));

  store().OnButtonClickItem(2);  // 250 coins
  store().OnBuyBtnClick();
  EXPECT_EQ(label->text, "50");
  EXPECT_EQ(store().CoinsText->text, "50");

  // A refusal raises the coins panel and hides the menu's footer with it. Closing that panel must
  // bring the footer back, or the menu would stay without it.
  store().OnButtonClickItem(3);  // 500 coins: too few
  store().OnBuyBtnClick();
  EXPECT_TRUE(Shown(store().CoinsStorePanel));
  EXPECT_FALSE(Shown(menu->Footer));
  store().CoinsPanelOff();
  EXPECT_TRUE(Shown(menu->Footer));
}

// A level scene with a board, one rope with its colouriser and two heads.
struct Level {
  // Plain pointers to objects in the open scene. They do not turn null when an object is
  // destroyed, as an eng::Ref does, so use a Level only while its scene stands.
  GamePlayManager* manager = nullptr;
  LevelController* controller = nullptr;
  gfx::MeshRenderer* board = nullptr;
  gfx::MeshRenderer* rope = nullptr;
  std::vector<PinsHandler*> heads;
  // Given to both the rope's colouriser and the heads, and unlike the white the rope's material
  // starts with, so finding it after a re-dress shows that the colour was put on.
  glm::vec4 ropeColour{0.0f, 0.45f, 0.7f, 1.0f};
};

// Builds the whole level in one build bracket, so manager, controller, rope and heads are wired to
// each other before the first frame. Call it after Build() to have the level use that store. With
// none present, attaching brings one.
Level BuildLevel(const content::Content& content) {
  const content::StoreCatalogue& c = content.store;
  Level l;
  eng::Engine::Current().BeginBuild();
  eng::GameObject* gm = eng::GameObject::Create("GamePlayManager");
  l.manager = gm->AddComponent<GamePlayManager>();
  // Fills the manager's RopeMaterials and BaseMaterials from the catalogue, which the tests later
  // index by item number.
  content::AttachStoreToLevel(content, *l.manager, nullptr);
  l.board = eng::GameObject::Create("Board")->AddComponent<gfx::MeshRenderer>();
  l.manager->BaseObject = l.board;
  l.manager->CoinsTxt = eng::GameObject::Create("LevelCoins")->AddComponent<ui::Text>();

  eng::GameObject* layout = eng::GameObject::Create("Layout");
  l.controller = layout->AddComponent<LevelController>();
  eng::GameObject* rope = eng::GameObject::Create("Rope");
  l.rope = rope->AddComponent<gfx::MeshRenderer>(gfx::Mesh::Box({1, 1, 1}), gfx::Material::Create(glm::vec4(1)));
  rope->AddComponent<RopeTensionColorizer>()->normalColor = l.ropeColour;
  l.controller->Ropes = {l.rope};
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* head = eng::GameObject::Create("Head" + std::to_string(i));
    auto* pins = head->AddComponent<PinsHandler>();
    // The order of the variants is kept, so an index into AllPins is also the pin's item number in
    // the store.
    for (auto* v : content::BuildPinVariants(*head, c)) pins->AllPins.push_back(v);
    pins->PinsCol = l.ropeColour;
    l.controller->AllPins.push_back(pins);
    l.heads.push_back(pins);
  }
  eng::Engine::Current().EndBuild();
  return l;
}

TEST_F(StoreSceneTest, ClosingTheStoreInALevelRedressesBoardPinsAndRopes) {
  Build();
  Level level = BuildLevel(content_);
  driver_.Frame();
  EXPECT_FALSE(store().isMainMenu);  // the level put the store in level mode
  EXPECT_TRUE(Shown(store().StoreFooter));
  EXPECT_TRUE(Shown(store().StoreBackBtn));
  EXPECT_EQ(level.board->sharedMaterial(), level.manager->BaseMaterials[0]);

  SetCoins(100000);
  // Kept before the purchases, to show that the level's own label stays as it was while the
  // store's label already counts them.
  const std::string levelCoins = level.manager->CoinsTxt->text;
  store().StoreOnGP();
  driver_.Frame();
  ASSERT_TRUE(Shown(store().StorePanel));
  // No tab is chosen first because the store opens on the ropes. Tabs 1 and 2, clicked below, hold
  // the pins and the boards, as the three price lists in the sum show.
  store().OnButtonClickItem(4);
  store().OnBuyBtnClick();
  store().OnBtnClick(1);
  store().OnButtonClickItem(2);
  store().OnBuyBtnClick();
  store().OnBtnClick(2);
  store().OnButtonClickItem(3);
  store().OnBuyBtnClick();
  EXPECT_EQ(store().CoinsText->text,
            std::to_string(100000 - store().RopePriceList[4] - store().PinsPriceList[2] - store().BacksPriceList[3]));
  // Nothing in the level changes while the store is open, its coin label included.
  EXPECT_EQ(level.board->sharedMaterial(), level.manager->BaseMaterials[0]);
  EXPECT_EQ(level.manager->CoinsTxt->text, levelCoins);

  // No frame is stepped between this click and the checks, so closing has to re-dress the level
  // within the click itself.
  store().StoreBackBtn->GetComponent<ui::Button>()->Click();
  EXPECT_FALSE(Shown(store().StorePanel));
  EXPECT_EQ(level.board->sharedMaterial(), level.manager->BaseMaterials[3]);
  // The board is compared by material pointer, but the rope by look and colour: it takes the
  // bought look and still keeps the colour of its own.
  const gfx::MaterialPtr ropeMat = level.rope->sharedMaterial();
  EXPECT_EQ(ropeMat->look, level.manager->RopeMaterials[4]->look);
  EXPECT_EQ(ropeMat->GetColor(), level.ropeColour);
  for (PinsHandler* head : level.heads)
    for (size_t v = 0; v < head->AllPins.size(); ++v) EXPECT_EQ(head->AllPins[v]->activeSelf(), v == 2u);
}

TEST_F(StoreSceneTest, StoreMusicWhileOpenThenTheMenusOrTheLevels) {
  eng::Engine& e = driver_.engine();
  e.BeginBuild();
  eng::GameObject* o = eng::GameObject::Create("SoundManager");
  auto* sound = o->AddComponent<SoundManager>();
  sound->BgSource = o->AddComponent<audio::AudioSource>();
  // Silent clips are enough, since the checks compare only which clip the source holds.
  auto clip = [](const char* name) { return audio::AudioClip::FromFloat(name, 8000, std::vector<float>(800)); };
  sound->MM = clip("MM");
  sound->GP = clip("GP");
  sound->StP = clip("StP");
  e.EndBuild();
  Build();
  driver_.Frame();
  sound->SetBgSound(sound->MM);

  Open();
  EXPECT_EQ(sound->BgSource->clip, sound->StP);
  Close();
  EXPECT_EQ(sound->BgSource->clip, sound->MM);
  // Switches the store to level mode, so the same open and close now ends on GP where it ended on
  // MM before.
  store().InGamePlay();
  store().StoreOnGP();
  driver_.Frame();
  EXPECT_EQ(sound->BgSource->clip, sound->StP);
  store().StoreOff();
  driver_.Frame();
  EXPECT_EQ(sound->BgSource->clip, sound->GP);
}

TEST_F(StoreSceneTest, NewerStoreWinsAndSurvivesSceneLoads) {
  eng::Engine& e = driver_.engine();
  e.SetBuildList({{"A", [] {}}, {"B", [] { eng::GameObject::Create("SceneThing"); }}});
  e.LoadSceneNow(0);
  Build();
  // A Ref reads as null once its object is destroyed, so the test can ask whether the old store is
  // gone without touching freed memory.
  eng::Ref<Store> first = Store::Instance;
  driver_.Frame();
  Build();
  // The new store takes over Instance as soon as it is built, while the older object is checked
  // only after a frame.
  EXPECT_NE(Store::Instance, first);
  driver_.Frame();
  EXPECT_FALSE(first);  // the older store's object is gone
  eng::Ref<Store> second = Store::Instance;
  e.LoadScene(1);
  driver_.Frame();
  EXPECT_TRUE(second);
  EXPECT_EQ(Store::Instance, second);
  EXPECT_TRUE(second->StorePanel);
}

TEST_F(StoreSceneTest, PreviewStandsInTheWindowOfWhateverCameraTheSceneHas) {
  Build();
  auto* preview = store().StorePanel->GetComponent<StorePreview>();
  ASSERT_TRUE(preview);
  Open();
  ASSERT_TRUE(preview->Stage->activeInHierarchy());
  // No camera in the scene: the store's own stands in.
  EXPECT_EQ(gfx::Camera::main(), preview->OwnCamera.get());

  eng::GameObject* camObj = eng::GameObject::Create("Main Camera");
  camObj->set_tag("MainCamera");
  // Moved off the origin and tilted 55 degrees, so the stage lands in the window only if the
  // preview places it from this camera's own position and rotation.
  camObj->transform().SetPosition({3.0f, 9.0f, -6.0f});
  camObj->transform().SetRotation(glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0)));
  auto* cam = camObj->AddComponent<gfx::Camera>();
  driver_.Frame();
  EXPECT_FALSE(preview->OwnCamera->enabled());
  EXPECT_EQ(gfx::Camera::main(), cam);

  const ui::Rect window = preview->Window->screenRect();
  // x and y are screen pixels and z is the depth in front of the camera, so one point checks both
  // the centring and the preview's distance.
  const glm::vec3 centre = cam->WorldToScreenPoint(preview->Stage->transform().position());
  EXPECT_NEAR(centre.x, window.center().x, 0.5f);
  EXPECT_NEAR(centre.y, window.center().y, 0.5f);
  EXPECT_NEAR(centre.z, preview->distance, 1e-3f);
  // The stage's width fills the window's width.
  const glm::vec3 edge = preview->Stage->transform().TransformPoint({preview->stageWidth * 0.5f, 0.0f, 0.0f});
  // Half the stage's width to the right of its centre must meet the window's right edge, within a
  // pixel. With the centre already matched, this fixes the stage's scale.
  EXPECT_NEAR(cam->WorldToScreenPoint(edge).x, window.max().x, 1.0f);

  Close();
  EXPECT_FALSE(preview->Stage->activeInHierarchy());
}

TEST_F(StoreSceneTest, CoversUnderTheStoreHideWhileItShowsAndComeBackAsTheyWere) {
  Build();
  eng::GameObject* backdrop = eng::GameObject::Create("Backdrop");
  eng::GameObject* hiddenByItsScene = eng::GameObject::Create("Tutorial");
  // One cover starts active and one inactive, so the test can tell restoring the earlier state
  // from simply showing everything on close.
  hiddenByItsScene->SetActive(false);
  content::HideWhileStoreShows(backdrop);
  content::HideWhileStoreShows(hiddenByItsScene);
  driver_.Frame();
  EXPECT_TRUE(backdrop->activeSelf());

  Open();
  EXPECT_FALSE(backdrop->activeSelf());
  eng::GameObject* late = eng::GameObject::Create("LateHud");
  content::HideWhileStoreShows(late);  // added while the store shows: hidden at once
  EXPECT_FALSE(late->activeSelf());
  Close();
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_TRUE(late->activeSelf());
  EXPECT_FALSE(hiddenByItsScene->activeSelf());  // not ours to show

  // A newer store (the menu loaded again) hides the covers too.
  Build();
  // The covers were registered while the first store was current, so this checks that they follow
  // whichever store is open and are not tied to that one.
  driver_.Frame();
  Open();
  EXPECT_FALSE(backdrop->activeSelf());
  Close();
  EXPECT_TRUE(backdrop->activeSelf());
}

TEST_F(StoreSceneTest, LevelTakesItsMaterialsFromTheCatalogueAndAStoreWhenItHasNone) {
  auto attach = [this] {
    eng::Engine::Current().BeginBuild();
    auto* gm = eng::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    content::AttachStoreToLevel(content_, *gm, nullptr);
    eng::Engine::Current().EndBuild();
    return gm;
  };
  // This test must not call Build() first: attach() brings a store only when none exists, and that
  // is the case under test.
  ASSERT_FALSE(Store::Instance);
  GamePlayManager* gm = attach();  // a level opened directly: it brings a store
  ASSERT_TRUE(Store::Instance);
  EXPECT_FALSE(store().isMainMenu);
  // The sizes are asserted, not just expected, because the loops below use one index for both
  // lists and would run past a shorter one.
  ASSERT_EQ(gm->RopeMaterials.size(), store().AllRopeMat.size());
  ASSERT_EQ(gm->BaseMaterials.size(), store().AllBaseMaterials.size());
  for (size_t i = 0; i < gm->RopeMaterials.size(); ++i) {
    EXPECT_EQ(gm->RopeMaterials[i]->look, store().AllRopeMat[i]->look) << i;
    // The looks match but the material objects differ, so a change to a level's rope material does
    // not reach the store's.
    EXPECT_NE(gm->RopeMaterials[i], store().AllRopeMat[i]);  // the level's own
  }
  for (size_t i = 0; i < gm->BaseMaterials.size(); ++i)
    EXPECT_EQ(gm->BaseMaterials[i]->look, store().AllBaseMaterials[i]->look) << i;

  const eng::Ref<Store> first = Store::Instance;
  // A second manager plays the part of the next level. Unlike Build(), where the newer store wins,
  // attaching leaves the existing store in place, and the frame gives any replacement time to
  // show.
  attach();  // the next level keeps the store that came before
  driver_.Frame();
  EXPECT_EQ(Store::Instance, first);
}

}  // namespace
}  // namespace storetest
