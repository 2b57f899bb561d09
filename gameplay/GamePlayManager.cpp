// GamePlayManager: level start, the win sequence and the level scene's buttons.
#include "gameplay/GamePlayManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "ads/GameAnalytics.h"
#include "foundation/Challenges.h"
#include "foundation/CoinBalance.h"
#include "foundation/Instance.h"
#include "foundation/Keys.h"
#include "foundation/LevelProgress.h"
#include "foundation/LevelResult.h"
#include "foundation/SharedStatics.h"
#include "gameplay/BoardUndo.h"
#include "gameplay/LevelHint.h"
#include "gameplay/ObjectDragger.h"
#include "menus/Loading.h"
#include "menus/MainMenu.h"
#include "menus/SoundManager.h"
#include "menus/Store.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kRewardMin = 10;
constexpr int kRewardEnd = 25;  // exclusive
constexpr double kPanelDelay = 2.0;
constexpr double kTipSeconds = 7.0;

SoundManager* Sound() { return SoundManager::Instance.get(); }

}  // namespace

int GamePlayManager::LayoutIndexFor(int32_t levelSelected) const {
  return LevelProgress::LayoutFor(levelSelected, static_cast<int>(Levels.size()));
}

int GamePlayManager::OpenLayoutIndex() const {
  // The test index is used as it stands, without the wrapping that LayoutIndexFor gives a selected
  // level.
  return isTestMode ? TestLevel : LayoutIndexFor(MainMenu::LevelSelected);
}

int32_t GamePlayManager::ParOf(int layout) const {
  // LevelPars may be shorter than Levels; a layout past its end reads as par 0, which callers take
  // as unknown.
  return layout >= 0 && layout < static_cast<int>(LevelPars.size()) ? LevelPars[layout] : 0;
}

void GamePlayManager::Awake() { instance::NewerReplaces(instance, this); }

// The store was put in level mode when the scene was built (content/StoreAttach.h).
void GamePlayManager::OnEnable() {
  BaseSetting();
  LevelSetUp();
  // An undo reloads the scene from the board it took back; any other opening of a level
  // starts its own history.
  if (gameplay::launch.undoneMoves >= 0 && BoardUndo::RestorePending(MainMenu::LevelSelected))
    MovesMade = gameplay::launch.undoneMoves;
  else
    BoardUndo::Clear();
  gameplay::launch.undoneMoves = -1;
  if (SoundManager* sound = Sound()) sound->SetBgSound(sound->GP);
}

void GamePlayManager::BaseSetting() {
  const int32_t bg = Store::SelectedBg;
  // A skin index outside the list leaves the material the board was built with.
  if (!BaseObject || bg < 0 || bg >= static_cast<int32_t>(BaseMaterials.size())) return;
  BaseObject->SetSharedMaterial(BaseMaterials[bg]);
}

void GamePlayManager::LevelSetUp() {
  const int32_t selected = isTestMode ? TestLevel : MainMenu::LevelSelected;
  CurrentLevel = selected + 1;
  if (LevelNumber) LevelNumber->text = "Level :" + std::to_string(CurrentLevel);
  OpenLayout(isTestMode ? TestLevel : LayoutIndexFor(selected));
  ShowTipOnce(OpenLayoutIndex());
  if (CoinsTxt) CoinsTxt->text = std::to_string(CoinBalance::Balance());
  SendLevelEvent(false);
}

void GamePlayManager::OpenLayout(int index) {
  // An index outside Levels opens nothing, and the rest of the set-up still runs.
  if (index < 0 || index >= static_cast<int>(Levels.size())) return;
  eng::SetShown(Levels[index], true);
}

// The note goes after a few seconds or with the first move, whichever is first; it is
// marked as seen when it shows, so a level left at once does not show it again.
void GamePlayManager::ShowTipOnce(int layout) {
  if (layout < 0 || layout >= static_cast<int>(LevelTips.size()) || LevelTips[layout].empty() || !TipNote) return;
  const std::string key = Keys::TipSeen(layout);
  if (eng::Prefs::GetInt(key, 0) == 1) return;
  eng::Prefs::SetInt(key, 1);
  if (TipTxt) TipTxt->text = LevelTips[layout];
  eng::SetShown(TipNote, true);
  StartCoroutine([](GamePlayManager* self) -> eng::Routine {
    const double until = eng::Time::time() + kTipSeconds;
    while (eng::Time::time() < until && self->MovesMade == 0) co_await eng::NextFrame();
    eng::SetShown(self->TipNote, false);
  }(this));
}

void GamePlayManager::SendLevelEvent(bool completed) const {
  // Sent only while AdmobAdsManager::Check_Firebase is set and the network is reachable.
  ads::SendGameEvent(completed ? ads::LevelCompletedEvent(CurrentLevel) : ads::LevelStartedEvent(CurrentLevel));
}

void GamePlayManager::LevelComplate() {
  if (!isCompleted) StartCoroutine(Completed());
}

eng::Routine GamePlayManager::Completed() {
  // Stays at zero after the sequence ends; NextLevel, Home and RestartFun each bring the volume
  // back.
  audio::AudioListener::SetVolume(0.0f);
  if (SoundManager* sound = Sound()) {
    if (sound->WinFailSource) sound->WinFailSource->gameObject().SetActive(true);
    sound->WinFail(true);
  }
  isCompleted = true;
  eng::SetShown(CompletePrticles, true);
  // With the exclusive upper bound the reward is 10 to 24 coins. It has to be drawn before
  // KeepWin, which adds it to the balance.
  LevelRewardInt = eng::Random::Range(kRewardMin, kRewardEnd);
  // Saved before the wait, so leaving during the two seconds ahead of the panel loses nothing.
  KeepWin();
  co_await eng::Wait(kPanelDelay);
  ShowStars();
  eng::SetShown(CompletePanel, true);
  SendLevelEvent(true);
}

void GamePlayManager::StopWinJingle() {
  SoundManager* sound = Sound();
  if (!sound || !sound->WinFailSource) return;
  sound->WinFailSource->Stop();
  sound->WinFailSource->gameObject().SetActive(false);
}

// The reward, the unlock and the best result reach the save together, so a game closed or
// killed any time after the win keeps all three.
void GamePlayManager::KeepWin() {
  const int layout = OpenLayoutIndex();
  const int32_t moves = std::max(MovesMade, 1);
  const int32_t par = ParOf(layout);
  StarsEarned = LevelResult::StarsFor(moves, par > 0 ? par : moves);
  const eng::PrefsBatch together;
  StarBonus = LevelResult::TakeStarBonus(MainMenu::ModeSelected, CurrentLevel - 1, StarsEarned);
  CoinBalance::Add(LevelRewardInt + StarBonus);
  RaiseProgress();
  // The best and the star bonus belong to the level played, not to the layout it repeats.
  if (MovesMade > 0) LevelResult::RecordBest(MainMenu::ModeSelected, CurrentLevel - 1, MovesMade);
  const LevelHint* hint = eng::FindFirstObjectOfType<LevelHint>();
  Challenges::RecordWin(StarsEarned == 3, hint && hint->hintsShown() > 0);
}

void GamePlayManager::RaiseProgress() {
  const std::string key = Keys::UnlockLevel(MainMenu::ModeSelected);
  const int32_t progress = eng::Prefs::GetInt(key, 0);
  // The saved progress is judged against the selected level, so a win that does not qualify leaves
  // the key untouched.
  if (!LevelProgress::WinRaises(progress, MainMenu::LevelSelected, static_cast<int>(Levels.size()))) return;
  eng::Debug::Log("Level Unlock " + std::to_string(progress));
  eng::Prefs::SetInt(key, progress + 1);
  eng::Debug::Log("UnlockLevel:" + std::to_string(eng::Prefs::GetInt(key, 0)) + "Num:" + std::to_string(progress + 1));
}

void GamePlayManager::ShowStars() {
  for (size_t i = 0; i < CompleteStars.size(); ++i)
    eng::SetShown(CompleteStars[i], static_cast<int32_t>(i) < StarsEarned);
  if (const int32_t par = ParOf(OpenLayoutIndex()); MovesTxt && par > 0)
    MovesTxt->text =
        std::to_string(MovesMade) + (MovesMade == 1 ? " move" : " moves") + " / par " + std::to_string(par);
  if (StarBonusTxt) StarBonusTxt->text = "+" + std::to_string(StarBonus);
  eng::SetShown(StarBonusTag, StarBonus > 0);
  eng::SetShown(ReplayBtn, StarsEarned < 3);
}

void GamePlayManager::NextLevel() {
  eng::Time::SetTimeScale(1.0);
  SoundManager::RestoreListenerVolume();
  // One step past the last layout at most: that index opens the first layout again.
  if (MainMenu::LevelSelected < static_cast<int32_t>(Levels.size())) ++MainMenu::LevelSelected;
  if (LoadingPanel) {
    LoadingPanel->Next_Scene = "GamePlay";
    LoadingPanel->gameObject().SetActive(true);
  }
  if (SoundManager* sound = Sound()) sound->NormalBtn();
  StopWinJingle();
}

void GamePlayManager::Home() {
  SettingOff();
  if (LoadingPanel) {
    LoadingPanel->Next_Scene = "MainMenu";
    LoadingPanel->gameObject().SetActive(true);
  }
  if (SoundManager* sound = Sound()) sound->NormalBtn();
  SoundManager::RestoreListenerVolume();
  if (SoundManager* sound = Sound(); sound && sound->WinFailSource) sound->WinFailSource->gameObject().SetActive(false);
}

void GamePlayManager::RestartFun() {
  // A restart from the settings panel or after a win must not carry the paused clock, the
  // silenced listener or the looping jingle into the reloaded level.
  eng::Time::SetTimeScale(1.0);
  SoundManager::RestoreListenerVolume();
  StopWinJingle();
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name);
}

void GamePlayManager::Replay() { RestartFun(); }

// A board that cannot be read (a head still flying) cannot be put back: the history stops
// there rather than taking back two moves at once.
void GamePlayManager::CountMove() {
  if (std::optional<BoardState> board = BoardUndo::Capture(MainMenu::LevelSelected))
    BoardUndo::Keep(std::move(*board));
  else
    BoardUndo::Clear();
  ++MovesMade;
}

bool GamePlayManager::CanUndo() const {
  return !isCompleted && !isTestMode && !ObjectDragger::DraggingRope && BoardUndo::CanUndo(MainMenu::LevelSelected);
}

int GamePlayManager::UndoCount() const { return CanUndo() ? BoardUndo::Count(MainMenu::LevelSelected) : 0; }

void GamePlayManager::UndoMove() {
  if (!CanUndo() || !BoardUndo::Take(MainMenu::LevelSelected)) return;
  if (SoundManager* sound = Sound()) sound->NormalBtn();
  gameplay::launch.undoneMoves = MovesMade;
  LevelHint::KeepForUndo();
  eng::Time::SetTimeScale(1.0);
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name);
}

void GamePlayManager::Settingbtn() {
  // Scale 0 halts scaled time until SettingOff, or one of the ways out of the level, sets it back
  // to 1.
  eng::Time::SetTimeScale(0.0);
  eng::SetShown(SettingPanel, true);
  if (SoundManager* sound = Sound()) sound->NormalBtn();
}

void GamePlayManager::SettingOff() {
  eng::Time::SetTimeScale(1.0);
  eng::SetShown(SettingPanel, false);
  if (SoundManager* sound = Sound()) sound->CloseBtn();
}

void GamePlayManager::StoreOn() {
  if (Store::Instance) eng::SetShown(Store::Instance->StorePanel, true);
  if (SoundManager* sound = Sound()) sound->NormalBtn();
}

void GamePlayManager::StoreInGp() {
  if (Store::Instance) Store::Instance->StoreOnGP();
  if (SoundManager* sound = Sound()) sound->NormalBtn();
}

void GamePlayManager::StoreOff() {
  if (Store::Instance) Store::Instance->StoreOff();
  if (SoundManager* sound = Sound()) sound->NormalBtn();
}
