// What the menus layer keeps for one launch: the live menu controllers and the store
// preview's covers. The member initialisers are the start values; a fresh launch assigns a
// fresh record (foundation/ProcessState.h). The game's names are references into it,
// declared in each component's header.
#pragma once

#include <vector>

#include "foundation/ProcessState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MainMenu;
class SoundManager;
class Store;
class StorePreview;

struct MenusLaunch {
  eng::Ref<MainMenu> mainMenu;
  eng::Ref<SoundManager> soundManager;
  eng::Ref<Store> store;
  std::vector<eng::Ref<eng::GameObject>> previewCovers;  ///< StorePreview's covers
  eng::Ref<StorePreview> previewShown;                   ///< the store preview showing now
};

namespace menus {
inline process::Launch<MenusLaunch> launch;
}  // namespace menus
