// The "GamePlay" scene as the content builds it: which layout opens for a level index,
// what a layout holds once it is open, and the HUD's buttons pressed in screen coordinates.
#include <gtest/gtest.h>

#include "content/LevelGeometry.h"
#include "content/LevelLayout.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "gameplay/CollidersUpdation.h"
#include "gameplay/CollidersUpdation1.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PinsColor.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeTensionColorizer.h"
#include "gameplay/ZeroGravityZone.h"
#include "menus/Loading.h"
#include "menus/Store.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/levels/LevelsFixture.h"
#include "tools/LevelChecker.h"

namespace levels {
namespace {

// Opens levels through the fixture and compares the built scene with ShippedContent(): the layout
// chosen for an index, the ropes, heads, nodes and zones inside it, and the HUD's texts, panels
// and buttons. A level has to be open before gpm() is used, because it dereferences the scene's
// static instance; it looks that up on each call and so follows a reload. Click drives the buttons
// through pointer input and frames, so a test sees the state a few frames after the release. The
// two plain tests at the end use no fixture: one checks rope layering in the data, the other
// builds a single layout by itself.
class LevelScene : public LevelFixture {
 protected:
  GamePlayManager& gpm() { return *GamePlayManager::instance; }
  eng::GameObject* Find(const std::string& name) { return driver.engine().Find(name); }
  // A click as a player makes it: press and release on the middle of the shown button.
  void Click(const std::string& button) {
    eng::GameObject* b = nullptr;
    for (eng::GameObject* o : driver.engine().AllObjects())
      if (o->name() == button && o->activeInHierarchy()) b = o;
    // A fatal assertion in a void helper returns from the helper only, so the calling test carries
    // on after a button that is not shown. It also guards the dereference on the next line.
    ASSERT_TRUE(b) << button << " is not shown";
    const glm::vec2 at = b->GetComponent<ui::RectTransform>()->screenRect().center();
    eng::Input::Press(at);
    // Press and release fall in different frames, so the engine runs one frame with the pointer
    // down.
    driver.Frame();
    eng::Input::Release(at);
    driver.Frames(2);
  }
  int OpenLayouts() {
    int open = 0;
    // Each activeSelf() adds 0 or 1. It is the layout's own flag, so the count does not depend on
    // whether a parent is active.
    for (const auto& l : gpm().Levels) open += l->activeSelf();
    return open;
  }
};

// One row of the table: levelSelected counts from 0 and the label from 1, so index 9 reads "Level
// :10". The layout is the index modulo kLayoutCount, which leaves an index below the count as it
// is and wraps a larger one round to the start.
struct Opening {
  int levelSelected;
  int layout;
  const char* label;
};

class LayoutForLevel : public LevelScene, public ::testing::WithParamInterface<Opening> {};

TEST_P(LayoutForLevel, OpensOneLayoutAndLabelsTheLevel) {
  ASSERT_TRUE(tools::OpenLevel(driver.engine(), GetParam().levelSelected));
  driver.Frame();
  // Fatal, because the row's layout indexes Levels further down.
  ASSERT_EQ(gpm().Levels.size(), static_cast<size_t>(content::kLayoutCount));
  EXPECT_EQ(gpm().LevelNumber->text, GetParam().label);
  EXPECT_EQ(OpenLayouts(), 1);
  EXPECT_TRUE(gpm().Levels[static_cast<size_t>(GetParam().layout)]->activeSelf());
  // Compares addresses: the static controller must sit on the very layout that was opened, not on
  // one of the hidden ones.
  EXPECT_EQ(&LevelController::instance->gameObject(), gpm().Levels[static_cast<size_t>(GetParam().layout)].get());
}

INSTANTIATE_TEST_SUITE_P(Indices, LayoutForLevel,
                         ::testing::Values(Opening{0, 0, "Level :1"}, Opening{9, 9, "Level :10"},
                                           Opening{10, 10 % content::kLayoutCount, "Level :11"},
                                           Opening{49, 49 % content::kLayoutCount, "Level :50"},
                                           Opening{50, 50 % content::kLayoutCount, "Level :51"},
                                           Opening{99, 99 % content::kLayoutCount, "Level :100"}),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                           // The suffix must be unique and alphanumeric for GoogleTest, which the
                           // index ensures; the row for 49 ends in "/LevelSelected49".
                           return "LevelSelected" + std::to_string(info.param.levelSelected);
                         });

TEST_F(LevelScene, AnOpenLayoutHoldsItsRopesHeadsAndNodesAsTheDataSays) {
  // The default settle time lets the heads come to rest first, which the RestingNode checks below
  // depend on.
  Open(4);
  const content::LevelData& data = ShippedContent().levels[4];
  const int pinSkins = ShippedContent().store.pins.count();
  ASSERT_EQ(view.ropeCount(), static_cast<int>(data.ropes.size()));
  ASSERT_EQ(view.nodeCount(), static_cast<int>(data.nodes.size()));
  eng::Transform& solver = CollidersUpdation::Instance->transform();
  EXPECT_EQ(solver.childCount(), view.ropeCount()) << "only ropes below the solver object";
  EXPECT_EQ(CollidersUpdation::Instance->RopeCol.size(), data.ropes.size()) << "every rope has its volume";
  for (int r = 0; r < view.ropeCount(); ++r) {
    const content::RopeData& rope = data.ropes[static_cast<size_t>(r)];
    // Child r is compared with rope r of the data, so this also pins the order of the ropes below
    // the solver.
    eng::GameObject& obj = solver.GetChild(r)->gameObject();
    EXPECT_EQ(obj.tag(), "Rasi");
    EXPECT_FLOAT_EQ(obj.GetComponent<rope::RopeActor>()->restLength(), rope.restLength);
    EXPECT_EQ(obj.GetComponent<rope::RopeActor>()->particleCount(), rope.particles);
    EXPECT_EQ(obj.GetComponent<RopeTensionColorizer>()->normalColor, rope.colour);
    const glm::vec4 shown = obj.GetComponent<gfx::MeshRenderer>()->sharedMaterial()->color;
    // The distance runs over all four channels. A shift of 0.05 in each of red, green and blue
    // gives about 0.087 and passes; 0.06 in each gives about 0.104 and fails.
    EXPECT_LT(glm::distance(shown, rope.colour), 0.1f) << "the rope's colour, barely tinted by its weight";
    for (int h = 0; h < 2; ++h) {
      EXPECT_EQ(view.RestingNode(r, h), rope.heads[h]) << "rope " << r << " head " << h;
      eng::GameObject& head = view.Head(r, h)->gameObject();
      EXPECT_EQ(head.transform().parent(), nullptr) << "heads are top-level while the level is played";
      EXPECT_TRUE(head.GetComponent<phys::CapsuleCollider>());
      auto* pins = head.GetComponent<PinsHandler>();
      // Each head carries one pin object per pin skin in the store, whether equipped or not.
      // Fatal, since AllPins[0] is read below.
      ASSERT_EQ(static_cast<int>(pins->AllPins.size()), pinSkins);
      int shown = 0;
      for (const auto& v : pins->AllPins) shown += v->activeSelf();
      // Exactly one active pin, together with AllPins[0] being active, means that the other skins
      // are all hidden.
      EXPECT_EQ(shown, 1);
      EXPECT_TRUE(pins->AllPins[0]->activeSelf()) << "the equipped pin, in the rope's colour";
      EXPECT_EQ(pins->AllPins[0]->GetComponent<PinsColor>()->PinColor, rope.colour);
    }
  }
  for (int n = 0; n < view.nodeCount(); ++n) {
    const glm::vec3 p = view.NodePosition(n);
    // Nodes are stored in two dimensions: the data's x is world x and its y is world z. Height is
    // not compared.
    EXPECT_FLOAT_EQ(p.x, data.nodes[static_cast<size_t>(n)].x);
    EXPECT_FLOAT_EQ(p.z, data.nodes[static_cast<size_t>(n)].y);
  }
}

TEST_F(LevelScene, ZonesSitBesideTheSolverAndOnlyTutorialsPoint) {
  for (int i = 0; i < content::kLayoutCount; ++i) {
    const content::LevelData& data = ShippedContent().levels[static_cast<size_t>(i)];
    // The same engine opens one layout after another, so each round resets the process state as
    // the fixture's constructor does before the first.
    ResetProcessState();
    ASSERT_TRUE(tools::OpenLevel(driver.engine(), i));
    driver.Frame();
    eng::GameObject& root = LevelController::instance->gameObject();
    EXPECT_EQ(LevelController::instance->isTutorial, data.hint.has_value()) << data.file;
    // Every layout has the pointer, for hints worked out in play; only a tutorial shows it.
    ASSERT_TRUE(LevelController::instance->Pointer) << data.file;
    EXPECT_EQ(LevelController::instance->Pointer->activeSelf(), data.hint.has_value()) << data.file;
    const bool zoned = !data.zeroGravityZones.empty();
    // Checked in both directions: a layout with zones needs the component, and one without zones
    // must not have it.
    EXPECT_EQ(CollidersUpdation::Instance->gameObject().GetComponent<ZeroGravityZone>() != nullptr, zoned) << data.file;
    for (size_t z = 0; z < data.zeroGravityZones.size(); ++z) {
      // Zones are found by name, numbered from 0 in the order of the data: ZeroGravity0,
      // ZeroGravity1 and so on.
      eng::GameObject* zone = Find("ZeroGravity" + std::to_string(z));
      ASSERT_TRUE(zone) << data.file;
      EXPECT_EQ(zone->tag(), "zeroGravity");
      EXPECT_EQ(zone->transform().parent(), &root.transform()) << "not below the solver, or the level never ends";
    }
  }
}

TEST_F(LevelScene, TheHintPointerStrokesFromTheHintedHeadToItsNode) {
  Open(0, 1.0);
  // Dereferencing the optional relies on layout 0 being a tutorial with a hint.
  const content::HintData& hint = *ShippedContent().levels[0].hint;
  LevelController& lc = *LevelController::instance;
  ASSERT_TRUE(lc.Pointer->activeSelf());
  EXPECT_TRUE(lc.Circle->activeSelf());
  const glm::vec3 from = view.NodePosition(hint.fromNode), to = view.NodePosition(hint.toNode);
  // Only x and z are compared, so the stroke's end points may lie at another height than the
  // nodes.
  EXPECT_NEAR(lc.StartPoint->transform().position().x, from.x, 1e-4f);
  EXPECT_NEAR(lc.StartPoint->transform().position().z, from.z, 1e-4f);
  EXPECT_NEAR(lc.EndPoint->transform().position().x, to.x, 1e-4f);
  EXPECT_NEAR(lc.EndPoint->transform().position().z, to.z, 1e-4f);
}

TEST_F(LevelScene, TheHudShowsTheLevelAndTheBalanceFromTheStart) {
  // Set before the level opens, so the counter has to pick up a stored balance by itself.
  eng::Prefs::SetInt(Keys::Coins, 345);
  Open(2, 0.1);
  EXPECT_EQ(gpm().LevelNumber->text, "Level :3");
  EXPECT_EQ(gpm().CoinsTxt->text, "345");
  EXPECT_EQ(gpm().RopeMaterials.size(), static_cast<size_t>(ShippedContent().store.ropes.count()));
  EXPECT_EQ(gpm().BaseMaterials.size(), static_cast<size_t>(ShippedContent().store.boards.count()));
  // Compares the material pointers, so a different material with the same look would not pass.
  EXPECT_EQ(gpm().BaseObject->sharedMaterial(), gpm().BaseMaterials[0]) << "the equipped board";
  // The entries mix .get() with an address so that they share one pointer type, which the braced
  // list needs for its deduction.
  for (auto* shown : {gpm().CompletePanel.get(), gpm().SettingPanel.get(), gpm().CompletePrticles.get(),
                      &gpm().LoadingPanel->gameObject()})
    EXPECT_FALSE(shown->activeSelf()) << shown->name() << " starts hidden";
}

// Mend: the counter follows the balance; a purchase in the level's store shows on it as
// soon as the store closes, not only in the next level.
TEST_F(LevelScene, TheCoinCounterShowsTheBalanceAfterAPurchaseInTheLevelsStore) {
  eng::Prefs::SetInt(Keys::Coins, 5000);
  Open(2, 0.1);
  Click("StoreBtn");
  Store& store = *Store::Instance;
  store.OnButtonClickItem(3);
  Click("BuyBtn");
  const int32_t left = eng::Prefs::GetInt(Keys::Coins, 0);
  // Fatal, because the counter check below means nothing if the purchase was refused. The price
  // comes from the store's own list, so a new price does not break the test.
  ASSERT_EQ(left, 5000 - store.RopePriceList[3]) << "bought";
  Click("StoreBackBtn");
  // Click runs two frames after the release, and that is all the time the counter gets to catch
  // up.
  EXPECT_EQ(gpm().CoinsTxt->text, std::to_string(left));
}

TEST_F(LevelScene, SettingsPausesAndItsButtonsResumeOrGoHome) {
  Open(1, 0.5);
  Click("SettingsBtn");
  EXPECT_TRUE(gpm().SettingPanel->activeSelf());
  // Frames still run at time scale 0, and the next Click depends on that to reach the button.
  EXPECT_EQ(eng::Time::timeScale(), 0.0);
  Click("OkBtn");
  EXPECT_FALSE(gpm().SettingPanel->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.0);

  Click("SettingsBtn");
  Click("SettingsHomeBtn");
  EXPECT_FALSE(gpm().SettingPanel->activeSelf()) << "hidden before the loading panel shows";
  EXPECT_EQ(eng::Time::timeScale(), 1.0);
  EXPECT_TRUE(gpm().LoadingPanel->gameObject().activeSelf());
  EXPECT_EQ(gpm().LoadingPanel->Next_Scene, "MainMenu");
}

TEST_F(LevelScene, RestartReloadsTheLevel) {
  Open(3, 0.5);
  gpm().LevelRewardInt = 77;  // a mark on this scene's controller
  Click("RestartBtn");
  // Checked before gpm() dereferences it, since the restart replaces the scene.
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_EQ(gpm().LevelRewardInt, 0) << "a fresh scene";
  EXPECT_EQ(gpm().LevelNumber->text, "Level :4");
  EXPECT_EQ(OpenLayouts(), 1);
}

TEST_F(LevelScene, TheStoreButtonOpensTheStoreOverTheLevel) {
  Open(3, 0.5);
  ASSERT_TRUE(Store::Instance) << "a level opened directly brings its store";
  // Looked up once while the HUD is shown; the same reference then serves for both the hidden and
  // the restored state.
  const eng::Ref<eng::GameObject> hud = Find("LevelHud");
  ASSERT_TRUE(hud && Store::Instance->StorePanel);
  Click("StoreBtn");
  EXPECT_TRUE(Store::Instance->StorePanel->activeSelf());
  EXPECT_FALSE(hud->activeSelf()) << "the HUD makes way for the store's preview";
  EXPECT_EQ(eng::Time::timeScale(), 1.0) << "the store does not pause the level";
  // Closes the store by a direct call instead of its back button, then gives it one frame.
  gpm().StoreOff();
  driver.Frame();
  EXPECT_FALSE(Store::Instance->StorePanel->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
}

// The generator refuses a layout that fails this, through the same check.
TEST(LevelLayering, AtEveryCrossingTheLaterRopeLiesOnTop) {
  for (int i : LayoutsToLook())
    for (const auto& [under, over] : tools::RopesOutOfLayer(ShippedContent(), i))
      ADD_FAILURE() << ShippedContent().levels[static_cast<size_t>(i)].file << ": rope " << over
                    << " should lie over rope " << under;
}

TEST(LevelLayout, APollingLayoutCarriesBothTrackersOnItsSolver) {
  test::TestDriver driver;
  // A copy, so that changing the tracker leaves the shared content as it was for other tests.
  content::LevelData level = ShippedContent().levels[1];
  level.tracker = content::TrackerKind::WithPolling;
  driver.engine().BeginBuild();
  const content::Layout layout = content::BuildLevelLayout(level, 1, ShippedContent().store);
  driver.engine().EndBuild();
  eng::GameObject& solver = layout.solver->gameObject();
  ASSERT_TRUE(solver.GetComponent<CollidersUpdation>());
  ASSERT_TRUE(solver.GetComponent<CollidersUpdation1>());
  // The polling tracker must refer to the solver of the layout it was built with.
  EXPECT_EQ(solver.GetComponent<CollidersUpdation1>()->RopeSolver.get(), layout.solver);
  EXPECT_FALSE(layout.root->activeSelf()) << "a layout waits for the level-scene controller to open it";
}

}  // namespace
}  // namespace levels
