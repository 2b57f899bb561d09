// The layout files: the ten shipped ones are sound and make a tutorial-to-tangle course, and
// a broken file is refused with the file, the field's path and what was expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>

#include "content/LevelGeometry.h"
#include "content/LevelLayout.h"
#include "content/LevelPuzzle.h"
#include "gameplay/LevelPlanner.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/support/TestDriver.h"
#include "tools/CoursePlan.h"
#include "tools/Likeness.h"

namespace levels {
namespace {

using nlohmann::json;

// Two ropes crossing in an X, a free node, and all optional fields.
json ValidLayout() {
  // The refusal cases count on this exact layout. The four heads take nodes 0 to 3, so node 4 is
  // the only free one, and the highest valid node index is 4. The heads of each rope lie about
  // 4.24 apart (3 by 3 on the diagonal), which the rest length of 4.6 just covers. Both ways of
  // writing a colour appear, as hex text and as a list of three numbers.
  return json::parse(R"({
    "name": "Test",
    "par": 2,
    "nodes": [{"at": [-1.5, -1.5]}, {"at": [1.5, 1.5]}, {"at": [1.5, -1.5]}, {"at": [-1.5, 1.5]}, {"at": [0, 3]}],
    "ropes": [
      {"colour": "#D55E00", "tensionColour": "#8B1A1A", "restLength": 4.6, "particles": 30, "heads": [0, 1]},
      {"colour": [0, 0.45, 0.7], "tensionColour": "#8B1A1A", "restLength": 4.6, "particles": 30, "heads": [2, 3]}
    ],
    "zeroGravityZones": [{"centre": [0, 0.8, 0], "size": [2, 1.2, 2]}],
    "hint": {"from": 1, "to": 4},
    "tracker": "CollidersUpdation",
    "tip": "A tip on one line"
  })");
}

// One way to break the valid layout, with the error it must cause. The loader throws at a single
// fault, so a change that breaks a second rule as well may bring up a different message from the
// one expected.
struct Refusal {
  // Shown on failure and also turned into the test's name, so two rows must still differ once
  // spaces and punctuation are dropped.
  const char* what;
  std::function<void(json&)> spoil;
  const char* message;  ///< the start of the error text
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, NamesFileFieldAndExpectation) {
  // Each case spoils its own fresh copy, so no change carries over from one row to the next.
  json doc = ValidLayout();
  GetParam().spoil(doc);
  try {
    content::LoadLevel(doc, "levels/level03.json");
    // Reached only when the load did not throw. An exception of another type is not caught below
    // and fails the test as well, so the type of the error is part of what is checked.
    FAIL() << GetParam().what << " was accepted";
  } catch (const content::DataError& e) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The wording after the prefix may change without breaking a row, while the file name
    // and field path may not.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Refused,
    ::testing::Values(
        Refusal{"no nodes", [](json& d) { d.erase("nodes"); }, "levels/level03.json: nodes: is missing"},
        Refusal{"a count as text", [](json& d) { d["ropes"][1]["particles"] = "many"; },
                "levels/level03.json: ropes[1].particles: expected a whole number from 4 to 200, got \"many\""},
        Refusal{"a head on no node", [](json& d) { d["ropes"][0]["heads"][1] = 9; },
                "levels/level03.json: ropes[0].heads[1]: expected a node index from 0 to 4, got 9"},
        Refusal{"a length no double holds", [](json& d) { d["ropes"][0]["restLength"] = HUGE_VAL; },
                "levels/level03.json: ropes[0].restLength: expected a number"},
        Refusal{"a node off the board",
                [](json& d) {
                  // Only z leaves the board here; x stays at 0.
                  d["nodes"][4]["at"] = {0, 9};
                },
                "levels/level03.json: nodes[4].at: expected [x, z] on the board"},
        Refusal{"nodes crowding each other",
                [](json& d) {
                  // This spot is 1.2 m from node 0 at (-1.5, -1.5), under the 1.45 m minimum, but
                  // 1.8 m from node 3 at (-1.5, 1.5). Node 0 is therefore the only neighbour the
                  // message can name.
                  d["nodes"][4]["at"] = {-1.5, -0.3};
                },
                "levels/level03.json: nodes[4].at: expected a node at least 1.45 m from nodes[0]"},
        Refusal{"two heads on one node", [](json& d) { d["ropes"][1]["heads"][0] = 0; },
                "levels/level03.json: ropes[1].heads[0]: expected a start node no other head uses"},
        Refusal{"a rope shorter than its span", [](json& d) { d["ropes"][0]["restLength"] = 2.0; },
                "levels/level03.json: ropes[0].restLength: expected a number from 4.25"},
        Refusal{"heads out of a drag's reach",
                [](json& d) {
                  // The heads end up about 8.6 m apart (5 across, 7 along). The rest length has to
                  // grow to 9 as well, or the rope would be shorter than its span and could be
                  // refused for that instead of for the drag's reach.
                  d["nodes"][0]["at"] = {-2.5, -3.5};
                  d["nodes"][1]["at"] = {2.5, 3.5};
                  d["ropes"][0]["restLength"] = 9.0;
                },
                "levels/level03.json: ropes[0].heads: expected start nodes at most 5 m apart"},
        Refusal{"a misspelt field", [](json& d) { d["ropes"][0]["colur"] = "#000000"; },
                "levels/level03.json: ropes[0].colur: is not a field here"},
        Refusal{"a hint to no node", [](json& d) { d["hint"]["to"] = 5; },
                "levels/level03.json: hint.to: expected a whole number from 0 to 4, got 5"},
        Refusal{"an unknown tracker", [](json& d) { d["tracker"] = "Tracker2"; },
                "levels/level03.json: tracker: expected \"CollidersUpdation\" or \"CollidersUpdation1\""},
        Refusal{"a flat zone", [](json& d) { d["zeroGravityZones"][0]["size"][1] = 0; },
                "levels/level03.json: zeroGravityZones[0].size[1]: expected a size above 0"},
        Refusal{"no node to move to",
                [](json& d) {
                  // Without node 4 the hint would point at a node that no longer exists, which is
                  // an error of its own. Moving its target to node 0 leaves the shortage of nodes
                  // as the only fault.
                  d["nodes"].erase(4);
                  d["hint"]["to"] = 0;
                },
                "levels/level03.json: nodes: expected at least one node more than the 4 heads"},
        Refusal{"no par", [](json& d) { d.erase("par"); }, "levels/level03.json: par: is missing"},
        Refusal{"a par of no moves", [](json& d) { d["par"] = 0; },
                "levels/level03.json: par: expected a whole number from 1 to 99, got 0"},
        Refusal{"a par in halves", [](json& d) { d["par"] = 2.5; },
                "levels/level03.json: par: expected a whole number from 1 to 99, got 2.5"},
        Refusal{"more ropes than a board holds",
                [](json& d) {
                  // Ten copies make twelve ropes. The copies also reuse the heads of rope 0, so
                  // this row expects the complaint about the number of ropes to come before the
                  // one about shared start nodes.
                  for (int i = 0; i < 10; ++i) d["ropes"].push_back(d["ropes"][0]);
                },
                "levels/level03.json: ropes: expected"},
        Refusal{"a tip on two lines", [](json& d) { d["tip"] = "Ropes float\nhere"; },
                "levels/level03.json: tip: expected one line of at most 60 characters, got a line break"},
        Refusal{"a tip too long for a phone", [](json& d) { d["tip"] = std::string(61, 'x'); },
                "levels/level03.json: tip: expected one line of at most 60 characters, got 61 characters"},
        Refusal{"a tip that is not text", [](json& d) { d["tip"] = 3; }, "levels/level03.json: tip: expected"},
        Refusal{"a colour out of range",
                [](json& d) {
                  d["ropes"][1]["colour"] = {0, 2, 0};
                },
                "levels/level03.json: ropes[1].colour: expected a colour"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
      // GoogleTest does not accept spaces or punctuation in a parameter's name, so each run of
      // them is dropped and the next character is raised to upper case: "a tip on two lines"
      // becomes "ATipOnTwoLines", and "a drag's reach" becomes "ADragSReach".
      std::string name;
      bool up = true;
      for (const char* c = info.param.what; *c; ++c) {
        // The cast matters because the character functions are undefined for negative values,
        // which a plain char may hold.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
          up = true;
          continue;
        }
        name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        up = false;
      }
      return name;
    });

TEST(LevelFiles, ABrokenFileStopsTheContentWithItsName) {
  test::TempDir dir;
  // The test damages a copy, so the source content stays intact for the other tests.
  std::filesystem::copy(LE_SOURCE_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the content is loaded.
  std::ofstream(dir.path() + "/levels/level07.json") << "{\"nodes\": [";
  try {
    content::LoadContent(dir.path());
    FAIL() << "a broken level file was accepted";
  } catch (const content::DataError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("levels/level07.json: is not valid JSON", 0), 0u) << e.what();
  }
  std::filesystem::remove(dir.path() + "/levels/level10.json");
  EXPECT_THROW(content::LoadContent(dir.path()), content::DataError) << "every layout must be there";
}

TEST(LevelFiles, NodeVolumesNeverReachTwoNodesAtOnce) {
  // A head inside two node volumes would be told it left a node while it sits on another.
  const content::LevelGeometry& g = content::Geometry();
  // A head's capsule meets a node's volume when their centres are closer than the two radii
  // together. If twice that reach is less than the smallest spacing the loader accepts, no
  // position lies within reach of two nodes.
  EXPECT_LT(2.0f * (g.nodeTriggerRadius + g.capsuleRadius), content::kMinNodeSpacing);
}

// --- the shipped course -------------------------------------------------------------------

// CIELAB of a colour as seen with normal sight (0) or with protanopia, deuteranopia or
// tritanopia (1..3), simulated with the full-severity matrices of Machado et al. (2009).
glm::vec3 SeenAs(glm::vec3 srgb, int sight) {
  // The matrices are typed row by row while glm fills columns first, so each one is transposed.
  // Without that the channels would be mixed with the wrong weights.
  static const glm::mat3 kSight[4] = {glm::mat3(1.0f),
                                      glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                                               0.099216f, -0.003882f, -0.048116f, 1.051998f)),
                                      glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                                               0.047413f, -0.011820f, 0.042940f, 0.968881f)),
                                      glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                                               0.147602f, 0.004733f, 0.691367f, 0.303900f))};
  glm::vec3 lin;
  // The matrices and the XYZ weights apply to linear light, so the sRGB curve is undone first.
  for (int i = 0; i < 3; ++i)
    lin[i] = srgb[i] <= 0.04045f ? srgb[i] / 12.92f : std::pow((srgb[i] + 0.055f) / 1.055f, 2.4f);
  // A simulated colour can fall outside the displayable range. Pure red under protanopia comes out
  // near (0.152, 0.115, -0.004), and its blue is clamped to 0.
  lin = glm::clamp(kSight[sight] * lin, 0.0f, 1.0f);
  // X and Z are divided by the sums of their own weights, 0.9505 and 1.089, so white maps to (1,
  // 1, 1). It then gets lightness 100 and no colour cast, as all three values of f are equal.
  const glm::vec3 xyz{(0.4124f * lin.r + 0.3576f * lin.g + 0.1805f * lin.b) / 0.9505f,
                      0.2126f * lin.r + 0.7152f * lin.g + 0.0722f * lin.b,
                      (0.0193f * lin.r + 0.1192f * lin.g + 0.9505f * lin.b) / 1.089f};
  // The straight segment replaces the cube root near black, where the root would be too steep.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

// Distance between two colours in the kind of sight that tells them apart worst, so a pair passes
// a threshold only if it passes in all four. Alpha is ignored.
float LeastDifference(glm::vec4 a, glm::vec4 b) {
  float least = 1e9f;
  for (int sight = 0; sight < 4; ++sight)
    least = std::min(least, glm::distance(SeenAs(glm::vec3(a), sight), SeenAs(glm::vec3(b), sight)));
  return least;
}

TEST(ShippedLevels, EveryPairOfRopesStaysApartInColourForColourBlindPlayers) {
  const glm::vec4 board = ShippedContent().store.boards.looks.at(0).color;
  for (const content::LevelData& level : ShippedContent().levels)
    for (size_t i = 0; i < level.ropes.size(); ++i) {
      // The board bar is 12 and the bar between ropes is 15, so two ropes must differ more from
      // each other than either must from the board.
      EXPECT_GT(LeastDifference(level.ropes[i].colour, board), 12.0f) << level.file << " rope " << i << " on the board";
      for (size_t j = i + 1; j < level.ropes.size(); ++j)
        EXPECT_GT(LeastDifference(level.ropes[i].colour, level.ropes[j].colour), 15.0f)
            << level.file << " ropes " << i << " and " << j;
    }
}

TEST(ShippedLevels, EveryRopeStartsTangledWithAnother) {
  const planner::LevelPlanner planner;
  for (const content::LevelData& level : ShippedContent().levels) {
    const planner::Puzzle p = content::PuzzleOf(level);
    // A free rope touches no other, so the first check after a release would take it away without
    // the player having untangled it.
    EXPECT_TRUE(planner.Free(p).empty()) << level.file << " has a rope that is free from the start";
  }
}

// A near-copy puts all its ropes but one where another layout has them, under a mirror or
// a half turn of the board.
TEST(ShippedLevels, NoLayoutNearlyCopiesAnother) {
  const auto& levels = ShippedContent().levels;
  for (size_t i = 0; i < levels.size(); ++i)
    for (size_t j = i + 1; j < levels.size(); ++j)
      EXPECT_FALSE(tools::NearlyCopies(levels[i], levels[j])) << levels[i].file << " and " << levels[j].file;
}

TEST(Likeness, CountsRopesThatLieAlikeUnderEachSymmetry) {
  const content::LevelData& a = ShippedContent().levels[44];
  content::LevelData mirrored = a;
  // Nodes are stored as (x, z) in a two-part vector, so negating x mirrors the board left to
  // right, and the y changed further down is the board's z.
  for (glm::vec2& n : mirrored.nodes) n.x = -n.x;
  EXPECT_EQ(tools::SharedRopes(a, a, {1, 1}), static_cast<int>(a.ropes.size()));
  EXPECT_EQ(tools::SharedRopes(a, mirrored, {-1, 1}), static_cast<int>(a.ropes.size()));
  EXPECT_TRUE(tools::NearlyCopies(a, mirrored)) << "a mirror image is a copy";
  // The edits start from the mirrored copy, so the comparison must both find the mirror and
  // tolerate the moved rope.
  content::LevelData moved = mirrored;
  moved.nodes[static_cast<size_t>(moved.ropes[0].heads[0])].y += 1.0f;  // one rope elsewhere: still a near-copy
  EXPECT_TRUE(tools::NearlyCopies(a, moved));
  // This adds to the earlier change, so two ropes now lie elsewhere, one more than a near-copy may
  // have.
  moved.nodes[static_cast<size_t>(moved.ropes[1].heads[0])].y += 1.0f;  // two: a level of its own
  EXPECT_FALSE(tools::NearlyCopies(a, moved));
}

// From level 51 on, each chapter climbs: its last level is its hardest, harder than its
// first; the chapter's fourth and seventh levels are peaks followed by an easier level; and
// the last chapters are on the whole harder than the first generated ones. Pars are what a
// real drag wins in, so chapters climb less evenly than the plan's aims.
TEST(ShippedLevels, EachLaterChapterClimbsWithABreatherAfterEachPeak) {
  const auto& levels = ShippedContent().levels;
  std::vector<double> means;
  // Only whole chapters are visited; the count check after the loop confirms that none was missed.
  for (size_t first = tools::kFirstPlanned; first + tools::kChapterLength <= levels.size();
       first += tools::kChapterLength) {
    auto par = [&](size_t place) { return levels[first + place].par; };
    const std::string chapter = "the chapter from " + levels[first].file;
    int hardest = 0, sum = 0;
    for (size_t place = 0; place < static_cast<size_t>(tools::kChapterLength); ++place) {
      hardest = std::max(hardest, par(place));
      sum += par(place);
    }
    // Places count from 0, so 9 is the tenth level. An earlier level may tie with it, but none may
    // exceed it.
    EXPECT_EQ(par(9), hardest) << chapter;
    EXPECT_GE(par(9), par(0) + 2) << chapter;
    // Places 3 and 6 are the fourth and seventh levels. Each must be strictly harder than the
    // level before it and strictly harder than the one after.
    for (size_t peak : {3u, 6u}) {
      EXPECT_LT(par(peak + 1), par(peak)) << chapter << ": no breather after its peak at " << levels[first + peak].file;
      EXPECT_GT(par(peak), par(peak - 1)) << chapter;
    }
    means.push_back(static_cast<double>(sum) / tools::kChapterLength);
  }
  ASSERT_EQ(means.size(), static_cast<size_t>((content::kLayoutCount - tools::kFirstPlanned) / tools::kChapterLength));
  // With an odd number of chapters the middle one belongs to neither half: of five, the first two
  // are compared with the last two. Both sides hold equally many chapters, so comparing sums is
  // the same as comparing averages.
  const size_t half = means.size() / 2;
  EXPECT_GT(std::accumulate(means.end() - static_cast<long>(half), means.end(), 0.0),
            std::accumulate(means.begin(), means.begin() + static_cast<long>(half), 0.0));
  EXPECT_GT(tools::PlanFor(tools::kPlannedCount - tools::kChapterLength).par, tools::PlanFor(tools::kFirstPlanned).par);
}

// Later chapters look different: new socket patterns and zero-gravity boxes keep coming.
TEST(ShippedLevels, LaterChaptersBringNewSocketPatternsAndZones) {
  const auto& levels = ShippedContent().levels;
  int zoned = 0, tips = 0;
  for (size_t i = tools::kFirstPlanned; i < levels.size(); ++i) {
    // Counts levels that have a zone, not the zones themselves, so one level with several boxes
    // adds just 1.
    zoned += levels[i].zeroGravityZones.empty() ? 0 : 1;
    tips += levels[i].tip.empty() ? 0 : 1;
  }
  const int chapters = (content::kLayoutCount - tools::kFirstPlanned) / tools::kChapterLength;
  EXPECT_GE(zoned, chapters / 2);
  EXPECT_GE(tips, chapters / 3) << "each new pattern is named the first time";
  std::set<std::string> names;
  // Names must be unique over the whole course, not only the later chapters. The insert reports
  // false when the name is already in the set.
  for (const content::LevelData& l : levels)
    EXPECT_TRUE(names.insert(l.name).second) << l.file << " repeats " << l.name;
}

TEST(ShippedLevels, TheCourseRunsFromATutorialToRealTangles) {
  const auto& levels = ShippedContent().levels;
  // A wrong count ends the test here, before the first and last levels are read.
  ASSERT_EQ(levels.size(), static_cast<size_t>(content::kLayoutCount));
  const content::LevelData& first = levels.front();
  EXPECT_EQ(first.ropes.size(), 2u);
  ASSERT_TRUE(first.hint) << "the first level shows the hint pointer";
  const std::vector<int> ranks = content::CrossingRanks(first);
  EXPECT_EQ(*std::max_element(ranks.begin(), ranks.end()), 1) << "one crossing";
  for (size_t i = 1; i < levels.size(); ++i) EXPECT_FALSE(levels[i].hint) << levels[i].file;
  EXPECT_GE(levels.back().ropes.size(), 9u);
  EXPECT_EQ(first.par, 1);
  const auto hardest =
      std::max_element(levels.begin(), levels.end(),
                       [](const content::LevelData& a, const content::LevelData& b) { return a.par < b.par; });
  EXPECT_GE(hardest->par, 14) << "the course ends in real tangles";
  // From the tenth level on, each level harder than every one before it is followed by an
  // easier one, so a player gets a breather after each new peak.
  int peak = 0;
  // The last level has no successor, so the loop stops before it and the course may end on a peak.
  // The first nine levels are not tested but still raise the bar: if their highest par is 5, a
  // tenth level of par 7 must be followed by one of 6 or less, while one of par 5 is no new peak.
  for (size_t i = 0; i + 1 < levels.size(); ++i) {
    if (i >= 9 && levels[i].par > peak) {
      EXPECT_LT(levels[i + 1].par, levels[i].par) << levels[i + 1].file << " after the peak " << levels[i].file;
    }
    // Raised only after the comparison; done earlier, no level could ever exceed the peak and the
    // check would never run.
    peak = std::max(peak, levels[i].par);
  }
  EXPECT_TRUE(std::any_of(levels.begin(), levels.end(),
                          [](const content::LevelData& l) { return !l.zeroGravityZones.empty(); }));
  for (const content::LevelData& l : levels) {
    EXPECT_FALSE(l.name.empty()) << l.file;
    EXPECT_EQ(l.tracker, content::TrackerKind::Standard) << l.file << ": the polling tracker never ends a level";
  }
}

}  // namespace
}  // namespace levels
