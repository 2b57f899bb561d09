// The game's analytics as the shipped binary writes them: from a fresh folder, nothing until
// the player agrees on the consent panel, then "MM_open" and each level's start and
// completion, in order, in analytics.jsonl beside the save; nothing at all offline.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TestDriver.h"

namespace apptest {
namespace {

std::vector<std::string> EventNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : analytics::Analytics::ReadEvents(dir)) names.push_back(e.name);
  return names;
}

/// The bot agrees, opens the menu, wins level 1, takes Next and plays on: a minute of play.
std::vector<std::string> BotRun(const test::TempDir& data, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless", "--bot", "--seed=1", "--frames=3600",
                                   "--data-dir=" + data.path() + "/save", "--content=" LE_CONTENT_DIR_FOR_TESTS};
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
  const std::regex level("Level_([0-9]+)_(Started|Completed)");
  std::string started;
  for (const std::string& n : names) {
    std::smatch m;
    if (n == "MM_open") continue;
    ASSERT_TRUE(std::regex_match(n, m, level)) << n;
    if (m[2] == "Started") started = m[1];
    else EXPECT_EQ(m[1], started) << n << " completes the level that started last";
  }
}

TEST(AnalyticsRun, NothingIsWrittenBeforeConsent) {
  test::TempDir data;
  GameProcess game({"--headless", "--frames=900", "--data-dir=" + data.path() + "/save",
                    "--content=" LE_CONTENT_DIR_FOR_TESTS},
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
