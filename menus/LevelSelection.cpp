// LevelSelection: locks, marker, path and scroll of the level map.
#include "menus/LevelSelection.h"

#include "foundation/Keys.h"
#include "menus/MainMenu.h"
#include "menus/SoundManager.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/ScrollTweens.h"

namespace {
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void LevelSelection::OnEnable() {
  UnlockLevels = isTestingMode ? LevelNum
                               : eng::Prefs::GetInt(Keys::UnlockLevel(MainMenu::ModeSelected), 0);
  CheckLevelLocking();
  Invoke("SetLevelPos", 1.0, [this] { SetLevelPos(); });
}

void LevelSelection::CheckLevelLocking() {
  for (size_t i = 0; i < LockImages.size(); ++i)
    if (LockImages[i]) LockImages[i]->SetActive(static_cast<int32_t>(i) > UnlockLevels);
  for (size_t i = 0; i < HighLighter.size(); ++i) {
    if (HighLighter[i]) HighLighter[i]->SetActive(false);
    if (auto* a = At(Anims, static_cast<int32_t>(i))) a->SetEnabled(false);
  }
  if (auto* marker = At(HighLighter, UnlockLevels)) marker->SetActive(true);
  if (auto* a = At(Anims, UnlockLevels)) a->SetEnabled(true);
}

float LevelSelection::ScrollTarget(int32_t unlockLevels) {
  float p = static_cast<float>(unlockLevels) / 20.0f;
  if (unlockLevels > 9) p += 0.05f;
  return p;
}

void LevelSelection::SetLevelPos() {
  if (FillerParent) tween::DoVerticalNormalizedPos(*FillerParent, ScrollTarget(UnlockLevels), 1.0f, false);
  for (int32_t i = 0; i < UnlockLevels; ++i)
    if (auto* line = At(WhileLines, i)) line->SetActive(true);
}

void LevelSelection::SetLevelsData() {
  Anims.assign(LevelBtns.size(), nullptr);
  for (size_t i = 0; i < LevelBtns.size(); ++i)
    if (LevelBtns[i]) Anims[i] = LevelBtns[i]->gameObject().GetComponent<anim::Animator>();
}

void LevelSelection::SelectLevel() {
  MainMenu::LevelSelected = UnlockLevels;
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

void LevelSelection::UnlockAllLevels() {
  eng::Prefs::SetInt(Keys::UnlockLevel(MainMenu::ModeSelected), static_cast<int32_t>(LevelBtns.size()) - 1);
}
