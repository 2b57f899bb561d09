// Pointer picking: a press lands on the nearest solid collider under the pointer, that
// object hears press, drag every held frame, and release wherever the pointer is then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/World.h"
#include "tests/support/TestDriver.h"

namespace {

using Log = std::vector<std::string>;

class PointerLog : public eng::Component {
 public:
  Log* log = nullptr;
  void OnPointerDown() override { log->push_back("down " + gameObject().name()); }
  void OnPointerDrag() override { log->push_back("drag " + gameObject().name()); }
  void OnPointerUp() override { log->push_back("up " + gameObject().name()); }
};

// Screen pixels map to world x, y in hundredths; rays look down +z from z = -10.
struct Board {
  test::TestDriver driver;
  Log log;
  Board() {
    phys::SetPointerRaySource([](glm::vec2 p) { return phys::Ray{{p.x / 100.0f, p.y / 100.0f, -10.0f}, {0, 0, 1}}; });
  }
  eng::GameObject* Add(const std::string& name, glm::vec3 at, bool trigger = false) {
    auto* o = eng::GameObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<phys::SphereCollider>()->isTrigger = trigger;
    o->AddComponent<PointerLog>()->log = &log;
    return o;
  }
  Log Frame() {
    log.clear();
    driver.Frame();
    return log;
  }
};

TEST(PointerPicking, APressGoesToTheNearestSolidUnderThePointerAndFollowsItToTheRelease) {
  Board b;
  b.Add("Far", {0, 0, 3});
  b.Add("Head", {0, 0, 0});
  b.Add("NodeVolume", {0, 0, -2}, true);  // a trigger in front never takes the press
  b.Add("Elsewhere", {5, 0, 0});
  struct Step {
    enum { Press, Move, Release, None } action;
    glm::vec2 at;
    Log expected;
  };
  const std::vector<Step> steps{
      {Step::None, {}, {}},
      {Step::Press, {10, 10}, {"down Head"}},
      {Step::None, {}, {"drag Head"}},
      {Step::Move, {500, 0}, {"drag Head"}},  // over another collider: still the pressed one
      {Step::Move, {5000, 5000}, {"drag Head"}},
      {Step::Release, {5000, 5000}, {"up Head"}},  // released over nothing
      {Step::None, {}, {}},
      {Step::Press, {9000, 9000}, {}},  // pressed on nothing: nobody hears anything
      {Step::Move, {0, 0}, {}},
      {Step::Release, {0, 0}, {}},
      {Step::Press, {490, 0}, {"down Elsewhere"}},
      {Step::Release, {490, 0}, {"up Elsewhere"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    if (s.action == Step::Press) eng::Input::Press(s.at);
    if (s.action == Step::Move) eng::Input::Move(s.at);
    if (s.action == Step::Release) eng::Input::Release(s.at);
    EXPECT_EQ(b.Frame(), s.expected);
  }
}

TEST(PointerPicking, APressTheInterfaceClaimedNeverReachesTheBoard) {
  Board b;
  b.Add("Head", {0, 0, 0});
  b.driver.engine().AddHook(eng::Phase::Pointer, phys::World::kPickOrder - 1, [] {
    if (eng::Input::pointerPressedThisFrame()) eng::Input::ClaimPointer();
  });
  eng::Input::Press({0, 0});
  EXPECT_EQ(b.Frame(), Log{});
  EXPECT_EQ(b.Frame(), Log{});
  eng::Input::Release({0, 0});
  EXPECT_EQ(b.Frame(), Log{});
}

TEST(PointerPicking, AHeadSwitchedOffDuringThePressHearsNoMore) {
  Board b;
  auto* head = b.Add("Head", {0, 0, 0});
  eng::Input::Press({0, 0});
  EXPECT_EQ(b.Frame(), (Log{"down Head"}));
  head->SetActive(false);
  EXPECT_EQ(b.Frame(), Log{});
  eng::Input::Release({0, 0});
  EXPECT_EQ(b.Frame(), Log{});
  head->SetActive(true);
  EXPECT_EQ(b.Frame(), Log{});  // the press is over
}

TEST(PointerPicking, PickLayersLimitWhatAPressCanLandOn) {
  Board b;
  auto* head = b.Add("Head", {0, 0, 0});
  head->set_layer(4);
  b.Add("Board", {0, 0, 2});
  phys::World::Get().picker().settings.layerMask = ~phys::LayerBit(4);
  eng::Input::Press({0, 0});
  EXPECT_EQ(b.Frame(), (Log{"down Board"}));
  eng::Input::Release({0, 0});
  b.Frame();
}

}  // namespace
