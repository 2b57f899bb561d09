// How the scenes that show the store hook into it: the main menu and the level scene each
// hand over the UI that would cover the store's 3D preview; the level scene puts the store
// in level mode, tells it how to re-dress the level, and takes its skin materials from the
// store's catalogue. The level (gameplay/) uses the store directly; the store (menus/) knows
// the level only through the re-dressing handed over here.
#pragma once

#include "content/Content.h"

class GamePlayManager;
namespace eng {
class GameObject;
}

namespace content {

/// UI drawn under the store that would hide its 3D preview (a full-screen backdrop, a
/// level's HUD): hidden while the store's panel shows, whichever store serves the scene.
void HideWhileStoreShows(eng::GameObject* cover);

/// The level scene's side of the store: builds a store when none came with the main menu
/// (a level opened directly), puts it in level mode (`InGamePlay`), hands it the level's
/// re-dressing for `StoreOff` (the board's background, then the layout's pins and ropes),
/// and fills the level's rope and board materials from the same catalogue, so item i is
/// material i. `hud` (may be null) is hidden while the store shows. Call it while building
/// the scene, before the manager wakes.
void AttachStoreToLevel(const Content& c, GamePlayManager& manager, eng::GameObject* hud);

}  // namespace content
