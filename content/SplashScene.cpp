// Scene 0, the splash: the sound manager for the whole run and the emblem that grows in,
// then the start scene after 4 s (whose glyphs and icons it draws ahead in its spare time).
#include "content/Scenes.h"
#include "content/Theme.h"
#include "menus/StartUp.h"

namespace content {

void BuildSplashScene(const Content& c) {
  BuildSoundManager(c);  // before StartUp, which plays the splash music on it
  ui::Node canvas = MakeScreenCanvas("SplashCanvas");
  AddBackdrop(canvas);
  ui::Node logo = AddLogo(canvas, "Logo").At({0.0f, 120.0f}).Scale(0.35f);
  AddText(canvas, "Studio", "a game about knots", Fonts().small, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f))
      .Place(ui::Anchor::Bottom, {0.0f, 90.0f}, {900.0f, 70.0f});

  auto* startUp = eng::GameObject::Create("StartUp")->AddComponent<StartUp>();
  startUp->FirstScene = true;
  startUp->startimage = logo.object();
  startUp->PrivacyURL = c.game.privacyUrl;
  AddWarmUp(&startUp->gameObject());
}

}  // namespace content
