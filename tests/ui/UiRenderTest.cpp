// The UI drawn offscreen: every icon, buttons in their three looks, text and a bar, written
// to ui_gallery.png for a person to look at, with pixel checks of what must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Build.h"
#include "platform/ui/IconAtlas.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using rtest::RenderTest;

// The plain sum of the channels, from 0 for black to 765 for white; enough to compare looks
// without weighting the colours.
int Brightness(glm::u8vec4 c) { return c.r + c.g + c.b; }

// The browser build draws the atlas ahead a little a frame: the one a paint then takes must
// hold every icon, each where its uv says, as drawing it at once would.
TEST(IconAtlas, DrawnAheadAnIconAtATimeHoldsEveryIcon) {
  const int count = static_cast<int>(ui::Icon::kCount);
  int steps = 1;
  while (!ui::PrepareIcons()) ++steps;
  EXPECT_EQ(steps, (count - 1) * 8) << "an eighth of an icon a step (None has no cell)";
  EXPECT_TRUE(ui::PrepareIcons());
  const gfx::Texture& atlas = ui::detail::IconAtlas();
  for (int i = 1; i < count; ++i) {
    const auto icon = static_cast<ui::Icon>(i);
    const glm::vec4 uv = ui::detail::IconUv(icon);
    const float cell = (uv.z - uv.x) * atlas.width();
    const int left = static_cast<int>(uv.x * atlas.width()), bottom = static_cast<int>(uv.y * atlas.height());
    // Down the middle column of the icon's cell, a texel in every band, channel 0, against
    // the icon's distance there.
    for (int row = 8; row < cell; row += 16) {
      const int x = left + static_cast<int>(cell) / 2, y = bottom + row;
      const glm::vec2 p{(x + 0.5f - left) / cell * 2.0f - 1.0f, (y + 0.5f - bottom) / cell * 2.0f - 1.0f};
      const float d = ui::detail::IconDistance(icon, p).x;
      const float want = std::clamp(128.0f - d * cell * 0.5f * (128.0f / ui::detail::kIconPixelRange), 0.0f, 255.0f);
      EXPECT_NEAR(atlas.pixels[(static_cast<size_t>(y) * atlas.width() + x) * 2], want, 1.0f)
          << ui::IconName(icon) << " row " << row;
    }
  }
}

TEST_F(RenderTest, UiGalleryDrawsIconsTextAndButtonLooks) {
  ui::Node canvas = ui::MakeCanvas("Gallery");
  canvas.AddPanel("Back", ui::Hex(0xF4EFE6), 0);
  ui::Node grid = canvas.AddGroup("Icons").Place(ui::Anchor::StretchTop, {0, -40}, {-80, 700});
  const int count = static_cast<int>(ui::Icon::kCount) - 1;
  for (int i = 0; i < count; ++i) {
    const auto icon = static_cast<ui::Icon>(i + 1);
    ui::Node cell = grid.AddPanel(ui::IconName(icon), ui::Hex(0x3A4160), 24)
                        .Place(ui::Anchor::TopLeft, {(i % 7) * 140.0f + 10, -(i / 7) * 140.0f - 10}, {124, 124});
    cell.AddIcon("i", icon, 92);
  }
  ui::Node normal = canvas.AddButton("Normal", "Buy 250", ui::theme().primary, ui::Icon::Coin)
                        .Place(ui::Anchor::Center, {-250, -120}, {440, 150});
  ui::Node pressed = canvas.AddButton("Pressed", "Buy 250", ui::theme().primary, ui::Icon::Coin)
                         .Place(ui::Anchor::Center, {250, -120}, {440, 150});
  ui::Node disabled = canvas.AddButton("Disabled", "Locked", ui::theme().primary, ui::Icon::Lock)
                          .Place(ui::Anchor::Center, {-250, -320}, {440, 150})
                          .Interactable(false);
  canvas.AddIconButton("Close", ui::Icon::Close, 130, ui::theme().danger).Place(ui::Anchor::Center, {250, -320});
  ui::Node bar = canvas.AddBar("Loading").Place(ui::Anchor::Center, {0, -500}, {860, 64});
  bar.Get<ui::ProgressBar>()->SetValue(0.62f);
  ui::Node body = canvas
                      .AddLabel("Body",
                                "Watch a short video to double your reward. Coins buy new ropes, pins and boards "
                                "in the store.",
                                48)
                      .Place(ui::Anchor::Bottom, {0, 180}, {900, 260});
  canvas.AddLabel("Small", "Privacy policy  ·  Rate us  ·  v0.1", 30, ui::theme().muted)
      .Place(ui::Anchor::Bottom, {0, 60}, {900, 60});

  const glm::vec2 pressAt = glm::vec2(pressed.rect()->screenRect().center()) + glm::vec2(-60, 0);
  eng::Input::Press(pressAt);
  driver.Frame();
  ASSERT_TRUE(pressed.button()->isPressed());
  ASSERT_TRUE(renderer->Screenshot("ui_gallery.png"));
  const gfx::Picture p = renderer->Capture();

  const glm::vec2 probe{-60 + 220 * 0.15f, -20};
  const auto at = [&](ui::Node n) { return PixelAt(p, glm::vec2(n.rect()->screenRect().center()) + probe * 0.5f); };
  EXPECT_LT(Brightness(at(pressed)), Brightness(at(normal)) - 30) << "pressed looks darker";
  const glm::u8vec4 off = at(disabled), on = at(normal);
  EXPECT_LT(std::abs(off.r - off.g), std::abs(on.r - on.g)) << "disabled looks washed out";

  int dark = 0;  // ink of the body text inside its rect
  const ui::Rect r = body.rect()->screenRect();
  for (int y = int(r.min.y); y < int(r.max().y); ++y)
    for (int x = int(r.min.x); x < int(r.max().x); ++x) dark += Brightness(PixelAt(p, {x + 0.5f, y + 0.5f})) < 300;
  EXPECT_GT(dark, 800);
  EXPECT_LT(dark, int(r.size.x * r.size.y * 0.4f));
  eng::Input::Release(pressAt);
  driver.Frame();
}

}  // namespace
