// A level's result against its par: the stars a win earns, and the best result kept per
// layout in the save. The complete panel and the level map both read them from here.
#pragma once

#include <cstdint>
#include <string>

namespace LevelResult {

/// Moves a best result may hold; anything outside 1 to this in the save is damage.
inline constexpr int32_t kMostMoves = 999;

/// 3 at par (or under it), 2 within par + 2, 1 otherwise; 0 for no result (moves <= 0).
int StarsFor(int32_t moves, int32_t par);

/// "BestMoves" + mode + "_" + layout: the fewest moves a win of that layout took, one key
/// per layout and mode ("BestMoves0_12"); absent until the first win.
std::string BestKey(int32_t mode, int layout);

/// The stored best, or 0 when there is none. A damaged value (outside 0 to kMostMoves) was
/// set to none when the save was opened (SaveRanges.h).
int32_t ReadBest(int32_t mode, int layout);

/// Keeps `moves` when it beats the stored best (or there is none); true when it wrote.
bool RecordBest(int32_t mode, int layout, int32_t moves);

}  // namespace LevelResult
