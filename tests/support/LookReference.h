// A screen held to a reference picture. The frame is written full size for a person to look
// at (next to the test program, or into $LE_SHOTS) and compared at half size with
// reference/<name>.png in the test's folder. Softer edges, a detail a pixel off or a cheaper
// shader pass; another screen, a panel missing, moved or added, a changed icon or a blank
// frame fail. A screen changed on purpose gets new references from
// scripts/refresh_pictures.sh (README, "Testing and measuring").
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "tests/support/Ssim.h"

namespace test {

/// Mean SSIM of the luma at half size a picture keeps with its reference.
inline constexpr double kLeastSsim = 0.97;
/// Share of the picture, at quarter size, that may differ from the reference by more than
/// kFarOff in a colour channel: a few edges that moved, never an icon (a star filled or
/// not is 0.4 %, a new button 1 %).
inline constexpr double kMostFarOff = 0.0025;
inline constexpr int kFarOff = 40;  ///< of 255

/// `p` at half its width and height, each pixel the mean of four.
inline gfx::Picture HalfSize(const gfx::Picture& p) {
  gfx::Picture h;
  h.width = p.width / 2;
  h.height = p.height / 2;
  h.rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x)
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int dx, int dy) {
          return p.rgba[(static_cast<size_t>(2 * y + dy) * p.width + 2 * x + dx) * 4 + c];
        };
        h.rgba[(static_cast<size_t>(y) * h.width + x) * 4 + c] =
            static_cast<uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
      }
  return h;
}

inline std::string ThisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : "the test program";
}

/// The share of `a` and `b` (RGBA8, `width` x `height`, both even) that, averaged over
/// 2 x 2 pixels, differs by more than kFarOff in a colour channel.
inline double FarOffShare(const uint8_t* a, const uint8_t* b, int width, int height) {
  long far = 0, all = 0;
  for (int y = 0; y + 1 < height; y += 2)
    for (int x = 0; x + 1 < width; x += 2, ++all)
      for (int c = 0; c < 3; ++c) {
        int d = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const size_t i = (static_cast<size_t>(y + dy) * width + x + dx) * 4 + c;
            d += a[i] - b[i];
          }
        if (std::abs(d) > 4 * kFarOff) {
          ++far;
          break;
        }
      }
  return all ? static_cast<double>(far) / static_cast<double>(all) : 0.0;
}

/// Draws one frame with `frame`, writes it as `name`.png and expects it to look like
/// `referenceDir`/`name`.png. With LE_LOOK_WRITE_REFERENCE set it writes the reference instead.
/// The renderer comes with the first picture, so the frames before it can run undrawn.
inline void ExpectLooksLike(const std::string& referenceDir, const std::string& name,
                            const std::function<void()>& frame) {
  if (!gfx::Renderer::Find()) {
    gfx::Renderer::Install();
    ui::UISystem::Get();  // hands the UI's painting to the new renderer
  }
  frame();
  const char* dir = std::getenv("LE_SHOTS");
  const std::string shot = std::string(dir ? dir : ".") + "/" + name + ".png";
  std::string error;
  EXPECT_TRUE(gfx::Renderer::Find()->Screenshot(shot, &error)) << error;
  const gfx::Picture now = HalfSize(gfx::Renderer::Find()->Capture());
  const std::string reference = referenceDir + "/" + name + ".png";
  if (std::getenv("LE_LOOK_WRITE_REFERENCE")) {
    EXPECT_TRUE(stbi_write_png(reference.c_str(), now.width, now.height, 4, now.rgba.data(), now.width * 4))
        << "cannot write " << reference;
    std::printf("wrote %s\n", reference.c_str());
    return;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string refresh = "if the change is meant, look at " + shot +
                              ", then refresh its reference: "
                              "LE_LOOK_WRITE_REFERENCE=1 " +
                              ThisProgram() + " --gtest_filter=" + test->test_suite_name() + "." + test->name();
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> ref(stbi_load(reference.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!ref) {
    ADD_FAILURE() << "cannot read " << reference << "; " << refresh;
    return;
  }
  if (w != now.width || h != now.height) {
    ADD_FAILURE() << name << " is " << now.width << "x" << now.height << " at half size, its reference " << w << "x"
                  << h << "; " << refresh;
    return;
  }
  const double ssim = Ssim(ref.get(), now.rgba.data(), w, h);
  const double farOff = FarOffShare(ref.get(), now.rgba.data(), w, h);
  char figures[160];
  std::snprintf(figures, sizeof figures, "SSIM %.4f (at least %.2f), %.3f %% far off (at most %.2f %%)", ssim,
                kLeastSsim, 100.0 * farOff, 100.0 * kMostFarOff);
  EXPECT_TRUE(ssim >= kLeastSsim && farOff <= kMostFarOff)
      << name << " no longer looks like " << reference << ": " << figures << "; " << refresh;
  std::printf("%s: %s\n", name.c_str(), figures);
}

}  // namespace test
