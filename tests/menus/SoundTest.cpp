// The sound manager and the settings switches: what is stored, what each source does and
// what the loopback mix actually carries, including launches with music or sound stored off.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/SettingsPanel.h"
#include "foundation/Keys.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// The two thresholds lie a factor of thirty apart, so a level between them passes neither the
// silent nor the heard check.
constexpr float kSilent = 1e-4f;  // RMS of a mix that carries nothing
constexpr float kHeard = 3e-3f;   // RMS of quiet music at its softest moment

class SoundTest : public GameTest {
 protected:
  // Only the launch is prepared here. A test that needs the sound manager calls Build or loads a
  // scene, so others can look at the state before a manager exists.
  void SetUp() override { StartGame(); }
  /// The sound manager with the settings panel over it, as a scene has them.
  void Build() {
    content::BuildSoundManager(GameContent());
    ui::Node canvas = content::MakeScreenCanvas("Modals", 10);
    panel = content::BuildSettingsPanel(canvas, GameContent(), [] {});
    panel.modal.root.Active(true);
    launch->Frame();
    sm = SoundManager::Instance.get();
    // ASSERT_TRUE compiles only in a function returning void, so Build hands its results over in
    // panel and sm.
    ASSERT_TRUE(sm);
  }
  std::string Picture(const eng::Ref<ui::Button>& b) const {
    return b->gameObject().GetComponent<ui::Image>()->sprite()->name;
  }
  // Walks the whole play log and keeps the gain of the last match. With no play by that object the
  // result is -1, which fails both kinds of check made on it: equal to 0 and greater than 0.
  float HeardGainOfLastPlay(const std::string& object) const {
    float gain = -1.0f;
    for (const auto& e : launch->audio().played())
      if (e.object == object) gain = e.gain;
    return gain;
  }
  content::SettingsPanel panel;
  SoundManager* sm = nullptr;
};

// One press of a switch: the value stored before it, the value it must write and whether the
// switch is on afterwards. The music and the sound test share these rows.
struct SwitchCase {
  int stored;  // -1: never written
  int written;
  bool onAfter;
};
// Only a stored 1 means off. A press on 1 writes 0 and switches on; a missing key, 0 and 2 all
// count as on, so a press writes 1. The -1 row has to stay first, because each round ends by
// storing 0 and the key is never unwritten again.
const SwitchCase kSwitchCases[] = {{-1, 1, false}, {0, 1, false}, {1, 0, true}, {2, 1, false}};

TEST_F(SoundTest, MusicSwitchStoresMutesAndShowsItsState) {
  Build();
  // Music must be running before the first press, otherwise the silent rows would pass with
  // nothing to mute.
  sm->SetBgSound(sm->MM);
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE("MusicStatus stored " + std::to_string(c.stored));
    if (c.stored >= 0) eng::Prefs::SetInt(Keys::MusicStatus, c.stored);
    // The value above went straight into Prefs, past the manager, so the source's mute is brought
    // in line by hand.
    sm->BgSource->mute = c.stored == 1;
    // Going off and on again makes the panel redraw from the value just stored, so the picture is
    // checked for the starting state before the press changes it.
    panel.modal.root.Active(false).Active(true);
    EXPECT_EQ(Picture(panel.setting->Music), c.stored == 1 ? "MusicOff" : "MusicOn");

    // With the log emptied here, the list compared below holds just the click of this press.
    launch->audio().ClearPlayed();
    panel.setting->MusicBtn();
    EXPECT_EQ(eng::Prefs::GetInt(Keys::MusicStatus), c.written);
    EXPECT_EQ(sm->BgSource->mute, !c.onAfter);
    EXPECT_EQ(Picture(panel.setting->Music), c.onAfter ? "MusicOn" : "MusicOff");
    EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce"), std::vector<std::string>{"ClickNormal"});
    launch->Seconds(0.5);  // past the click
    const float rms = launch->HeardRms(0.4);
    if (c.onAfter) {
      EXPECT_GT(rms, kHeard);
    } else {
      EXPECT_LT(rms, kSilent);
    }
    eng::Prefs::SetInt(Keys::MusicStatus, 0);
  }
}

TEST_F(SoundTest, SoundSwitchStoresSetsTheListenerAndSilencesItsOwnClick) {
  Build();
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE("SoundStatus stored " + std::to_string(c.stored));
    if (c.stored >= 0) eng::Prefs::SetInt(Keys::SoundStatus, c.stored);
    // As with the mute in the music test, the listener is set by hand to match a value written
    // directly to Prefs.
    audio::AudioListener::SetVolume(c.stored == 1 ? 0.0f : 1.0f);
    panel.modal.root.Active(false).Active(true);
    EXPECT_EQ(Picture(panel.setting->Sound), c.stored == 1 ? "SoundOff" : "SoundOn");

    panel.setting->SoundBtn();
    EXPECT_EQ(eng::Prefs::GetInt(Keys::SoundStatus), c.written);
    EXPECT_EQ(audio::AudioListener::volume(), c.onAfter ? 1.0f : 0.0f);
    EXPECT_EQ(Picture(panel.setting->Sound), c.onAfter ? "SoundOn" : "SoundOff");
    // The order inside the switch matters: it must set the listener volume before its click plays.
    // The other way round, the press that turns sound off would still be heard and the one that
    // turns it on would not.
    if (c.onAfter) {
      EXPECT_GT(HeardGainOfLastPlay("BtnSorce"), 0.0f) << "the click of the press that turns sound on is heard";
    } else {
      EXPECT_EQ(HeardGainOfLastPlay("BtnSorce"), 0.0f) << "the click of the press that turns sound off is not";
    }
    eng::Prefs::SetInt(Keys::SoundStatus, 0);
  }
}

// The win jingle ignores the listener volume (the win silences the board), yet follows the
// sound switch, also when it is pressed while the jingle loops.
TEST_F(SoundTest, SoundOffSilencesClicksAndTheWinJingleButNotMusic) {
  Build();
  // From here the listener volume is 0, so what the next measurement hears can only come from a
  // source that ignores it.
  sm->SoundOnOff();
  sm->SetBgSound(sm->MM);
  EXPECT_GT(launch->HeardRms(0.4), kHeard) << "music ignores the listener volume";
  // Music goes off as well, which leaves the click as the one thing that could reach the mix.
  sm->MusicOnOff();
  launch->Frame();
  sm->NormalBtn();
  EXPECT_LT(launch->HeardRms(0.3), kSilent) << "with music off too, a click is all there is, and it is silent";
  sm->WinFail(true);
  EXPECT_LT(launch->HeardRms(0.4), kSilent) << "the win jingle follows the sound switch";
  sm->SoundOnOff();
  // SoundOnOff has just raised the listener volume. Back at 0, with the music still muted, what is
  // heard must be the jingle passing the listener by.
  audio::AudioListener::SetVolume(0.0f);  // as during a win
  EXPECT_GT(launch->HeardRms(0.4), kHeard) << "switched on, the looping jingle is heard";
  sm->SoundOnOff();
  launch->Seconds(0.3);  // the mix already rendered still carries it
  EXPECT_LT(launch->HeardRms(0.4), kSilent);
}

TEST_F(SoundTest, MutedMusicStaysSilentThroughAClipChangeAndResumesTheLastClip) {
  Build();
  sm->SetBgSound(sm->MM);
  sm->MusicOnOff();
  // The clip changes while the source is muted. The mute has to survive that, and the change must
  // not be lost: panel number 2 stands for LS, which is the clip expected once the music is back
  // on.
  sm->SetBgSound(2);
  EXPECT_LT(launch->HeardRms(0.4), kSilent);
  sm->MusicOnOff();
  EXPECT_EQ(sm->BgSource->clip, sm->LS);
  EXPECT_TRUE(sm->BgSource->isPlaying());
  EXPECT_GT(launch->HeardRms(0.4), kHeard);
}

TEST_F(SoundTest, PanelNumbersPickTheMenuMusic) {
  Build();
  const std::pair<int, std::vector<std::string>> cases[] = {
      {1, {"MusicMenu"}}, {2, {"MusicLevelMap"}}, {3, {"MusicLoading"}}, {0, {}}, {4, {}}, {5, {}}, {6, {}}, {8, {}},
  };
  for (const auto& [number, clips] : cases) {
    // Each round begins with GP playing, a clip that none of the numbers selects, and then empties
    // the log. Numbers 1 to 3 must therefore log a new play, while the others must log none.
    sm->SetBgSound(sm->GP);
    launch->audio().ClearPlayed();
    sm->SetBgSound(number);
    EXPECT_EQ(launch->ClipsPlayedOn("BgSource"), clips) << "panel " << number;
    // An empty log alone would also fit music that had been stopped, so the clip and the playing
    // state are checked too.
    if (clips.empty()) {
      EXPECT_TRUE(sm->BgSource->isPlaying() && sm->BgSource->clip == sm->GP) << "panel " << number;
    }
  }
}

TEST_F(SoundTest, WinLoopsTheJingleAndFailLeavesTheLoopAsItWas) {
  Build();
  EXPECT_FALSE(sm->WinFailSource->loop);
  // Failing comes first while loop is still false. The win then sets it, and the second fail
  // changes the clip but leaves loop true, so the same call ends with a different loop state
  // depending on what ran before.
  sm->WinFail(false);
  EXPECT_EQ(sm->WinFailSource->clip, sm->FailSound);
  EXPECT_FALSE(sm->WinFailSource->loop);
  sm->WinFail(true);
  EXPECT_EQ(sm->WinFailSource->clip, sm->WinSounds);
  EXPECT_TRUE(sm->WinFailSource->loop);
  sm->WinFail(false);
  EXPECT_EQ(sm->WinFailSource->clip, sm->FailSound);
  EXPECT_TRUE(sm->WinFailSource->loop);
}

TEST_F(SoundTest, TheFirstManagerStaysForTheRunAndTurnsTheLogOff) {
  // Checked before Build, so that the change to false can be put down to the manager's arrival.
  EXPECT_TRUE(eng::Debug::logEnabled());
  Build();
  EXPECT_FALSE(eng::Debug::logEnabled());
  // Music and jingle bypass the listener, clicks do not. This is why setting the listener volume
  // is enough to silence a click, while the jingle has to follow the sound switch in another way.
  EXPECT_TRUE(sm->BgSource->ignoreListenerVolume);
  EXPECT_TRUE(sm->BgSource->ignoreListenerPause);
  EXPECT_TRUE(sm->WinFailSource->ignoreListenerVolume);
  EXPECT_FALSE(sm->BtnSorce->ignoreListenerVolume);
  sm->SetBgSound(sm->MM);

  // The replacement build list has one scene, which builds a second manager when loaded. The first
  // one must come through the load and remain the Instance.
  launch->engine().SetBuildList({{"Other", [] { content::BuildSoundManager(GameContent()); }}});
  launch->engine().LoadSceneNow(0);
  launch->Frame();
  EXPECT_EQ(SoundManager::Instance.get(), sm);
  int managers = 0;
  // Counting over all objects catches a second manager that failed to become Instance but still
  // exists beside the first.
  for (eng::GameObject* o : launch->engine().AllObjects()) managers += o->GetComponent<SoundManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(sm->BgSource->isPlaying()) << "the music carries on across the load";
  EXPECT_EQ(sm->BgSource->clip, sm->MM);
}

TEST_F(SoundTest, SettingsLinksOpenThePolicyAndTheStorePageWithTheAppsIdentifier) {
  Build();
  std::vector<std::string> opened;
  // Collects the addresses in the order they are opened instead of passing them on.
  eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  launch->audio().ClearPlayed();
  panel.setting->PrivacyLink();
  panel.setting->RateUs();
  panel.setting->CloseSetting();
  const auto& game = GameContent().game;
  // The whole list is compared, so CloseSetting must open nothing, although it does add a click of
  // its own below.
  EXPECT_EQ(opened, (std::vector<std::string>{game.privacyUrl, game.storePageUrl + "?id=" + game.packageIdentifier}));
  EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce"), (std::vector<std::string>{"ClickNormal", "ClickNormal", "ClickClose"}));
  // Build gave the panel an empty close callback, so nothing here hides the root.
  EXPECT_TRUE(panel.modal.root.object()->activeSelf()) << "closing is the owner's job";
}

TEST_F(SoundTest, WithoutASoundManagerTheSwitchesOnlyRedrawAndClickNothing) {
  // Build is not used because it would create the manager whose absence is the point of this test.
  ui::Node canvas = content::MakeScreenCanvas("Modals", 10);
  panel = content::BuildSettingsPanel(canvas, GameContent(), [] {});
  panel.modal.root.Active(true);
  panel.setting->MusicBtn();
  panel.setting->SoundBtn();
  // A press that took effect would have stored 1 and changed the picture to MusicOff.
  EXPECT_EQ(eng::Prefs::GetInt(Keys::MusicStatus), 0);
  EXPECT_EQ(Picture(panel.setting->Music), "MusicOn");
  EXPECT_TRUE(launch->audio().played().empty());
}

// --- stored states at launch -----------------------------------------------------------

TEST_F(SoundTest, ALaunchWithSoundStoredOffKeepsClicksSilentFromTheFirstScreen) {
  // Stored before Relaunch, so the value is already in the save when the new launch starts.
  eng::Prefs::SetInt(Keys::SoundStatus, 1);
  Relaunch();
  launch->engine().LoadSceneNow(0);
  launch->Frame();
  EXPECT_EQ(audio::AudioListener::volume(), 0.0f) << "the splash's volume reset honours the stored switch";
  EXPECT_GT(launch->HeardRms(0.4), kHeard) << "the splash music still plays";
  // A second scene load must not bring the volume back either.
  launch->engine().LoadSceneNow(1);
  launch->Frame();
  EXPECT_EQ(audio::AudioListener::volume(), 0.0f);
  launch->Tap("PrivacyBtn");
  EXPECT_EQ(HeardGainOfLastPlay("BtnSorce"), 0.0f);
}

TEST_F(SoundTest, ALaunchWithMusicStoredOffStartsMuted) {
  eng::Prefs::SetInt(Keys::MusicStatus, 1);
  Relaunch();
  launch->engine().LoadSceneNow(0);
  launch->Frame();
  ASSERT_TRUE(SoundManager::Instance);
  EXPECT_TRUE(SoundManager::Instance->BgSource->mute);
  // The splash clip is started even though it is muted: the play is logged, and it is the mute
  // that keeps the mix silent.
  EXPECT_EQ(launch->ClipsPlayedOn("BgSource"), std::vector<std::string>{"MusicSplash"});
  EXPECT_LT(launch->HeardRms(0.4), kSilent);
  EXPECT_EQ(audio::AudioListener::volume(), 1.0f) << "sound is still on";
}

// The counterpart of the two tests above: the same first scene with neither switch stored off,
// which shows that their silence comes from the stored values.
TEST_F(SoundTest, ALaunchWithBothOnSoundsAsBefore) {
  launch->engine().LoadSceneNow(0);
  launch->Frame();
  EXPECT_FALSE(SoundManager::Instance->BgSource->mute);
  EXPECT_EQ(audio::AudioListener::volume(), 1.0f);
  EXPECT_GT(launch->HeardRms(0.4), kHeard);
}

}  // namespace
}  // namespace menus_test
