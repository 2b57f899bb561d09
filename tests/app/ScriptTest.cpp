// Scripted input files: events in time order, converted to bottom-left screen pixels.
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(Script, ParsesPointerAndKeyLines) {
  auto r = app::ParseScript("# demo\n0.5 press 100 200\n\n0.6 move 120 210\n0.7 release 120 210\n1 key escape\n",
                            "demo.txt", 960);
  ASSERT_EQ(r.error, "");
  // The text has six lines; the comment and the blank one yield no event, which leaves four.
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].event.kind, eng::InputEvent::Kind::Press);
  // With a screen height of 960, y = 200 from the top becomes 960 - 200 = 760 from the bottom.
  EXPECT_EQ(r.events[0].event.position, glm::vec2(100, 760));
  EXPECT_EQ(r.events[3].event.key, "escape");
}

TEST(Script, ReportsFileLineAndFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 press 10\n", "s.txt:1: 'press' needs two pixel coordinates"},
      {"x press 1 2\n", "s.txt:1: expected a time in seconds, got 'x'"},
      {"2 move 1 2\n1 move 1 2\n", "s.txt:2: events must be in time order"},
      {"1 jump 1 2\n", "s.txt:1: expected press, move, release or key, got 'jump'"},
      {"1 key\n", "s.txt:1: 'key' needs a key name"},
      {"1 press 1 2 3\n", "s.txt:1: unexpected '3' at the end of the line"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::ParseScript(c.text, "s.txt", 960).error, c.error) << c.text;
}

}  // namespace
