/*
 * Sets up engine state for a test and advances an engine in equal time steps until a clock or a
 * condition ends the loop. A driver first resets the shared engine settings, then opens
 * preferences in its own temporary folder and only then builds the engine. Its stepping methods
 * hand over to the free functions, which measure unscaled time, so they still finish when a test
 * sets the time scale to zero.
 */
#include "tests/support/TestDriver.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

namespace test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "le-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs this writable buffer, and path_ can be
  // taken only after it succeeds.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failure without throwing a filesystem error out of the
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

void StartApplication(uint64_t seed) {
  eng::Debug::ClearCaptured();
  eng::Random::Seed(seed);
  eng::Application::ResetQuit();
  eng::Application::SetUrlOpener([](const std::string&) {});
  eng::Application::SetInternetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TestDriver::TestDriver(double frameTime) : frameTime_(frameTime) {
  StartApplication(1);
  eng::Debug::SetLogEnabled(false);
  eng::Prefs::Open(data_.path());
  engine_ = std::make_unique<eng::Engine>();
}

TestDriver::~TestDriver() {
  // The engine goes while preferences are still open; data_ is a member, so its folder is removed
  // after this body has run.
  engine_.reset();
  eng::Prefs::Close();
}

void TestDriver::Seconds(double seconds) { StepSeconds(*engine_, frameTime_, seconds); }

bool TestDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  return StepUntil(*engine_, frameTime_, done, maxSeconds);
}

void StepSeconds(eng::Engine& engine, double frameTime, double seconds) {
  // The small slack absorbs rounding: sixty steps of 1/60 may add up to just under 1.0, which
  // would otherwise cost one extra frame.
  const double end = engine.unscaledTime() + seconds - 1e-9;
  while (engine.unscaledTime() < end) engine.Step(frameTime);
}

bool StepUntil(eng::Engine& engine, double frameTime, const std::function<bool()>& done, double maxSeconds) {
  const double end = engine.unscaledTime() + maxSeconds;
  // The condition is tested before the clock, so one that already holds takes no step, and one
  // that comes true on the last frame still counts.
  while (!done()) {
    if (engine.unscaledTime() >= end) return false;
    engine.Step(frameTime);
  }
  return true;
}

}  // namespace test
