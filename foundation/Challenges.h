// The challenges of the menu's Challenges panel: goals that wins count towards, each paying a
// coin reward once when the player claims it. Progress and claims are kept in the save, one
// key each, so a goal reached stays reached and a reward claimed is never paid again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Challenges {

struct Challenge {
  const char* goal;  ///< what the card says, e.g. "Win 5 levels at par"
  int32_t target;    ///< progress that completes it
  int32_t reward;    ///< coins the claim pays
};

inline constexpr int kCount = 3;
/// 0: wins at par (three stars); 1: wins in a row without a hint (a win after a hint starts
/// the row again); 2: wins of any kind. Replays count too.
const std::array<Challenge, kCount>& All();

/// "ChallengeProgress" + index: the count towards the target, from 0 to it.
std::string ProgressKey(int index);
/// "ChallengeClaimed" + index: 1 once the reward has been paid.
std::string ClaimedKey(int index);

int32_t Progress(int index);
bool Complete(int index);
bool Claimed(int index);

/// Counts a win; call it inside the win's save batch.
void RecordWin(bool atPar, bool usedHint);

/// Pays a complete challenge's reward and marks it claimed, together; returns the coins
/// paid (0 for a challenge not complete or claimed already).
int32_t Claim(int index);

}  // namespace Challenges
