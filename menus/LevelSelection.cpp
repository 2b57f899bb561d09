// LevelSelection: locks, marker, path and scroll of the level map.
#include "menus/LevelSelection.h"

#include <algorithm>

#include "foundation/Keys.h"
#include "foundation/LevelResult.h"
#include "menus/MainMenu.h"
#include "menus/SoundManager.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/ScrollTweens.h"

namespace {
// Gives null for an index outside the list as well as for an empty entry, so lists shorter than
// the map need one test only.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void LevelSelection::OnEnable() {
  // The save is kept per mode, so ModeSelected must be set before the panel opens. With nothing
  // saved the value is 0 and only level 0 is open.
  UnlockLevels = isTestingMode ? LevelNum : eng::Prefs::GetInt(Keys::UnlockLevel(MainMenu::ModeSelected), 0);
  CheckLevelLocking();
  ShowBestResults();
  Invoke("SetLevelPos", 1.0, [this] { SetLevelPos(); });
}

void LevelSelection::CheckLevelLocking() {
  for (size_t i = 0; i < LockImages.size(); ++i)
    if (LockImages[i]) LockImages[i]->SetActive(static_cast<int32_t>(i) > UnlockLevels);
  // All markers and animators go off first; otherwise the marker of an earlier furthest level
  // would stay lit.
  for (size_t i = 0; i < HighLighter.size(); ++i) {
    if (HighLighter[i]) HighLighter[i]->SetActive(false);
    if (auto* a = At(Anims, static_cast<int32_t>(i))) a->SetEnabled(false);
  }
  if (auto* marker = At(HighLighter, UnlockLevels)) marker->SetActive(true);
  if (auto* a = At(Anims, UnlockLevels)) a->SetEnabled(true);
}

float LevelSelection::Along(int32_t level, int32_t levelCount) {
  if (levelCount <= 0) return 0.0f;
  const float count = static_cast<float>(levelCount);
  float p = static_cast<float>(level) / count;
  // On 20 levels, level 10 gives 0.5 + 0.05 = 0.55. On 100 levels the step shrinks to 0.05 * 50 /
  // 100 = 0.025, so level 10 gives 0.125.
  if (level > 9) p += 0.05f * std::min(count, 50.0f) / count;
  return p;
}

// On 30 levels, level 29 gives 29 / 30 + 0.05, about 1.017, which is held at 1.
float LevelSelection::ScrollTarget(int32_t unlockLevels, int32_t levelCount) {
  // Past 1 the tween would pull the map beyond its end (the last levels of a long map).
  return std::clamp(Along(unlockLevels, levelCount), 0.0f, 1.0f);
}

void LevelSelection::SetLevelPos() {
  if (FillerParent)
    tween::DoVerticalNormalizedPos(*FillerParent, ScrollTarget(UnlockLevels, static_cast<int32_t>(LevelBtns.size())),
                                   1.0f, false);
  // With UnlockLevels at 3, segments 0 to 2 appear.
  for (int32_t i = 0; i < UnlockLevels; ++i)
    if (auto* line = At(WhileLines, i)) line->SetActive(true);
}

void LevelSelection::ShowBestResults() {
  for (size_t i = 0; i < StarRows.size(); ++i) {
    const int32_t level = static_cast<int32_t>(i);
    if (StarRows[i]) StarRows[i]->SetActive(level <= UnlockLevels);
    if (i >= LitStars.size()) continue;
    const int32_t par = i < Pars.size() ? Pars[i] : 0;
    // A par of 0, also used where Pars has no entry, means no stars, and the save is not read.
    const int stars = par > 0 ? LevelResult::StarsFor(LevelResult::ReadBest(MainMenu::ModeSelected, level), par) : 0;
    for (size_t k = 0; k < LitStars[i].size(); ++k)
      if (LitStars[i][k]) LitStars[i][k]->SetActive(static_cast<int>(k) < stars);
  }
}

void LevelSelection::SetLevelsData() {
  // One slot per button, left empty where a button is missing, keeps the index equal to the level
  // number.
  Anims.assign(LevelBtns.size(), nullptr);
  for (size_t i = 0; i < LevelBtns.size(); ++i)
    if (LevelBtns[i]) Anims[i] = LevelBtns[i]->gameObject().GetComponent<anim::Animator>();
}

void LevelSelection::SelectLevel() { SelectLevelAt(UnlockLevels); }

void LevelSelection::SelectLevelAt(int32_t level) {
  if (level < 0 || level > UnlockLevels) return;
  // The level is stored before the Loading panel opens, and CurrentPanel is set before PanelOn,
  // which reads it.
  MainMenu::LevelSelected = level;
  if (MainMenu::Instance) {
    MainMenu::Instance->CurrentPanel = PanelType::Loading;
    MainMenu::Instance->PanelOn();
  }
  if (SoundManager::Instance) SoundManager::Instance->SelectBtn();
}

void LevelSelection::BackLevels() {
  if (!MainMenu::Instance) return;
  MainMenu::Instance->CurrentPanel = PanelType::MainMenu;
  MainMenu::Instance->PanelOn();
}

// Changes the save only: the locks on screen follow at the next OnEnable outside testing mode.
// Levels count from 0, so 20 buttons store 19.
void LevelSelection::UnlockAllLevels() {
  eng::Prefs::SetInt(Keys::UnlockLevel(MainMenu::ModeSelected), static_cast<int32_t>(LevelBtns.size()) - 1);
}
