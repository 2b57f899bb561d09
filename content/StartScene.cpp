// Scene 1, the start scene: the consent panel (agree, privacy policy) over the emblem; the
// content revealed after consent is a loading panel that fills and opens "MainMenu".
#include "content/AdsObjects.h"
#include "content/LoadingPanel.h"
#include "content/Scenes.h"
#include "content/Theme.h"
#include "menus/StartUp.h"

namespace content {

namespace {

const char* const kWelcome = "Welcome!";
const char* const kMessage =
    "We care about your privacy. We use your data to show you ads and to make the game better. "
    "Tap Agree to continue, or read our privacy policy to learn more.";
const char* const kPrivacy = "Privacy Policy";
const char* const kAgree = "Agree";

// On the content revealed once the player has agreed (now or at an earlier launch).
class StartsAnalyticsCheck : public eng::Component {
 public:
  void OnEnable() override { PlaceAnalyticsCheck(); }
};

Modal AddConsentPanel(const ui::Node& parent, StartUp* startUp) {
  const Palette& p = Colors();
  Modal m = AddModal(parent, "PrivacyObj", kWelcome, {900.0f, 1160.0f});
  // The first screen of the game: no shade, so the emblem above the card stays bright.
  m.root.Color(glm::vec4(0.0f));
  m.card.At({0.0f, -200.0f});
  m.body.AddIcon("Icon", ui::Icon::Shield, 190.0f).Place(ui::Anchor::Top, {0.0f, -30.0f}, {190.0f, 190.0f});
  AddText(m.body, "Message", kMessage, Fonts().body, p.ink).Place(ui::Anchor::Center, {0.0f, 60.0f}, {760.0f, 380.0f});
  AddActionButton(m.body, "PrivacyBtn", kPrivacy, ButtonKind::Accent, ui::Icon::Info, {640.0f, 140.0f})
      .Place(ui::Anchor::Bottom, {0.0f, 200.0f})
      .OnClick(Call(startUp, &StartUp::On_PrivacyButton));
  AddActionButton(m.body, "AgreeBtn", kAgree, ButtonKind::Primary, ui::Icon::Check, {640.0f, 160.0f})
      .Place(ui::Anchor::Bottom, {0.0f, 10.0f})
      .OnClick(Call(startUp, &StartUp::On_AgreeButton));
  return m;
}

}  // namespace

std::vector<std::string> StartSceneTexts() { return {kWelcome, kMessage, kPrivacy, kAgree, LoadingSettings().caption}; }

void BuildStartScene(const Content& c) {
  auto* startUp = eng::GameObject::Create("StartUp")->AddComponent<StartUp>();
  startUp->FirstScene = false;
  startUp->PrivacyURL = c.game.privacyUrl;

  ui::Node canvas = MakeScreenCanvas("StartCanvas");
  AddBackdrop(canvas);
  AddLogo(canvas, "Logo", false).At({0.0f, 740.0f}).Scale(0.42f);
  startUp->PrivacyObj = AddConsentPanel(canvas, startUp).root.object();

  LoadingSettings loading;
  loading.nextScene = "MainMenu";
  Loading* panel = AddLoadingPanel(canvas, loading);
  panel->gameObject().SetActive(false);
  panel->gameObject().AddComponent<StartsAnalyticsCheck>();
  startUp->startimage = &panel->gameObject();
}

}  // namespace content
