// Placing the store's 3D stage in its window (see StorePreview.h).
#include "menus/StorePreview.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void StorePreview::OnEnable() {
  if (Stage) Stage->SetActive(true);
  Place();
}

void StorePreview::OnDisable() {
  if (Stage) Stage->SetActive(false);
  if (OwnCamera) OwnCamera->SetEnabled(false);
}

void StorePreview::LateUpdate() { Place(); }

gfx::Camera* StorePreview::CameraInUse() {
  gfx::Camera* own = OwnCamera.get();
  bool other = false;
  for (auto& o : eng::Engine::Current().objects()) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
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
  const float width = r.size.x / screenH * viewH;
  eng::Transform& t = Stage->transform();
  t.SetPosition(cam->ScreenToWorldPoint({r.center(), distance}));
  t.SetRotation(cam->transform().rotation());
  t.SetLocalScale(width > 0.0f && stageWidth > 0.0f ? width / stageWidth : 1.0f);
}
