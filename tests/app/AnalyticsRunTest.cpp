// The game's analytics as the shipped binary writes them: from a fresh folder, nothing until
// the player agrees on the consent panel, then "MM_open" and each level's start and
// completion, in order, in analytics.jsonl beside the save, from every path that sends
// them; nothing at all offline.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Keys.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Prefs.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TestDriver.h"

namespace apptest {
namespace {

std::vector<std::string> EventNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : analytics::Analytics::ReadEvents(dir)) names.push_back(e.name);
  return names;
}

/// "Level_<n>_Started" or "Level_<n>_Completed" as its number and step; empty otherwise.
/// (std::regex trips a false maybe-uninitialized warning in GCC 12 at -O1.)
std::pair<std::string, std::string> LevelEvent(const std::string& name) {
  const std::string head = "Level_";
  const size_t last = name.rfind('_');
  if (name.rfind(head, 0) != 0 || last == std::string::npos || last <= head.size()) return {};
  std::string number = name.substr(head.size(), last - head.size()), step = name.substr(last + 1);
  if (number.find_first_not_of("0123456789") != std::string::npos) return {};
  if (step != "Started" && step != "Completed") return {};
  return {number, step};
}

/// The bot agrees, opens the menu, wins level 1, takes Next and plays on: a minute of play.
std::vector<std::string> BotRun(const test::TempDir& data, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless",
                                   "--bot",
                                   "--seed=1",
                                   "--frames=3600",
                                   "--data-dir=" + data.path() + "/save",
                                   "--content=" LE_CONTENT_DIR_FOR_TESTS};
  args.insert(args.end(), extra.begin(), extra.end());
  GameProcess game(args, data.path());
  const auto status = game.Wait(120.0);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Err();
  return EventNames(data.path() + "/save");
}

TEST(AnalyticsRun, AfterConsentTheMenuAndTheFirstLevelAreWrittenInOrder) {
  test::TempDir data;
  const std::vector<std::string> names = BotRun(data);
  ASSERT_GE(names.size(), 4u) << "the bot wins level 1 and moves on";
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"MM_open", "Level_1_Started", "Level_1_Completed"}));
  EXPECT_TRUE(names[3] == "Level_2_Started" || names[3] == "MM_open") << names[3];
  // Every event the game sends reaches the file the same way: a menu opened, or a level
  // started and then completed (or left) before the next one starts.
  std::string started;
  for (const std::string& n : names) {
    if (n == "MM_open") continue;
    const auto [number, step] = LevelEvent(n);
    ASSERT_FALSE(number.empty()) << n;
    if (step == "Started")
      started = number;
    else
      EXPECT_EQ(number, started) << n << " completes the level that started last";
  }
}

// Each path that sends an event, and the run of events it writes, in order. A level opened
// directly waits for the analytics check, as the menu's levels do, so its start is written
// once, before its completion (events raised before the service is ready are dropped).
struct EventPath {
  const char* how;
  bool consented;  ///< the player agreed at an earlier launch
  std::vector<std::string> args;
  std::vector<std::string> events;  ///< the file's first events
  bool all = false;                 ///< ...and the file holds no others
};

void PrintTo(const EventPath& p, std::ostream* os) { *os << p.how; }

class EventPaths : public ::testing::TestWithParam<EventPath> {};

TEST_P(EventPaths, EachPathWritesItsEventsInOrder) {
  const EventPath& p = GetParam();
  test::TempDir data;
  const std::string save = data.path() + "/save";
  if (p.consented) {
    ASSERT_TRUE(eng::PrefsStore(save).SetInt(Keys::AdsConsent, 1));
  }
  std::vector<std::string> args = {"--headless", "--data-dir=" + save, "--content=" LE_CONTENT_DIR_FOR_TESTS};
  args.insert(args.end(), p.args.begin(), p.args.end());
  GameProcess game(args, data.path());
  const auto status = game.Wait(120.0);
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Err();
  const std::vector<std::string> names = EventNames(save);
  ASSERT_GE(names.size(), p.events.size()) << ::testing::PrintToString(names);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(p.events.size())), p.events);
  if (p.all) {
    EXPECT_EQ(names, p.events);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventPaths,
    ::testing::Values(
        EventPath{"TheMenuAWinNextHomeAndPlayFromTheMap",
                  false,
                  {"--bot", "--seed=3", "--frames=6000"},
                  {"MM_open", "Level_1_Started", "Level_1_Completed", "Level_2_Started", "Level_2_Completed", "MM_open",
                   "Level_3_Started"}},
        EventPath{"ALevelOpenedDirectlyAndWon",
                  true,
                  {"--level=4", "--autoplay", "--frames=1500"},
                  {"Level_5_Started", "Level_5_Completed"},
                  true},
        EventPath{
            "ALevelOpenedDirectlyAndLeftUnplayed", true, {"--level=4", "--frames=900"}, {"Level_5_Started"}, true}),
    [](const ::testing::TestParamInfo<EventPath>& info) { return std::string(info.param.how); });

TEST(AnalyticsRun, NothingIsWrittenBeforeConsent) {
  test::TempDir data;
  GameProcess game(
      {"--headless", "--frames=900", "--data-dir=" + data.path() + "/save", "--content=" LE_CONTENT_DIR_FOR_TESTS},
      data.path());
  ASSERT_TRUE(game.Wait(60.0));
  EXPECT_TRUE(EventNames(data.path() + "/save").empty()) << "15 s on the consent panel";
}

TEST(AnalyticsRun, NothingIsWrittenOffline) {
  test::TempDir data;
  EXPECT_EQ(BotRun(data, {"--offline"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace apptest
