// A headless player for long runs: from the splash on it agrees to the consent, plays level
// after level through real pointer events (planned moves mixed with a head dragged to a
// random node, refused drops included), takes reward offers, closes the ads the SDK puts
// up, visits the store and buys now and then, and goes home, restarts or opens the
// settings as a player does. The soak test checks the game around it; --bot runs it in
// the game itself (the kill test).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/BoardView.h"
#include "gameplay/LevelPlanner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tools/AutoPlay.h"

class GamePlayManager;

namespace tools {

struct BotSettings {
  uint64_t seed = 1;
  double randomMoveChance = 0.3;                      ///< a move takes a random head to a random node
  double claimChance = 0.6;                           ///< a won level's multiplier offer is claimed
  double doubleCoinsChance = 0.3;                     ///< the menu's coin-doubling offer, per visit
  double storeChance = 0.3;                           ///< a level (or a menu visit) includes a store visit
  double buyChance = 0.6;                             ///< an item previewed in the store is bought when it can be
  double homeChance = 0.1;                            ///< home instead of next after a win
  double restartChance = 0.02;                        ///< per move: restart the level
  double settingsChance = 0.03;                       ///< per move: open the settings and close them again
  double skipRewardChance = 0.2;                      ///< a rewarded ad is closed before it pays
  int maxMoves = 40;                                  ///< a level still not won after this many is restarted
  double reactSeconds = 0.3;                          ///< s, real time between taps on menus
  AutoplaySettings pace = AutoplaySettings::Quick();  ///< move timings and the planner
};

/// What the bot has done, for reports.
struct BotStats {
  int levelsStarted = 0, levelsWon = 0, restarts = 0, homes = 0;
  int moves = 0, randomMoves = 0, headsSentBack = 0;
  int storeVisits = 0, purchases = 0, purchasesRefused = 0;
  int offersClaimed = 0, doublesClaimed = 0;
  int adsClosed = 0, rewardedSkipped = 0;
  int noLayoutLevels = 0;  ///< level scenes past the last layout, left through the settings

  BotStats& operator+=(const BotStats& o);
};

class Bot : public eng::Component {
 public:
  BotSettings settings;

  const BotStats& stats() const { return stats_; }
  /// What it is doing, e.g. "level 3: move 2: rope 1 head 0 to node 4".
  const std::string& doing() const { return doing_; }
  /// True while a head is held or dragged by the bot.
  bool dragging() const { return drag_.active(); }
  /// The rope and head (0 or 1) the bot holds, as BoardView counts them.
  std::optional<std::pair<int, int>> heldHead() const {
    if (!drag_.active()) return std::nullopt;
    return std::make_pair(move_.rope, move_.head);
  }

  void Awake() override;
  void Update() override;

 private:
  /// The next decision comes `seconds` of real time from `now`.
  void Wait(double now, double seconds);
  void Act(double now);
  bool HandleAd(double now);
  void Menu(double now);
  void Level(double now, GamePlayManager& gpm);
  void CompletePanel(double now, GamePlayManager& gpm);
  bool CompletePanelOnTop(const GamePlayManager& gpm) const;
  void StoreVisit(double now, bool inLevel);
  void Board(double now);
  void BeginLevel(double now, GamePlayManager& gpm);
  planner::Move RandomMove(const planner::Puzzle& p);
  void BeginDrag(const planner::Move& m, bool tap, double now);
  void LearnFrom(const planner::Puzzle& now);
  bool Tap(const std::string& name, const std::string& within = "");
  bool Chance(double p);
  int Pick(int n);

  std::mt19937_64 rng_;
  BotStats stats_;
  std::string doing_;
  double nextAt_ = 0.0;

  // The level being played.
  eng::Ref<GamePlayManager> level_;
  planner::BoardView view_;
  planner::LevelPlanner planner_;
  double levelStart_ = 0.0;
  int levelMoves_ = 0;
  bool visitStore_ = false, claimed_ = false, counted_ = false, leavingEmpty_ = false;
  double completeSeen_ = -1.0;
  planner::Puzzle before_, expected_;
  bool haveExpected_ = false, randomMove_ = false;

  // The drag in progress.
  PointerDrag drag_;
  planner::Move move_;

  // The store visit in progress: taps left before leaving.
  int storeTaps_ = -1;
  // The menu visit: what it still means to do there.
  bool menuPlanned_ = false, menuDouble_ = false, menuStore_ = false;
  // The full-screen ad on screen: its id and when the bot closes it.
  uint64_t adId_ = 0;
  double adCloseAt_ = -1.0;
  bool adWaitsForReward_ = false;
};

/// An object that survives scene loads and plays the game from wherever it is.
eng::Ref<Bot> StartBot(const BotSettings& settings = {});

/// One line of the bot's figures, for a report.
std::string Describe(const BotStats& s);

/// Where the game stands, for a report: the active scene, every panel shown (objects named
/// "...Panel" active in the hierarchy), the time scale and the full-screen ad up, e.g.
/// "scene GamePlay; panels SettingPanel; time scale 0; no ad".
std::string DescribeScreen();

}  // namespace tools
