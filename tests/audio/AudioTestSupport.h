// Shared fixture for audio tests: an engine whose audio renders through the loopback
// device, sine clips, and a way to hear what one stretch of frames played.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/Analysis.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestDriver.h"

namespace audio_test {

inline audio::ClipPtr Sine(float hz, float seconds, int rate = 48000, float amp = 0.5f) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amp * static_cast<float>(std::sin(2.0 * 3.141592653589793 * hz * i / rate));
  return audio::AudioClip::FromFloat("sine" + std::to_string(static_cast<int>(hz)), rate, s);
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    system().Open({audio::Output::Loopback});
    ASSERT_EQ(system().output(), audio::Output::Loopback) << "OpenAL Soft loopback unavailable";
  }
  audio::AudioSystem& system() { return driver.engine().Service<audio::AudioSystem>(); }
  audio::AudioSource* NewSource(audio::ClipPtr clip, bool loop = true) {
    auto* obj = eng::GameObject::Create("speaker");
    auto* s = obj->AddComponent<audio::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  /// Steps `seconds` and returns what was heard, minus the first `settle` seconds.
  std::vector<float> Hear(double seconds, double settle = 0.05) {
    const int64_t start = system().mixFrames();
    driver.Seconds(seconds);
    const int64_t skip = static_cast<int64_t>(settle * system().mixRate());
    return system().Mix(start + skip, system().mixFrames());
  }
  float HeardRms(double seconds = 0.25) { return audio::Rms(Hear(seconds)); }

  test::TestDriver driver;
};

}  // namespace audio_test
