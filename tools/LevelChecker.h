// The level checker: plays every layout headless through the real game (scene, rope
// simulation, tangle check) with the autoplayer, and reports for each whether it was won,
// in how few moves, and whether that is the par its file states.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "tools/AutoPlay.h"

namespace tools {

struct CheckSettings {
  int attempts = 3;            ///< plays per layout with different tie-breaks; stops early at the model's minimum
  double frameSeconds = 0.02;  ///< one physics step per frame
  double maxSeconds = 90.0;    ///< of game time per play
  AutoplaySettings play = AutoplaySettings::Quick();
  /// Tries every single move from the start on a copy of the board (the planner proposes only
  /// what its chords call wins), with the planner's plan from the board each one really leaves,
  /// and plays the shortest of those for real: a par no drag could beat.
  bool shortcuts = true;
  std::size_t shortcutStates = 20000;  ///< the planner's search from each board a single move leaves
  int shortcutPlays = 3;               ///< candidates played for real, fewest moves first
};

struct LevelReport {
  int index = 0;  ///< layout index, from 0
  std::string name;
  int par = 0;  ///< as the layout's file states it
  bool won = false;
  int fewestMoves = 0;  ///< over the plays that won
  int modelMoves = -1;  ///< the planner's fewest from the start; -1 when it found none
  int plays = 0;
  int surprises = 0;                    ///< over the best play
  std::vector<std::string> transcript;  ///< of the best play (or of the last, when none won)
  int movesTried = 0;                   ///< single moves from the start tried on a copy of the board

  /// Won, and in exactly par moves: neither fewer (the par is too high) nor only more.
  bool atPar() const { return won && fewestMoves == par; }
};

/// Plays layout `index` of `content` in a fresh headless engine of its own.
LevelReport CheckLevel(const content::Content& content, int index, const CheckSettings& settings = {});

/// Checks every layout and prints one line per layout to `out`; 0 when all are won at
/// their par, else 1. Uses a throwaway save: the player's is closed for the run and opened again after.
int CheckLevels(const content::Content& content, std::ostream& out, const CheckSettings& settings = {});

/// What `loose-ends --check-levels` and `le-levels check` run: every layout, or `only` (an
/// index from 0) alone, printed as CheckLevels does. 0 when every layout checked is at par, 1
/// when one is not, 2 when `only` is no layout (said on `err`, after `who`).
int CheckCommand(const content::Content& content, std::optional<int> only, std::ostream& out, std::ostream& err,
                 const std::string& who, const CheckSettings& settings = {});

/// The crossings of layout `index` where the later rope does not lie on top once the level has
/// been open `settleSeconds` (frames of 1/60 s), as (earlier rope, later rope): the start the
/// layered heights of the ropes promise a player, who reads a tangle by what lies over what.
/// {-1, -1} alone when the level does not open.
std::vector<std::pair<int, int>> RopesOutOfLayer(const content::Content& content, int index,
                                                 double settleSeconds = 2.0);

/// s of game time (frames of 1/60 s) from opening layout `index` until all its ropes sleep,
/// or -1 when they still move after `most`: a board that keeps shaking keeps costing a
/// player's battery.
double SecondsToRest(const content::Content& content, int index, double most);

/// "level03 Three Ways: won in 2 moves, par 2 (planner: 2, 12 first moves tried)"; a wrong par is called out.
std::string ReportLine(const LevelReport& r);

/// Opens level `levelIndex` (from 0) in `engine` at once, as the level map's play button
/// would: MainMenu.LevelSelected = levelIndex, then the scene "GamePlay". The build list
/// must be set. Returns false when there is no "GamePlay" scene.
bool OpenLevel(eng::Engine& engine, int levelIndex);

}  // namespace tools
