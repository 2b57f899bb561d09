// Rect layout and canvas scaling, with expected rects worked out by hand on a 1080x1920
// screen (one pixel per canvas unit) and on the 540x960 default window.
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/ui/Build.h"
#include "tests/support/TestDriver.h"

namespace {

// Places nodes on a canvas and reads back their screen rects at once, without running a frame. The
// screen is set to the 1080 × 1920 reference size, where the canvas scale is 1 and the numbers can
// be checked by hand; TearDown puts the default window back because the size is static. In these
// rects y grows upwards and min is the lower left corner.
struct LayoutFixture : ::testing::Test {
  void SetUp() override { eng::Screen::SetSize(1080, 1920); }
  void TearDown() override { eng::Screen::SetSize(540, 960); }
  test::TestDriver driver;
  ui::Node canvas = ui::MakeCanvas("c");
};

void ExpectRect(const ui::Rect& r, glm::vec2 min, glm::vec2 size) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.size.x, size.x, 1e-3f);
  EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

// The scale is (w / 1080)^(1 − match) × (h / 1920)^match. On 1080 × 2400 the ratios are 1 and
// 1.25, so a match of 0.5 gives 1.118, where a plain average would give 1.125. With expand on,
// 1200 × 1200 takes the smaller of 1.111 and 0.625.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
  test::TestDriver driver;
  ui::Canvas* c = ui::MakeCanvas("c").Get<ui::Canvas>();
  struct Case {
    int w, h;
    float match, scale;
    bool expand = false;
  } cases[] = {
      {1080, 1920, 0.5f, 1.0f},
      {540, 960, 0.5f, 0.5f},
      {1080, 2400, 0.0f, 1.0f},
      {1080, 2400, 1.0f, 1.25f},
      {1080, 2400, 0.5f, 1.118034f},  // sqrt(1 * 1.25)
      // Expand fits the whole reference: the tighter of the two matches, whatever `match`.
      {540, 960, 0.5f, 0.5f, true},
      {1080, 2400, 0.5f, 1.0f, true},
      {1200, 1200, 0.5f, 0.625f, true},
  };
  for (const auto& k : cases) {
    // The canvas already exists when the size changes, so the factor must follow the current
    // screen.
    eng::Screen::SetSize(k.w, k.h);
    c->matchWidthOrHeight = k.match;
    c->expand = k.expand;
    EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f)
        << k.w << "x" << k.h << " match " << k.match << " expand " << k.expand;
  }
  // This test has no fixture, so it restores the default window itself.
  eng::Screen::SetSize(540, 960);
}

// On a stretched axis the size is added to the parent's: StretchTop with −80 is 1080 − 80 = 1000
// wide. On a fixed axis it is the size itself, and the offset runs from the anchored edge:
// TopLeft's lower edge is 1920 − 30 − 100 = 1790.
TEST_F(LayoutFixture, AnchorPresetsPlaceRectsWhereExpected) {
  struct Case {
    ui::Anchor anchor;
    glm::vec2 pos, size, min, rectSize;
  } cases[] = {
      {ui::Anchor::Center, {0, 0}, {200, 100}, {440, 910}, {200, 100}},
      {ui::Anchor::TopLeft, {20, -30}, {200, 100}, {20, 1790}, {200, 100}},
      {ui::Anchor::BottomRight, {-10, 10}, {100, 50}, {970, 10}, {100, 50}},
      {ui::Anchor::StretchTop, {0, -40}, {-80, 150}, {40, 1730}, {1000, 150}},
      {ui::Anchor::Stretch, {0, 0}, {-100, -200}, {50, 100}, {980, 1720}},
      {ui::Anchor::StretchLeft, {0, 0}, {120, 0}, {0, 0}, {120, 1920}},
  };
  for (const auto& k : cases) {
    ui::Node n = canvas.AddGroup("n").Place(k.anchor, k.pos, k.size);
    ExpectRect(n.rect()->screenRect(), k.min, k.rectSize);
  }
}

TEST_F(LayoutFixture, ChildrenFollowTheirParentsPlacementScaleAndPivot) {
  ui::Node panel = canvas.AddPanel("p", glm::vec4(1), 0).Place(ui::Anchor::Center, {100, 0}, {400, 400});
  // The panel spans (440, 760) to (840, 1160), so the child's upper right corner is at (820, 1140)
  // and its lower left at (720, 1090).
  ui::Node child = panel.AddGroup("c").Place(ui::Anchor::TopRight, {-20, -20}, {100, 50});
  ExpectRect(child.rect()->screenRect(), {720, 1090}, {100, 50});
  panel.Scale(0.5f);  // about the panel's centre (640, 960)
  // The corner was (80, 130) from the panel's centre; halved to (40, 65) it lands on (680, 1025),
  // and the size halves too.
  ExpectRect(child.rect()->screenRect(), {680, 1025}, {50, 25});
  EXPECT_TRUE(child.rect()->ContainsScreenPoint({690, 1030}));
  EXPECT_FALSE(child.rect()->ContainsScreenPoint({770, 1115})) << "the unscaled spot is left behind";
}

TEST_F(LayoutFixture, OffsetsAndSizeKeepTheirMeaning) {
  ui::RectTransform* rt = canvas.AddGroup("g").rect();
  rt->SetAnchors({0, 0}, {1, 0.5f});
  rt->pivot = {0, 0};
  // The anchors span 1080 × 960, so these offsets leave 10 to 1050 across and 20 to 920 up.
  rt->SetOffsets({10, 20}, {-30, -40});
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));
  ExpectRect(rt->screenRect(), {10, 20}, {1040, 900});
  rt->SetSize({500, 300});
  // The lower anchor is the screen's origin, so offsetMin is also the rect's screen corner.
  ExpectRect(rt->screenRect(), {rt->offsetMin().x, rt->offsetMin().y}, {500, 300});
}

TEST_F(LayoutFixture, NativeSizeComesFromTheSprite) {
  ui::Node n = canvas.AddPanel("btn", glm::vec4(1), 0).Place(ui::Anchor::Center, {0, 0}, {10, 10});
  n.image()->SetSprite(ui::Sprite::MakePanel("Selected", {220, 180}, ui::Hex(0xFFCC00), 30));
  EXPECT_EQ(n.rect()->rect().size, glm::vec2(10, 10)) << "setting the picture alone keeps the size";
  n.image()->SetNativeSize();
  EXPECT_EQ(n.rect()->rect().size, glm::vec2(220, 180));
  // Without a sprite there is no native size to take, so the last size must stay.
  n.image()->SetSprite(nullptr);
  n.image()->SetNativeSize();
  EXPECT_EQ(n.rect()->rect().size, glm::vec2(220, 180));
}

}  // namespace
