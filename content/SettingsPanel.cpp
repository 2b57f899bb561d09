// The settings panel's layout and bindings.
#include "content/SettingsPanel.h"

#include <memory>

namespace content {

namespace {

// Builds a hidden modal card with two switch rows, two link buttons and two ways to close it.
// BuildSettingsPanel puts the Setting component on the modal's root first, because the buttons,
// sprites, links and callbacks that follow are stored in it or bound to it. AddSwitchRow makes a
// switch's button and SwitchSprite its on and off pictures; both pictures are handed to Setting,
// and nothing here picks the one to show. Closing goes through the caller's onClose.
ui::SpritePtr SwitchSprite(const std::string& name, ui::Icon icon, glm::vec4 color) {
  auto s = std::make_shared<ui::Sprite>();
  s->name = name;
  s->icon = icon;
  s->size = {132.0f, 132.0f};
  s->color = color;
  s->detail = Colors().white;
  return s;
}

/// A row with a caption and a round switch at its right; returns the switch's button.
ui::Button* AddSwitchRow(const ui::Node& body, const std::string& name, const std::string& caption, ui::Icon icon,
                         float y) {
  const Palette& p = Colors();
  ui::Node row =
      body.AddPanel(name + "Row", ui::Hex(0xF3E6D3), 48.0f).Place(ui::Anchor::Top, {0.0f, y}, {760.0f, 170.0f});
  row.Blocks(false);
  row.AddIcon("Icon", icon, 92.0f).Place(ui::Anchor::Left, {40.0f, 0.0f}, {92.0f, 92.0f}).Color(p.header);
  // The insets keep the caption clear of its neighbours: the icon ends 40 + 92 = 132 units from
  // the left, the disc starts 26 + 148 = 174 from the right.
  AddText(row, "Caption", caption, Fonts().button, p.ink)
      .Fill(160.0f, 0.0f, 220.0f, 0.0f)
      .Align(ui::HAlign::Left)
      .FontSize(Fonts().button, true);
  ui::Node disc =
      row.AddPanel(name + "Disc", p.white, 74.0f).Place(ui::Anchor::Right, {-26.0f, 0.0f}, {148.0f, 148.0f});
  disc.Outline(6.0f, p.cardEdge).Shadow(6.0f).Blocks(false);
  ui::Node sw = disc.AddIcon(name, icon, 132.0f);
  // Row and disc are set not to block, so the icon that carries the Button is the part that takes
  // the touch.
  sw.Blocks(true);
  return sw.object()->AddComponent<ui::Button>();
}

}  // namespace

SettingsPanel BuildSettingsPanel(const ui::Node& parent, const Content& c, std::function<void()> onClose) {
  Building build;
  const Palette& p = Colors();
  SettingsPanel panel;
  panel.modal = AddModal(parent, "SettingPanel", "Settings", {900.0f, 1200.0f});
  Setting* s = panel.modal.root.object()->AddComponent<Setting>();
  panel.setting = s;
  const ui::Node& body = panel.modal.body;

  // Rows are 170 high: this one spans -30 to -200, the next -220 to -390, which leaves room for
  // the divider at -418.
  s->Music = AddSwitchRow(body, "Music", "Music", ui::Icon::Music, -30.0f);
  s->Sound = AddSwitchRow(body, "Sound", "Sound", ui::Icon::Sound, -220.0f);
  s->MusicOn = SwitchSprite("MusicOn", ui::Icon::Music, p.primary);
  s->MusicOff = SwitchSprite("MusicOff", ui::Icon::MusicOff, p.muted);
  s->SoundOn = SwitchSprite("SoundOn", ui::Icon::Sound, p.primary);
  s->SoundOff = SwitchSprite("SoundOff", ui::Icon::SoundOff, p.muted);
  s->PrivacyURL = c.game.privacyUrl;
  s->StorePageURL = c.game.storePageUrl;
  s->Music->onClick = Call(s, &Setting::MusicBtn);
  s->Sound->onClick = Call(s, &Setting::SoundBtn);

  body.AddPanel("Divider", p.cardEdge, 3.0f).Place(ui::Anchor::Top, {0.0f, -418.0f}, {700.0f, 6.0f}).Blocks(false);
  AddActionButton(body, "PrivacyBtn", "Privacy Policy", ButtonKind::Accent, ui::Icon::Shield, {640.0f, 150.0f})
      .Place(ui::Anchor::Top, {0.0f, -460.0f})
      .OnClick(Call(s, &Setting::PrivacyLink));
  AddActionButton(body, "RateBtn", "Rate Us", ButtonKind::Secondary, ui::Icon::Star, {640.0f, 150.0f})
      .Place(ui::Anchor::Top, {0.0f, -640.0f})
      .OnClick(Call(s, &Setting::RateUs));
  panel.okButton = AddActionButton(body, "OkBtn", "OK", ButtonKind::Primary, ui::Icon::Check, {420.0f, 150.0f});
  // onClose is passed on as it is, not moved, since the corner button below needs it too.
  panel.okButton.Place(ui::Anchor::Bottom, {0.0f, 20.0f}).OnClick(onClose);
  panel.closeButton = AddCloseButton(panel.modal).OnClick(onClose);
  panel.modal.root.Active(false);
  return panel;
}

}  // namespace content
