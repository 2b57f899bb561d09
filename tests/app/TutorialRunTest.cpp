// Level 1's tutorial hand, followed by the shipped binary's scripted input as a player's
// finger would: one straight drag from the head it starts on to the socket it ends on, at
// any pace, straight or a little wobbly, wins the level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TestDriver.h"

namespace apptest {
namespace {

constexpr double kFrame = 1.0 / 60.0;  // the binary's headless frame
constexpr double kPressAt = 3.0;       // s: the heads have settled and the rope volumes exist
constexpr double kHoldSeconds = 0.15;  // over the socket before the release

struct DragCase {
  double seconds;
  float wobble;  ///< px, side to side across the drag, twice on the way
};

class TutorialHand : public ::testing::TestWithParam<DragCase> {
 protected:
  std::string Save() const { return data.path() + "/save"; }
  nlohmann::json Dump() const {
    std::ifstream f(data.path() + "/scene.json");
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(f), {}), nullptr, false);
  }
  /// Runs level 1 for `frames` with `script` (may be empty); the last scene dump.
  nlohmann::json Play(int frames, const std::string& script) {
    std::vector<std::string> args = {"--headless",
                                     "--level=0",
                                     "--frames=" + std::to_string(frames),
                                     "--data-dir=" + Save(),
                                     "--content=" LE_CONTENT_DIR_FOR_TESTS,
                                     "--dump-scene=" + data.path() + "/scene.json"};
    if (!script.empty()) {
      std::ofstream(data.path() + "/drag.txt") << script;
      args.push_back("--script=" + data.path() + "/drag.txt");
    }
    GameProcess game(args, data.path());
    const auto status = game.Wait(120.0);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Err();
    return Dump();
  }
  static glm::vec2 ScreenOf(const nlohmann::json& dump, const std::string& name) {
    for (const auto& c : dump.value("colliders", nlohmann::json::array()))
      if (c.value("name", "") == name) return {c["screen"]["x"].get<float>(), c["screen"]["y"].get<float>()};
    ADD_FAILURE() << "no " << name << " on the board";
    return glm::vec2(0.0f);
  }
  static bool Won(const nlohmann::json& dump) {
    for (const auto& b : dump.value("buttons", nlohmann::json::array()))
      if (b.value("name", "") == "NextBtn") return true;
    return false;
  }
  test::TempDir data;
};

std::string Drag(glm::vec2 from, glm::vec2 to, const DragCase& c) {
  std::ostringstream s;
  s << kPressAt << " press " << from.x << " " << from.y << "\n";
  const glm::vec2 d = to - from;
  const glm::vec2 side = glm::normalize(glm::vec2(-d.y, d.x));
  const int steps = std::max(2, static_cast<int>(c.seconds / kFrame));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const glm::vec2 p = from + d * t + side * (c.wobble * std::sin(t * 4.0f * 3.14159265f));
    s << kPressAt + c.seconds * t << " move " << p.x << " " << p.y << "\n";
  }
  s << kPressAt + c.seconds + kHoldSeconds << " release " << to.x << " " << to.y << "\n";
  return s.str();
}

TEST_P(TutorialHand, FollowedAsOneDragWinsLevelOne) {
  {
    eng::PrefsStore store(Save());
    ASSERT_TRUE(store.SetInt(Keys::AdsConsent, 1));
  }
  const content::Content shipped = content::LoadContent(LE_CONTENT_DIR_FOR_TESTS);
  const content::LevelData& level = shipped.levels.at(0);
  ASSERT_TRUE(level.hint) << "level 1 shows its first move";
  const nlohmann::json board = Play(30, "");
  const glm::vec2 from = ScreenOf(board, "Node" + std::to_string(level.hint->fromNode));
  const glm::vec2 to = ScreenOf(board, "Node" + std::to_string(level.hint->toNode));
  const int frames = static_cast<int>((kPressAt + GetParam().seconds + 6.0) / kFrame);
  EXPECT_TRUE(Won(Play(frames, Drag(from, to, GetParam()))))
      << "a " << GetParam().seconds << " s drag from socket " << level.hint->fromNode << " to " << level.hint->toNode;
}

INSTANTIATE_TEST_SUITE_P(Paces, TutorialHand,
                         ::testing::Values(DragCase{0.3, 0}, DragCase{0.6, 0}, DragCase{1.0, 0}, DragCase{1.5, 0},
                                           DragCase{2.5, 0}, DragCase{0.2, 0}, DragCase{3.0, 0}, DragCase{1.0, 25},
                                           DragCase{2.5, 40}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           return "Drag" + std::to_string(static_cast<int>(info.param.seconds * 1000)) + "ms" +
                                  (info.param.wobble > 0 ? "Wobbly" : "Straight");
                         });

}  // namespace
}  // namespace apptest
