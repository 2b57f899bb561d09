// The level's hint: the next move worked out from the live board (which heads sit on
// which nodes, what touches what now), shown by the level's hint pointer from the head to
// the socket. The first hint of the first levels is free; every other one is paid by a
// rewarded video (the waiting overlay, then the no-video panel when none comes) and shows
// once, after the reward. When the planner proves no move in time, the button says so, and
// no video is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/BoardView.h"
#include "gameplay/LevelPlanner.h"
#include "platform/engine/Engine.h"

namespace ui {
class Text;
}

class LevelHint : public eng::Component {
 public:
  int32_t FreeHintLevels = 3;  ///< levels 1 to this give their first hint free
  /// ms the planner and the trials may take; past it, no hint. The browser build plans at
  /// about half the native speed and may answer within a quarter second: its budget leaves
  /// room for a trial that a loaded phone plays slowly.
#ifdef __EMSCRIPTEN__
  static constexpr double kPlanBudgetMs = 120.0;
#else
  static constexpr double kPlanBudgetMs = 75.0;
#endif
  double PlanBudgetMs = kPlanBudgetMs;
  eng::Ref<eng::GameObject> Reward;      ///< overlay while waiting for the video
  eng::Ref<eng::GameObject> AdNotPanel;  ///< says that no video is available
  eng::Ref<ui::Text> Message;            ///< the button's note: "No hint found"; hidden when empty
  eng::Ref<eng::GameObject> FreeBadge;   ///< shown while the next hint is free
  eng::Ref<eng::GameObject> VideoBadge;  ///< shown while the next hint costs a video

  static constexpr double kFirstAsk = 1.0;       ///< s of scaled time before the video is asked for
  static constexpr double kSecondAsk = 6.0;      ///< s more before it is asked for once again
  static constexpr double kSettleSeconds = 1.0;  ///< longest wait for the board to come to rest
  static constexpr double kMessageSeconds = 2.5;

  /// The hint button: a free hint at once; otherwise, once a move is proven, a video first.
  void OnHintButton();
  /// Plans from the live board and points at the move; false (and the note) when none.
  bool ShowHint();

  /// Shows `text` on the button's note for a while (why a drop went back, for instance).
  void Note(const std::string& text) { Say(text); }

  bool FreeHintAvailable() const;
  int32_t hintsShown() const { return hintsShown_; }
  /// Keeps the open level's hints (how many were shown, whether the free one went) for the
  /// level scene an undo reloads, so taking a move back never gives a hint back.
  static void KeepForUndo();
  /// The move the pointer shows now, if any.
  const std::optional<planner::Move>& shownMove() const { return shown_; }

  /// What the hint makes of a board: a move, or why there is none.
  struct Answer {
    enum class Kind { Move, Lost, OutOfTime } kind = Kind::OutOfTime;
    planner::Move move;
    int planBefore = -1;  ///< the planner's fewest moves from the board asked about
    int planAfter = -1;   ///< ... from the board the move leaves in the trial (0: won)
    int trials = 0;       ///< moves played on the copy
  };
  /// The planner proposes, a copy of the live board decides: a move is the answer only when,
  /// played on the copy with the real ropes, it wins or leaves a board the planner solves in
  /// fewer moves. Lost when the planner finds no plan at all (not for want of time).
  static Answer NextMove(const planner::BoardView& view, const planner::Puzzle& live, double budgetMs);
  static constexpr const char* kNoHintText = "No hint found";
  static constexpr const char* kLostText = "Stuck: restart";

  void OnEnable() override;
  void Update() override;

 private:
  /// A move proven on the live board, with the player's move count it holds for.
  struct Proven {
    int32_t moves;
    planner::Move move;
    int from;  ///< the node its head leaves
  };
  std::optional<Proven> ProveFromLiveBoard();
  bool StillSettling(double until) const;
  void SayNoHint();
  bool lost_ = false;  ///< the last answer found the board cannot be won any more
  eng::Routine PayWithVideo();
  eng::Routine PlanWhenSettled(bool free);
  bool AskForVideo();
  void Rewarded(uint32_t request);
  void Say(const std::string& text);
  void ShowBadges();

  bool freeUsed_ = false;
  bool busy_ = false;     ///< a video is being waited for, or the board to settle
  uint32_t request_ = 0;  ///< the latest video ask that found one ready
  uint32_t paid_ = 0;     ///< the ask whose reward was last paid
  int32_t hintsShown_ = 0;
  int32_t movesAtHint_ = -1;  ///< the player's moves when the pointer came up
  double messageUntil_ = -1.0;
  std::optional<planner::Move> shown_;
  std::optional<Proven> proven_;  ///< found before the video was asked for
};
