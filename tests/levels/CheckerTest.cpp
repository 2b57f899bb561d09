// The level checker and the autoplayer: every shipped layout is won through the real game,
// the report says so one line per layout, a layout that cannot be won fails the check, and
// a play can be repeated exactly.
#include <gtest/gtest.h>

#include <sstream>

#include "gameplay/GamePlayManager.h"
#include "platform/engine/Application.h"
#include "tests/levels/LevelsFixture.h"
#include "tools/LevelChecker.h"

namespace levels {
namespace {

std::string Transcript(const tools::LevelReport& r) {
  std::string out;
  for (const std::string& line : r.transcript) out += "\n    " + line;
  return out;
}

class EveryLayout : public ::testing::TestWithParam<int> {};

TEST_P(EveryLayout, IsWonAtItsParThroughTheRealGame) {
  const tools::LevelReport r = tools::CheckLevel(ShippedContent(), GetParam());
  EXPECT_TRUE(r.atPar()) << tools::ReportLine(r) << Transcript(r);
  EXPECT_GE(r.fewestMoves, 1);
  EXPECT_GE(r.modelMoves, 1) << "the planner solves it from the start";
  EXPECT_GT(r.movesTried, 0) << "no first move was tried on a copy of the board: the par stands on the planner alone";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLayout, ::testing::ValuesIn(LayoutsToPlay()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

// Two ropes crossing at the top of the board; the only free node lies beyond both ropes'
// reach, so no move is left.
content::LevelData Unwinnable() {
  return content::LoadLevel(nlohmann::json::parse(R"({
    "name": "Out of Reach",
    "par": 1,
    "nodes": [{"at": [-2.2, 3.5]}, {"at": [2.2, 2.0]}, {"at": [-2.2, 2.0]}, {"at": [2.2, 3.5]}, {"at": [2.2, -3.5]}],
    "ropes": [
      {"colour": "#D55E00", "tensionColour": "#8B1A1A", "restLength": 5.0, "particles": 30, "heads": [0, 1]},
      {"colour": "#0072B2", "tensionColour": "#8B1A1A", "restLength": 5.0, "particles": 30, "heads": [2, 3]}
    ]})"),
                            "levels/unwinnable.json");
}

TEST(LevelChecker, ReportsEachLayoutOnItsLineAndFailsWhenOneCannotBeWon) {
  content::Content c = ShippedContent();
  c.levels = {Unwinnable(), ShippedContent().levels[0]};
  std::ostringstream out;
  EXPECT_EQ(tools::CheckLevels(c, out), 1);
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("level01 Out of Reach: NOT WON in ", 0), 0u) << text;
  EXPECT_NE(text.find("\nlevel02 " + ShippedContent().levels[0].name + ": won in 1 move, par 1 (planner: "),
            std::string::npos)
      << text;

  c.levels = {ShippedContent().levels[0]};
  std::ostringstream ok;
  EXPECT_EQ(tools::CheckLevels(c, ok), 0) << ok.str();
}

// A par the real game beats, or one it never reaches, is as wrong as a level that cannot
// be won: the stars a player earns are measured against it. Level 2 is won by single moves
// whose chords still cross, so the planner never proposes them: only a drag tried finds them.
struct ParCase {
  const char* name;
  int level, par;
  const char* line;  ///< what the report says after the level's name
};
class WrongPar : public ::testing::TestWithParam<ParCase> {};

TEST_P(WrongPar, FailsTheCheck) {
  content::Content c = ShippedContent();
  content::LevelData level = c.levels.at(static_cast<size_t>(GetParam().level));
  level.par = GetParam().par;
  c.levels = {level};
  std::ostringstream out;
  EXPECT_EQ(tools::CheckLevels(c, out), 1) << out.str();
  EXPECT_EQ(out.str().rfind("level01 " + level.name + ": " + GetParam().line, 0), 0u) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Table, WrongPar,
                         ::testing::Values(ParCase{"TooHigh", 0, 2, "won in 1 move, par 2 (PAR TOO HIGH)"},
                                           ParCase{"TooHighForAMoveThePlannerWouldNotPropose", 1, 2,
                                                   "won in 1 move, par 2 (PAR TOO HIGH)"},
                                           ParCase{"TooLow", 2, 1, "won in 2 moves, par 1 (NOT WON IN PAR)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelChecker, APlayRepeatsExactly) {
  const tools::LevelReport a = tools::CheckLevel(ShippedContent(), 6);
  const tools::LevelReport b = tools::CheckLevel(ShippedContent(), 6);
  EXPECT_EQ(a.fewestMoves, b.fewestMoves);
  EXPECT_EQ(a.transcript, b.transcript);
}

class Autoplay : public LevelFixture {};

TEST_F(Autoplay, WinsTheOpenLevelAtAPlayersPaceAndAsksToQuit) {
  tools::AutoplaySettings pace = tools::AutoplaySettings::PlayerPace();
  pace.quitWhenDone = true;
  Open(1, 0.0);
  const eng::Ref<tools::AutoPlay> play = tools::StartAutoplay(pace);
  ASSERT_TRUE(driver.RunUntil([&] { return eng::Application::quitRequested(); }, 40.0));
  EXPECT_EQ(play->status(), tools::AutoPlay::Status::Won);
  EXPECT_TRUE(GamePlayManager::instance->CompletePanel->activeSelf());
  EXPECT_GE(play->moves(), 1);
  EXPECT_EQ(play->transcript().back().rfind("won in ", 0), 0u);
}

}  // namespace
}  // namespace levels
