// The shipped content loaded once, and a headless engine that opens one of its levels the
// way the game does (MainMenu.LevelSelected, then the "GamePlay" scene), with pointer
// helpers in screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Content.h"
#include "gameplay/BoardView.h"
#include "tests/support/TestDriver.h"

namespace levels {

/// data/ of the source tree, loaded and checked once per test program.
const content::Content& ShippedContent();

/// The layouts a test plays one by one: every one, or under the sanitizers (where a play
/// takes ten times as long) the hand-made fifty and, of each later chapter, its first level
/// (where a new pattern comes in) and its last (the hardest).
std::vector<int> LayoutsToPlay();

/// The layouts the tests of how a level looks and comes to rest play (the checker's proof
/// plays every one): the hand-made fifty and, of the generated levels, every fifth (each
/// chapter's first and sixth), each chapter's last (its hardest), each that brings a tip for
/// something new and each first on a board look; under the sanitizers, LayoutsToPlay's.
std::vector<int> LayoutsToLook();

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture();
  /// Opens layout `index` and runs `settle` seconds so the heads sit and the volumes exist.
  void Open(int index, double settle = 2.2);
  glm::vec2 ScreenOf(glm::vec3 world) const;
  /// Press on a head, drag it onto `node` in screen coordinates and let go.
  void DragHead(int rope, int head, int node);

  test::TestDriver driver{1.0 / 60.0};
  planner::BoardView view;
};

}  // namespace levels
