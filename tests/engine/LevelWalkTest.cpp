// The level scene holds every layout the game ships, all hidden but the one played: a frame
// of it looks at as many objects as a scene with that layout alone.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "foundation/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"
#include "tools/LevelChecker.h"

namespace {

struct Walk {
  size_t objects;  // in the scene
  long perFrame;   // objects the engine's walks looked at in one frame
};

Walk LevelOneWith(const content::Content& content) {
  ResetProcessState();
  test::TestDriver driver;
  eng::Debug::SetLogEnabled(false);
  driver.engine().SetBuildList(content::BuildList(content));
  EXPECT_TRUE(tools::OpenLevel(driver.engine(), 0));
  driver.Seconds(2.0);  // the heads settle, the tutorial hand starts
  const long before = driver.engine().objectsWalked();
  driver.Frames(60);
  return {driver.engine().AllObjects().size(), (driver.engine().objectsWalked() - before) / 60};
}

TEST(LevelWalk, AFrameCostsTheSameWithEveryLayoutBuiltAsWithOne) {
  const content::Content all = content::LoadContent(test::ContentDir());
  ASSERT_GT(all.levels.size(), 100u);
  content::Content one = all;
  one.levels.resize(1);
  const Walk many = LevelOneWith(all), single = LevelOneWith(one);
  EXPECT_GT(many.objects, 2 * single.objects) << "the hidden layouts are in the scene";
  EXPECT_EQ(many.perFrame, single.perFrame);
}

}  // namespace
