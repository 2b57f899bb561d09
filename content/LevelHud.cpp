// Layouts and bindings of the level scene's screens (see LevelHud.h).
#include "content/LevelHud.h"

#include <string>

#include "content/CloseStoreOnEnable.h"
#include "content/LoadingPanel.h"
#include "content/RewardPanels.h"
#include "content/SettingsPanel.h"
#include "content/Theme.h"
#include "foundation/CoinBalance.h"
#include "foundation/Keys.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelHint.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

// The texts that change in play are reached in two ways: through the controller's fields
// (LevelNumber, CoinsTxt, TipTxt), or through a component on the bar that reads its source and
// rewrites the label every frame (coins, moves). The coin label has both.
void AddTopBar(const ui::Node& canvas, GamePlayManager& gpm, LevelHud& hud) {
  const Palette& p = Colors();
  ui::Node bar = canvas.AddGroup("TopBar").Place(ui::Anchor::StretchTop, {0.0f, 0.0f}, {0.0f, 220.0f});
  Counter coins = AddCounter(bar, "CoinsCounter", ui::Icon::Coin);
  coins.pill.Place(ui::Anchor::Left, {70.0f, 0.0f});
  gpm.CoinsTxt = coins.label.text();
  // This label is also the controller's CoinsTxt, so a figure written through that field lasts
  // only until the next LateUpdate, unless the counter's claims is above zero at the time.
  coins.label.object()->AddComponent<BalanceCounter>()->label = coins.label.text();

  ui::Node plate = bar.AddPanel("LevelPlate", p.bar, 48.0f).Place(ui::Anchor::Center, {30.0f, 0.0f}, {330.0f, 110.0f});
  plate.Outline(4.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f)).Blocks(false);
  ui::Node label = AddText(plate, "LevelNumber", "Level :1", Fonts().counter, p.white);
  label.FontSize(Fonts().counter, true);
  gpm.LevelNumber = label.text();

  // Under the level's label: the moves made against par, large enough to read at a glance.
  ui::Node movesPlate =
      bar.AddPanel("MovesPlate", p.bar, 40.0f).Place(ui::Anchor::Bottom, {30.0f, -70.0f}, {330.0f, 96.0f});
  movesPlate.Outline(4.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f)).Blocks(false);
  AddText(movesPlate, "Caption", "MOVES", Fonts().small * 0.8f, p.white)
      .Place(ui::Anchor::Left, {24.0f, 0.0f}, {130.0f, 60.0f})
      .Align(ui::HAlign::Left);
  hud.moves = AddText(movesPlate, "HudMovesText", "0 / 0", Fonts().counter, p.white)
                  .Place(ui::Anchor::Right, {-24.0f, 0.0f}, {170.0f, 80.0f})
                  .Align(ui::HAlign::Right);
  hud.moves.FontSize(Fonts().counter, true);
  auto* counter = movesPlate.object()->AddComponent<MovesCounter>();
  counter->label = hud.moves.text();
  // A plain pointer, not a Ref: the counter checks it for null but cannot tell that the controller
  // is gone, so the controller has to outlive it.
  counter->gpm = &gpm;

  // The first time a level brings in something new: one line about it under the counters.
  ui::Node tip = canvas.AddPanel("TipNote", p.bar, 40.0f).Place(ui::Anchor::Top, {0.0f, -330.0f}, {960.0f, 140.0f});
  tip.Outline(4.0f, p.gold).Blocks(false);
  ui::Node tipText =
      AddText(tip, "Text", "", Fonts().body, p.white).Place(ui::Anchor::Center, {0.0f, 0.0f}, {900.0f, 130.0f});
  tipText.FontSize(Fonts().body, true);
  // The note starts hidden and without words; the controller gets both the object and its text,
  // since showing a tip takes both.
  tip.Active(false);
  gpm.TipNote = tip.object();
  gpm.TipTxt = tipText.text();

  hud.settings = AddRoundButton(bar, "SettingsBtn", ui::Icon::Gear, ButtonKind::Accent, 140.0f)
                     .Place(ui::Anchor::Right, {-40.0f, 0.0f})
                     .OnClick(Call(&gpm, &GamePlayManager::Settingbtn));
}

// Declared ahead of its definition because the Undo button below needs a badge too.
ui::Node AddBadge(const ui::Node& button, const std::string& name, glm::vec4 colour, glm::vec2 size);

// Returns the bar so that BuildLevelHud can pass it on to AddHintButton, which puts the hint
// button and its note in the same row.
ui::Node AddBottomBar(const ui::Node& canvas, GamePlayManager& gpm, LevelHud& hud) {
  ui::Node bar = canvas.AddGroup("BottomBar").Place(ui::Anchor::StretchBottom, {0.0f, 0.0f}, {0.0f, 240.0f});
  KeepAboveBottomBanner(bar);
  hud.restart = AddRoundButton(bar, "RestartBtn", ui::Icon::Restart, ButtonKind::Secondary, 150.0f)
                    .Place(ui::Anchor::Left, {50.0f, 0.0f})
                    .OnClick(Call(&gpm, &GamePlayManager::RestartFun));
  // Same anchor as Restart and 200 further right: with buttons 150 wide, that leaves a gap of 50.
  hud.undo = AddRoundButton(bar, "UndoBtn", ui::Icon::Back, ButtonKind::Secondary, 150.0f)
                 .Place(ui::Anchor::Left, {250.0f, 0.0f})
                 .OnClick(Call(&gpm, &GamePlayManager::UndoMove));
  ui::Node badge = AddBadge(hud.undo, "UndoCount", Colors().accent, {64.0f, 52.0f});
  ui::Node count = AddText(badge, "Caption", "", 34.0f, Colors().white);
  count.FontSize(34.0f, true);
  // The badge's caption is left blank here because this component fills it, and sets the button's
  // and the badge's state, from the controller's count each frame.
  auto* state = hud.undo.object()->AddComponent<UndoButtonState>();
  state->button = hud.undo.Get<ui::Button>();
  state->badge = badge.object();
  state->count = count.text();
  state->gpm = &gpm;
  // Opens the store in its level-scene mode once a store exists; until then it does nothing.
  hud.store = AddRoundButton(bar, "StoreBtn", ui::Icon::Cart, ButtonKind::Primary, 150.0f)
                  .Place(ui::Anchor::Right, {-50.0f, 0.0f})
                  .OnClick(Call(&gpm, &GamePlayManager::StoreInGp));
  return bar;
}

// The win's stars (grey slots that light up to the moves against par) and the moves.
void AddStars(const ui::Node& body, GamePlayManager& gpm) {
  const Palette& p = Colors();
  ui::Node stars = body.AddGroup("Stars").Place(ui::Anchor::Top, {0.0f, -30.0f}, {600.0f, 180.0f});
  // Per star: x, y and, in the third component, its size. The middle star is larger (170 against
  // 130) and sits 30 higher than its neighbours.
  const glm::vec3 spots[3] = {{-190.0f, -20.0f, 130.0f}, {0.0f, 10.0f, 170.0f}, {190.0f, -20.0f, 130.0f}};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 at = spots[i];
    ui::Node slot = stars.AddIcon("Star" + std::to_string(i), ui::Icon::Star, at.z)
                        .Place(ui::Anchor::Center, {at.x, at.y}, {at.z, at.z})
                        .Color(glm::vec4(p.muted.r, p.muted.g, p.muted.b, 0.6f));
    // The lit star is a child of its grey slot and has the slot's size, so it covers the slot when
    // switched on and the slot itself never has to change.
    ui::Node lit = slot.AddIcon("Lit", ui::Icon::Star, at.z);
    lit.Active(false);
    // Appended left to right, so the index in CompleteStars is the star's place. Running this
    // twice on one controller would leave six entries, not three.
    gpm.CompleteStars.push_back(lit.object());
  }
  ui::Node moves = AddText(body, "MovesText", "", Fonts().small, p.inkSoft);
  moves.Place(ui::Anchor::Top, {0.0f, -200.0f}, {700.0f, 56.0f});
  gpm.MovesTxt = moves.text();
}

// The first-time star bonus: a gold tag at the end of the reward's pill, "+30" and a star.
void AddStarBonus(const ui::Node& offer, GamePlayManager& gpm) {
  const Palette& p = Colors();
  // Hung on the offer rather than on the panel's body, so the tag keeps its place beside the
  // reward if the offer is moved.
  ui::Node tag =
      offer.AddPanel("StarBonus", p.header, 44.0f).Place(ui::Anchor::Top, {340.0f, -15.0f}, {200.0f, 100.0f});
  tag.Outline(5.0f, p.white).Shadow(6.0f).Blocks(false);
  tag.AddIcon("Star", ui::Icon::Star, 60.0f).Place(ui::Anchor::Right, {-16.0f, 0.0f}, {60.0f, 60.0f});
  ui::Node text = AddText(tag, "StarBonusText", "", Fonts().counter, p.white)
                      .Place(ui::Anchor::Left, {12.0f, 0.0f}, {110.0f, 80.0f});
  text.FontSize(Fonts().counter, true).Shadow(3.0f);
  tag.Active(false);
  gpm.StarBonusTag = tag.object();
  gpm.StarBonusTxt = text.text();
}

// A small pill at the top-right corner of a round button.
ui::Node AddBadge(const ui::Node& button, const std::string& name, glm::vec4 colour, glm::vec2 size) {
  // A corner radius of half the height gives fully round ends: 26 for a badge 52 high, whatever
  // its width. The positive offset pushes the badge out past the button's corner.
  ui::Node badge = button.AddPanel(name, colour, size.y * 0.5f).Place(ui::Anchor::TopRight, {22.0f, 14.0f}, size);
  badge.Outline(5.0f, Colors().white).Shadow(4.0f).Blocks(false);
  return badge;
}

// The hint button between restart and the store, its badge (free, or a video), its note,
// and the video's waiting overlay and no-video panel over the whole screen.
void AddHintButton(const ui::Node& bar, const ui::Node& modals, LevelHud& hud) {
  const Palette& p = Colors();
  eng::GameObject* obj = eng::GameObject::Create("LevelHint");  // outside the HUD, which the store hides
  auto* hint = obj->AddComponent<LevelHint>();
  hud.hinter = hint;
  hud.hint = AddRoundButton(bar, "HintBtn", ui::Icon::Hand, ButtonKind::Secondary, 150.0f)
                 .Place(ui::Anchor::Center, {0.0f, 0.0f})
                 .OnClick(Call(hint, &LevelHint::OnHintButton));
  // Both badges take the same corner of the button, so just one of them should show at a time;
  // LevelHint is given both objects for that.
  ui::Node free = AddBadge(hud.hint, "FreeBadge", p.primary, {110.0f, 52.0f});
  AddText(free, "Caption", "FREE", 34.0f, p.white).FontSize(34.0f, true);
  ui::Node video = AddBadge(hud.hint, "VideoBadge", p.accent, {72.0f, 52.0f});
  video.AddIcon("Icon", ui::Icon::Video, 40.0f).Color(p.white);
  hint->FreeBadge = free.object();
  hint->VideoBadge = video.object();

  ui::Node note = bar.AddPanel("HintNote", p.bar, 36.0f).Place(ui::Anchor::Center, {0.0f, 150.0f}, {480.0f, 76.0f});
  note.Outline(4.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f)).Blocks(false);
  ui::Node label = AddText(note, "Text", "", Fonts().small, p.white);
  label.FontSize(Fonts().small, true);
  note.Active(false);
  hint->Message = label.text();
  // These two go on the modals canvas, not in the bar, which puts them above the store's canvas as
  // well as the HUD.
  hint->Reward = AddVideoWait(modals, "HintVideoWait").object();
  hint->AdNotPanel = AddNoAdPanel(modals, "HintNoVideo").object();
}

void AddCompletePanel(const ui::Node& modals, GamePlayManager& gpm, LevelHud& hud) {
  Modal m = AddModal(modals, "CompletePanel", "Untangled!", {900.0f, 1420.0f});
  AddStars(m.body, gpm);

  // The level's reward, and the offer to get it again multiplied by watching a video.
  MultiplierOffer offer = AddMultiplierOffer(m.body, modals);
  offer.root.Place(ui::Anchor::Center, {0.0f, 0.0f});
  hud.rewardLabel = offer.amount;
  AddStarBonus(offer.root, gpm);

  // Home, Replay (under three stars) and Next in one row, laid out on what shows.
  const glm::vec2 size{260.0f, 160.0f};
  // The offsets of -285, 0 and 285 are a button's width plus ButtonRow's default gap (260 + 25),
  // so with all three shown the row's own layout arrives at the same places. Change the size or
  // the gap and these should follow.
  hud.home = AddActionButton(m.body, "HomeBtn", "Home", ButtonKind::Secondary, ui::Icon::Home, size)
                 .Place(ui::Anchor::Bottom, {-285.0f, 30.0f})
                 .OnClick(Call(&gpm, &GamePlayManager::Home));
  hud.replay = AddActionButton(m.body, "ReplayBtn", "Replay", ButtonKind::Accent, ui::Icon::Restart, size)
                   .Place(ui::Anchor::Bottom, {0.0f, 30.0f})
                   .OnClick(Call(&gpm, &GamePlayManager::Replay));
  gpm.ReplayBtn = hud.replay.object();
  hud.next = AddActionButton(m.body, "NextBtn", "Next", ButtonKind::Primary, ui::Icon::Next, size)
                 .Place(ui::Anchor::Bottom, {285.0f, 30.0f})
                 .OnClick(Call(&gpm, &GamePlayManager::NextLevel));
  // The order of this list is the order on screen. The component sits on the panel's root, so
  // showing the panel runs its OnEnable and lays the row out for the buttons then active.
  m.root.object()->AddComponent<ButtonRow>()->buttons = {hud.home.object(), hud.replay.object(), hud.next.object()};
  PlaceCompleteAdBreak(m);
  m.root.Active(false);
  // Added after the root is switched off, so that its enable step belongs to the panel being shown
  // in play and not to building it.
  m.root.object()->AddComponent<CloseStoreOnEnable>();
  gpm.CompletePanel = m.root.object();
}

void AddSettingsPanel(const ui::Node& modals, GamePlayManager& gpm, const Content& c, LevelHud& hud) {
  SettingsPanel panel = BuildSettingsPanel(modals, c, Call(&gpm, &GamePlayManager::SettingOff));
  hud.settingsHome = AddRoundButton(panel.modal.card, "SettingsHomeBtn", ui::Icon::Home, ButtonKind::Secondary, 140.0f)
                         .Place(ui::Anchor::TopLeft, {-30.0f, 30.0f})
                         .OnClick(Call(&gpm, &GamePlayManager::Home));
  gpm.SettingPanel = panel.modal.root.object();
}

}  // namespace

// Two passes: the first collects the shown buttons and their total width, the second places them
// from the left edge. With Replay hidden, two buttons of 260 and a gap of 25 make 545, so x starts
// at -272.5 and the centres land at -142.5 and 142.5. This counts from the row's middle, so the
// buttons must share a centred anchor.
void ButtonRow::Layout() {
  std::vector<ui::RectTransform*> shown;
  float width = 0.0f;
  for (const auto& b : buttons)
    if (b && b->activeSelf())
      if (auto* rt = b->GetComponent<ui::RectTransform>()) {
        shown.push_back(rt);
        width += rt->sizeDelta.x;
      }
  // The test for an empty row matters: size() is unsigned, and 0 - 1 would wrap round to a huge
  // number of gaps.
  float x = -0.5f * (width + gap * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0));
  for (ui::RectTransform* rt : shown) {
    const glm::vec2 at{x + rt->sizeDelta.x * 0.5f, rt->anchoredPosition().y};
    // Layout runs every frame, so a button already in place is left alone. The exact comparison
    // works because unchanged widths give the same x again. The height is kept as it was placed.
    if (at != rt->anchoredPosition()) rt->SetAnchoredPosition(at);
    x += rt->sizeDelta.x + gap;
  }
}

void BalanceCounter::LateUpdate() {
  if (claims > 0 || !label) return;
  std::string shown = std::to_string(CoinBalance::Balance());
  // The text is replaced only when the figure differs, so a steady balance leaves the label
  // untouched.
  if (label->text != shown) label->text = std::move(shown);
}

void UndoButtonState::LateUpdate() {
  if (!gpm) return;
  const int n = gpm->UndoCount();
  if (button) button->interactable = n > 0;
  eng::SetShown(badge, n > 0);
  if (count) count->text = std::to_string(n);
}

void MovesCounter::LateUpdate() {
  if (!label || !gpm) return;
  // Looked up each frame rather than stored, so the counter follows the controller when another
  // layout is opened.
  const int32_t par = gpm->ParOf(gpm->OpenLayoutIndex());
  std::string shown = std::to_string(gpm->MovesMade) + " / " + std::to_string(par);
  if (label->text != shown) label->text = std::move(shown);
  // Meeting par is still white: with a par of 4, four moves stay white and the fifth turns gold. A
  // par of 0 or less never warns. The colour is set every frame, so it goes back to white once the
  // count drops.
  label->color = par > 0 && gpm->MovesMade > par ? Colors().gold : Colors().white;
}

// The controller must already exist, since its address goes into click handlers and polling
// components. Panels are reached later through the controller's fields, while the returned
// LevelHud holds the buttons and labels.
LevelHud BuildLevelHud(GamePlayManager& gpm, const Content& c) {
  Building build;
  LevelHud hud;
  hud.canvas = MakeScreenCanvas("LevelHud", 0);
  PlaceLevelBanner(hud.canvas);
  AddTopBar(hud.canvas, gpm, hud);
  const ui::Node bottom = AddBottomBar(hud.canvas, gpm, hud);

  // Above the store's canvas (10), whichever was made first.
  ui::Node modals = MakeScreenCanvas("LevelModals", 11);
  AddHintButton(bottom, modals, hud);
  AddCompletePanel(modals, gpm, hud);
  AddSettingsPanel(modals, gpm, c, hud);
  gpm.LoadingPanel = BuildLoadingPanel(LoadingSettings{"", "Loading level..."});
  return hud;
}

}  // namespace content
