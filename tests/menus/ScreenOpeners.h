// The menu and a level opened as a player reaches them, for the tests that walk every screen.
#pragma once

#include <gtest/gtest.h>

#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {

/// The main menu with four levels open, once the map has scrolled to the furthest.
inline void OpenMenu(Launch& l) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 4);
  l.engine().LoadSceneNow(2);
  l.Seconds(2.2);
}

/// The furthest open level, started with PLAY, once its entrance has ended.
inline void OpenLevel(Launch& l) {
  OpenMenu(l);
  l.Tap("PlayBtn");
  ASSERT_TRUE(l.ReachScene("GamePlay"));
  l.Seconds(1.0);
}

}  // namespace menus_test
