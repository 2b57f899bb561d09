// Placing the store's 3D stage in its window (see StorePreview.h).
#include "menus/StorePreview.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void StorePreview::OnEnable() {
  if (Stage) Stage->SetActive(true);
  shown_ = this;
  for (auto& c : covers_)
    if (c) HideCover(*c);
  Place();
}

void StorePreview::OnDisable() {
  if (Stage) Stage->SetActive(false);
  if (OwnCamera) OwnCamera->SetEnabled(false);
  // Another preview may already have taken over as the shown one; clearing it then would stop
  // AddCover from hiding later covers.
  if (shown_ == this) shown_ = nullptr;
  for (auto& c : hidden_)
    if (c) c->SetActive(true);
  hidden_.clear();
}

void StorePreview::AddCover(eng::GameObject* cover) {
  std::erase_if(covers_, [](const eng::Ref<eng::GameObject>& c) { return !c; });  // gone with their scene
  if (!cover) return;
  covers_.push_back(cover);
  if (shown_) shown_->HideCover(*cover);
}

void StorePreview::HideCover(eng::GameObject& cover) {
  if (!cover.activeSelf()) return;  // already hidden by its own scene: leave it so
  cover.SetActive(false);
  hidden_.push_back(&cover);
}

// Placing the stage again each frame keeps it aligned when the camera or the window moves.
void StorePreview::LateUpdate() { Place(); }

// Runs the preview's own camera only while no other camera is enabled, and asks for the main
// camera after switching so that the choice counts.
gfx::Camera* StorePreview::CameraInUse() {
  gfx::Camera* own = OwnCamera.get();
  bool other = false;
  for (eng::GameObject* o : eng::Engine::Current().activeObjects()) {
    if (o->IsDestroyed()) continue;
    auto* c = o->GetComponent<gfx::Camera>();
    if (c && c != own && c->enabled()) other = true;
  }
  if (own) own->SetEnabled(!other);
  return gfx::Camera::main();
}

void StorePreview::Place() {
  gfx::Camera* cam = CameraInUse();
  if (!Stage || !Window || !cam) return;
  const ui::Rect r = Window->screenRect();
  const float screenH = static_cast<float>(std::max(1, eng::Screen::height()));
  const float viewH = 2.0f * distance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
  // At distance 10 with a 60 degree field of view, viewH is about 11.55; a window 540 pixels wide
  // on a screen 1080 high is then 5.77 units wide, and a stageWidth of 4 gives a scale of 1.44.
  const float width = r.size.x / screenH * viewH;
  eng::Transform& t = Stage->transform();
  t.SetPosition(cam->ScreenToWorldPoint({r.center(), distance}));
  t.SetRotation(cam->transform().rotation());
  t.SetLocalScale(width > 0.0f && stageWidth > 0.0f ? width / stageWidth : 1.0f);
}
