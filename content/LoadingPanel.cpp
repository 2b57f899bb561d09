// The loading panel's look and its Loading component.
#include "content/LoadingPanel.h"

#include "content/Theme.h"

namespace content {

namespace {
// Both builders pass their own root, so the two panels share one look; `loading` must already
// exist, since its fields are filled here.
void Dress(const ui::Node& root, const LoadingSettings& s, Loading* loading) {
  AddBackdrop(root, "Backdrop");
  AddLogo(root, "Logo").At({0.0f, 260.0f}).Scale(0.9f);
  ui::Node bar = AddLoadingBar(root, "Bar").At({0.0f, -520.0f});
  AddText(root, "Caption", s.caption, Fonts().body, Colors().white)
      .Place(ui::Anchor::Center, {0.0f, -420.0f}, {900.0f, 80.0f})
      .FontSize(Fonts().body, true);
  loading->slider = bar.Get<ui::ProgressBar>();
  loading->Next_Scene = s.nextScene;
  loading->Speed = s.speed;
  loading->DirectSwitch = s.directSwitch;
}
}  // namespace

// Makes no canvas of its own, so `sortingOrder` has no effect here; the group is left active and
// shows along with `parent`.
Loading* AddLoadingPanel(const ui::Node& parent, const LoadingSettings& s) {
  Building build;
  ui::Node root = parent.AddGroup("LoadingPanel").Fill();
  auto* loading = root.object()->AddComponent<Loading>();
  Dress(root, s, loading);
  return loading;
}

Loading* BuildLoadingPanel(const LoadingSettings& s) {
  Building build;
  ui::Node canvas = MakeScreenCanvas("LoadingPanel", s.sortingOrder);
  auto* loading = canvas.object()->AddComponent<Loading>();
  Dress(canvas, s, loading);
  // Hidden last, once the bar and settings are wired, so the caller has only an empty `nextScene`
  // to make up for.
  canvas.Active(false);
  return loading;
}

}  // namespace content
