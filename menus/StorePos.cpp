// Showing and hiding the store's panel (see StorePos.h).
#include "menus/StorePos.h"

#include "menus/SoundManager.h"
#include "menus/Store.h"

void StorePos::OnEnable() {
  if (!StoreOnNow) return;
  StoreOnNow->CallEnable();
  StoreOnNow->UpdateCoins();
}

void StorePos::OnDisable() {
  if (!SoundManager::Instance) return;
  SoundManager& sound = *SoundManager::Instance;
  // With no store assigned the condition is false, so GP is chosen, the same as for a store
  // serving the level scene.
  sound.SetBgSound(StoreOnNow && StoreOnNow->isMainMenu ? sound.MM : sound.GP);
}
