// The full-screen test creative: its texts, and how it covers the game until its close
// button is pressed (drawn offscreen to ad_creative.png for a person to look at).
#include <gtest/gtest.h>

#include "platform/adsdk/Creative.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/Sdk.h"
#include "platform/ui/Build.h"
#include "tests/render/RenderTestSupport.h"

namespace {

constexpr const char* kUnit = "ca-app-pub-0000000000000000/1000010100";

TEST(CreativeText, NamesTheAdAndSaysHowToLeaveOrHowLongToWait) {
  struct Case {
    adsdk::Format format;
    double rewardAt;  ///< < 0: does not pay
    bool earned;
    // Handed to CreativeTextFor beside the presentation, which carries no remaining time in this
    // test.
    double left;
    const char* formatName;
    const char* status;
  };
  // Remaining time is rounded up to whole seconds: 4.2 reads as 5, exactly 4.0 as 4, and 0.01
  // still as 1, so the countdown does not show 0 while the reward is unearned.
  const Case cases[] = {
      {adsdk::Format::Interstitial, -1, false, 0, "Interstitial", "Close the ad to return to the game"},
      {adsdk::Format::AppOpen, -1, false, 0, "App open", "Close the ad to return to the game"},
      {adsdk::Format::Rewarded, 5, false, 4.2, "Rewarded", "Reward in 5 s"},
      {adsdk::Format::Rewarded, 5, false, 4.0, "Rewarded", "Reward in 4 s"},
      {adsdk::Format::RewardedInterstitial, 5, false, 0.01, "Rewarded interstitial", "Reward in 1 s"},
      {adsdk::Format::Rewarded, 5, true, 0, "Rewarded", "Reward earned - you may close the ad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    adsdk::Presentation p;
    p.format = c.format;
    p.unit = kUnit;
    p.rewardAt = c.rewardAt;
    p.rewardEarned = c.earned;
    const auto t = adsdk::CreativeTextFor(p, c.left);
    EXPECT_EQ(t.title, "Test Ad");
    EXPECT_EQ(t.format, c.formatName);
    EXPECT_EQ(t.unit, kUnit);
    EXPECT_EQ(t.status, c.status);
  }
}

// Sums the colour channels as ints, from 0 for black to 765 for white; alpha is left out.
int Brightness(glm::u8vec4 c) { return c.r + c.g + c.b; }
// The board's colour 0xE02020 is 224, 32, 32, which lies well inside these limits, so small
// rendering differences do not matter.
bool Reddish(glm::u8vec4 c) { return c.r > 180 && c.g < 90 && c.b < 90; }

class Creative : public rtest::PictureTest {};

TEST_F(Creative, CoversTheGameUntilItsCloseButtonIsPressed) {
  adsdk::NetworkConfig config;
  config.defaults.latencyMs = 20;
  adsdk::Sdk::Get().Configure(config);
  ui::Node canvas = ui::MakeCanvas("Game");
  canvas.AddPanel("Board", ui::Hex(0xE02020), 0);
  auto ad = adsdk::InterstitialAd::Create(kUnit);
  ad->LoadAd({});
  // The load takes 20 ms, so 0.1 s is ample for it to finish before Show.
  driver.Seconds(0.1);
  ASSERT_TRUE(ad->IsLoaded());
  driver.Frame();
  const glm::vec2 centre{270, 480};
  EXPECT_TRUE(Reddish(PixelAt(renderer->Capture(), centre))) << "the game shows before the ad";

  ad->Show();
  driver.Frames(2);
  ASSERT_TRUE(renderer->Screenshot("ad_creative.png"));
  const gfx::Picture up = renderer->Capture();
  int red = 0, ink = 0;
  // Samples every eighth pixel in both directions over the whole picture, so a strip of the game
  // narrower than that could slip between samples.
  for (int y = 0; y < up.height; y += 8)
    for (int x = 0; x < up.width; x += 8) red += Reddish(up.At(x, y));
  EXPECT_EQ(red, 0) << "no part of the game shows through";
  // This looks at 150 rows of 200 samples, 30000 in all, and more than 400 of them must be darker
  // than the light card.
  for (int y = 300; y < 600; y += 2)  // inside the light card in the middle (rows from the top)
    for (int x = 70; x < 470; x += 2) ink += Brightness(up.At(x, y)) < 600;
  EXPECT_GT(ink, 400) << "the card carries text";
  const auto close = adsdk::Sdk::Get().creativeLayout().close;
  // The sample sits near the edge of the button, at nine tenths of its height, to stay away from
  // whatever is drawn at its centre.
  const glm::vec2 rim{close.x + close.w * 0.5f, close.y + close.h * 0.9f};
  EXPECT_GT(Brightness(PixelAt(up, rim)), 600) << "the close button stands out";

  const glm::vec2 press{close.x + close.w / 2, close.y + close.h / 2};
  // A frame runs between press and release so that the two reach the ad as separate steps of one
  // click.
  eng::Input::Press(press);
  driver.Frame();
  eng::Input::Release(press);
  driver.Frames(2);
  EXPECT_FALSE(adsdk::Sdk::Get().presentation());
  EXPECT_TRUE(Reddish(PixelAt(renderer->Capture(), centre))) << "the game is back";
}

}  // namespace
