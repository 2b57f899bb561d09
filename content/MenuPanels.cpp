// Layouts of the main menu's smaller screens.
#include "content/MenuPanels.h"

#include "foundation/Challenges.h"
#include "menus/ChallengeBoard.h"
#include "menus/MainMenu.h"

namespace content {

// Builds the menu's node trees and leaves their behaviour to components and callbacks: button
// clicks go through Call to MainMenu or ChallengeBoard, and the returned nodes are what the scene
// builder stores in the menu. The two panels and the exit modal come back inactive, so showing one
// means activating its root; the counter bar is visible at once. The challenge cards are joined by
// one index, which picks the challenge, the card's slot and the argument of Claim.
std::pair<ui::Node, ui::Node> AddCounterBar(const ui::Node& parent) {
  ui::Node bar = parent.AddGroup("TopBar").Place(ui::Anchor::StretchTop, {0.0f, 0.0f}, {0.0f, 200.0f});
  Counter coins = AddCounter(bar, "CoinsCounter", ui::Icon::Coin);
  coins.pill.Place(ui::Anchor::Left, {70.0f, 0.0f});
  Counter diamonds = AddCounter(bar, "DiamondsCounter", ui::Icon::Diamond);
  diamonds.pill.Place(ui::Anchor::Right, {-40.0f, 0.0f});
  // AddDoubleCoinsOffer climbs from the coins label to its parent (the pill) and then to this bar,
  // so a node added between them would make it measure and attach to the wrong rectangle.
  return {coins.label, diamonds.label};
}

Modal AddExitPanel(const ui::Node& parent, MainMenu* menu) {
  const Palette& p = Colors();
  Modal m = AddModal(parent, "ExitPanel", "Quit Game?", {880.0f, 820.0f});
  m.body.AddIcon("Icon", ui::Icon::Heart, 170.0f).Place(ui::Anchor::Top, {0.0f, -30.0f}, {170.0f, 170.0f});
  AddText(m.body, "Message", "Leaving so soon?\nYour ropes will wait for you.", Fonts().body, p.ink)
      .Place(ui::Anchor::Center, {0.0f, 30.0f}, {760.0f, 200.0f});
  AddActionButton(m.body, "NoBtn", "Stay", ButtonKind::Primary, ui::Icon::Check, {340.0f, 150.0f})
      .Place(ui::Anchor::Bottom, {-190.0f, 20.0f})
      .OnClick(Call(menu, &MainMenu::ExitNo));
  AddActionButton(m.body, "YesBtn", "Quit", ButtonKind::Danger, ui::Icon::Exit, {340.0f, 150.0f})
      .Place(ui::Anchor::Bottom, {190.0f, 20.0f})
      .OnClick(Call(menu, &MainMenu::ExitYes));
  // The close button answers as Stay does, so in this modal only the Quit button leads to ExitYes.
  AddCloseButton(m).OnClick(Call(menu, &MainMenu::ExitNo));
  m.root.Active(false);
  return m;
}

namespace {
// A card: the goal, its reward, a bar with "2 / 5" under it, and at the right the Claim
// button once the goal is reached, then a Done mark.
ChallengeBoard::Card AddChallengeCard(const ui::Node& list, ChallengeBoard* board, int n, ui::Icon icon) {
  const Palette& p = Colors();
  // There is no range check: n must lie between 0 and the number of challenges less one, as the
  // loop in AddChallengePanel guarantees.
  const Challenges::Challenge& c = Challenges::All()[static_cast<size_t>(n)];
  // Cards are 260 high at a step of 290, leaving a gap of 30: their offsets are -40, -330 and -620
  // for n = 0, 1 and 2.
  ui::Node card = list.AddPanel("Challenge" + std::to_string(n), p.card, 44.0f)
                      .Place(ui::Anchor::Top, {0.0f, -40.0f - n * 290.0f}, {940.0f, 260.0f});
  card.Outline(6.0f, p.cardEdge).Shadow(10.0f);
  card.AddPanel("IconBack", ui::Hex(0xFFE8C2), 70.0f)
      .Place(ui::Anchor::Left, {26.0f, 0.0f}, {140.0f, 140.0f})
      .Blocks(false);
  // The inset of 46 is the tile's 26 plus half the size difference, (140 - 100) / 2 = 20, which
  // centres the icon on its tile.
  card.AddIcon("Icon", icon, 100.0f).Place(ui::Anchor::Left, {46.0f, 0.0f}, {100.0f, 100.0f});
  ui::Node goal = AddText(card, "Goal", c.goal, Fonts().body * 0.9f, p.ink)
                      .Place(ui::Anchor::TopLeft, {190.0f, -20.0f}, {480.0f, 110.0f})
                      .Align(ui::HAlign::Left)
                      .FontSize(Fonts().body * 0.9f, true);
  goal.text()->shrinkToFit = true;
  AddText(card, "Prize", "Prize: " + std::to_string(c.reward) + " coins", Fonts().small, p.inkSoft)
      .Place(ui::Anchor::BottomLeft, {190.0f, 76.0f}, {470.0f, 46.0f})
      .Align(ui::HAlign::Left);
  ChallengeBoard::Card parts;
  ui::Node bar = card.AddBar("Progress", p.gold).Place(ui::Anchor::BottomLeft, {190.0f, 28.0f}, {300.0f, 40.0f});
  parts.bar = bar.Get<ui::ProgressBar>();
  ui::Node count = AddText(card, "Count", "0 / 0", Fonts().small, p.ink)
                       .Place(ui::Anchor::BottomLeft, {506.0f, 20.0f}, {180.0f, 56.0f})
                       .Align(ui::HAlign::Left);
  count.FontSize(Fonts().small, true);
  count.text()->wrap = false;
  parts.count = count.text();
  // The click runs after this function has returned, so the lambda keeps its own copy of n;
  // capturing it by reference would leave it dangling.
  ui::Node claim = AddActionButton(card, "ClaimBtn" + std::to_string(n), "Claim", ButtonKind::Primary, ui::Icon::None,
                                   {220.0f, 140.0f})
                       .Place(ui::Anchor::Right, {-24.0f, 0.0f})
                       .OnClick(Call(board, [n](ChallengeBoard& b) { b.Claim(n); }));
  // The button and the Done mark overlap at the card's right end, so both start hidden and are
  // handed to the board through the returned parts.
  claim.Active(false);
  parts.claim = claim.object();
  ui::Node done = card.AddPanel("Done", p.primary, 40.0f).Place(ui::Anchor::Right, {-40.0f, 0.0f}, {190.0f, 90.0f});
  done.Blocks(false);
  done.AddIcon("Check", ui::Icon::Check, 60.0f).Place(ui::Anchor::Left, {14.0f, 0.0f}, {60.0f, 60.0f}).Color(p.white);
  AddText(done, "Caption", "Done", Fonts().small, p.white)
      .Place(ui::Anchor::Right, {-14.0f, 0.0f}, {100.0f, 60.0f})
      .FontSize(Fonts().small, true);
  done.Active(false);
  parts.done = done.object();
  return parts;
}
}  // namespace

ui::Node AddChallengePanel(const ui::Node& parent) {
  const Palette& p = Colors();
  ui::Node panel = parent.AddGroup("ChallengePanel").Fill(0.0f, 200.0f, 0.0f, 200.0f);
  ui::Node title = panel.AddPanel("Ribbon", p.header, 48.0f).Place(ui::Anchor::Top, {0.0f, -20.0f}, {700.0f, 150.0f});
  title.Shade(0.18f).Shadow(8.0f);
  AddText(title, "Title", "Challenges", Fonts().title, p.white).FontSize(Fonts().title, true).Shadow(5.0f);
  ui::Node list = panel.AddGroup("List").Fill(0.0f, 0.0f, 0.0f, 200.0f);
  auto* board = panel.object()->AddComponent<ChallengeBoard>();
  // Listed in the order of Challenges::All(). If kCount grows without a new icon here, the extra
  // entries silently become the enum's zero value; if it shrinks, this no longer compiles.
  const ui::Icon icons[Challenges::kCount] = {ui::Icon::Star, ui::Icon::Bolt, ui::Icon::Trophy};
  // Cards must be pushed in index order, so that Cards[i] shows the challenge its button claims.
  for (int i = 0; i < Challenges::kCount; ++i) board->Cards.push_back(AddChallengeCard(list, board, i, icons[i]));
  panel.Active(false);
  return panel;
}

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
