// Banners keep a phone banner's size on every screen: in CSS pixels a standard banner is
// 320×50 on a 360-wide phone, grows with a wider screen as an adaptive banner does, and
// stops at a tablet banner's 90 px and at 15 % of the screen's height; a medium rectangle
// stays 300×250. Without a pixel ratio
// (the desktop) the screen is 360 dp across, as before.
#include <gtest/gtest.h>

#include "platform/adsdk/Layout.h"
#include "platform/engine/Input.h"

namespace {

struct BannerCase {
  const char* shape;
  int cssWidth, cssHeight;
  float ratio;
  float cssW, cssH;  // the banner, in CSS pixels
};

class BannerSizes : public ::testing::Test {
 protected:
  void TearDown() override { eng::Screen::SetPixelRatio(0); }
};

TEST_F(BannerSizes, AStandardBannerIsPhoneSizedAtEveryShape) {
  const BannerCase cases[] = {
      {"360x800 phone", 360, 800, 3.0f, 320, 50},
      {"412x915 phone", 412, 915, 2.625f, 366.2f, 57.2f},
      {"820x1180 tablet", 820, 1180, 2.0f, 576, 90},
      {"1180x820 tablet held sideways", 1180, 820, 2.0f, 576, 90},
      {"800x360 phone held sideways", 800, 360, 3.0f, 345.6f, 54},
      {"320x480 small phone", 320, 480, 2.0f, 284.4f, 44.4f},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.shape);
    eng::Screen::SetPixelRatio(c.ratio);
    const int w = static_cast<int>(c.cssWidth * c.ratio), h = static_cast<int>(c.cssHeight * c.ratio);
    const adsdk::Rect r = adsdk::BannerRect(adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom, w, h);
    EXPECT_NEAR(r.w / c.ratio, c.cssW, 0.2f);
    EXPECT_NEAR(r.h / c.ratio, c.cssH, 0.2f);
    EXPECT_LE(r.h, 0.15f * h + 0.5f) << "no more than 15 % of the height";
    EXPECT_NEAR(r.x + r.w / 2, w / 2.0f, 0.5f) << "centred";
    EXPECT_FLOAT_EQ(r.y, 0.0f);
  }
}

TEST_F(BannerSizes, AMediumRectangleKeepsItsSizeOnATablet) {
  eng::Screen::SetPixelRatio(2.0f);
  const adsdk::Rect r = adsdk::BannerRect(adsdk::AdSize::MediumRectangle(), adsdk::AdPosition::Top, 2360, 1640);
  EXPECT_LE(r.x + r.w, 2360.0f);
  EXPECT_FLOAT_EQ(r.y + r.h, 1640.0f);
  EXPECT_FLOAT_EQ(r.h, 500.0f) << "300x250 CSS px, as on a phone";
  EXPECT_FLOAT_EQ(r.w, 600.0f);
}

TEST_F(BannerSizes, WithoutAPixelRatioTheScreenIs360DpAcross) {
  const adsdk::Rect r = adsdk::BannerRect(adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom, 720, 1280);
  EXPECT_FLOAT_EQ(r.w, 640.0f);
  EXPECT_FLOAT_EQ(r.h, 100.0f);
}

}  // namespace
