// Keeps the store's 3D stage (sample board, ropes and pins) in the see-through window of
// its panel: the stage shows while the panel does and sits in front of the scene's camera,
// scaled to the window. A scene without a camera gets the store's own. The UI draws over
// every mesh, so UI under the panel that would hide the stage (a menu backdrop, a level's
// HUD) is registered as a cover and hidden while the stage shows.
#pragma once

#include <vector>

#include "menus/MenusLaunch.h"
#include "platform/engine/Engine.h"

namespace gfx {
class Camera;
}
namespace ui {
class RectTransform;
}

class StorePreview : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Stage;     ///< 3D stage root; active while the panel is
  eng::Ref<ui::RectTransform> Window;  ///< the part of the panel the stage fills
  eng::Ref<gfx::Camera> OwnCamera;     ///< enabled only while no other camera exists
  float distance = 4.0f;               ///< m from the camera to the stage's centre
  float stageWidth = 4.0f;             ///< stage units across the window's width

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Puts the stage in front of the camera in use (called every frame while shown).
  void Place();
  /// UI to hide while any store's stage shows; given back as it was when the stage hides.
  /// Kept for the whole launch (a scene may add its covers before its store wakes).
  static void AddCover(eng::GameObject* cover);

 private:
  gfx::Camera* CameraInUse();
  void HideCover(eng::GameObject& cover);

  /// Dead ones pruned on add.
  static constinit inline std::vector<eng::Ref<eng::GameObject>>& covers_ = menus::launch.previewCovers;
  static constinit inline eng::Ref<StorePreview>& shown_ = menus::launch.previewShown;  ///< showing now
  std::vector<eng::Ref<eng::GameObject>> hidden_;  ///< covers this preview switched off
};
