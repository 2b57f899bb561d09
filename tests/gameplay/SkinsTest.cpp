// Dressing a layout: rope skins in each rope's own colour, pin skins on the heads, the rope's
// tint under tension and the tutorial's hint pointer.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/SharedStatics.h"
#include "gameplay/PinsColor.h"
#include "platform/anim/States.h"
#include "platform/engine/Log.h"
#include "tests/gameplay/LevelFixture.h"

namespace {

using level::LevelScene;

constexpr glm::vec4 kBlue{0.0f, 0.45f, 0.7f, 1.0f};
constexpr glm::vec4 kOrange{0.9f, 0.6f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

level::LayoutPlan TwoRopes() {
  level::LayoutPlan plan;
  plan.nodes = {{-1.5f, 0, -1}, {1.5f, 0, -1}, {-1.5f, 0, 1}, {1.5f, 0, 1}};
  plan.ropes = {{0, 1, kBlue}, {2, 3, kOrange}};
  plan.tangle = false;
  return plan;
}

int Count(const std::string& text) {
  const auto lines = eng::Debug::CapturedTexts();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

void ExpectColor(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(RopeSkins, EveryRopeGetsItsOwnCopyOfTheEquippedSkinInItsOwnColour) {
  test::TestDriver driver;
  level::ResetStatics();
  StoreStatics::SelectedRope = 1;
  eng::Debug::ClearCaptured();
  LevelScene scene(driver, TwoRopes());
  EXPECT_EQ(Count("RopeColoeSelested"), 2);
  const gfx::MaterialPtr& skin = scene.gpm->RopeMaterials[1];
  std::vector<gfx::MaterialPtr> first;
  for (auto& r : scene.ropes) {
    gfx::MaterialPtr m = r.renderer->sharedMaterial();
    ASSERT_TRUE(m);
    EXPECT_NE(m, skin) << "a copy, never the store's material itself";
    EXPECT_EQ(m->look, skin->look);
    ExpectColor(m->color, r.tint->normalColor);
    first.push_back(m);
  }
  EXPECT_NE(first[0], first[1]);

  // A renderer without a colouriser takes the colour of the rope before it; empty entries
  // are skipped.
  auto* plain = eng::GameObject::Create("PlainRope")->AddComponent<gfx::MeshRenderer>();
  scene.controller->Ropes.insert(scene.controller->Ropes.begin() + 1, nullptr);
  scene.controller->Ropes.push_back(plain);
  StoreStatics::SelectedRope = 2;
  scene.controller->SetRopes();
  EXPECT_EQ(scene.ropes[0].renderer->sharedMaterial()->look, scene.gpm->RopeMaterials[2]->look);
  EXPECT_NE(scene.ropes[0].renderer->sharedMaterial(), first[0]) << "every call makes new copies";
  ASSERT_TRUE(plain->sharedMaterial());
  ExpectColor(plain->sharedMaterial()->color, kOrange);
}

// The store swaps a rope's material when it closes; the tension tint must go to the material
// the rope shows now, and the copy it tinted before must not be kept alive.
TEST(RopeTint, FollowsTheRopesCurrentMaterialAndLetsTheOldCopyGo) {
  test::TestDriver driver;
  level::ResetStatics();
  level::LayoutPlan plan = TwoRopes();
  plan.tenserZ = 0.0f;  // tension measured in full
  LevelScene scene(driver, plan);
  driver.Seconds(LevelScene::kSettleSeconds);
  level::Rope& rope = scene.ropes[0];
  std::weak_ptr<gfx::Material> before = rope.tint->tintedMaterial();
  ASSERT_FALSE(before.expired());

  StoreStatics::SelectedRope = 2;
  scene.controller->SetPins_Ropes();
  // Slack reads as negative stretch; moving the limits makes the rope at rest half tinted.
  rope.tint->minTension = -0.5f;
  rope.tint->maxTension = 0.5f;
  rope.tint->tensionColor = kRed;
  driver.Frames(2);
  EXPECT_TRUE(before.expired()) << "the old copy is freed";
  const gfx::MaterialPtr shown = rope.renderer->sharedMaterial();
  EXPECT_EQ(shown, rope.tint->tintedMaterial());
  EXPECT_EQ(shown->look, scene.gpm->RopeMaterials[2]->look);
  EXPECT_GT(shown->color.r, kBlue.r + 0.2f) << "the tint shows on the new skin";
}

// A rope pulled to 125 % of its rest length: LerfFactor 1.25, the tint scaled by how far the
// tension reference stands beyond its threshold.
struct TenserCase {
  float z;
  float k;  ///< share of the tension colour
  bool measures;
};
class TintUnderTension : public ::testing::TestWithParam<TenserCase> {};

TEST_P(TintUnderTension, ScalesWithTheReferencePosition) {
  test::TestDriver driver;
  level::ResetStatics();
  level::LayoutPlan plan;
  plan.nodes = {{-1.5f, 0, 0}, {1.5f, 0, 0}};
  plan.ropes = {{0, 1, kBlue}};
  plan.tangle = false;
  plan.tenserZ = GetParam().z;
  LevelScene scene(driver, plan);
  driver.Seconds(LevelScene::kSettleSeconds);
  level::Rope& rope = scene.ropes[0];
  rope.tint->LerfFactor = -7.0f;  // a value the rope at rest cannot give
  const float rest = rope.actor->restLength();
  const glm::vec3 a = rope.a.position();
  rope.b.obj->transform().SetPosition(a + glm::vec3(1.25f * rest, 0.0f, 0.0f));
  driver.Seconds(1.0);
  const glm::vec4 color = rope.renderer->sharedMaterial()->color;
  if (!GetParam().measures) {
    EXPECT_FLOAT_EQ(rope.tint->LerfFactor, -7.0f) << "not measured while the reference is behind";
    ExpectColor(color, kBlue);
    return;
  }
  EXPECT_NEAR(rope.tint->LerfFactor, 1.25f, 0.05f);
  ExpectColor(color, kBlue + (rope.tint->tensionColor - kBlue) * GetParam().k, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Table, TintUnderTension,
                         ::testing::Values(TenserCase{-5.0f, 0.0f, false},    // at the threshold
                                           TenserCase{-4.95f, 0.625f, true},  // tf 0.5
                                           TenserCase{0.0f, 1.0f, true}),     // tf 1, clamped
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RopeTint, WithoutAReferenceNothingIsMeasuredAndNoOldCopyIsKept) {
  test::TestDriver driver;
  level::ResetStatics();
  LevelScene scene(driver, TwoRopes());
  driver.Seconds(LevelScene::kSettleSeconds);
  level::Rope& rope = scene.ropes[0];
  std::weak_ptr<gfx::Material> before = rope.tint->tintedMaterial();
  ASSERT_FALSE(before.expired());
  scene.controller->SetRopes();
  driver.Frame();
  EXPECT_TRUE(before.expired());
  ExpectColor(rope.renderer->sharedMaterial()->color, kBlue);
  rope.b.obj->transform().SetPosition(rope.a.position() + glm::vec3(rope.actor->restLength() * 1.4f, 0, 0));
  driver.Seconds(0.5);
  EXPECT_FLOAT_EQ(rope.tint->LerfFactor, 0.0f) << "so the heads' tension limits never trigger";
}

class PinSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    level::ResetStatics();
    level::LayoutPlan plan = TwoRopes();
    plan.pinVariants = 3;
    scene = std::make_unique<LevelScene>(driver, plan);
    driver.Frame();
  }
  // The variant shown on `head` and the colour of its coloured slot.
  static int Shown(const level::Head& head) {
    int shown = -1;
    for (size_t v = 0; v < head.pins->AllPins.size(); ++v) {
      if (!head.pins->AllPins[v]->activeSelf()) continue;
      EXPECT_EQ(shown, -1) << "one variant at a time";
      shown = static_cast<int>(v);
    }
    return shown;
  }
  static const gfx::MaterialPtr& Colored(const level::Head& head, int v) {
    return head.pins->AllPins[v]->GetComponent<PinsColor>()->Mesh->sharedMaterials()[1];
  }
  test::TestDriver driver;
  std::unique_ptr<LevelScene> scene;
};

TEST_F(PinSkins, ClosingTheStoreShowsTheEquippedPinOnEveryHeadInItsRopeColour) {
  ASSERT_EQ(scene->controller->AllPins.size(), 4u);
  for (auto& r : scene->ropes)
    for (const level::Head* h : {&r.a, &r.b}) {
      EXPECT_EQ(Shown(*h), 0);
      ExpectColor(Colored(*h, 0)->color, r.tint->normalColor);
    }
  StoreStatics::SelectedPin = 2;
  scene->controller->SetPins_Ropes();
  for (auto& r : scene->ropes)
    for (const level::Head* h : {&r.a, &r.b}) {
      EXPECT_EQ(Shown(*h), 2);
      ExpectColor(Colored(*h, 2)->color, r.tint->normalColor);
      const auto* collar = h->pins->AllPins[2]->transform().GetChild(0)->gameObject().GetComponent<gfx::MeshRenderer>();
      EXPECT_EQ(collar->sharedMaterial(), Colored(*h, 2)) << "the collar shares the coloured material";
    }
  // The two heads of a rope each tint their own copy.
  EXPECT_NE(Colored(scene->ropes[0].a, 2), Colored(scene->ropes[0].b, 2));
}

TEST_F(PinSkins, ALockedPinAlwaysShowsItsFirstVariantAndKeepsItsColour) {
  level::Head& head = scene->ropes[0].a;
  head.pins->PinLocked = true;
  head.pins->PinsCol = kRed;
  scene->controller->SetAllPins(2);
  EXPECT_EQ(Shown(head), 0);
  ExpectColor(head.pins->AllPins[0]->GetComponent<PinsColor>()->PinColor, kBlue);
  EXPECT_EQ(Shown(scene->ropes[0].b), 2) << "the other head is not locked";
}

TEST_F(PinSkins, AHeadPlaysTheStoreStateOnItsOwnAnimator) {
  level::Head& head = scene->ropes[1].b;
  EXPECT_EQ(head.pins->PinsAnim.get(), head.anim);
  head.anim->AddState(anim::Lift("Store", {0.0f, 0.2f, 0.0f}, 0.2f));
  head.pins->SetAllPinsInStore(1);
  EXPECT_EQ(Shown(head), 1);
  EXPECT_EQ(head.anim->currentState(), "Store");
}

// The pointer loops from the start of a tutorial layout and is hidden at most 1.2 s after
// the win, whatever part of its 1.9 s pass it was in.
class HintPointer : public ::testing::TestWithParam<double> {};

TEST_P(HintPointer, LoopsUntilTheWinAndHidesWithinOnePointTwoSeconds) {
  test::TestDriver driver;
  level::ResetStatics();
  level::LayoutPlan plan = TwoRopes();
  plan.tutorial = true;
  LevelScene scene(driver, plan);
  eng::GameObject& pointer = *scene.controller->Pointer;
  EXPECT_TRUE(pointer.activeSelf());
  EXPECT_TRUE(scene.controller->Circle->activeSelf());
  driver.Seconds(1.2);
  EXPECT_NEAR(glm::distance(pointer.transform().position(), scene.controller->EndPoint->transform().position()), 0.0f,
              1e-4f);
  driver.Seconds(GetParam());
  scene.gpm->LevelComplate();
  const double won = level::Now();
  ASSERT_TRUE(driver.RunUntil([&] { return !pointer.activeSelf(); }, 3.0));
  EXPECT_LE(level::Now() - won, 1.2 + driver.frameTime() + 1e-9);
  EXPECT_FALSE(scene.controller->Circle->activeSelf());
  driver.Seconds(2.0);
  EXPECT_FALSE(pointer.activeSelf()) << "the loop ended";
}

INSTANTIATE_TEST_SUITE_P(WinDuring, HintPointer, ::testing::Values(0.05, 0.6, 1.0, 1.5),
                         [](const auto& info) { return "Phase" + std::to_string(info.index); });

}  // namespace
