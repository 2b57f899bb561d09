// Each play gets a fresh engine, a fixed random seed and the statics of a fresh launch, so
// a report can be repeated exactly.
#include "tools/LevelChecker.h"
#include "foundation/ProcessState.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "content/LevelPuzzle.h"
#include "content/PointerRays.h"
#include "foundation/SharedStatics.h"
#include "gameplay/BoardView.h"
#include "gameplay/LevelController.h"
#include "gameplay/MoveTrial.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/physics/World.h"
#include "platform/render/Camera.h"
#include "platform/rope/Solver.h"

namespace tools {

namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;
// The game's own reach for a drop: it refuses a span of 1.26 rest lengths, and drags end at 5 m.
constexpr float kGameStretch = 1.26f, kGameSpan = 5.0f;

struct Play {
  bool won = false;
  int moves = 0;
  int surprises = 0;
  std::vector<std::string> transcript;
};

void FreshLaunch(unsigned seed) {
  ResetProcessState();
  eng::Input::Reset();
  eng::Random::Seed(seed);
}

void InstallPointerRays() { content::AimPointerRaysThroughMainCamera(); }

// A throwaway save for the checker's plays; the one that was open comes back afterwards.
class ScratchSave {
 public:
  ScratchSave() {
    // The open store's directory must be read before Close; previous_ stays empty when no save was
    // open, and then none is reopened.
    if (eng::Prefs::isOpen()) {
      previous_ = std::filesystem::path(eng::Prefs::store().path()).parent_path().string();
      eng::Prefs::Close();
    }
    // The process id keeps two checkers running at once out of each other's directory.
    dir_ = (std::filesystem::temp_directory_path() / ("loose-ends-check-" + std::to_string(::getpid()))).string();
    eng::Prefs::Open(dir_);
  }
  ~ScratchSave() {
    eng::Prefs::Close();
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (!previous_.empty()) eng::Prefs::Open(previous_);
  }

 private:
  std::string dir_, previous_;
};

// A fresh headless engine, quiet, aimed as the game is and holding `content`'s scenes.
void Prepare(eng::Engine& engine, const content::Content& content) {
  audio::AudioSettings quiet;
  quiet.output = audio::Output::None;
  audio::AudioSystem::Get().Open(quiet);
  InstallPointerRays();
  engine.SetBuildList(content::BuildList(content));
}

Play PlayOnce(const content::Content& content, int index, const CheckSettings& settings, unsigned attempt,
              const std::vector<planner::Move>& opening = {}) {
  FreshLaunch(1 + attempt);
  Play out;
  {
    eng::Engine engine;
    Prepare(engine, content);
    if (!OpenLevel(engine, index)) return out;
    AutoplaySettings s = settings.play;
    s.tieBreak = attempt;
    s.quitWhenDone = false;
    s.opening = opening;
    const eng::Ref<AutoPlay> play = StartAutoplay(s);
    while (engine.time() < settings.maxSeconds) {
      engine.Step(settings.frameSeconds);
      const AutoPlay::Status st = play->status();
      if (st == AutoPlay::Status::Won || st == AutoPlay::Status::Stuck) break;
    }
    out.won = play->status() == AutoPlay::Status::Won;
    out.moves = play->moves();
    out.surprises = play->surprises();
    out.transcript = play->transcript();
    if (play->status() == AutoPlay::Status::Playing || play->status() == AutoPlay::Status::Waiting)
      out.transcript.push_back("ran out of time");
  }
  FreshLaunch(1);
  return out;
}

// A single move from the start and the fewest moves it may lead to: itself when the copy
// shows it winning, else one more than the planner's plan from the board it leaves.
struct Candidate {
  planner::Move first;
  int moves = 0;
};

// Every move a player could make from the start board (the game's own reach, wider than the
// planner's), each played on a copy of the board where the autoplayer would first press;
// those that may win in fewer than `fewerThan` moves, fewest first.
std::vector<Candidate> TryFirstMoves(const content::Content& content, int index, const CheckSettings& settings,
                                     int fewerThan, int& tried) {
  FreshLaunch(1);
  std::vector<Candidate> out;
  {
    eng::Engine engine;
    Prepare(engine, content);
    if (!OpenLevel(engine, index)) return out;
    while (engine.time() < settings.play.firstMoveAt) engine.Step(settings.frameSeconds);
    const planner::BoardView view = planner::BoardView::OfOpenLevel();
    planner::Puzzle start;
    if (!view.ReadPuzzle(start)) return out;
    planner::PlannerSettings reach = settings.play.planner;
    reach.dropStretch = kGameStretch;
    reach.maxSpan = kGameSpan;
    const planner::LevelPlanner mover(reach);
    planner::PlannerSettings search = settings.play.planner;
    search.maxStates = settings.shortcutStates;
    const planner::LevelPlanner planner(search);
    for (int r = 0; r < static_cast<int>(start.ropes.size()); ++r)
      for (int h = 0; h < 2; ++h)
        for (int n = 0; n < static_cast<int>(start.nodes.size()); ++n) {
          const planner::Move m{r, h, n};
          if (!mover.Allowed(start, m)) continue;
          ++tried;
          planner::MoveTrial trial(view);
          const planner::Puzzle after = trial.Play(m);
          int moves = 1;
          if (after.presentCount() > 0) {
            if (fewerThan <= 2) continue;
            const planner::Plan plan = planner.Solve(after);
            moves = plan.found ? 1 + static_cast<int>(plan.moves.size()) : fewerThan;
          }
          if (moves < fewerThan) out.push_back({m, moves});
        }
  }
  FreshLaunch(1);
  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.moves < b.moves; });
  return out;
}

// Where the chords of two ropes cross, seen from above, and whether they do.
bool Crossing(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec2& at) {
  auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
  const float den = cross(b - a, d - c);
  if (std::abs(den) < 1e-6f) return false;
  const float t = cross(c - a, d - c) / den, u = cross(c - a, b - a) / den;
  at = a + (b - a) * t;
  return t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
}

// The rope's height where it passes over (or under) a point of the board.
float HeightAt(const std::vector<glm::vec3>& rope, glm::vec2 at) {
  float best = 1e9f, y = 0.0f;
  for (const glm::vec3& p : rope)
    if (const float d = glm::distance(glm::vec2(p.x, p.z), at); d < best) best = d, y = p.y;
  return y;
}

}  // namespace

std::vector<std::pair<int, int>> RopesOutOfLayer(const content::Content& content, int index, double settleSeconds) {
  const ScratchSave save;
  const int width = eng::Screen::width(), height = eng::Screen::height();
  eng::Screen::SetSize(kScreenWidth, kScreenHeight);
  FreshLaunch(1);
  std::vector<std::pair<int, int>> out;
  {
    eng::Engine engine;
    InstallPointerRays();
    engine.SetBuildList(content::BuildList(content));
    if (!OpenLevel(engine, index)) out.emplace_back(-1, -1);
    if (out.empty()) {
      const double end = engine.unscaledTime() + settleSeconds - 1e-9;
      while (engine.unscaledTime() < end) engine.Step(1.0 / 60.0);
      const planner::BoardView view = planner::BoardView::OfOpenLevel();
      if (!view.valid()) out.emplace_back(-1, -1);
      const content::LevelData& data = content.levels.at(static_cast<size_t>(index));
      for (size_t a = 0; a < data.ropes.size() && view.valid(); ++a)
        for (size_t b = a + 1; b < data.ropes.size(); ++b) {
          glm::vec2 at;
          if (Crossing(data.NodeAt(data.ropes[a].heads[0]), data.NodeAt(data.ropes[a].heads[1]),
                       data.NodeAt(data.ropes[b].heads[0]), data.NodeAt(data.ropes[b].heads[1]), at) &&
              HeightAt(view.RopePoints(static_cast<int>(b)), at) <= HeightAt(view.RopePoints(static_cast<int>(a)), at))
            out.emplace_back(static_cast<int>(a), static_cast<int>(b));
        }
    }
  }
  FreshLaunch(1);
  eng::Screen::SetSize(width, height);
  return out;
}

double SecondsToRest(const content::Content& content, int index, double most) {
  const ScratchSave save;
  const int width = eng::Screen::width(), height = eng::Screen::height();
  eng::Screen::SetSize(kScreenWidth, kScreenHeight);
  FreshLaunch(1);
  double rested = -1.0;
  {
    eng::Engine engine;
    InstallPointerRays();
    engine.SetBuildList(content::BuildList(content));
    if (OpenLevel(engine, index))
      for (double t = 0.0; t <= most; t += 1.0 / 60.0) {
        rope::Solver* solver = LevelController::instance
                                   ? LevelController::instance->gameObject().GetComponentInChildren<rope::Solver>()
                                   : nullptr;
        if (solver && (solver->asleep() || solver->actors().empty())) {
          rested = t;
          break;
        }
        engine.Step(1.0 / 60.0);
      }
  }
  FreshLaunch(1);
  eng::Screen::SetSize(width, height);
  return rested;
}

bool OpenLevel(eng::Engine& engine, int levelIndex) {
  const auto& list = engine.buildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == "GamePlay") {
      // Set before the load, so that anything run by LoadSceneNow already sees the chosen level.
      MainMenuStatics::LevelSelected = levelIndex;
      engine.LoadSceneNow(static_cast<int>(i));
      return true;
    }
  return false;
}

namespace {

// Counts play `p` in the report, as its best when it won in fewer moves than any before.
void Count(const Play& p, LevelReport& best) {
  ++best.plays;
  if (p.won && (!best.won || p.moves < best.fewestMoves)) {
    best.won = true;
    best.fewestMoves = p.moves;
    best.surprises = p.surprises;
    best.transcript = p.transcript;
  }
  if (!best.won) best.transcript = p.transcript;
}

// A play that has made as many moves as the best win so far cannot better it: it stops there.
CheckSettings CappedBy(const CheckSettings& settings, const LevelReport& best) {
  CheckSettings capped = settings;
  if (best.won) capped.play.maxMoves = std::min(settings.play.maxMoves, best.fewestMoves - 1);
  return capped;
}

// Plays for real the tried moves that may win in fewer moves than the plays so far.
void TakeShortcuts(const content::Content& content, int index, const CheckSettings& settings, LevelReport& best) {
  const int beat = best.won ? best.fewestMoves : settings.play.maxMoves + 1;
  int plays = 0;
  for (const Candidate& c : TryFirstMoves(content, index, settings, beat, best.movesTried)) {
    if (plays++ >= settings.shortcutPlays || (best.won && c.moves >= best.fewestMoves)) break;
    Count(PlayOnce(content, index, CappedBy(settings, best), 0, {c.first}), best);
  }
}

}  // namespace

LevelReport CheckLevel(const content::Content& content, int index, const CheckSettings& settings) {
  const ScratchSave save;
  LevelReport best;
  best.index = index;
  const content::LevelData& level = content.levels.at(static_cast<size_t>(index));
  best.name = level.name;
  best.par = level.par;
  const planner::Plan model = planner::LevelPlanner(settings.play.planner).Solve(content::PuzzleOf(level));
  best.modelMoves = model.found ? static_cast<int>(model.moves.size()) : -1;
  // The tried moves first: their wins are mostly the shortest, and cut the planner's plays short.
  if (settings.shortcuts) TakeShortcuts(content, index, settings, best);
  for (int attempt = 0; attempt < std::max(1, settings.attempts); ++attempt) {
    if (best.won && best.fewestMoves <= 1) break;
    Count(PlayOnce(content, index, CappedBy(settings, best), static_cast<unsigned>(attempt)), best);
    // Fewer than par already shows the par wrong; the model's fewest is as low as plays go.
    if (best.won && (best.fewestMoves < best.par || (best.modelMoves >= 0 && best.fewestMoves <= best.modelMoves)))
      break;
  }
  return best;
}

std::string ReportLine(const LevelReport& r) {
  char file[24];
  std::snprintf(file, sizeof file, "level%02d", r.index + 1);
  std::string line = file;
  if (!r.name.empty()) line += " " + r.name;
  line += ": ";
  const std::string model = r.modelMoves >= 0 ? std::to_string(r.modelMoves) : "none";
  if (r.won)
    line += "won in " + std::to_string(r.fewestMoves) + (r.fewestMoves == 1 ? " move" : " moves");
  else
    line += "NOT WON in " + std::to_string(r.plays) + (r.plays == 1 ? " play" : " plays");
  line += ", par " + std::to_string(r.par);
  if (r.won && r.fewestMoves < r.par) line += " (PAR TOO HIGH)";
  if (r.won && r.fewestMoves > r.par) line += " (NOT WON IN PAR)";
  line += " (planner: " + model;
  if (r.movesTried > 0) line += ", " + std::to_string(r.movesTried) + " first moves tried";
  return line + ")";
}

namespace {

// Layouts `from` to `to` (not included), one line each and the play of each not at par.
int CheckRange(const content::Content& content, int from, int to, std::ostream& out, const CheckSettings& settings) {
  const int width = eng::Screen::width(), height = eng::Screen::height();
  eng::Screen::SetSize(kScreenWidth, kScreenHeight);
  const bool logWasOn = eng::Debug::logEnabled();
  int failed = 0;
  for (int i = from; i < to; ++i) {
    const LevelReport r = CheckLevel(content, i, settings);
    out << ReportLine(r) << '\n';
    if (!r.atPar()) {
      ++failed;
      for (const std::string& line : r.transcript) out << "    " << line << '\n';
    }
    out.flush();
  }
  eng::Debug::SetLogEnabled(logWasOn);
  eng::Screen::SetSize(width, height);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int CheckLevels(const content::Content& content, std::ostream& out, const CheckSettings& settings) {
  return CheckRange(content, 0, static_cast<int>(content.levels.size()), out, settings);
}

int CheckCommand(const content::Content& content, std::optional<int> only, std::ostream& out, std::ostream& err,
                 const std::string& who, const CheckSettings& settings) {
  if (!only) return CheckLevels(content, out, settings);
  const int count = static_cast<int>(content.levels.size());
  if (*only < 0 || *only >= count) {
    err << who << ": --level " << *only << ": the levels to check are 0 to " << count - 1 << '\n';
    return 2;
  }
  return CheckRange(content, *only, *only + 1, out, settings);
}

}  // namespace tools
