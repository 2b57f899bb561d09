// Stars against par and the best result per level (see LevelResult.h).
#include "foundation/LevelResult.h"

#include "platform/engine/Prefs.h"

namespace LevelResult {

namespace {
constexpr int32_t kTwoStarSlack = 2;  // moves over par that still earn two stars
}

int StarsFor(int32_t moves, int32_t par) {
  if (moves <= 0) return 0;
  if (moves <= par) return 3;
  // With par 5, 6 or 7 moves earn two stars and 8 earn one.
  if (moves <= par + kTwoStarSlack) return 2;
  return 1;
}

std::string BestKey(int32_t mode, int level) {
  return "BestMoves" + std::to_string(mode) + "_" + std::to_string(level);
}

int32_t ReadBest(int32_t mode, int level) { return eng::Prefs::GetInt(BestKey(mode, level), 0); }

bool RecordBest(int32_t mode, int level, int32_t moves) {
  if (level < 0 || moves < 1 || moves > kMostMoves) return false;
  const int32_t best = ReadBest(mode, level);
  // A best of 0 means none yet, so it must not win as the lower number; an equal result isn't
  // written.
  if (best > 0 && best <= moves) return false;
  eng::Prefs::SetInt(BestKey(mode, level), moves);
  return true;
}

std::string StarsPaidKey(int32_t mode, int level) {
  return "StarsPaid" + std::to_string(mode) + "_" + std::to_string(level);
}

// The two steps pay separately: from paid 0, three stars earn 10 + 20 = 30; from paid 2, only 20.
int32_t StarBonusFor(int paid, int stars) {
  int32_t bonus = 0;
  if (paid < 2 && stars >= 2) bonus += kTwoStarBonus;
  if (paid < 3 && stars >= 3) bonus += kThreeStarBonus;
  return bonus;
}

int32_t TakeStarBonus(int32_t mode, int level, int stars) {
  if (level < 0) return 0;
  const std::string key = StarsPaidKey(mode, level);
  const int paid = eng::Prefs::GetInt(key, 0);
  const int32_t bonus = StarBonusFor(paid, stars);
  // Written only when a bonus is due, so a weaker replay can't lower the mark: paid 3 with a
  // two-star win stays 3, and no step is paid twice.
  if (bonus > 0) eng::Prefs::SetInt(key, stars);
  return bonus;
}

}  // namespace LevelResult
