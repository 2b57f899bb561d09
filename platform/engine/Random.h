// The one seedable random source of the game.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// Integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// Real in [min, max], both ends included.
  static float Range(float min, float max);
  /// Real in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }
  static std::mt19937_64& generator();
};

}  // namespace eng
