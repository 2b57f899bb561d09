// The synthesised sound library: every clip builds, is audible without clipping, the
// effects are short and start and end quietly, and the music loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Analysis.h"
#include "platform/audio/Sounds.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

using audio::Sound;

bool Loops(Sound s) { return s == Sound::Win || s >= Sound::MusicSplash; }

float MeanStep(const std::vector<float>& d) {
  double sum = 0.0;
  for (size_t i = 1; i < d.size(); ++i) sum += std::fabs(d[i] - d[i - 1]);
  return static_cast<float>(sum / (d.size() - 1));
}

class SoundTest : public ::testing::TestWithParam<int> {};

TEST_P(SoundTest, IsAudibleUnclippedAndShaped) {
  const auto s = static_cast<Sound>(GetParam());
  const auto clip = audio::GetSound(s);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), audio::SoundName(s));
  EXPECT_EQ(audio::GetSound(s), clip) << "built once and shared";
  const auto& d = clip->data();
  float peak = 0.0f;
  double mean = 0.0;
  for (float v : d) peak = std::max(peak, std::fabs(v)), mean += v;
  mean /= d.size();
  EXPECT_LE(peak, 0.9f);
  EXPECT_GT(audio::Rms(d), 0.02f);
  EXPECT_LT(std::fabs(mean), 0.01) << "no offset";
  if (Loops(s)) {
    EXPECT_GE(clip->length(), 3.0f);
    EXPECT_LE(clip->length(), 15.0f);
    // The jump from the last sample back to the first is no bigger than an ordinary step.
    EXPECT_LT(std::fabs(d.front() - d.back()), 4.0f * MeanStep(d) + 1e-3f);
  } else {
    EXPECT_LE(clip->length(), 1.5f);
    EXPECT_LT(std::fabs(d.front()), 0.05f);
    EXPECT_LT(std::fabs(d.back()), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(All, SoundTest, ::testing::Range(0, audio::kSoundCount), [](const auto& info) {
  return std::string(audio::SoundName(static_cast<Sound>(info.param)));
});

TEST(SoundLibrary, PreparedInTheBackgroundMatchesOnDemand) {
  audio::PrepareSounds();
  audio::PrepareSounds();
  const auto a = audio::GetSound(Sound::MusicStore);
  const auto b = audio::BuildSound(Sound::MusicStore);
  EXPECT_EQ(a->data(), b->data()) << "synthesis is deterministic";
  EXPECT_EQ(audio::GetSound(Sound::MusicStore), a);
}

// The browser build makes its songs a note per step between frames: what it ends with must
// be the clip a single build gives, and a song must really come in many small steps.
TEST(SoundLibrary, BuiltStepByStepIsTheSameClip) {
  for (const Sound s : {Sound::MusicSplash, Sound::MusicStore, Sound::Win, Sound::Fail}) {
    const bool fresh = !audio::Built(s);  // (another test of this process may have built it)
    audio::SoundBuild build(s);
    int steps = 1;
    while (!build.Step()) ++steps;
    EXPECT_TRUE(build.Step()) << "done stays done";
    if (s == Sound::Fail || !fresh)
      EXPECT_EQ(steps, 1) << "an effect, or a built sound, in one go";
    else
      EXPECT_GT(steps, 20) << audio::SoundName(s);
    EXPECT_TRUE(audio::Built(s));
    const auto clip = audio::GetSound(s);
    EXPECT_EQ(clip->name(), audio::SoundName(s));
    EXPECT_EQ(clip->data(), audio::BuildSound(s)->data()) << audio::SoundName(s);
    EXPECT_EQ(clip->frequency(), audio::BuildSound(s)->frequency());
    EXPECT_TRUE(audio::SoundBuild(s).Step()) << "a built sound is not built again";
  }
}

using LibraryMix = audio_test::AudioFixture;

TEST_F(LibraryMix, MusicPlaysThroughTheMix) {
  auto* s = NewSource(audio::GetSound(Sound::MusicMenu));
  s->Play();
  EXPECT_GT(audio::Rms(Hear(1.0)), 0.02f);
}

}  // namespace
