// A level's result against its par: the stars a win earns, and the best result kept per
// level in the save. The complete panel and the level map both read them from here.
#pragma once

#include <cstdint>
#include <string>

namespace LevelResult {

/// Moves a best result may hold; anything outside 1 to this in the save is damage.
inline constexpr int32_t kMostMoves = 999;

/// 3 at par (or under it), 2 within par + 2, 1 otherwise; 0 for no result (moves <= 0).
int StarsFor(int32_t moves, int32_t par);

/// "BestMoves" + mode + "_" + level index (from 0, the level the player played, as the
/// map's buttons count them): the fewest moves a win of that level took, one key per level
/// and mode ("BestMoves0_12"); absent until the first win. A level past the last layout
/// plays a layout again but keeps a best of its own (below the layout count the index and
/// the layout are the same, so older saves read as before).
std::string BestKey(int32_t mode, int level);

/// The stored best, or 0 when there is none. A damaged value (outside 0 to kMostMoves) was
/// set to none when the save was opened (SaveRanges.h).
int32_t ReadBest(int32_t mode, int level);

/// Keeps `moves` when it beats the stored best (or there is none); true when it wrote.
bool RecordBest(int32_t mode, int level, int32_t moves);

/// Coins paid on top of the win's reward the first time a level reaches two stars, and the
/// first time it reaches three (a first win at three stars pays both).
inline constexpr int32_t kTwoStarBonus = 10;
inline constexpr int32_t kThreeStarBonus = 20;

/// "StarsPaid" + mode + "_" + level index: the most stars a win of that level has been paid
/// a bonus for (0 to 3); absent until the first win of two stars or more.
std::string StarsPaidKey(int32_t mode, int level);

/// The bonus a win of `stars` earns when `paid` stars were paid for before.
int32_t StarBonusFor(int paid, int stars);

/// Marks `stars` as paid for the level and returns the bonus that earns (0 when it was
/// paid already). The caller adds it to the balance in the same save batch.
int32_t TakeStarBonus(int32_t mode, int level, int stars);

}  // namespace LevelResult
