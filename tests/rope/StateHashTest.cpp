// Determinism, checked rather than claimed: the shared rope scenes (tests/rope/RopeScenes.h,
// which the rope benchmark runs too) end in the state hashes stored here, in every build:
// with the solver's AVX2 clones and without them (CI also builds these tests with
// -DLE_VECTOR_CLONES=OFF), optimised and sanitized. A change that moves one particle by one
// bit changes a hash; when that is meant, say so in its commit and store the new hashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "tests/rope/RopeScenes.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr double kDt = 0.02;

// Steps as the benchmark settles its scenes: whole fixed frames while t < seconds.
void Settle(test::TestDriver& driver, double seconds) {
  for (double t = 0; t < seconds; t += kDt) driver.Frame();
}

// A lattice of the rope benchmark (BM_RopeStep) after it settled for 3 s.
std::function<std::uint64_t()> Lattice(int ropes, int particles, int substeps) {
  return [=] {
    test::TestDriver driver{kDt};
    rope::SolverSettings settings;
    settings.substeps = substeps;
    rope::Solver* solver = ropescene::MakeSolver(settings);
    ropescene::MakeLattice(*solver, ropes, particles);
    Settle(driver, 3.0);
    return solver->StateHash();
  };
}

// The two ropes at rest across each other of the hull-overlap benchmark.
std::uint64_t RestingCross() {
  test::TestDriver driver{kDt};
  rope::Solver* solver = ropescene::MakeSolver();
  ropescene::MakeRestingCross(*solver, [&](double seconds) { Settle(driver, seconds); });
  return solver->StateHash();
}

// The crossing pair, its lifted head dragged at 12 m/s through `stops`, 0.2 s after each.
std::uint64_t ScriptedDrags(const std::vector<glm::vec3>& stops) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = ropescene::MakeSolver();
  auto pair = ropescene::MakeCrossingPair(*solver, 0.5f);
  driver.Seconds(0.5);
  for (const glm::vec3& stop : stops) {
    ropescene::DragHead(pair.dragged.end, stop, 12.0f, kDt, [&] { driver.Frame(); });
    driver.Seconds(0.2);
  }
  return solver->StateHash();
}

const std::vector<glm::vec3> kScript{{0, 0.5f, 2}, {1, 0.5f, -1}, {-1.5f, 0.5f, 1.5f}};

struct HashCase {
  const char* name;
  std::function<std::uint64_t()> run;
  std::uint64_t expected;
};

void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }

class RopeStateHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(RopeStateHash, SceneEndsInItsStoredHash) {
  const std::uint64_t hash = GetParam().run();
  EXPECT_EQ(hash, GetParam().expected) << std::hex << "this build gives 0x" << hash;
}

INSTANTIATE_TEST_SUITE_P(
    SharedScenes, RopeStateHash,
    ::testing::Values(HashCase{"Lattice8Ropes40Particles", Lattice(8, 40, 10), 0xb69f4ff66a0f866eull},
                      HashCase{"Lattice16Ropes40Particles", Lattice(16, 40, 10), 0x22eb99864fb25857ull},
                      HashCase{"Lattice8Ropes100Particles", Lattice(8, 100, 20), 0xa7d3149d978b4d8dull},
                      HashCase{"RestingCross", RestingCross, 0xfe92fa9938c298efull},
                      HashCase{"ScriptedDrags", [] { return ScriptedDrags(kScript); }, 0x8b707e7e892d97afull}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RopeDeterminism, SameScriptedDragsGiveTheSameParticles) {
  const std::uint64_t first = ScriptedDrags(kScript);
  EXPECT_EQ(ScriptedDrags(kScript), first);
  EXPECT_NE(ScriptedDrags({{0, 0.5f, 2}, {1, 0.5f, -1}, {-1.5f, 0.5f, 1.4f}}), first);
}

}  // namespace
