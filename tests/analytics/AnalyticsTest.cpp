// The stand-in analytics SDK: the check answers on the main thread after its delay, and
// events become JSON lines in the data folder only while collection is on.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/analytics/Analytics.h"
#include "tests/support/TestDriver.h"

namespace {

// The tests run the analytics singleton on a temporary driver's data folder and step its clock
// frame by frame. Start comes before the check and before logging, while reading back is static
// and needs only the folder, so the last test writes its file by hand.
TEST(Analytics, CheckAnswersOnTheMainThreadOnceItsDelayHasPassed) {
  test::TestDriver driver{0.02};
  auto& a = analytics::Analytics::Get();
  a.Start(driver.dataDir(), {3, 0.1});
  std::optional<analytics::DependencyStatus> got;
  bool onMain = false;
  const auto mainId = std::this_thread::get_id();
  long frame = 0;
  a.CheckAndFixDependenciesAsync([&](analytics::DependencyStatus s) {
    got = s;
    onMain = std::this_thread::get_id() == mainId;
    frame = driver.engine().frameCount();
  });
  // The 0.1 s delay is five frames of 0.02 s, so four must bring no answer.
  driver.Frames(4);
  EXPECT_FALSE(got);
  driver.Frame();
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, analytics::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(analytics::NameOf(*got), "UnavailableMissing");
  EXPECT_TRUE(onMain);
  EXPECT_EQ(frame, 5);
}

TEST(Analytics, EventsAreJsonLinesWhileCollectionIsOn) {
  test::TestDriver driver{0.5};
  auto& a = analytics::Analytics::Get();
  a.Start(driver.dataDir());
  EXPECT_FALSE(a.LogEvent("before"));
  a.SetAnalyticsCollectionEnabled(true);
  // Three frames of 0.5 s put the clock at 1.5, the time stored with the events that follow.
  driver.Frames(3);
  EXPECT_TRUE(a.LogEvent("Level_3_Started"));
  EXPECT_TRUE(a.LogEvent("quote \" and \\ back"));
  a.SetAnalyticsCollectionEnabled(false);
  EXPECT_FALSE(a.LogEvent("after"));

  // Four events were tried; the ones before and after collection returned false and left no line.
  const auto events = analytics::Analytics::ReadEvents(driver.dataDir());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Level_3_Started");
  EXPECT_DOUBLE_EQ(events[0].t, 1.5);
  EXPECT_EQ(events[1].name, "quote \" and \\ back");
  std::ifstream in(a.filePath());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, R"({"t":1.5,"name":"Level_3_Started"})");
}

TEST(Analytics, UnreadableLinesAreSkippedWhenReadingBack) {
  test::TestDriver driver;
  // The temporary stream closes at the end of this statement, so the lines are on disk before they
  // are read. The second is not JSON and the third has text for its time.
  std::ofstream(driver.dataDir() + "/analytics.jsonl")
      << "{\"t\":1,\"name\":\"a\"}\nnot json\n{\"t\":\"x\",\"name\":\"b\"}\n";
  const auto events = analytics::Analytics::ReadEvents(driver.dataDir());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "a");
}

}  // namespace
