// The level map of the main menu: one level button per layout on a winding path in a
// vertical scroll view, in chapters of ten, with locks, each open level's best stars, the
// furthest level's marker and pulse, the path segments and play.
#pragma once

#include <cstdint>
#include <vector>

#include "content/LevelData.h"
#include "content/Theme.h"
#include "menus/LevelSelection.h"

namespace content {

struct LevelMapSettings {
  /// Par of each level; one button per entry. Level i sits where its scroll target
  /// (LevelSelection::ScrollTarget) brings it to the middle of the map's band (between the
  /// counters and PLAY): one spacing up per
  /// level, with the second chapter's sign in the extra step past the tenth.
  std::vector<int32_t> pars = std::vector<int32_t>(20, 1);
  float spacing = 250.0f;      ///< canvas units between levels, up the map
  float meander = 250.0f;      ///< canvas units the path swings left and right
  float bottomInset = 200.0f;  ///< the footer's height; the play button sits above it
  float topInset = 200.0f;     ///< the counters' bar over the map
};

/// The level-selection panel ("LSPanel") inside `parent`, with its LevelSelection.
LevelSelection* AddLevelMap(const ui::Node& parent, const LevelMapSettings& settings = {});

/// Where level `i` sits in the map's content (x from the centre, y from the bottom), for a
/// view `viewHeight` tall: level i comes to the middle of the view at the scroll position
/// LevelSelection::ScrollTarget(i).
glm::vec2 LevelSpot(const LevelMapSettings& settings, int i, float viewHeight);

/// The map's settings for the content's layouts: one button, with its par, per layout.
LevelMapSettings LevelMapFor(const std::vector<LevelData>& levels);

}  // namespace content
