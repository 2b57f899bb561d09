#include "foundation/SaveRanges.h"

#include <algorithm>
#include <limits>

#include "foundation/Challenges.h"
#include "foundation/CoinBalance.h"
#include "foundation/Keys.h"
#include "foundation/LevelProgress.h"
#include "foundation/LevelResult.h"

namespace SaveRanges {

namespace {
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// A flag whose other values all mean "no": out of range it goes to 0, which keeps that meaning.
eng::ValueRange Flag(std::vector<std::string> pieces) { return {std::move(pieces), 0, 1, 0}; }
// A count: out of range it goes to the nearer end.
eng::ValueRange Count(std::vector<std::string> pieces, int32_t max) {
  return {std::move(pieces), 0, max, std::nullopt};
}
}  // namespace

std::vector<eng::ValueRange> Table(const Limits& limits) {
  std::vector<eng::ValueRange> t = {
      {{Keys::Coins}, CoinBalance::kLeast, CoinBalance::kMost, std::nullopt},
      Count({Keys::Diamonds}, kMost),
      Flag({Keys::FirstTimeEnter}),  // any value but 1: the first run has not happened
      Flag({Keys::MusicStatus}),     // any value but 1: on
      Flag({Keys::SoundStatus}),
      Flag({Keys::AdsConsent}),
      Flag({Keys::LoadReward}),
      {{Keys::canShowAppOpen}, 0, 0, 0},  // never written
      // "UnlockLevel<mode>": play raises progress to the last layout at most.
      Count({"UnlockLevel", ""}, std::max(0, LevelProgress::Highest(limits.layouts))),
      // "BestMoves<mode>_<level>": a move count; 0, the default, is no result, and a damaged
      // count goes there rather than to an end, which would be a win nobody made.
      {{"BestMoves", "_", ""}, 0, LevelResult::kMostMoves, 0},
      // "StarsPaid<mode>_<layout>": the stars a bonus has been paid for. A damaged value goes
      // to 0 (a bonus paid again) rather than to 3 (a bonus never paid).
      {{"StarsPaid", "_", ""}, 0, 3, 0},
      Flag({"TipSeen", ""}),  // any value but 1: the layout's tip has not been shown
      // The pinned drawing quality: 0 auto, 1 low, 2 medium, 3 high. Anything else adapts.
      {{Keys::RenderQuality}, 0, 3, 0},
  };
  // Each challenge's progress runs up to its target; its claim is a flag.
  for (int i = 0; i < Challenges::kCount; ++i) {
    t.push_back(Count({Challenges::ProgressKey(i)}, Challenges::All()[static_cast<size_t>(i)].target));
    t.push_back(Flag({Challenges::ClaimedKey(i)}));
  }
  for (const std::string& prefix : limits.ownershipPrefixes) t.push_back(Flag({prefix, ""}));
  return t;
}

int Check(const Limits& limits) { return eng::Prefs::store().Enforce(Table(limits)); }

}  // namespace SaveRanges
