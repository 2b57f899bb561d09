// The shipped binary at the edges of a run: a level opened directly with --level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TestDriver.h"

namespace apptest {
namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Run : public ::testing::Test {
 protected:
  std::string Save() const { return data.path() + "/save"; }
  void Store(const std::string& key, int32_t value) {
    eng::PrefsStore store(Save());
    ASSERT_TRUE(store.SetInt(key, value));
  }
  /// The game with `args`, run to its end; stderr is returned.
  std::string RunGame(std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-dir=" + Save(), "--content=" LE_CONTENT_DIR_FOR_TESTS});
    GameProcess game(args, data.path());
    const auto status = game.Wait(60.0);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Err();
    return game.Err();
  }
  test::TempDir data;
};

// Mend: a level opened directly has the ads the menu would have placed, once the player has
// agreed on the consent panel; the SDK starts and the level's banner is asked for.
TEST_F(Run, ALevelOpenedDirectlyAfterConsentHasAds) {
  Store(Keys::AdsConsent, 1);
  const std::string log = RunGame({"--level=2", "--frames=120", "--log"});
  EXPECT_EQ(Count(log, "Tarn >> Admob:Initialized"), 1u) << log;
  EXPECT_EQ(Count(log, "Tarn >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm"), 1u);
  EXPECT_EQ(Count(log, "no ads"), 0u);
}

// Before consent nothing may ask for an ad: the log says so once, at start.
TEST_F(Run, ALevelOpenedDirectlyBeforeConsentSaysWhyItHasNoAds) {
  const std::string log = RunGame({"--level=2", "--frames=120", "--log"});
  EXPECT_EQ(Count(log, "--level: no ads and no analytics in this run: consent has not been given"), 1u) << log;
  EXPECT_EQ(Count(log, "Admob"), 0u);
}

}  // namespace
}  // namespace apptest
