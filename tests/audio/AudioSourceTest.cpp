// What a listener hears from audio sources: mute, volume, the listener's volume and pause,
// pitch, replacing and ending clips, in loopback and with no device at all.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

using audio::AudioListener;
using audio_test::AudioFixture;
using audio_test::Sine;

// Plays generated sine clips through audio sources and judges the mixed samples, by RMS for
// loudness and by dominant frequency for pitch. The fixture tests run on the loopback output
// opened in SetUp, where Hear steps the driver and returns the mix of those frames without the
// first 0.05 s. The other tests build their own TestDriver and read only source state, the play
// log and counters, so they also work with no device. Where a setting changes on a playing source,
// a frame is stepped before listening so that the change has landed.
constexpr float kSilent = 1e-4f;

// The frequencies expected through this helper run from 220 Hz (440 at pitch 0.5) to 880 Hz,
// inside the 150 and 1000 passed here. A new case outside them needs these bounds moved too.
float Pitch(const std::vector<float>& heard, int rate) {
  return audio::DominantFrequency(heard, rate, 150.0f, 1000.0f);
}

TEST_F(AudioFixture, NothingIsHeardBeforeAnythingPlays) {
  // NewSource assigns the clip and the loop flag but does not call Play.
  NewSource(Sine(440, 1));
  EXPECT_LT(HeardRms(), kSilent);
}

TEST_F(AudioFixture, PlayingSineIsHeardAtItsLoudness) {
  auto* s = NewSource(Sine(440, 1));
  s->Play();
  // A 0.5 amplitude sine has RMS 0.354; the mix may pan it a little but not lose it.
  EXPECT_NEAR(HeardRms(), 0.354f, 0.06f);
  EXPECT_TRUE(s->isPlaying());
}

// The expected ratio is 0 when muted, otherwise volume times listener, with the listener factor
// left out when ignoreListener is set: 0.5 and 0.5 give 0.25 for a follower and 0.5 for an
// ignorer.
struct GainCase {
  const char* name;
  bool mute;
  float volume;
  float listener;
  bool ignoreListener;
  float expectedRatio;  // heard RMS over the RMS of the plain source
};

class GainTest : public AudioFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainTest, HeardLoudnessFollowsSettings) {
  const GainCase& c = GetParam();
  // The reference comes from the same clip through the same mix, so a fixed loss such as panning
  // cancels out of the ratio.
  auto* plain = NewSource(Sine(440, 1));
  plain->Play();
  const float reference = HeardRms();
  plain->Stop();
  // Lets the stopped reference leave the mix before the second source is measured.
  driver.Frames(2);

  auto* s = NewSource(Sine(440, 1));
  s->mute = c.mute;
  s->volume = c.volume;
  s->ignoreListenerVolume = c.ignoreListener;
  AudioListener::SetVolume(c.listener);
  s->Play();
  const float heard = HeardRms();
  // Silence is checked on the absolute level: a ratio tolerance of 0.03 would let an RMS of about
  // 0.01 pass, some hundred times kSilent.
  if (c.expectedRatio == 0.0f)
    EXPECT_LT(heard, kSilent);
  else
    EXPECT_NEAR(heard / reference, c.expectedRatio, 0.03f);
  EXPECT_TRUE(s->isPlaying()) << "a silenced source still plays";
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, GainTest,
                         ::testing::Values(GainCase{"muted", true, 1.0f, 1.0f, false, 0.0f},
                                           GainCase{"mutedIgnoringListener", true, 1.0f, 1.0f, true, 0.0f},
                                           GainCase{"halfVolume", false, 0.5f, 1.0f, false, 0.5f},
                                           GainCase{"listenerZeroFollower", false, 1.0f, 0.0f, false, 0.0f},
                                           GainCase{"listenerZeroIgnorer", false, 1.0f, 0.0f, true, 1.0f},
                                           GainCase{"listenerHalfFollower", false, 0.5f, 0.5f, false, 0.25f},
                                           GainCase{"listenerHalfIgnorer", false, 0.5f, 0.5f, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFixture, ListenerVolumeChangeReachesPlayingSources) {
  auto* follower = NewSource(Sine(440, 1));
  auto* ignorer = NewSource(Sine(660, 1));
  ignorer->ignoreListenerVolume = true;
  follower->Play();
  // Only follower plays at this point; the value serves at the end to show that it was audible at
  // all.
  const float both = HeardRms();
  ignorer->Play();
  follower->Stop();
  const float ignorerAlone = HeardRms();
  // Both sources must be playing when the volume drops. If the follower stayed audible, the two
  // 0.354 sines would add up to an RMS of about 0.5, far from ignorerAlone.
  follower->Play();
  AudioListener::SetVolume(0.0f);
  driver.Frame();  // the change lands at the next sync
  EXPECT_NEAR(HeardRms(), ignorerAlone, 0.02f);
  EXPECT_GT(both, 0.1f);
}

// heardHz is the 440 Hz of the test's clip times pitch, as in 440 * 1.3 = 572.
struct PitchCase {
  float pitch;
  float heardHz;
};

class PitchTest : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, PitchScalesTheHeardFrequency) {
  auto* s = NewSource(Sine(440, 2));
  s->pitch = GetParam().pitch;
  s->Play();
  const auto heard = Hear(0.3);
  EXPECT_NEAR(Pitch(heard, system().mixRate()), GetParam().heardHz, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchTest,
                         ::testing::Values(PitchCase{1.0f, 440}, PitchCase{0.5f, 220}, PitchCase{1.3f, 572},
                                           PitchCase{2.0f, 880}));

TEST_F(AudioFixture, PitchChangeWhilePlayingIsHeard) {
  auto* s = NewSource(Sine(300, 2));
  s->Play();
  // Runs at the old pitch first, so that the change meets a source already playing. 300 Hz at
  // pitch 1.5 is then heard as 450 Hz.
  Hear(0.1);
  s->pitch = 1.5f;
  driver.Frame();
  EXPECT_NEAR(Pitch(Hear(0.3), system().mixRate()), 450.0f, 3.0f);
}

TEST_F(AudioFixture, PitchZeroStandsStillAndSilent) {
  auto* s = NewSource(Sine(440, 2));
  s->pitch = 0.0f;
  s->Play();
  EXPECT_LT(HeardRms(), kSilent);
  EXPECT_TRUE(s->isPlaying());
  // HeardRms has stepped 0.25 s by now, so a source running at pitch 1 would stand near 0.25.
  EXPECT_LT(s->time(), 0.001f);
  s->pitch = 1.0f;
  driver.Frame();
  EXPECT_GT(HeardRms(), 0.2f);
}

TEST_F(AudioFixture, ListenerPauseHoldsFollowersAndResumesWhereTheyWere) {
  // Neither clip loops, but 2 s outlasts the roughly 0.9 s this test steps, so isPlaying cannot
  // turn false by reaching the end.
  auto* held = NewSource(Sine(440, 2), false);
  auto* music = NewSource(Sine(660, 2), false);
  music->ignoreListenerPause = true;
  held->Play();
  driver.Seconds(0.2);
  const float before = held->time();
  AudioListener::SetPause(true);
  music->Play();
  const auto paused = Hear(0.4);
  EXPECT_NEAR(Pitch(paused, system().mixRate()), 660.0f, 3.0f);
  // The pause lasted 0.4 s, far more than the tolerance, so a position that kept running would
  // show.
  EXPECT_NEAR(held->time(), before, 0.03f) << "a held source does not advance";
  EXPECT_TRUE(held->isPlaying());
  // With the music gone, only the held source can supply the 440 Hz expected below.
  music->Stop();
  AudioListener::SetPause(false);
  driver.Frame();
  EXPECT_NEAR(Pitch(Hear(0.3), system().mixRate()), 440.0f, 3.0f);
}

TEST_F(AudioFixture, SourceStartedDuringPauseWaitsForTheListener) {
  AudioListener::SetPause(true);
  auto* s = NewSource(Sine(440, 1));
  s->Play();
  EXPECT_LT(HeardRms(), kSilent);
  // Play is not called again: the call made during the pause must be enough for the source to be
  // heard now.
  AudioListener::SetPause(false);
  driver.Frame();
  EXPECT_GT(HeardRms(), 0.2f);
}

TEST_F(AudioFixture, PlayReplacesTheClipAndRestarts) {
  auto* s = NewSource(Sine(440, 2));
  s->Play();
  // Moves well into the first clip, so a position carried over to the new one would read about 0.5
  // instead of under 0.01.
  driver.Seconds(0.5);
  s->clip = Sine(880, 2);
  s->Play();
  EXPECT_LT(s->time(), 0.01f);
  EXPECT_NEAR(Pitch(Hear(0.3), system().mixRate()), 880.0f, 3.0f);
}

TEST_F(AudioFixture, ChangingTheClipWithoutPlayStopsTheOldSound) {
  auto* s = NewSource(Sine(440, 2));
  s->Play();
  driver.Frame();
  s->clip = Sine(880, 2);
  driver.Frame();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_LT(HeardRms(), kSilent);
}

TEST_F(AudioFixture, DeactivatingTheObjectStopsItsSource) {
  auto* s = NewSource(Sine(440, 1));
  s->Play();
  driver.Frame();
  s->gameObject().SetActive(false);
  // No frame is stepped in between: the source has to stop within SetActive itself.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_LT(HeardRms(), kSilent);
  s->Play();  // an inactive source cannot start
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, DestroyedSourceFallsSilent) {
  auto* s = NewSource(Sine(440, 1));
  s->Play();
  driver.Frame();
  // Destruction waits for the end of the frame, so s must not be touched after the next step; only
  // the mix is examined.
  eng::Destroy(&s->gameObject());
  driver.Frame();
  EXPECT_LT(HeardRms(), kSilent);
}

TEST_F(AudioFixture, ReopeningKeepsPlayingSourcesGoing) {
  auto* s = NewSource(Sine(440, 3));
  s->volume = 0.5f;
  s->Play();
  driver.Seconds(0.3);
  // Hear reads mixFrames after this call, so the stretch it measures lies wholly in the reopened
  // output.
  system().Open({audio::Output::Loopback});
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(Pitch(Hear(0.3), system().mixRate()), 440.0f, 3.0f);
}

// The play clock is the same with and without a device.
struct EndCase {
  audio::Output output;
  bool loop;
  float pitch;
  double runSeconds;  // of a 0.5 s clip
  // Without looping this is true while runSeconds * pitch is below 0.5: 0.4 at pitch 1 still
  // plays, 0.3 at pitch 2 covers 0.6 and has ended. With looping it stays true, and 1.6 s passes
  // the clip's end three times.
  bool playingAfter;
};

// Does not use AudioFixture, whose SetUp would open loopback and fail the None cases wherever
// loopback is unavailable.
class EndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTest, NonLoopingClipsEndLoopingOnesGoOn) {
  const EndCase& c = GetParam();
  test::TestDriver driver;
  auto& system = driver.engine().Service<audio::AudioSystem>();
  system.Open({c.output});
  auto* s = eng::GameObject::Create("speaker")->AddComponent<audio::AudioSource>();
  s->clip = Sine(440, 0.5f);
  s->loop = c.loop;
  s->pitch = c.pitch;
  s->Play();
  driver.Seconds(c.runSeconds);
  EXPECT_EQ(s->isPlaying(), c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndTest,
                         ::testing::Values(EndCase{audio::Output::None, false, 1.0f, 0.4, true},
                                           EndCase{audio::Output::None, false, 1.0f, 0.6, false},
                                           EndCase{audio::Output::None, false, 2.0f, 0.3, false},
                                           EndCase{audio::Output::None, true, 1.0f, 1.6, true},
                                           EndCase{audio::Output::Loopback, false, 1.0f, 0.4, true},
                                           EndCase{audio::Output::Loopback, false, 1.0f, 0.6, false},
                                           EndCase{audio::Output::Loopback, false, 2.0f, 0.3, false},
                                           EndCase{audio::Output::Loopback, true, 1.0f, 1.6, true}));

TEST(AudioPlayLog, RecordsEachPlayWithWhatWasHeard) {
  test::TestDriver driver;
  auto& system = driver.engine().Service<audio::AudioSystem>();
  system.Open({audio::Output::None});
  auto* clicks = eng::GameObject::Create("clicks")->AddComponent<audio::AudioSource>();
  auto* music = eng::GameObject::Create("music")->AddComponent<audio::AudioSource>();
  music->ignoreListenerVolume = true;
  clicks->clip = Sine(1000, 0.1f);
  music->clip = Sine(220, 1.0f);
  // Stretches the 0.1 s clip to 0.5 s, so the second Play below comes while the first is still
  // running and must be logged all the same.
  clicks->pitch = 0.2f;
  clicks->Play();
  driver.Frame();
  // No frame follows before the next two plays, so their logged gain must use the listener volume
  // as it stands at the call.
  AudioListener::SetVolume(0.0f);
  clicks->Play();
  music->Play();
  const auto& log = system.played();
  // Stops the test here on a wrong size, because the entries are indexed below.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].clip, "sine1000");
  EXPECT_EQ(log[0].object, "clicks");
  EXPECT_FLOAT_EQ(log[0].pitch, 0.2f);
  EXPECT_FLOAT_EQ(log[0].gain, 1.0f);
  EXPECT_FLOAT_EQ(log[1].gain, 0.0f) << "a click while sound is off is silent";
  EXPECT_EQ(log[1].frame, log[0].frame + 1);
  EXPECT_FLOAT_EQ(log[2].gain, 1.0f) << "music ignores the listener volume";
  system.ClearPlayed();
  EXPECT_TRUE(system.played().empty());
}

TEST(AudioWithoutDevice, SourcesKeepSettingsAndStateSilently) {
  test::TestDriver driver;
  auto& system = driver.engine().Service<audio::AudioSystem>();
  system.Open({audio::Output::None});
  EXPECT_EQ(system.output(), audio::Output::None);
  auto* s = eng::GameObject::Create("speaker")->AddComponent<audio::AudioSource>();
  s->clip = Sine(440, 1);
  s->pitch = 1.25f;
  s->mute = true;
  s->Play();
  driver.Seconds(0.4);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 0.03f) << "0.4 s at pitch 1.25";
  EXPECT_FLOAT_EQ(s->pitch, 1.25f);
  EXPECT_TRUE(s->mute);
  AudioListener::SetPause(true);
  driver.Seconds(0.2);
  // Without the pause, 0.2 s at pitch 1.25 would have moved the position on to 0.75.
  EXPECT_NEAR(s->time(), 0.5f, 0.03f);
  EXPECT_EQ(system.mixFrames(), 0);
}

TEST(AudioDefaultDevice, NullDriverOpensSilentlyWithoutCrashing) {
  // ctest sets ALSOFT_DRIVERS=null; a machine with no sound at all gives None.
  test::TestDriver driver;
  // Open is not called in this test, so the output is the one the engine chose for itself.
  auto* s = eng::GameObject::Create("speaker")->AddComponent<audio::AudioSource>();
  s->clip = Sine(440, 0.2f);
  s->Play();
  // Half of the 0.2 s clip, so the source must still be playing whichever output was chosen.
  driver.Seconds(0.1);
  const auto out = audio::AudioSystem::Get().output();
  EXPECT_TRUE(out == audio::Output::Device || out == audio::Output::None);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
