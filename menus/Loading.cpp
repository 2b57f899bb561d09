// Loading: the bar's per-frame fill, its threshold and the delayed scene switch.
#include "menus/Loading.h"

#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"

void Loading::Reset() {
  CurrentValue(0.0f);
  check = 0;
}

void Loading::Awake() { Reset(); }
void Loading::Start() { Reset(); }
void Loading::OnDisable() { Reset(); }

void Loading::OnEnable() {
  if (DirectSwitch) {
    wait();
    return;
  }
  if (SoundManager::Instance) SoundManager::Instance->SetBgSound(SoundManager::Instance->LoadingSound);
}

void Loading::Update() {
  if (!DirectSwitch && check != 1) CurrentValue(currentValue + Speed);
}

void Loading::CurrentValue(float v) {
  currentValue = v;
  if (!slider) return;
  slider->SetValue(static_cast<float>(eng::Time::timeScale()) * v / 100.0f);
  const float shown = slider->value();
  // Compared in float, so a bar at exactly 0.99 stays below the threshold.
  if (shown > 0.99f && shown < 1.1f && check == 0) {
    slider->SetValue(1.0f);
    check = 1;
    Invoke("wait", 2.0, [this] { wait(); });
  }
}

void Loading::wait() {
  for (auto& obj : Obj)
    if (obj) obj->SetActive(false);
  eng::SceneManager::LoadScene(Next_Scene);
}
