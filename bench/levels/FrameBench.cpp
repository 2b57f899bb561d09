// One whole headless frame of the level scene (no rendering) on the heaviest shipped layout
// while a head is dragged back and forth: the rope solver's steps, the trigger pass, the
// drag, every component's update and the rope meshes. Also the cost of building the scene.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchScenes.h"
#include "content/Content.h"
#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "gameplay/BoardView.h"
#include "gameplay/ObjectDragger.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/rope/RopeActor.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Quiet() {
  eng::Debug::SetLogEnabled(false);
  audio::AudioSettings none;
  none.output = audio::Output::None;
  audio::AudioSystem::Get().Open(none);
  content::AimPointerRaysThroughMainCamera();
}

void BM_LevelFrameWhileDragging(benchmark::State& state) {
  ResetProcessState();
  eng::Screen::SetSize(540, 960);
  eng::Input::Reset();
  eng::Engine engine;
  Quiet();
  engine.SetBuildList(content::BuildList(bench::Shipped()));
  tools::OpenLevel(engine, bench::Heaviest());
  for (int i = 0; i < 150; ++i) engine.Step(kFrame);  // heads settled, rope volumes made
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  const glm::vec3 head = view.HeadPosition(0, 0);
  const glm::vec2 from = glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head));
  eng::Input::Press(from);
  engine.Step(kFrame);
  long frame = 0;
  for (auto _ : state) {
    // A slow circle of 1 m round the head's node: the rope stays in motion, never torn away.
    const float a = static_cast<float>(frame++) * 0.05f;
    const glm::vec3 to = head + glm::vec3(std::cos(a) - 1.0f, 0.0f, std::sin(a));
    eng::Input::Move(tools::PointerFor(head, to));
    engine.Step(kFrame);
  }
  state.SetLabel(bench::Shipped().levels[static_cast<size_t>(bench::Heaviest())].name + ", " +
                 std::to_string(view.ropeCount()) + " ropes, dragged: " + (ObjectDragger::DraggingRope ? "yes" : "no"));
}
BENCHMARK(BM_LevelFrameWhileDragging)->Unit(benchmark::kMillisecond);

void BM_BuildLevelScene(benchmark::State& state) {
  ResetProcessState();
  eng::Engine engine;
  Quiet();
  engine.SetBuildList(content::BuildList(bench::Shipped()));
  for (auto _ : state) {
    tools::OpenLevel(engine, 0);
    engine.Step(kFrame);
  }
}
BENCHMARK(BM_BuildLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
