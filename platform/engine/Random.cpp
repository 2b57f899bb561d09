#include "platform/engine/Random.h"

#include <cmath>

namespace eng {

std::mt19937_64& Random::generator() {
  static std::mt19937_64 gen(20261223);
  return gen;
}

void Random::Seed(uint64_t seed) { generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a fine integer grid so both ends can come up.
  constexpr uint64_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint64_t> dist(0, kSteps);
  const double t = static_cast<double>(dist(generator())) / kSteps;
  return static_cast<float>(min + (max - min) * t);
}

}  // namespace eng
