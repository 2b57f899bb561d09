// LevelHint: the free and the paid path of the hint button, and the live board's next move.
#include "gameplay/LevelHint.h"

#include <string>

#include "ads/AdmobAdsManager.h"
#include "gameplay/BoardView.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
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

std::optional<planner::Move> LevelHint::NextMove(const planner::Puzzle& live, double budgetMs) {
  planner::PlannerSettings s;
  s.timeBudgetMs = budgetMs;
  const planner::Plan plan = planner::LevelPlanner(s).Prove(live);
  if (!plan.found || plan.moves.empty()) return std::nullopt;
  return plan.moves.front();
}

bool LevelHint::FreeHintAvailable() const {
  const GamePlayManager* gpm = GamePlayManager::instance.get();
  return !freeUsed_ && gpm && gpm->CurrentLevel >= 1 && gpm->CurrentLevel <= FreeHintLevels;
}

void LevelHint::OnEnable() { ShowBadges(); }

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

eng::Routine LevelHint::PayWithVideo() {
  busy_ = true;
  eng::SetShown(Reward, true);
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
  while (!BoardAtRest() && eng::Time::unscaledTime() < end) co_await eng::NextFrame();
  if (ShowHint() && free) freeUsed_ = true;
  ShowBadges();
  busy_ = false;
}

bool LevelHint::ShowHint() {
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  LevelController* level = LevelController::instance.get();
  planner::Puzzle live;
  std::optional<planner::Move> move;
  if (level && !LevelOver() && !ObjectDragger::DraggingRope && view.ReadPuzzle(live))
    move = NextMove(live, PlanBudgetMs);
  if (!move) {
    eng::Debug::Log("Hint: no move found");
    Say("No hint found");
    return false;
  }
  const int from = live.ropes[static_cast<size_t>(move->rope)].at[move->head];
  level->PointMove(view.NodePosition(from), view.NodePosition(move->node));
  shown_ = move;
  movesAtHint_ = MovesMade();
  ++hintsShown_;
  eng::Debug::Log("Hint: " + planner::Describe(*move, move->node == from));
  return true;
}

void LevelHint::Say(const std::string& text) {
  messageUntil_ = text.empty() ? -1.0 : eng::Time::unscaledTime() + kMessageSeconds;
  if (!Message) return;
  Message->text = text;
  // The note sits on a pill that is the label's parent; both go when there is nothing to say.
  if (eng::Transform* pill = Message->transform().parent())
    pill->gameObject().SetActive(!text.empty());
}

void LevelHint::ShowBadges() {
  const bool free = FreeHintAvailable();
  eng::SetShown(FreeBadge, free);
  eng::SetShown(VideoBadge, !free);
}
