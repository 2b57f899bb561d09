// StartUp: what the splash and start scenes do when they begin, and the consent buttons.
#include "menus/StartUp.h"

#include "foundation/Keys.h"
#include "menus/SoundManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"

void StartUp::LoadSceneNow() { eng::SceneManager::LoadScene(1); }

void StartUp::Awake() {
  if (FirstScene)
    SplashStarts();
  else
    StartSceneStarts();
}

void StartUp::SplashStarts() {
  SoundManager::RestoreListenerVolume();
  // Runs on a timer independent of the tweens, so the scene changes after 4 s even when startimage
  // is missing.
  Invoke("LoadSceneNow", 4.0, [this] { LoadSceneNow(); });
  if (SoundManager::Instance) SoundManager::Instance->SetBgSound(SoundManager::Instance->Splash);
  if (startimage) {
    // Both start now; the later one writes last each frame.
    tween::DoScale(startimage->transform(), 3.0f, 0.1f);
    tween::DoScale(startimage->transform(), 1.0f, 2.0f);
  }
  // Keeps the screen from dimming or locking while the game waits without touches.
  eng::Application::SetSleepTimeout(eng::Application::kNeverSleep);
}

void StartUp::StartSceneStarts() {
  SoundManager::RestoreListenerVolume();
  // The first pass sets firstcount to 1; a later pass that finds it nonzero skips the consent
  // check and goes straight to build index 2.
  if (firstcount != 0) {
    eng::SceneManager::LoadScene(2);
  } else {
    firstcount = 1;
    // Without stored consent both objects stay as the scene has them, and On_AgreeButton makes the
    // same swap later.
    if (eng::Prefs::GetInt(Keys::AdsConsent, 0) == 1) {
      if (PrivacyObj) PrivacyObj->SetActive(false);
      if (startimage) startimage->SetActive(true);
    }
  }
  eng::Application::SetSleepTimeout(eng::Application::kNeverSleep);
}

void StartUp::On_AgreeButton() {
  // Stored so that StartSceneStarts finds the consent on the next run and does not wait for the
  // button again.
  eng::Prefs::SetInt(Keys::AdsConsent, 1);
  if (PrivacyObj) PrivacyObj->SetActive(false);
  if (startimage) startimage->SetActive(true);
  if (SoundManager::Instance) SoundManager::Instance->SelectBtn();
}

void StartUp::On_PrivacyButton() {
  eng::Application::OpenURL(PrivacyURL);
  if (SoundManager::Instance) SoundManager::Instance->SelectBtn();
}
