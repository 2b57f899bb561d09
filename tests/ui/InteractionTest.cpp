// Presses on the UI: buttons click on release inside, the UI claims presses it takes (the
// board never sees them), scroll views turn drags into scrolling, bars clamp their value.
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/ui/Build.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TestDriver.h"

namespace {

// Feeds pointer input to a small canvas one frame at a time and checks which element reacts.
// Press, Move and Release each post an event and then run a frame, so the effect can be read as
// soon as they return. The canvas holds one 400 × 200 button in the middle of the screen, covering
// x 340 to 740 and y 860 to 1060, and its clicks are counted. Input and screen size are static
// state, so SetUp resets the first and sets the second, and TearDown restores the window size. The
// scroll tests extend this fixture with a clipped list.
struct Ui : ::testing::Test {
  void SetUp() override {
    eng::Input::Reset();
    eng::Screen::SetSize(1080, 1920);  // one pixel per canvas unit
  }
  void TearDown() override { eng::Screen::SetSize(540, 960); }
  void Press(glm::vec2 p) {
    eng::Input::Press(p);
    driver.Frame();
  }
  void Move(glm::vec2 p) {
    eng::Input::Move(p);
    driver.Frame();
  }
  void Release(glm::vec2 p) {
    eng::Input::Release(p);
    driver.Frame();
  }
  // Declared before the canvas and the button: members are built in this order and destroyed in
  // reverse, so the driver is there for the whole life of both.
  test::TestDriver driver;
  ui::Node canvas = ui::MakeCanvas("c");
  int clicks = 0;
  ui::Node button =
      canvas.AddButton("b", "OK").Place(ui::Anchor::Center, {0, 0}, {400, 200}).OnClick([this] { ++clicks; });
};

// Each case runs press, move and release over three frames. The points (540, 960) and (600, 1000)
// lie on the button, while y = 1300 is above its top edge at 1060.
TEST_F(Ui, ButtonClicksOnReleaseInsideOnly) {
  struct Case {
    const char* name;
    glm::vec2 press, release;
    int clicks;
  } cases[] = {
      {"press and release inside", {540, 960}, {600, 1000}, 1},
      {"slide out before release", {540, 960}, {540, 1300}, 0},
      {"press outside, release inside", {100, 100}, {540, 960}, 0},
  };
  for (const auto& k : cases) {
    // The counter belongs to the fixture and would otherwise carry over from the case before.
    clicks = 0;
    Press(k.press);
    Move(k.release);
    Release(k.release);
    EXPECT_EQ(clicks, k.clicks) << k.name;
  }
}

TEST_F(Ui, PressedLookHoldsOnlyWhileInside) {
  Press({540, 960});
  EXPECT_TRUE(button.button()->isPressed());
  // Above the button's top edge at 1060: the look is dropped, but the press itself still belongs
  // to the button.
  Move({540, 1400});
  EXPECT_FALSE(button.button()->isPressed());
  Move({560, 980});
  EXPECT_TRUE(button.button()->isPressed()) << "coming back in restores it";
  Release({560, 980});
  EXPECT_FALSE(button.button()->isPressed());
  // Sliding out and back does not cancel the press; what counts is where the pointer is on
  // release.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, PressesOnTheUiAreClaimedOthersReachTheBoard) {
  Press({540, 960});
  EXPECT_TRUE(eng::Input::pointerClaimed());
  Release({540, 960});
  Press({100, 100});
  EXPECT_FALSE(eng::Input::pointerClaimed()) << "empty canvas area lets the press through";
  Release({100, 100});
  // Disabling stops the click but not the hit test, so the press is still claimed and does not
  // fall through to the board.
  button.Interactable(false);
  Press({540, 960});
  EXPECT_TRUE(eng::Input::pointerClaimed()) << "a disabled button still covers the board";
  Release({540, 960});
  EXPECT_EQ(clicks, 1) << "only the first press, while enabled, clicked";
}

TEST_F(Ui, TopmostElementTakesThePress) {
  int below = 0;
  // The higher number puts this canvas above the fixture's, so its full-screen panel is met first
  // although the button lies at the same spot.
  ui::Node over = ui::MakeCanvas("top", 10);
  over.AddPanel("modal", ui::theme().dim, 0).Place(ui::Anchor::Stretch);
  button.OnClick([&] { ++below; });
  Press({540, 960});
  Release({540, 960});
  EXPECT_EQ(below, 0) << "a full-screen shade on a higher canvas blocks the button";
  // Hiding the canvas's node takes its panel out of the hit test too, and the same press now
  // reaches the button.
  over.Active(false);
  Press({540, 960});
  Release({540, 960});
  EXPECT_EQ(below, 1);
}

TEST_F(Ui, HiddenOrDestroyedButtonsDoNotClick) {
  Press({540, 960});
  // Hidden between press and release: the release is on the right spot, but a hidden button must
  // not click.
  button.Active(false);
  Release({540, 960});
  EXPECT_EQ(clicks, 0);
  button.Active(true);
  Press({540, 960});
  eng::Destroy(button.object());
  // Lets the destruction take effect before the release, which must cope with the pressed button
  // being gone.
  driver.Frame();
  Release({540, 960});
  EXPECT_EQ(clicks, 0);
}

TEST(ProgressBarValue, IsClampedAndDrivesTheFill) {
  test::TestDriver driver;
  ui::Node bar = ui::MakeCanvas("c").AddBar("bar");
  ui::ProgressBar* b = bar.Get<ui::ProgressBar>();
  struct Case {
    float set, read;
  } cases[] = {{0.25f, 0.25f}, {-3.0f, 0.0f}, {7.0f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& k : cases) {
    b->SetValue(k.set);
    EXPECT_FLOAT_EQ(b->value(), k.read);
    // The range is still 0 to 1 here, so the fill's right anchor equals the clamped value itself.
    EXPECT_FLOAT_EQ(b->fill->rectTransform()->anchorMax.x, k.read);
  }
  // The bounds are given in reverse and must be put in order. The value is 1 from the last case,
  // below the new minimum, so it moves up to 2.
  b->SetRange(10.0f, 2.0f);
  EXPECT_EQ(b->minValue(), 2.0f);
  EXPECT_EQ(b->maxValue(), 10.0f);
  EXPECT_FLOAT_EQ(b->value(), 2.0f) << "re-clamped to the new range";
  b->SetValue(6.0f);
  // (6 − 2) / (10 − 2) = 0.5.
  EXPECT_FLOAT_EQ(b->normalizedValue(), 0.5f);
}

// Adds a 600 × 1000 frame, spanning y 460 to 1460, around content 3000 high, which leaves 2000 to
// scroll. The base SetUp runs first, and inertia is off so that positions depend on the drag
// alone.
struct ScrollFixture : Ui {
  void SetUp() override {
    Ui::SetUp();
    view = canvas.AddGroup("frame").Place(ui::Anchor::Center, {0, 0}, {600, 1000}).AddScroll("list", 3000);
    scroll = view.Get<ui::ScrollView>();
    scroll->inertia = false;
    item = view.content().AddButton("item", "Level 1").Place(ui::Anchor::Top, {0, -100}, {400, 150}).OnClick([this] {
      ++itemClicks;
    });
  }
  ui::Node view, item;
  ui::ScrollView* scroll = nullptr;
  int itemClicks = 0;
};

TEST_F(ScrollFixture, PositionIsClampedAndPlacesTheContent) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
  EXPECT_FLOAT_EQ(scroll->scrollRange(), 2000.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  // 1 is the top and 0 the bottom, so 0.25 moves the content up by (1 − 0.25) × 2000 = 1500.
  EXPECT_FLOAT_EQ(view.content().rect()->anchoredPosition().y, 1500.0f);
  scroll->SetVerticalNormalizedPosition(-1.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  scroll->SetVerticalNormalizedPosition(2.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollFixture, DraggingScrollsAndIsNotAClick) {
  // The item's centre: frame top 1460, less the 100 offset, less half its height of 150.
  const glm::vec2 onItem{540, 1460 - 100 - 75};
  Press(onItem);
  for (int dy = 50; dy <= 500; dy += 50) Move(onItem + glm::vec2(0, dy));
  Release(onItem + glm::vec2(0, 500));
  EXPECT_EQ(itemClicks, 0);
  // The whole 500 counts, including the first stretch before the press was known to be a drag.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 500.0f / 2000.0f, 1e-4f) << "content follows the finger up";
  EXPECT_FALSE(item.button()->isPressed());
}

TEST_F(ScrollFixture, SmallWobbleStillClicksAndClippedItemsCannotBePressed) {
  const glm::vec2 onItem{540, 1460 - 100 - 75};
  Press(onItem);
  // About 6 pixels off: too little to be a drag, so the list must not move at all and the click
  // survives.
  Move(onItem + glm::vec2(4, 5));
  Release(onItem + glm::vec2(4, 5));
  EXPECT_EQ(itemClicks, 1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);  // the item is now far above the frame
  // Scrolling to the bottom raises the item by 2000, from 1285 to 3285, far past the frame's top
  // edge at 1460. Its rect still exists there, so only clipping keeps it from taking the press.
  const glm::vec2 itemNow = glm::vec2(item.rect()->screenRect().center());
  ASSERT_GT(itemNow.y, 1460.0f);
  Press(itemNow);
  Release(itemNow);
  EXPECT_EQ(itemClicks, 1);
}

TEST_F(ScrollFixture, FlingCarriesOnAndSlowsInRealTime) {
  scroll->inertia = true;
  scroll->SetVerticalNormalizedPosition(1.0f);
  const glm::vec2 start{540, 900};
  Press(start);
  // Six steps of 40 in successive frames give the list a speed to carry on with after the release.
  for (int i = 1; i <= 6; ++i) Move(start + glm::vec2(0, 40.0f * i));
  Release(start + glm::vec2(0, 240));
  const float atRelease = scroll->verticalNormalizedPosition();
  eng::Time::SetTimeScale(0.0);  // a paused game still scrolls
  driver.Frames(10);
  const float later = scroll->verticalNormalizedPosition();
  // Dragging up moves towards the bottom, so carrying on lowers the position further.
  EXPECT_LT(later, atRelease);
  driver.Frames(300);
  const float settled = scroll->verticalNormalizedPosition();
  driver.Frames(10);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), settled);
  // Time scale is set through a static call, so the pause is undone here.
  eng::Time::SetTimeScale(1.0);
}

}  // namespace
