// LevelHint: the free and the paid path of the hint button, and the live board's next move.
#include "gameplay/LevelHint.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "ads/AdmobAdsManager.h"
#include "gameplay/BoardView.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameplayLaunch.h"
#include "gameplay/LevelController.h"
#include "gameplay/MoveTrial.h"
#include "gameplay/ObjectDragger.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace {

bool LevelOver() {
  const GamePlayManager* gpm = GamePlayManager::instance.get();
  return !gpm || gpm->isCompleted;
}

int32_t MovesMade() {
  const GamePlayManager* gpm = GamePlayManager::instance.get();
  return gpm ? gpm->MovesMade : 0;
}

// A board the planner can read: no head in the hand or in flight.
bool BoardAtRest() {
  planner::Puzzle p;
  return !ObjectDragger::DraggingRope && planner::BoardView::OfOpenLevel().ReadPuzzle(p);
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

double MsLeft(Clock::time_point deadline) {
  return std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
}

int Length(const planner::Plan& plan) { return plan.found ? static_cast<int>(plan.moves.size()) : -1; }

// What a hint searches a board with, in turn: the shortest certain plan, then ever greedier
// ones (short, if not the shortest) for boards too big to search to the end in time; where
// no certain plan exists, a plan that relies on pairs the model cannot call. That is the
// plan Solve finds given time. Each stage may use this share of the time left.
struct Stage {
  float greed;
  double share;
};
constexpr Stage kStages[] = {{1.0f, 0.25}, {2.0f, 0.5}, {4.0f, 1.0}};
constexpr int kStageCount = static_cast<int>(sizeof kStages / sizeof kStages[0]);
constexpr double kTrialShare = 0.2;  // of the budget, kept from the first plan's search for its trial

// Searches from `stage` on; `stage` is left at the one that answered, so the next search of
// the same board starts there. `cutShort`: the plan is uncertain and was found only because
// the certain search ran out of time (Solve given time might have found another).
planner::Plan PlanFrom(planner::LevelPlanner& planner, const planner::Puzzle& p, Clock::time_point deadline,
                       unsigned tieBreak, int& stage, bool& cutShort) {
  cutShort = false;
  planner::Plan plan;
  for (; stage < kStageCount; ++stage) {
    const bool last = stage == kStageCount - 1;
    planner.SetGreed(kStages[stage].greed);
    planner.SetTimeBudget(std::max(0.5, (last ? 0.5 : 1.0) * kStages[stage].share * MsLeft(deadline)));
    plan = planner.Prove(p, tieBreak);
    if (plan.found) return plan;
    if (!plan.outOfTime || last) {
      cutShort = plan.outOfTime;
      planner.SetTimeBudget(std::max(0.5, kStages[stage].share * MsLeft(deadline)));
      plan = planner.SolveLoosely(p, tieBreak);
      if (plan.found || !plan.outOfTime) return plan;
    }
  }
  stage = kStageCount - 1;
  return plan;
}

planner::Plan PlanFrom(planner::LevelPlanner& planner, const planner::Puzzle& p, Clock::time_point deadline,
                       unsigned tieBreak, int& stage) {
  bool cutShort = false;
  return PlanFrom(planner, p, deadline, tieBreak, stage, cutShort);
}

// The length of the plan Solve would find from `p` given time; -1 when none was found in
// the time left, or only one Solve might not have chosen.
int PlanLength(planner::LevelPlanner& planner, const planner::Puzzle& p, Clock::time_point deadline, int stage) {
  bool cutShort = false;
  const planner::Plan plan = PlanFrom(planner, p, deadline, 0, stage, cutShort);
  return cutShort ? -1 : Length(plan);
}

bool SameBoard(const planner::Puzzle& a, const planner::Puzzle& b) {
  if (a.ropes.size() != b.ropes.size()) return false;
  for (size_t r = 0; r < a.ropes.size(); ++r) {
    const planner::PuzzleRope &x = a.ropes[r], &y = b.ropes[r];
    if (x.present != y.present || (x.present && (x.at[0] != y.at[0] || x.at[1] != y.at[1]))) return false;
  }
  return true;
}

}  // namespace

LevelHint::Answer LevelHint::NextMove(const planner::BoardView& view, const planner::Puzzle& live, double budgetMs) {
  Answer answer;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::microseconds(static_cast<long long>(budgetMs * 1000.0));
  planner::LevelPlanner planner;
  int stage = 0;
  // The first plan leaves time for at least one trial of its move.
  const Clock::time_point planned =
      deadline - std::chrono::microseconds(static_cast<long long>(kTrialShare * budgetMs * 1000.0));
  planner::Plan plan = PlanFrom(planner, live, planned, 0, stage);
  if (!plan.found) {
    if (!plan.outOfTime) {
      planner.SetTimeBudget(std::max(1.0, 0.5 * MsLeft(deadline)));
      if (planner.Hopeless(live)) answer.kind = Answer::Kind::Lost;
    }
    return answer;
  }
  answer.planBefore = Length(plan);
  // Each proposal is played on a fresh copy; what the copy shows that the model did not
  // expect is taught to the planner before it proposes again.
  // A trial is not begun when the last one would not fit in the time left.
  double trialMs = 0.0;
  for (unsigned attempt = 0; MsLeft(deadline) > trialMs && plan.found && !plan.moves.empty(); ++attempt) {
    const planner::Move m = plan.moves.front();
    const Clock::time_point trialStart = Clock::now();
    planner::MoveTrial trial(view);
    if (!trial.valid()) return answer;
    const planner::Puzzle after = trial.Play(m);
    trialMs = std::chrono::duration<double, std::milli>(Clock::now() - trialStart).count();
    ++answer.trials;
    const planner::Puzzle expected = planner.Apply(live, m);
    // Where the copy shows what the model expected, the rest of a certain plan still holds
    // (Solve prefers a certain plan, so an uncertain one's rest says nothing of Solve's).
    int left = Length(plan) - 1;
    if (after.presentCount() == 0) {
      left = 0;
    } else if (!plan.certain || !SameBoard(after, expected)) {
      left = PlanLength(planner, after, deadline, stage);
    }
    if (left >= 0 && left < answer.planBefore) {
      answer.kind = Answer::Kind::Move;
      answer.move = m;
      answer.planAfter = left;
      return answer;
    }
    if (after.ropes[static_cast<size_t>(m.rope)].at[m.head] != m.node) planner.LearnRefused(live, m);
    for (int r = 0; r < static_cast<int>(after.ropes.size()); ++r)
      if (after.ropes[static_cast<size_t>(r)].present && !expected.ropes[static_cast<size_t>(r)].present)
        if (const int near = planner.Nearest(after, r); near >= 0) planner.LearnTouching(after, r, near);
    planner.LearnRefused(live, m);  // this move does not shorten the way: propose another
    plan = PlanFrom(planner, live, deadline, attempt + 1, stage);
  }
  return answer;
}

bool LevelHint::FreeHintAvailable() const {
  const GamePlayManager* gpm = GamePlayManager::instance.get();
  return !freeUsed_ && gpm && gpm->CurrentLevel >= 1 && gpm->CurrentLevel <= FreeHintLevels;
}

void LevelHint::KeepForUndo() {
  const LevelHint* live = eng::FindFirstObjectOfType<LevelHint>();
  if (!live) return;
  gameplay::launch.hintsBeforeUndo = live->hintsShown_;
  gameplay::launch.freeHintUsedBeforeUndo = live->freeUsed_;
}

void LevelHint::OnEnable() {
  if (gameplay::launch.hintsBeforeUndo >= 0) {
    hintsShown_ = gameplay::launch.hintsBeforeUndo;
    freeUsed_ = gameplay::launch.freeHintUsedBeforeUndo;
    gameplay::launch.hintsBeforeUndo = -1;
  }
  ShowBadges();
}

void LevelHint::Update() {
  if (messageUntil_ >= 0.0 && eng::Time::unscaledTime() >= messageUntil_) Say("");
  // The hint points at one move: it goes once the player moves, or the level is won.
  if (shown_ && (MovesMade() != movesAtHint_ || LevelOver())) {
    shown_.reset();
    if (LevelController* level = LevelController::instance.get()) level->HideHint();
  }
}

void LevelHint::OnHintButton() {
  if (busy_ || LevelOver()) return;
  if (FreeHintAvailable())
    StartCoroutine(PlanWhenSettled(true));
  else
    StartCoroutine(PayWithVideo());
}

// The move is proven before the video is asked for: a player who watches one always gets
// the hint it paid for, and a board the planner cannot read costs nothing.
eng::Routine LevelHint::PayWithVideo() {
  busy_ = true;
  eng::SetShown(Reward, true);
  const double end = eng::Time::unscaledTime() + kSettleSeconds;
  while (StillSettling(end)) co_await eng::NextFrame();
  proven_ = ProveFromLiveBoard();
  if (!proven_) {
    eng::SetShown(Reward, false);
    SayNoHint();
    busy_ = false;
    co_return;
  }
  co_await eng::Wait(kFirstAsk);
  bool started = AskForVideo();
  if (!started) {
    co_await eng::Wait(kSecondAsk);
    started = AskForVideo();
  }
  eng::SetShown(Reward, false);
  if (!started) eng::SetShown(AdNotPanel, true);
  busy_ = false;
}

// The hint's video is a rewarded interstitial: when none is ready, the ask starts a load
// and drops its callback, so only an ask that found one ready can pay.
bool LevelHint::AskForVideo() {
  MediationHandler* ads = AdmobAdsManager::Instance.get();
  if (!ads) return false;
  const bool ready = ads->IsRewardedInterstitialAdReady();
  const uint32_t request = ready ? ++request_ : 0;
  ads->showRewardedVideoAd([self = eng::Ref<LevelHint>(this), request] {
    if (LevelHint* hint = self.get()) hint->Rewarded(request);
  });
  return ready;
}

void LevelHint::Rewarded(uint32_t request) {
  // One hint per video: a second reward for the same ask, or one for an older ask, pays nothing.
  if (request == 0 || request != request_ || paid_ == request) return;
  paid_ = request;
  StartCoroutine(PlanWhenSettled(false));
}

eng::Routine LevelHint::PlanWhenSettled(bool free) {
  busy_ = true;
  const double end = eng::Time::unscaledTime() + kSettleSeconds;
  while (StillSettling(end)) co_await eng::NextFrame();
  if (ShowHint() && free) freeUsed_ = true;
  ShowBadges();
  busy_ = false;
}

std::optional<LevelHint::Proven> LevelHint::ProveFromLiveBoard() {
  planner::Puzzle live;
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  lost_ = false;
  if (!LevelController::instance.get() || LevelOver() || ObjectDragger::DraggingRope || !view.ReadPuzzle(live))
    return std::nullopt;
  const auto t0 = std::chrono::steady_clock::now();
  const Answer a = NextMove(view, live, PlanBudgetMs);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  eng::Debug::Log("Hint: answered in " + std::to_string(static_cast<int>(ms + 0.5)) + " ms after " +
                  std::to_string(a.trials) + (a.trials == 1 ? " trial" : " trials"));
  lost_ = a.kind == Answer::Kind::Lost;
  if (a.kind != Answer::Kind::Move) return std::nullopt;
  return Proven{MovesMade(), a.move, live.ropes[static_cast<size_t>(a.move.rope)].at[a.move.head]};
}

bool LevelHint::ShowHint() {
  // The move proven before a video still holds while the player has not moved since.
  std::optional<Proven> found = std::exchange(proven_, std::nullopt);
  if (!found || found->moves != MovesMade() || LevelOver() || ObjectDragger::DraggingRope) found = ProveFromLiveBoard();
  LevelController* level = LevelController::instance.get();
  if (!found || !level) {
    SayNoHint();
    return false;
  }
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  level->PointMove(view.NodePosition(found->from), view.NodePosition(found->move.node));
  shown_ = found->move;
  movesAtHint_ = MovesMade();
  ++hintsShown_;
  eng::Debug::Log("Hint: " + planner::Describe(found->move, found->move.node == found->from));
  return true;
}

void LevelHint::SayNoHint() {
  if (lost_) {
    eng::Debug::Log("Hint: no move can win this board");
    Say(kLostText);
    return;
  }
  eng::Debug::Log("Hint: no move found");
  Say(kNoHintText);
}

bool LevelHint::StillSettling(double until) const { return !BoardAtRest() && eng::Time::unscaledTime() < until; }

void LevelHint::Say(const std::string& text) {
  messageUntil_ = text.empty() ? -1.0 : eng::Time::unscaledTime() + kMessageSeconds;
  if (!Message) return;
  Message->text = text;
  // The note sits on a pill that is the label's parent; both go when there is nothing to say.
  if (eng::Transform* pill = Message->transform().parent()) pill->gameObject().SetActive(!text.empty());
}

void LevelHint::ShowBadges() {
  const bool free = FreeHintAvailable();
  eng::SetShown(FreeBadge, free);
  eng::SetShown(VideoBadge, !free);
}
