// The autoplayer's move loop: read the board, plan, press, drag, hold, release, rest.
#include "tools/AutoPlay.h"

#include <algorithm>

#include "gameplay/GamePlayManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace tools {

namespace {

constexpr double kRecheckSeconds = 0.1;  // wait before looking again at a board still moving

// Compares only which ropes are left, not where their heads rest, so a head that went back makes
// no difference here. The size test also keeps the index into b in range.
bool SamePresence(const planner::Puzzle& a, const planner::Puzzle& b) {
  if (a.ropes.size() != b.ropes.size()) return false;
  for (size_t i = 0; i < a.ropes.size(); ++i)
    if (a.ropes[i].present != b.ropes[i].present) return false;
  return true;
}

glm::vec2 ScreenOf(glm::vec3 world) {
  const gfx::Camera* cam = gfx::Camera::main();
  return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

}  // namespace

AutoplaySettings AutoplaySettings::Quick() {
  AutoplaySettings s;
  s.firstMoveAt = 2.2;
  s.pressSeconds = 0.05;
  s.dragSeconds = 0.4;
  s.holdSeconds = 0.1;
  s.restSeconds = 1.8;
  return s;
}

void AutoPlay::Update() {
  const double now = eng::Time::time();
  // An invalid view is the sign that a level has to be found. This comes before the status test so
  // that a run that ended as Won or Stuck starts again when the next level opens.
  if (!view_.valid()) {
    view_ = planner::BoardView::OfOpenLevel();
    if (!view_.valid()) return;
    // A level has opened (the first, or another after a reload): play it from the start.
    status_ = Status::Playing;
    drag_.Drop();
    levelStart_ = now;
    nextAt_ = now + settings.firstMoveAt;
    moves_ = surprises_ = 0;
    haveExpected_ = false;
    transcript_.clear();
    planner_ = planner::LevelPlanner(settings.planner);
  }
  if (status_ != Status::Playing) return;
  // A win can be noticed in the middle of a drag; the drag is then played on to its release. With
  // no drag left, nothing more is decided, and the run ends once the complete panel is active.
  if (GamePlayManager* gpm = GamePlayManager::instance.get(); gpm && gpm->isCompleted) {
    if (!drag_.active()) {
      if (gpm->CompletePanel && gpm->CompletePanel->activeSelf())
        Finish(Status::Won, "won in " + std::to_string(moves_) + (moves_ == 1 ? " move" : " moves"));
      return;
    }
  }
  Step(now);
}

void AutoPlay::Step(double now) {
  if (!drag_.active()) {
    if (now >= nextAt_) Decide(now);
  } else if (drag_.Step(now, settings)) {
    nextAt_ = now + settings.restSeconds;
  }
}

void PointerDrag::Begin(glm::vec2 from, glm::vec2 to, double now) {
  from_ = from;
  to_ = to;
  eng::Input::Press(from_);
  phase_ = Phase::Pressed;
  phaseStart_ = now;
}

bool PointerDrag::Step(double now, const AutoplaySettings& settings) {
  const double since = now - phaseStart_;
  switch (phase_) {
    case Phase::Idle: break;
    case Phase::Pressed:
      if (since >= settings.pressSeconds) phase_ = Phase::Dragging, phaseStart_ = now;
      break;
    case Phase::Dragging: {
      const float t = settings.dragSeconds > 0 ? static_cast<float>(std::min(1.0, since / settings.dragSeconds)) : 1.0f;
      eng::Input::Move(glm::mix(from_, to_, t * t * (3.0f - 2.0f * t)));
      if (t >= 1.0f) phase_ = Phase::Holding, phaseStart_ = now;
      break;
    }
    case Phase::Holding:
      if (since < settings.holdSeconds) break;
      eng::Input::Release(to_);
      phase_ = Phase::Idle;
      return true;
  }
  return false;
}

void AutoPlay::Decide(double now) {
  planner::Puzzle p;
  if (!view_.ReadPuzzle(p)) {
    nextAt_ = now + kRecheckSeconds;
    return;
  }
  if (haveExpected_) LearnFrom(p);
  haveExpected_ = false;
  if (p.presentCount() == 0) {  // every rope is gone: the win sequence is on its way
    nextAt_ = now + kRecheckSeconds;
    return;
  }
  if (moves_ >= settings.maxMoves) return Finish(Status::Stuck, "gave up after " + std::to_string(moves_) + " moves");
  planner::Move next;
  if (moves_ < static_cast<int>(settings.opening.size())) {
    next = settings.opening[static_cast<size_t>(moves_)];
    if (next.rope < 0 || next.rope >= static_cast<int>(p.ropes.size()) ||
        !p.ropes[static_cast<size_t>(next.rope)].present)
      return Finish(Status::Stuck, "the opening's rope " + std::to_string(next.rope) + " is gone");
  } else {
    const planner::Plan plan = planner_.Solve(p, settings.tieBreak);
    if (!plan.found || plan.moves.empty()) return Finish(Status::Stuck, "found no plan from here");
    next = plan.moves.front();
  }
  before_ = p;
  expected_ = planner_.Apply(p, next);
  haveExpected_ = true;
  BeginMove(next, now);
}

// Teaches the planner what the board did that the plan did not expect: a head that came
// back, and ropes that stayed though the chords said they were apart (each is taken to
// touch its nearest rope).
void AutoPlay::LearnFrom(const planner::Puzzle& now) {
  const planner::PuzzleRope& moved = now.ropes[static_cast<size_t>(move_.rope)];
  if (moved.present && moved.at[move_.head] != move_.node) {
    planner_.LearnRefused(before_, move_);
    transcript_.push_back("  the head went back to node " + std::to_string(moved.at[move_.head]));
  }
  if (SamePresence(now, expected_)) return;
  ++surprises_;
  const int n = static_cast<int>(now.ropes.size());
  for (int r = 0; r < n; ++r) {
    // Only a rope that was expected to go and stayed teaches anything here; one that went
    // unexpectedly is counted as a surprise and no more.
    if (!now.ropes[static_cast<size_t>(r)].present || expected_.ropes[static_cast<size_t>(r)].present) continue;
    const int nearest = planner_.Nearest(now, r);
    if (nearest >= 0) planner_.LearnTouching(now, r, nearest);
    transcript_.push_back("  rope " + std::to_string(r) + " stayed: it still touches a rope (rope " +
                          std::to_string(nearest) + ", most likely)");
  }
}

void AutoPlay::BeginMove(const planner::Move& m, double now) {
  move_ = m;
  const glm::vec2 from = ScreenOf(view_.HeadPosition(m.rope, m.head));
  const bool tap = view_.RestingNode(m.rope, m.head) == m.node;
  drag_.Begin(from, tap ? from : Aim(m), now);
  ++moves_;
  const std::string line = "move " + std::to_string(moves_) + ": " + planner::Describe(m, tap);
  transcript_.push_back(line);
  eng::Debug::Log("Autoplay: " + line);
}

glm::vec2 AutoPlay::Aim(const planner::Move& m) const {
  return PointerFor(view_.HeadPosition(m.rope, m.head), view_.NodePosition(m.node));
}

glm::vec2 PointerFor(glm::vec3 head, glm::vec3 target) {
  const gfx::Camera* cam = gfx::Camera::main();
  if (!cam) return glm::vec2(0.0f);
  const glm::vec3 f = cam->transform().forward();
  // A nearly level view would divide by almost zero below, so it points at the target itself.
  if (std::abs(f.y) < 1e-3f) return ScreenOf(target);
  glm::vec3 q = target;  // the point of the pick-up plane straight above (or below) the target
  // q lies in the plane through the head at right angles to f, with the target's x and z. For f =
  // (0, -0.8, 0.6), head (0, 1, 0) and target (0, 0, 2), q.y = 1 - 1.2 / -0.8 = 2.5.
  q.y = head.y - (f.x * (target.x - head.x) + f.z * (target.z - head.z)) / f.y;
  return ScreenOf(q);
}

void AutoPlay::Finish(Status s, const std::string& line) {
  status_ = s;
  drag_.Drop();
  transcript_.push_back(line);
  eng::Debug::Log("Autoplay: " + line);
  if (settings.quitWhenDone) eng::Application::Quit();
}

eng::Ref<AutoPlay> StartAutoplay(const AutoplaySettings& settings) {
  eng::GameObject* obj = eng::GameObject::Create("AutoPlay");
  eng::DontDestroyOnLoad(obj);
  auto* play = obj->AddComponent<AutoPlay>();
  play->settings = settings;
  return play;
}

}  // namespace tools
