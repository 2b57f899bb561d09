// A small level scene for the gameplay tests: a camera looking straight down at a board,
// the level-scene controller with its panels and sounds, one layout of nodes and ropes whose
// heads start on nodes, and pointer helpers that drag heads in screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/CollidersUpdation.h"
#include "gameplay/DropingNode.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/ObjectLimit.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeHandler.h"
#include "gameplay/RopeTensionColorizer.h"
#include "menus/Loading.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"
#include "platform/ui/Text.h"
#include "tests/support/TestDriver.h"

namespace level {

inline constexpr int kNodeLayer = 8;
inline constexpr int kHeadLayer = 9;
inline constexpr int kZoneLayer = 10;
inline constexpr int kRopeLayer = 11;  ///< rope objects; the solver does not collide with it

struct Head {
  eng::GameObject* obj = nullptr;
  ObjectDragger* dragger = nullptr;
  ObjectLimit* limit = nullptr;
  anim::Animator* anim = nullptr;  ///< states "Up" and "Down"
  PinsHandler* pins = nullptr;     ///< only when the layout has pin variants
  glm::vec3 position() const { return obj->transform().position(); }
};

struct Node {
  eng::GameObject* obj = nullptr;
  DropingNode* node = nullptr;
  eng::GameObject* offer = nullptr;      ///< moveAbleRounded
  eng::GameObject* highlight = nullptr;  ///< SelectorHighlight
  glm::vec3 position() const { return obj->transform().position(); }
};

struct Rope {
  eng::GameObject* obj = nullptr;
  rope::RopeActor* actor = nullptr;
  gfx::MeshRenderer* renderer = nullptr;
  RopeTensionColorizer* tint = nullptr;
  RopeHandler* handler = nullptr;
  Head a, b;
};

/// What to build: node positions on the board (y = 0) and ropes between node indices.
/// A rope with `over` set is laid arching above the others, so it lies on top.
struct RopePlan {
  int from = 0, to = 1;
  glm::vec4 color{0.0f, 0.45f, 0.7f, 1.0f};
  bool over = false;
};
struct LayoutPlan {
  std::vector<glm::vec3> nodes;
  std::vector<RopePlan> ropes;
  int layouts = 1;        ///< layouts in GamePlayManager::Levels; the first holds the puzzle
  bool tangle = true;     ///< false: the tracker never builds volumes, so no rope is freed
  int pinVariants = 0;    ///< pin variants under every head (each with a PinsColor)
  bool tutorial = false;  ///< the layout shows the hint pointer
  /// Gives every rope's colouriser a tension reference at this z (none when NaN).
  float tenserZ = std::numeric_limits<float>::quiet_NaN();
};

/// The statics of a fresh launch (call before building a scene).
void ResetStatics();

class LevelScene {
 public:
  /// Builds the scene (the layout opens through GamePlayManager's level set-up).
  LevelScene(test::TestDriver& driver, const LayoutPlan& plan, bool withSound = true);

  test::TestDriver& driver;
  GamePlayManager* gpm = nullptr;
  LevelController* controller = nullptr;
  CollidersUpdation* tracker = nullptr;
  rope::Solver* solver = nullptr;
  Loading* loading = nullptr;
  SoundManager* sound = nullptr;
  eng::GameObject* layout = nullptr;
  eng::GameObject* tenser = nullptr;  ///< the ropes' tension reference, when the plan asks
  std::vector<eng::GameObject*> layouts;
  std::vector<Node> nodes;
  std::vector<Rope> ropes;

  glm::vec2 ScreenOf(glm::vec3 world) const;
  /// Press on the head, move the pointer to `target` in `steps` frames, hold a few frames
  /// so the triggers see it there; the release is left to the caller when `release` is false.
  void Drag(const Head& head, glm::vec3 target, bool release = true, int steps = 12);
  void Press(const Head& head);
  void MoveTo(glm::vec3 target, int steps = 12);
  void ReleaseHere();
  /// Time from the level's start until the heads settled and the volumes exist.
  static constexpr double kSettleSeconds = 2.2;

 private:
  void BuildCamera();
  void BuildManager(int layoutCount, bool withSound);
  void BuildLayout(const LayoutPlan& plan);
  Node BuildNode(int index, glm::vec3 p);
  Rope BuildRope(int index, const RopePlan& plan, int pinVariants);
  Head BuildHead(const std::string& name, const Node& at, eng::GameObject& rope, int pinVariants);
  void BuildPins(Head& head, int variants);
  void BuildPointer();
  glm::vec2 pointer_{0.0f};
};

/// A test on one small level scene.
class SceneTest : public ::testing::Test {
 protected:
  /// Builds `plan`'s scene on fresh statics and lets its heads settle; the captured log
  /// starts empty after that.
  void Open(const LayoutPlan& plan) {
    ResetStatics();
    scene = std::make_unique<LevelScene>(driver, plan);
    driver.Seconds(LevelScene::kSettleSeconds);
    eng::Debug::ClearCaptured();
  }
  test::TestDriver driver;
  std::unique_ptr<LevelScene> scene;
};

/// A short clip so a source reports it is playing.
audio::ClipPtr TestClip(float seconds = 0.5f);

/// Seconds of scaled game time.
inline double Now() { return eng::Time::time(); }

}  // namespace level
