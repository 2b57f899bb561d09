// The advertising objects content/ builds: the manager's object, made once and carrying the
// analytics check; broken identifier records, which leave the game running without ads and
// say why; and the card of the notice that no ad is available (ad_no_ad_notice.png).
#include <filesystem>
#include <fstream>

#include "ads/FirebaseHandler.h"
#include "content/AdsObjects.h"
#include "content/Content.h"
#include "platform/analytics/Analytics.h"
#include "platform/ui/Build.h"
#include "tests/ads/AdsFixture.h"
#include "tests/render/RenderTestSupport.h"

namespace adstest {
namespace {

using AdObjects = AdsTest;

TEST_F(AdObjects, TheSharedObjectCarriesTheManagerAndTheAnalyticsCheckAndIsMadeOnce) {
  analytics::Analytics::Get().Start(driver.dataDir());
  auto* obj = content::CreateAdsManagerObject(setup);
  ASSERT_NE(obj, nullptr);
  auto* m = obj->GetComponent<AdmobAdsManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_NE(obj->GetComponent<FirebaseHandler>(), nullptr);
  EXPECT_EQ(m->ADMOB_ID, setup.TestAdmob_ID) << "fields are set before Awake chooses the record";
  EXPECT_EQ(content::CreateAdsManagerObject(setup), obj);
  driver.engine().LoadSceneNow(3);
  EXPECT_EQ(AdmobAdsManager::Instance.get(), m);
  driver.Seconds(0.5);
  EXPECT_TRUE(m->isAdmobInitialized);
  EXPECT_TRUE(AdmobAdsManager::Check_Firebase);
}

TEST_F(AdObjects, OnlyTheFirstPlacementMakesTheObject) {
  content::Content game;
  game.ads = setup;
  eng::GameObject* first = content::PlaceAdsManager(game);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetComponent<FirebaseHandler>(), nullptr);
  EXPECT_NE(first->GetComponent<AdmobAdsManager>()->LoadingADNotAvailable, nullptr);
  const content::Content broken;
  EXPECT_EQ(content::PlaceAdsManager(broken), first) << "a live manager is kept";
  EXPECT_EQ(ManagerObjects(), 1);
}

// The whole content loads with broken records; only the ads are off, and the log says why.
TEST_F(AdObjects, BrokenRecordsLeaveTheGameWithoutAdsAndSayWhy) {
  test::TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  nlohmann::json doc = content::DataReader::ParseFile(dir.path(), "game.json");
  doc["ads"]["enableTestAds"] = "yes";
  std::ofstream(dir.path() + "/game.json") << doc.dump();
  const content::Content game = content::LoadContent(dir.path());
  EXPECT_FALSE(game.ads);
  EXPECT_FALSE(game.levels.empty());
  eng::Debug::ClearCaptured();
  EXPECT_EQ(content::PlaceAdsManager(game), nullptr);
  EXPECT_EQ(ManagerObjects(), 0);
  const auto lines = eng::Debug::CapturedTexts();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            "Ads are off for this run: game.json: ads.enableTestAds: expected true or false, got \"yes\"");
}

class NoticePicture : public rtest::PictureTest {};

bool Bright(glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The notice is a dark card with light text near the bottom, over whatever the game shows
// (drawn offscreen to ad_no_ad_notice.png for a person to look at).
TEST_F(NoticePicture, SaysSoOverTheGame) {
  ui::Node canvas = ui::MakeCanvas("Game");
  canvas.AddPanel("Board", ui::Hex(0xA8D8F0), 0);
  auto* owner = eng::GameObject::Create("AdmobAdsManager");
  eng::GameObject* notice = content::BuildLoadingADNotAvailable(owner);
  notice->SetActive(true);
  driver.Frames(2);
  ASSERT_TRUE(renderer->Screenshot("ad_no_ad_notice.png"));
  const gfx::Picture pic = renderer->Capture();
  int light = 0, dark = 0;
  for (int y = 700; y < 860; y += 2)  // the card's rows, from the top of a 960-high screen
    for (int x = 80; x < 460; x += 2) {
      const auto c = pic.At(x, y);
      light += Bright(c);
      dark += c.r < 80 && c.g < 80;
    }
  EXPECT_GT(dark, 2000) << "the card is there";
  EXPECT_GT(light, 150) << "and carries text";
  EXPECT_GT(pic.At(270, 200).b, 200) << "the game shows above it";
}

}  // namespace
}  // namespace adstest
