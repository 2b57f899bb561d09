// The shipped binary at the edges of a run: a level opened directly with --level, a press
// an ad takes, a save edited out of range, and SIGTERM or SIGINT in any scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "foundation/Keys.h"
#include "foundation/SaveRanges.h"
#include "platform/analytics/Analytics.h"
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

// --- A press that an ad takes ------------------------------------------------------------

/// The buttons the last scene dump shows, by name.
std::vector<std::string> DumpedButtons(const std::string& path) {
  std::ifstream in(path);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (doc.is_object() && doc.contains("buttons"))
    for (const auto& b : doc["buttons"]) names.push_back(b.value("name", ""));
  return names;
}

// Mend: on level 5 a hint is paid with a video whose close button sits over the settings
// gear; the press that closed it also opened Settings, which paused the game until OK.
// The close is pressed where the gear sits and released on the next frame.
TEST_F(Run, ClosingTheHintsVideoOverTheGearOpensNoSettings) {
  Store(Keys::AdsConsent, 1);
  const std::string script = data.path() + "/close-over-gear.txt";
  std::ofstream(script) << "3.0 press 270 825\n3.1 release 270 825\n"   // the free hint
                           "5.0 press 270 825\n5.1 release 270 825\n"   // the paid one: a video
                           "17.0 press 491 47\n17.0 release 491 47\n";  // its close, over the gear
  const std::string dump = data.path() + "/dump.json";
  const std::string log =
      RunGame({"--level=4", "--frames=1140", "--log", "--script=" + script, "--dump-scene=" + dump});
  ASSERT_EQ(Count(log, ":Closed_"), 1u) << "the press closed the video " << log;
  const auto buttons = DumpedButtons(dump);
  const auto shown = [&](const char* name) { return std::find(buttons.begin(), buttons.end(), name) != buttons.end(); };
  ASSERT_TRUE(shown("SettingsBtn")) << "the level is up";
  EXPECT_FALSE(shown("OkBtn")) << "Settings opened under the ad";
}

// --- A save edited out of range --------------------------------------------------------

int32_t LastLayout() { return static_cast<int32_t>(content::LoadContent(LE_CONTENT_DIR_FOR_TESTS).levels.size()) - 1; }

SaveRanges::Limits LimitsOfTheContent() {
  const auto c = content::LoadContent(LE_CONTENT_DIR_FOR_TESTS);
  return {static_cast<int32_t>(c.levels.size()), {c.store.ropes.prefix, c.store.pins.prefix, c.store.boards.prefix}};
}

// Mend: a negative balance was shown as it was, and so on for every value of the save. Each
// out of range comes back into it, to the nearer end or to its default, with one line naming
// its key, and the mend is saved; a value in range is left alone.
TEST_F(Run, ASaveEditedOutOfRangeComesBackIntoRangeWithOneLinePerKey) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  struct Edit {
    std::string key;
    int32_t stored, kept;
  };
  const Edit edits[] = {
      {Keys::UnlockLevel(0), kMost, LastLayout()},
      {Keys::UnlockLevel(1), -3, 0},
      {Keys::UnlockLevel(2), 4, 4},
      {Keys::Coins, -50, 0},
      {Keys::Diamonds, -1, 0},
      {Keys::SoundStatus, 7, 0},
      {Keys::FirstTimeEnter, 1, 1},
      {"BestMoves0_3", 5000, 0},
      {"BestMoves0_4", 6, 6},
  };
  for (const Edit& e : edits) Store(e.key, e.stored);
  const std::string log = RunGame({"--frames=2"});
  eng::PrefsStore save(Save());
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.key);
    EXPECT_EQ(save.GetInt(e.key, -1), e.kept);
    const std::string line = "\"" + e.key + "\" held " + std::to_string(e.stored) + ", outside ";
    EXPECT_EQ(Count(log, line), e.kept == e.stored ? 0u : 1u) << log;
  }
}

// Mend: progress edited to the largest 32-bit value made the level label "Level
// :-2147483648" and stalled the map. The bot plays on from the last layout, and every key
// the game has written by the end of its run has a range in the table.
TEST_F(Run, ProgressEditedToTheLargestValuePlaysTheLastLayout) {
  Store(Keys::AdsConsent, 1);
  Store(Keys::UnlockLevel(0), std::numeric_limits<int32_t>::max());
  const std::string log = RunGame({"--bot", "--seed=1", "--frames=1800"});
  EXPECT_EQ(Count(log, "\"UnlockLevel0\" held 2147483647"), 1u) << log;
  std::vector<std::string> names;
  for (const auto& e : analytics::Analytics::ReadEvents(Save())) names.push_back(e.name);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[1], "Level_" + std::to_string(LastLayout() + 1) + "_Started") << "the last layout's level";
  const auto table = SaveRanges::Table(LimitsOfTheContent());
  eng::PrefsStore save(Save());
  for (const std::string& key : save.Keys())
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const eng::ValueRange& r) { return r.Matches(key); }))
        << key << " has no range";
}

// Mend: the level after the last layout plays the first layout again, and its win was kept
// as the first level's best, so a poor result there took the first level's stars. Each
// level keeps its own best, under its own index.
TEST_F(Run, AWinPastTheLastLayoutKeepsItsBestAsItsOwn) {
  const int32_t past = LastLayout() + 1;
  const std::string log = RunGame({"--level=" + std::to_string(past), "--autoplay", "--frames=1500", "--log"});
  eng::PrefsStore save(Save());
  ASSERT_GE(save.GetInt(Keys::Coins, 0), 10) << "the level was won " << log;
  EXPECT_GT(save.GetInt("BestMoves0_" + std::to_string(past), 0), 0) << "the level played keeps its best " << log;
  EXPECT_EQ(save.GetInt("BestMoves0_0", -1), -1) << "the first level has no result";
}

// --- Drawing quality ---------------------------------------------------------------------

// --quality pins the drawing quality and keeps it in the save; a later run without the flag
// draws at the saved level; "auto" lets it adapt again. A saved value that names no level
// is reported by the save's range check and goes back to auto.
struct QualityCase {
  const char* name;
  std::optional<int32_t> saved;
  std::vector<std::string> args;
  const char* logged;
  int32_t savedAfter;
};

void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }

class QualitySetting : public Run, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualitySetting, IsPinnedByTheFlagAndKeptInTheSave) {
  const QualityCase& c = GetParam();
  if (c.saved) Store(Keys::RenderQuality, *c.saved);
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--frames=3", "--log"});
  const std::string log = RunGame(args);
  EXPECT_EQ(Count(log, c.logged), 1u) << log;
  EXPECT_EQ(eng::PrefsStore(Save()).GetInt(Keys::RenderQuality, -1), c.savedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QualitySetting,
    ::testing::Values(
        QualityCase{"TheFlagPinsAndSaves", std::nullopt, {"--quality=low"}, "Drawing quality: low (pinned)", 1},
        QualityCase{"TheSavedLevelIsUsed", 3, {}, "Drawing quality: high (pinned)", 3},
        QualityCase{"AutoUnpins", 2, {"--quality=auto"}, "Drawing quality: auto", 0},
        QualityCase{"NothingSavedIsAuto", std::nullopt, {}, "Drawing quality: auto", -1},
        QualityCase{"ASavedValueOutOfRangeIsReportedAndAdapts",
                    9,
                    {},
                    "Save: \"RenderQuality\" held 9, outside 0 to 3; it now holds 0.",
                    0}),
    [](const ::testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

// --- SIGTERM and SIGINT ------------------------------------------------------------------

struct SignalCase {
  const char* name;
  int signal;
  std::vector<std::string> args;
  const char* scene;   ///< where the signal finds the game
  bool agreed = true;  ///< consent stored: the start scene goes on to the menu
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class Signals : public Run, public ::testing::WithParamInterface<SignalCase> {
 protected:
  /// Every "saved KEY VALUE" line, the last value of each key.
  static std::map<std::string, int32_t> Reported(const std::string& out) {
    std::map<std::string, int32_t> saves;
    std::istringstream lines(out);
    std::string word, key;
    int32_t value = 0;
    while (lines >> word >> key >> value)
      if (word == "saved") saves[key] = value;
    return saves;
  }
};

// Mend: logout, shutdown or Ctrl-C end the run at once, in any scene, with the save closed
// after its last commit; before, the menu turned them into the exit confirmation and the
// process ran on until it was killed.
TEST_P(Signals, EndTheRunAtOnceWithTheSaveClosed) {
  const SignalCase& c = GetParam();
  Store(Keys::AdsConsent, c.agreed ? 1 : 0);
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--headless", "--trace-saves", "--dump-scene=" + data.path() + "/scene.json",
                           "--data-dir=" + Save(), "--content=" LE_CONTENT_DIR_FOR_TESTS});
  GameProcess game(args, data.path());
  const std::string scene = std::string("\"scene\": \"") + c.scene + "\"";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string dump;
  while (dump.find(scene) == std::string::npos && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream f(data.path() + "/scene.json");
    dump.assign(std::istreambuf_iterator<char>(f), {});
  }
  ASSERT_NE(dump.find(scene), std::string::npos) << "the game reaches " << c.scene;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Signal(c.signal);
  const auto status = game.Wait(5.0);
  ASSERT_TRUE(status) << "still running 5 s after the signal";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Err();
  EXPECT_FALSE(std::filesystem::exists(Save() + "/prefs.sqlite3-wal")) << "the save was closed";
  eng::PrefsStore store(Save());
  for (const auto& [key, value] : Reported(game.Out())) EXPECT_EQ(store.GetInt(key, -1), value) << key;
}

INSTANTIATE_TEST_SUITE_P(AnyScene, Signals,
                         ::testing::Values(SignalCase{"TermOnTheConsentPanel", SIGTERM, {}, "Start", false},
                                           SignalCase{"TermInTheMenu", SIGTERM, {}, "MainMenu"},
                                           SignalCase{"IntInTheMenu", SIGINT, {}, "MainMenu"},
                                           SignalCase{"IntInALevel", SIGINT, {"--level=1"}, "GamePlay"}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
