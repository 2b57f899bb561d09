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
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestDriver::TestDriver(double frameTime) : frameTime_(frameTime) {
  eng::Debug::ClearCaptured();
  eng::Debug::SetLogEnabled(false);
  eng::Random::Seed(1);
  eng::Application::ResetQuit();
  eng::Application::SetUrlOpener([](const std::string&) {});
  eng::Application::SetInternetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  eng::Prefs::Open(data_.path());
  engine_ = std::make_unique<eng::Engine>();
}

TestDriver::~TestDriver() {
  engine_.reset();
  eng::Prefs::Close();
}

void TestDriver::Seconds(double seconds) {
  const double end = engine_->unscaledTime() + seconds - 1e-9;
  while (engine_->unscaledTime() < end) Frame();
}

bool TestDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = engine_->unscaledTime() + maxSeconds;
  while (!done()) {
    if (engine_->unscaledTime() >= end) return false;
    Frame();
  }
  return true;
}

}  // namespace test
