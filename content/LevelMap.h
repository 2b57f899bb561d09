// The level map of the main menu: level buttons on a winding path in a vertical scroll
// view, with locks, the furthest level's marker and pulse, the path segments and play.
#pragma once

#include "content/Theme.h"
#include "menus/LevelSelection.h"

namespace content {

struct LevelMapSettings {
  /// Buttons on the map. The scroll targets (level ÷ 20, a step more past the tenth) place
  /// exactly 20 levels, ten per chapter, with the second chapter's sign in the extra step.
  int levels = 20;
  float spacing = 250.0f;     ///< canvas units between levels, up the map
  float meander = 250.0f;     ///< canvas units the path swings left and right
  float bottomInset = 200.0f; ///< the footer's height; the play button sits above it
};

/// The level-selection panel ("LSPanel") inside `parent`, with its LevelSelection.
LevelSelection* AddLevelMap(const ui::Node& parent, const LevelMapSettings& settings = {});

/// Where level `i` sits in the map's content (x from the centre, y from the bottom), for a
/// view `viewHeight` tall: level i comes to the middle of the view at the scroll position
/// LevelSelection::ScrollTarget(i).
glm::vec2 LevelSpot(const LevelMapSettings& settings, int i, float viewHeight);

}  // namespace content
