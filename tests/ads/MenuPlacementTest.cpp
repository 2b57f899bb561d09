// The ads manager in the game's own scenes: nothing of it exists before the main menu, the
// menu's first load makes it, and the level scene and later menu loads keep that one object.
// (Its own program: it builds the whole game, whose audio driver ThreadSanitizer cannot see
// into, so it stays out of the ads tests that run under it.)
#include "content/Content.h"
#include "content/DataReader.h"
#include "foundation/ProcessState.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Placement = AdsTest;

TEST_F(Placement, TheMenuMakesOneManagerThatOutlivesSceneLoads) {
  // The menu and settings data only: the level scene is then built without a level, which
  // is all this needs, and the test does not depend on the level files.
  static const content::Content game = [] {
    content::Content c;
    c.dir = test::ContentDir();
    const nlohmann::json doc = content::DataReader::ParseFile(c.dir, "game.json");
    c.game = content::LoadGameSettings(doc, "game.json");
    c.ads = content::LoadAdsRecords(doc, "game.json");
    c.store = content::LoadStoreCatalogue(c.dir);
    return c;
  }();
  ResetProcessState();
  driver.engine().SetBuildList(content::BuildList(game));
  driver.engine().LoadSceneNow(1);
  driver.Frames(3);
  EXPECT_FALSE(AdmobAdsManager::Instance) << "nothing of the ads exists before the menu";
  driver.engine().LoadScene("MainMenu");
  driver.Frames(2);
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  ASSERT_NE(m, nullptr);
  driver.engine().LoadScene("GamePlay");
  driver.Frames(2);
  driver.engine().LoadScene("MainMenu");
  driver.Frames(2);
  EXPECT_EQ(AdmobAdsManager::Instance.get(), m);
  EXPECT_EQ(ManagerObjects(), 1);
  ResetProcessState();
}

}  // namespace
}  // namespace adstest
