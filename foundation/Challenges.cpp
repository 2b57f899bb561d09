// Challenge progress and claims (see Challenges.h).
#include "foundation/Challenges.h"

#include <algorithm>

#include "foundation/CoinBalance.h"
#include "platform/engine/Prefs.h"

namespace Challenges {

namespace {
// Positions in All() and in the saved keys: reordering the list would hand one goal's stored count
// to another.
constexpr int kAtPar = 0, kNoHintRow = 1, kWins = 2;

bool Valid(int index) { return index >= 0 && index < kCount; }

// Adds one to the stored count, or restarts it when `counts` is false: 2 of 3 becomes 0.
void Count(int index, bool counts) {
  if (Complete(index)) return;  // a goal reached stays reached
  const int32_t next = counts ? Progress(index) + 1 : 0;
  eng::Prefs::SetInt(ProgressKey(index), std::min(next, All()[static_cast<size_t>(index)].target));
}
}  // namespace

const std::array<Challenge, kCount>& All() {
  static const std::array<Challenge, kCount> list = {{
      {"Win 5 levels at par", 5, 50},
      {"Win 3 in a row without a hint", 3, 40},
      {"Win 10 levels", 10, 60},
  }};
  return list;
}

std::string ProgressKey(int index) { return "ChallengeProgress" + std::to_string(index); }
std::string ClaimedKey(int index) { return "ChallengeClaimed" + std::to_string(index); }

int32_t Progress(int index) {
  if (!Valid(index)) return 0;
  return std::clamp(eng::Prefs::GetInt(ProgressKey(index), 0), 0, All()[static_cast<size_t>(index)].target);
}

bool Complete(int index) { return Valid(index) && Progress(index) >= All()[static_cast<size_t>(index)].target; }
bool Claimed(int index) { return Valid(index) && eng::Prefs::GetInt(ClaimedKey(index), 0) == 1; }

void RecordWin(bool atPar, bool usedHint) {
  // A win over par leaves this count alone; a hinted win must still reach Count, to restart the
  // row.
  if (atPar) Count(kAtPar, true);
  Count(kNoHintRow, !usedHint);
  Count(kWins, true);
}

int32_t Claim(int index) {
  // Complete is false for a bad index, so the unchecked lookup below runs only with a valid one.
  if (!Complete(index) || Claimed(index)) return 0;
  const int32_t reward = All()[static_cast<size_t>(index)].reward;
  // Held to the end of the function, so the claimed mark and the coins belong to one batch.
  const eng::PrefsBatch together;
  eng::Prefs::SetInt(ClaimedKey(index), 1);
  CoinBalance::Add(reward);
  return reward;
}

}  // namespace Challenges
