// Which parts of a frame a redraw covers, through a camera that maps world x, y in -1..1
// across a 512 × 1024 frame (boxes are given in pixels; each one's rectangle is its own, two
// pixels wider each side), and how nearby rectangles are joined. No GL needed.
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DirtyRegion.h"

namespace {

using gfx::DirtyRegion;
using gfx::PixelRect;

// Each case drives a DirtyRegion through one or more frames and checks what Finish hands back. The
// result is an optional list: no value means the whole frame must be redrawn, an empty list means
// nothing changed, and otherwise the listed pixel rectangles are redrawn. Since each frame is
// compared with the one before, a test keeps one DirtyRegion across its calls, and the first call
// sets the baseline. The parameterised cases at the end skip the tracker and call MergeRects
// directly on plain rectangles.
constexpr int kW = 512, kH = 1024;
const glm::mat4 kPixels{1.0f};
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};
// Only the addresses matter: they give each item an identity that lasts from frame to frame. The
// values are not read here.
int owners[4];

// Pixels to world units, exactly (the frame's sizes are powers of two).
glm::vec3 World(glm::vec2 px) { return {px.x * 2.0f / kW - 1.0f, px.y * 2.0f / kH - 1.0f, 0.0f}; }

// Passing another hash for the same corners stands for an item that looks different without having
// moved.
DirtyRegion::Item Box(int who, glm::vec2 lo, glm::vec2 hi, std::uint64_t hash = 1) {
  return {&owners[who], 0, hash, World(lo), World(hi), false};
}

// The region must be the same object from call to call, as the previous frame's items live in it.
std::optional<std::vector<PixelRect>> Frame(DirtyRegion& d, const std::vector<DirtyRegion::Item>& items) {
  d.Begin();
  for (const auto& it : items) d.Add(it);
  return d.Finish(kPixels, kDown, 0.0f, kW, kH);
}

// An identical second frame must give a present but empty list; a missing value there would mean a
// full redraw.
TEST(DirtyRegion, TheFirstFrameIsAllOfItAndAnUnchangedOneNothing) {
  DirtyRegion d;
  const std::vector<DirtyRegion::Item> items{Box(0, {10, 10}, {50, 50}), Box(1, {300, 300}, {320, 340})};
  EXPECT_FALSE(Frame(d, items));
  const auto again = Frame(d, items);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->empty());
}

TEST(DirtyRegion, AMovedItemMarksWhereItWasAndWhereItIs) {
  DirtyRegion d;
  Frame(d, {Box(0, {100, 100}, {120, 120}), Box(1, {400, 800}, {420, 820})});
  // Item 0 covers x 100..120 and then 110..130. Together that is 100..130 by 100..120, and two
  // pixels more each side gives 98, 98, 132, 122. Item 1 is unchanged and adds nothing.
  const auto moved = Frame(d, {Box(0, {110, 100}, {130, 120}), Box(1, {400, 800}, {420, 820})});
  ASSERT_TRUE(moved);
  ASSERT_EQ(moved->size(), 1u);
  EXPECT_EQ(moved->front(), PixelRect(98, 98, 132, 122));
}

TEST(DirtyRegion, ChangesFarApartAreDrawnApartAndOnesCloseTogetherAsOne) {
  DirtyRegion d;
  // Widened, boxes 0 and 2 span x 8..32 and 38..62, a gap of 6 pixels, so they merge into 8..62.
  // Box 1 lies hundreds of pixels away and stays separate.
  Frame(d, {Box(0, {10, 10}, {30, 30}), Box(1, {400, 900}, {420, 920}), Box(2, {40, 10}, {60, 30})});
  const auto changed =
      Frame(d, {Box(0, {10, 10}, {30, 30}, 2), Box(1, {400, 900}, {420, 920}, 2), Box(2, {40, 10}, {60, 30}, 2)});
  ASSERT_TRUE(changed);
  ASSERT_EQ(changed->size(), 2u);
  EXPECT_EQ((*changed)[0], PixelRect(8, 8, 62, 32)) << "the two near boxes, joined";
  EXPECT_EQ((*changed)[1], PixelRect(398, 898, 422, 922));
}

TEST(DirtyRegion, AnItemThatLeavesOrJoinsMarksItsBox) {
  DirtyRegion d;
  Frame(d, {Box(0, {10, 10}, {30, 30})});
  const auto joined = Frame(d, {Box(0, {10, 10}, {30, 30}), Box(1, {200, 200}, {210, 210})});
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->size(), 1u);
  EXPECT_EQ(joined->front(), PixelRect(198, 198, 212, 212));
  // Item 0 is now absent, so its rectangle can only come from the box remembered from the previous
  // frame.
  const auto left = Frame(d, {Box(1, {200, 200}, {210, 210})});
  ASSERT_TRUE(left);
  ASSERT_EQ(left->size(), 1u);
  EXPECT_EQ(left->front(), PixelRect(8, 8, 32, 32));
}

TEST(DirtyRegion, ABoxBehindTheCameraMayCoverAnything) {
  DirtyRegion d;
  const glm::mat4 perspective = glm::perspective(1.0f, 0.5625f, 0.1f, 100.0f);
  DirtyRegion::Item it{&owners[0], 0, 1, {-1, -1, -5}, {1, 1, -4}, false};
  d.Begin(), d.Add(it);
  // This result is ignored: it is the first frame, which only provides something to compare with.
  d.Finish(perspective, kDown, 0.0f, kW, kH);
  // With this projection clip w is -z, so the corner at z = 1 has w = -1 and cannot be projected
  // to a meaningful pixel. The hash changes as well, and the answer must be the whole frame.
  it.hash = 2, it.hi.z = 1.0f;  // now reaching behind the eye
  d.Begin(), d.Add(it);
  EXPECT_FALSE(d.Finish(perspective, kDown, 0.0f, kW, kH));
}

// The lists are compared as vectors, so the order of the expected rectangles counts too.
struct MergeCase {
  const char* name;
  std::vector<PixelRect> in, out;
};

// Lets GoogleTest show the case's name in failure messages instead of dumping the bytes of the
// struct.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, JoinsWhatIsCheaperDrawnAsOne) {
  EXPECT_EQ(gfx::MergeRects(GetParam().in, DirtyRegion::kPassPixels, DirtyRegion::kMostRects), GetParam().out);
}

// Joining is judged by the extra pixels drawn. The neighbours cover 10000 + 9000 pixels and their
// joint box 20000, only 1000 more, while the far pair would grow from 20000 to 240000. In the last
// case the two rightmost squares join for 400 extra pixels, which leaves seven; to get down to
// six, the pair with the smallest gap, the first two, is joined as well.
INSTANTIATE_TEST_SUITE_P(
    Rects, Merge,
    ::testing::Values(MergeCase{"EmptyOnesGo", {{5, 5, 5, 9}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
                      MergeCase{"NeighboursJoin", {{0, 0, 100, 100}, {110, 0, 200, 100}}, {{0, 0, 200, 100}}},
                      MergeCase{"FarApartStayApart",
                                {{0, 0, 100, 100}, {300, 500, 400, 600}},
                                {{0, 0, 100, 100}, {300, 500, 400, 600}}},
                      // A long bar across a tall one: their joint box would draw ten times their pixels.
                      MergeCase{"ACrossStaysTwoBars",
                                {{0, 200, 400, 220}, {200, 0, 220, 400}},
                                {{0, 200, 400, 220}, {200, 0, 220, 400}}},
                      MergeCase{"NoMoreThanSix",
                                {{0, 0, 40, 40},
                                 {1000, 0, 1040, 40},
                                 {2100, 0, 2140, 40},
                                 {3300, 0, 3340, 40},
                                 {4600, 0, 4640, 40},
                                 {6000, 0, 6040, 40},
                                 {7500, 0, 7540, 40},
                                 {7550, 0, 7590, 40}},
                                {{0, 0, 1040, 40},
                                 {2100, 0, 2140, 40},
                                 {3300, 0, 3340, 40},
                                 {4600, 0, 4640, 40},
                                 {6000, 0, 6040, 40},
                                 {7500, 0, 7590, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
