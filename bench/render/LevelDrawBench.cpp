// Real drawn frames of the heaviest shipped level, offscreen at 540×960, while a head is
// dragged in a slow circle so the ropes move and every frame has something new to draw.
// Reports the process's CPU time per drawn frame (the GL driver's threads included: on
// software GL they do the drawing), which is what a machine without a GPU pays.
// Compare builds in turns: LE_BENCH_COUNTER=cpu_ms_per_frame scripts/bench_ab.sh ...
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <string>

#include <epoxy/gl.h>

#include "bench/BenchScenes.h"
#include "content/Content.h"
#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "gameplay/BoardView.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return s(u.ru_utime) + s(u.ru_stime);
}

// Draws the level at `levelIndex` (the heaviest layout, in whichever chapter) as above.
void DrawLevel(benchmark::State& state, int levelIndex) {
  std::string error;
  if (!bench::Window(error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  ResetProcessState();
  eng::Screen::SetSize(540, 960);
  eng::Input::Reset();
  eng::Engine engine;
  eng::Debug::SetLogEnabled(false);
  audio::AudioSystem::Get().Open({.output = audio::Output::None});
  content::AimPointerRaysThroughMainCamera();
  gfx::Renderer& renderer = gfx::Renderer::Install();
  ui::UISystem::Get();
  renderer.SetDrawing(false);
  engine.SetBuildList(content::BuildList(bench::Shipped()));
  tools::OpenLevel(engine, levelIndex);
  for (int i = 0; i < 150; ++i) engine.Step(kFrame);  // heads settled, tutorial gone
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  const glm::vec3 head = view.HeadPosition(0, 0);
  eng::Input::Press(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
  engine.Step(kFrame);
  renderer.SetDrawing(true);
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);  // shaders compiled, targets made
  glFinish();
  const long drawnBefore = renderer.framesDrawn();
  const double cpuBefore = ProcessCpuSeconds();
  long frame = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(frame++) * 0.05f;
    eng::Input::Move(tools::PointerFor(head, head + glm::vec3(std::cos(a) - 1.0f, 0.0f, std::sin(a))));
    engine.Step(kFrame);
    glFinish();
  }
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  const long drawn = renderer.framesDrawn() - drawnBefore;
  state.counters["cpu_ms_per_frame"] = drawn > 0 ? 1000.0 * cpu / static_cast<double>(drawn) : 0.0;
  state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(std::max<long>(frame, 1));
  state.SetLabel(bench::Shipped().levels[static_cast<size_t>(bench::Heaviest())].name + " as level " +
                 std::to_string(levelIndex + 1));
  eng::Input::Release(glm::vec2(0.0f));
}
void BM_HeaviestLevelDrawn(benchmark::State& state) { DrawLevel(state, bench::Heaviest()); }
BENCHMARK(BM_HeaviestLevelDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same layout replayed in a late chapter (level n plays layout n mod N), on that
// chapter's board with its outline, rim and sky.
void BM_HeaviestLevelDrawnOnALateBoard(benchmark::State& state) {
  const int layouts = static_cast<int>(bench::Shipped().levels.size());
  DrawLevel(state, bench::Heaviest() + layouts * ((150 + layouts - 1) / layouts));
}
BENCHMARK(BM_HeaviestLevelDrawnOnALateBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
