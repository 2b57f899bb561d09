// Layouts of the main menu's smaller screens.
#include "content/MenuPanels.h"

#include "menus/MainMenu.h"

namespace content {

// Builds a strip 200 units high along the top, with the coins at its left end and the diamonds at
// its right. The caller keeps the labels, not the pills. AddDoubleCoinsOffer climbs from the coins
// label to its parent (the pill) and then to that one's parent (this bar), so an extra level of
// nesting in between would misplace its button.
std::pair<ui::Node, ui::Node> AddCounterBar(const ui::Node& parent) {
  ui::Node bar = parent.AddGroup("TopBar").Place(ui::Anchor::StretchTop, {0.0f, 0.0f}, {0.0f, 200.0f});
  Counter coins = AddCounter(bar, "CoinsCounter", ui::Icon::Coin);
  coins.pill.Place(ui::Anchor::Left, {70.0f, 0.0f});
  Counter diamonds = AddCounter(bar, "DiamondsCounter", ui::Icon::Diamond);
  diamonds.pill.Place(ui::Anchor::Right, {-40.0f, 0.0f});
  return {coins.label, diamonds.label};
}

// Stay and the corner cross share ExitNo, so only the Quit button leads to ExitYes. The menu keeps
// the returned root as its ExitPanel.
Modal AddExitPanel(const ui::Node& parent, MainMenu* menu) {
  const Palette& p = Colors();
  Modal m = AddModal(parent, "ExitPanel", "Quit Game?", {880.0f, 820.0f});
  m.body.AddIcon("Icon", ui::Icon::Heart, 170.0f).Place(ui::Anchor::Top, {0.0f, -30.0f}, {170.0f, 170.0f});
  AddText(m.body, "Message", "Leaving so soon?\nYour ropes will wait for you.", Fonts().body, p.ink)
      .Place(ui::Anchor::Center, {0.0f, 30.0f}, {760.0f, 200.0f});
  // The two buttons are 340 wide and placed 380 apart, at -190 and 190, which leaves 40 units
  // between them. Widen one and the offsets must grow too.
  AddActionButton(m.body, "NoBtn", "Stay", ButtonKind::Primary, ui::Icon::Check, {340.0f, 150.0f})
      .Place(ui::Anchor::Bottom, {-190.0f, 20.0f})
      .OnClick(Call(menu, &MainMenu::ExitNo));
  AddActionButton(m.body, "YesBtn", "Quit", ButtonKind::Danger, ui::Icon::Exit, {340.0f, 150.0f})
      .Place(ui::Anchor::Bottom, {190.0f, 20.0f})
      .OnClick(Call(menu, &MainMenu::ExitYes));
  AddCloseButton(m).OnClick(Call(menu, &MainMenu::ExitNo));
  m.root.Active(false);
  return m;
}

namespace {
// Cards are placed by index rather than by a layout: card n starts at -40 - 250n, so cards 0 and 3
// start at -40 and -790. A card is 220 high, which leaves 30 units between neighbours.
void AddChallengeCard(const ui::Node& list, int n, ui::Icon icon, const std::string& goal, const std::string& prize) {
  const Palette& p = Colors();
  ui::Node card = list.AddPanel("Challenge" + std::to_string(n), p.card, 44.0f)
                      .Place(ui::Anchor::Top, {0.0f, -40.0f - n * 250.0f}, {900.0f, 220.0f});
  card.Outline(6.0f, p.cardEdge).Shadow(10.0f);
  // The tile starts at 30 and is 140 wide, the icon starts at 50 and is 100 wide, so both centre
  // on x = 100.
  card.AddPanel("IconBack", ui::Hex(0xFFE8C2), 70.0f).Place(ui::Anchor::Left, {30.0f, 0.0f}, {140.0f, 140.0f}).Blocks(false);
  card.AddIcon("Icon", icon, 100.0f).Place(ui::Anchor::Left, {50.0f, 0.0f}, {100.0f, 100.0f});
  AddText(card, "Goal", goal, Fonts().body, p.ink)
      .Place(ui::Anchor::TopLeft, {200.0f, -30.0f}, {480.0f, 90.0f})
      .Align(ui::HAlign::Left)
      .FontSize(Fonts().body, true);
  // Both text lines start at 200 and are 480 wide, ending at 680; the "Soon" tag begins at 690 on
  // the 900-wide card (900 - 30 - 180).
  AddText(card, "Prize", prize, Fonts().small, p.inkSoft)
      .Place(ui::Anchor::BottomLeft, {200.0f, 30.0f}, {480.0f, 70.0f})
      .Align(ui::HAlign::Left);
  ui::Node soon = card.AddPanel("Soon", p.accent, 36.0f).Place(ui::Anchor::Right, {-30.0f, 0.0f}, {180.0f, 80.0f});
  soon.Blocks(false);
  AddText(soon, "Caption", "Soon", Fonts().small, p.white).FontSize(Fonts().small, true);
}
}  // namespace

// The 200 units left free at the top match the height of the bar from AddCounterBar, so the
// counters stay in view above the panel.
ui::Node AddChallengePanel(const ui::Node& parent) {
  const Palette& p = Colors();
  ui::Node panel = parent.AddGroup("ChallengePanel").Fill(0.0f, 200.0f, 0.0f, 200.0f);
  ui::Node title = panel.AddPanel("Ribbon", p.header, 48.0f).Place(ui::Anchor::Top, {0.0f, -20.0f}, {700.0f, 150.0f});
  title.Shade(0.18f).Shadow(8.0f);
  AddText(title, "Title", "Challenges", Fonts().title, p.white).FontSize(Fonts().title, true).Shadow(5.0f);
  ui::Node list = panel.AddGroup("List").Fill(0.0f, 0.0f, 0.0f, 200.0f);
  AddChallengeCard(list, 0, ui::Icon::Trophy, "Untangle 3 levels in a row", "Prize: 50 coins");
  AddChallengeCard(list, 1, ui::Icon::Bolt, "Solve a level in 5 moves", "Prize: 1 diamond");
  AddChallengeCard(list, 2, ui::Icon::Coin, "Collect 500 coins", "Prize: a golden rope");
  AddChallengeCard(list, 3, ui::Icon::Star, "Play 7 days in a row", "Prize: 100 coins");
  panel.Active(false);
  return panel;
}

// Uses the same insets as the challenges panel, so the two screens fill the same area of the menu.
ui::Node AddStorePlaceholder(const ui::Node& parent) {
  const Palette& p = Colors();
  ui::Node panel = parent.AddGroup("MenuStorePanel").Fill(0.0f, 200.0f, 0.0f, 200.0f);
  panel.AddIcon("Icon", ui::Icon::Cart, 260.0f).At({0.0f, 120.0f});
  AddText(panel, "Message", "The store opens soon.", Fonts().title, p.white)
      .Place(ui::Anchor::Center, {0.0f, -110.0f}, {900.0f, 120.0f})
      .FontSize(Fonts().title, true)
      .Shadow(5.0f);
  panel.Active(false);
  return panel;
}

}  // namespace content
