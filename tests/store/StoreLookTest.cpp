// The store drawn: the main menu with the store open on each tab, written as PNGs into the
// test's folder for a person to look at, and pixel checks that the skins show.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/Content.h"
#include "content/PinVariants.h"
#include "content/Scenes.h"
#include "content/StoreAttach.h"
#include "content/Theme.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "foundation/SharedStatics.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeTensionColorizer.h"
#include "menus/MainMenu.h"
#include "menus/Store.h"
#include "menus/StorePreview.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDriver.h"

namespace {

// Prepares the window, the renderer and the store's data; each test then builds its own scene from
// content_ and drives it frame by frame.
class StoreLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because everything after it needs the window. A skip in SetUp also keeps the
    // test body from running, so renderer is not used while null.
    if (!test::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    ResetProcessState();
    eng::Input::Reset();
    eng::Screen::SetSize(540, 960);
    renderer = &gfx::Renderer::Install();
    // Only the game settings and the store catalogue are loaded; the other parts of content_ keep
    // their defaults, so a scene built here cannot count on level data.
    content_.game =
        content::LoadGameSettings(content::DataReader::ParseFile(LE_CONTENT_DIR_FOR_TESTS, "game.json"), "game.json");
    content_.store = content::LoadStoreCatalogue(LE_CONTENT_DIR_FOR_TESTS);
  }
  /// Ends the board's shakes and the lists' slide at once (frames are slow to draw here),
  /// then draws a frame.
  void Settle() {
    // The tweens are ended before the frame is drawn, so the next picture shows their end state
    // and not a moment of the movement.
    if (Store* s = Store::Instance.get()) {
      if (s->Base) tween::Kill(s->Base->gameObject(), true);
      if (s->Panel) tween::Kill(*s->Panel, true);
    }
    driver.Frame();
  }
  void Shot(const std::string& name) {
    // A failed assertion leaves only this helper: the failure is recorded and the calling test
    // goes on to its next picture.
    std::string error;
    ASSERT_TRUE(renderer->Screenshot(name, &error)) << error;
  }

  test::TestDriver driver{1.0 / 3.0};  // the longest frame the engine counts: drawing is slow here
  gfx::Renderer* renderer = nullptr;
  content::Content content_;
};

// Mean difference of two frames inside a screen rectangle, 0..255.
double Difference(const gfx::Picture& a, const gfx::Picture& b, const ui::Rect& r) {
  double sum = 0.0;
  long n = 0;
  // Every second pixel in both directions is enough for a mean and reads about a quarter of them.
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); y += 2)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); x += 2) {
      // The rectangle and the picture count rows from opposite ends: in a picture 960 high, y = 0
      // reads row 959.
      const glm::u8vec4 p = a.At(x, a.height - 1 - y), q = b.At(x, b.height - 1 - y);
      // Alpha is left out. The mean is per colour channel: pixels that differ by 6 in red alone
      // give 2.
      for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c]));
      n += 3;
    }
  // An empty rectangle gives 0 instead of dividing by zero, and 0 fails the check in the tab test.
  return n ? sum / n : 0.0;
}

class StoreTabLook : public StoreLookTest, public ::testing::WithParamInterface<int> {};

// One tab of the main menu's store: its picture, then every skin of it previewed in turn,
// each changing what the preview shows.
TEST_P(StoreTabLook, EverySkinChangesThePreview) {
  const int tab = GetParam();
  const char* names[] = {"rope", "pin", "board"};
  // Same order as names: the tab number indexes both arrays and is also what OnBtnClick takes.
  const int counts[] = {content_.store.ropes.count(), content_.store.pins.count(), content_.store.boards.count()};
  eng::Engine& e = driver.engine();
  e.SetBuildList({{"MainMenu", [this] { content::BuildMainMenuScene(content_); }}});
  e.LoadSceneNow(0);
  driver.Frame();
  // Has to stay below the price of the last board, 2000 in the shipped catalogue, for the refused
  // purchase at the end.
  eng::Prefs::SetInt(Keys::Coins, 1234);
  eng::Prefs::SetInt(Keys::Owned(content_.store.ropes.prefix, 2), 1);
  MainMenu::Instance->StoreOn();
  Store& store = *Store::Instance;
  store.OnBtnClick(tab);
  Settle();
  // Read once the slide has ended; the same rectangle then serves for every item of the tab.
  const ui::Rect window = store.StorePanel->GetComponent<StorePreview>()->Window->screenRect();
  Shot(std::string("store_") + names[tab] + "s.png");

  // The first picture to compare with is the preview as the tab opens, which is why the loop
  // starts at item 1. After that each item is compared with the one just before it, not with all
  // the others.
  gfx::Picture last = renderer->Capture();
  for (int item = 1; item < counts[tab]; ++item) {
    store.OnButtonClickItem(item);
    Settle();
    Shot(std::string("store_") + names[tab] + std::to_string(item) + ".png");
    const gfx::Picture now = renderer->Capture();
    EXPECT_GT(Difference(last, now, window), 1.0) << names[tab] << " " << item << " looks like the one before";
    last = now;
  }
  // The loop has left the last board selected, and the buy button acts on the selection.
  if (tab == 2) {
    store.OnBuyBtnClick();  // the last board costs more than 1234 coins
    driver.Frame();
    Shot("store_too_few.png");
  }
}

// The values index names and counts, so a new tab needs an entry in both arrays as well.
INSTANTIATE_TEST_SUITE_P(Store, StoreTabLook, ::testing::Values(0, 1, 2));

// A small level: camera, light, board, two crossing ropes with a pin at each end, and a HUD
// with a store button, dressed by the level's own components.
struct MiniLevel {
  GamePlayManager* manager = nullptr;
  eng::GameObject* hud = nullptr;
};

// Runs as the scene's builder. Objects are created and wired between BeginBuild and EndBuild, so
// additions belong inside that pair.
MiniLevel BuildMiniLevel(const content::Content& c) {
  MiniLevel l;
  eng::Engine::Current().BeginBuild();
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().SetPosition({0.0f, 9.0f, -6.5f});
  // The direction is the camera's position negated, so it looks straight at the origin, the middle
  // of the board.
  cam->transform().SetRotation(gfx::LookRotation(glm::normalize(glm::vec3(0.0f, -9.0f, 6.5f))));
  cam->AddComponent<gfx::Camera>();
  eng::GameObject* sun = eng::GameObject::Create("Light");
  sun->transform().SetRotation(gfx::LookRotation(glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f))));
  sun->AddComponent<gfx::Light>();

  eng::GameObject* gm = eng::GameObject::Create("GamePlayManager");
  l.manager = gm->AddComponent<GamePlayManager>();
  eng::GameObject* board = eng::GameObject::Create("Board");
  // Half the board's thickness of 0.3 below zero, which puts its top at y = 0, where the pins
  // stand.
  board->transform().SetPosition({0.0f, -0.15f, 0.0f});
  l.manager->BaseObject = board->AddComponent<gfx::MeshRenderer>(gfx::Mesh::RoundedBox({6.0f, 0.3f, 6.0f}, 0.15f),
                                                                 gfx::Material::Create(glm::vec4(0.8f)));
  ui::Node hud = content::MakeScreenCanvas("Hud", 0);
  l.hud = hud.object();
  ui::Node store = content::AddActionButton(hud, "StoreBtn", "Store", content::ButtonKind::Secondary, ui::Icon::Cart,
                                            {300.0f, 120.0f});
  store.Place(ui::Anchor::TopRight, {-40.0f, -40.0f}, {300.0f, 120.0f});
  // The click comes long after this function has returned, so the handler copies the pointer and
  // does not refer to the local l.
  GamePlayManager* manager = l.manager;
  store.OnClick([manager] { manager->StoreInGp(); });
  content::AttachStoreToLevel(c, *l.manager, l.hud);

  eng::GameObject* layout = eng::GameObject::Create("Layout");
  auto* controller = layout->AddComponent<LevelController>();
  const glm::vec4 colours[] = {{0.84f, 0.37f, 0.0f, 1.0f}, {0.34f, 0.71f, 0.91f, 1.0f}};
  // The two diagonals of one rectangle, so the ropes cross above the origin.
  const glm::vec3 ends[][2] = {{{-2.0f, 0.0f, -1.8f}, {2.0f, 0.0f, 1.8f}}, {{-2.0f, 0.0f, 1.8f}, {2.0f, 0.0f, -1.8f}}};
  for (int r = 0; r < 2; ++r) {
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 30; ++i) {
      const float t = i / 30.0f;
      // Rope 0 stays level at 0.55. Rope 1 starts and ends at 0.55 too, but its sine term lifts
      // the middle to 0.80, so it goes over rope 0 at the crossing.
      path.push_back(glm::mix(ends[r][0], ends[r][1], t) +
                     glm::vec3(0.0f, 0.55f + 0.25f * r * std::sin(t * 3.14159f), 0.0f));
    }
    eng::GameObject* rope = eng::GameObject::Create("Rope" + std::to_string(r));
    auto* renderer =
        rope->AddComponent<gfx::MeshRenderer>(gfx::Mesh::Tube(path, 0.14f, 12), gfx::Material::Create(glm::vec4(1.0f)));
    // The tube's material is plain white; the rope's own colour is handed to the colorizer.
    rope->AddComponent<RopeTensionColorizer>()->normalColor = colours[r];
    controller->Ropes.push_back(renderer);
    for (const glm::vec3& end : ends[r]) {
      eng::GameObject* head = eng::GameObject::Create("Head");
      head->transform().SetPosition(end);
      auto* pins = head->AddComponent<PinsHandler>();
      content::PinSettings size;
      size.height = 1.3f;
      size.headRadius = 0.34f;
      for (auto* v : content::BuildPinVariants(*head, c.store, size)) pins->AllPins.push_back(v);
      pins->PinsCol = colours[r];
      // Pins are added rope by rope, two each, so those of rope r are at 2r and 2r + 1.
      controller->AllPins.push_back(pins);
    }
  }
  eng::Engine::Current().EndBuild();
  return l;
}

TEST_F(StoreLookTest, LevelStoreThenTheLevelInItsNewSkins) {
  eng::Engine& e = driver.engine();
  e.SetBuildList({{"GamePlay", [this] { BuildMiniLevel(content_); }}});
  e.LoadSceneNow(0);
  driver.Frame();
  Shot("level_before.png");
  // One balance for all three purchases below, so it has to cover their prices together.
  eng::Prefs::SetInt(Keys::Coins, 5000);
  ASSERT_TRUE(Store::Instance);
  GamePlayManager::instance->StoreInGp();
  Settle();
  Shot("level_store.png");
  Store& store = *Store::Instance;
  // No tab is chosen first, so this purchase is made on the tab the store opens with. For the
  // others the order matters: tab, then item, then buy, as the buy call takes no item.
  store.OnButtonClickItem(4);
  store.OnBuyBtnClick();
  store.OnBtnClick(1);
  store.OnButtonClickItem(2);
  store.OnBuyBtnClick();
  store.OnBtnClick(2);
  store.OnButtonClickItem(3);
  store.OnBuyBtnClick();
  Settle();
  Shot("level_store_bought.png");
  // Leaves through the button itself, so the handler wired to it is exercised too.
  store.StoreBackBtn->GetComponent<ui::Button>()->Click();
  Settle();
  Shot("level_after.png");
}

}  // namespace
