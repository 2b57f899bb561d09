// The range of every value the game reads from the save, in one table. A damaged or edited
// save is bad input: when the save is opened, each value outside its key's range is brought
// back into it (or to its key's default where no nearer value keeps its meaning), with one
// log line naming the key, so no reader meets a value the game could not have written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Prefs.h"

namespace SaveRanges {

/// What the ranges depend on in the content.
struct Limits {
  int32_t layouts = 10;                        ///< level layouts: progress stays below their count
  std::vector<std::string> ownershipPrefixes;  ///< the store's three key prefixes
};

/// The table: every key the game reads, and every family of numbered keys ("UnlockLevel<mode>",
/// "BestMoves<mode>_<level>", each store item's ownership); the first entry that matches a key holds.
std::vector<eng::ValueRange> Table(const Limits& limits);

/// Brings the open save's values into their ranges; returns how many it changed.
int Check(const Limits& limits);

}  // namespace SaveRanges
