// Structural similarity of two pictures of one size (mean SSIM of the luma over 8×8
// windows, 4 pixels apart, with the usual constants): 1 for the same picture, about 0.95
// for one a person would call the same look with softened or slightly moved details.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test {

inline std::vector<double> Luma(const std::uint8_t* rgba, int width, int height) {
  std::vector<double> y(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < y.size(); ++i)
    y[i] = 0.299 * rgba[i * 4] + 0.587 * rgba[i * 4 + 1] + 0.114 * rgba[i * 4 + 2];
  return y;
}

/// Mean SSIM of two RGBA8 pictures of `width` × `height`, rows in the same order.
inline double Ssim(const std::uint8_t* a, const std::uint8_t* b, int width, int height) {
  constexpr int kWindow = 8, kStride = 4;
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  const std::vector<double> ya = Luma(a, width, height), yb = Luma(b, width, height);
  double sum = 0.0;
  long windows = 0;
  for (int y0 = 0; y0 + kWindow <= height; y0 += kStride)
    for (int x0 = 0; x0 + kWindow <= width; x0 += kStride) {
      double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
      for (int y = y0; y < y0 + kWindow; ++y)
        for (int x = x0; x < x0 + kWindow; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * width + x;
          ma += ya[i], mb += yb[i];
        }
      constexpr double n = kWindow * kWindow;
      ma /= n, mb /= n;
      for (int y = y0; y < y0 + kWindow; ++y)
        for (int x = x0; x < x0 + kWindow; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * width + x;
          va += (ya[i] - ma) * (ya[i] - ma), vb += (yb[i] - mb) * (yb[i] - mb), cov += (ya[i] - ma) * (yb[i] - mb);
        }
      va /= n - 1, vb /= n - 1, cov /= n - 1;
      sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      ++windows;
    }
  return windows ? sum / static_cast<double>(windows) : 1.0;
}

}  // namespace test
