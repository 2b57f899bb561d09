// The store's panel (1080x1920 canvas units): a top bar with the coin balance, the
// see-through preview window with the buy button, and a sheet with the three tabs over a
// strip of three item lists that slides to the chosen tab; the level scene's footer with
// the back button; the too-few-coins panel.
#include <algorithm>

#include "content/LevelHud.h"
#include "content/StoreBuild.h"
#include "content/Theme.h"
#include "gameplay/GamePlayManager.h"
#include "menus/BtnsHandler.h"
#include "menus/Store.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"

namespace content {

namespace {

// Vertical bands, canvas units from the bottom.
constexpr float kFooterTop = 200.0f;
// The sheet is really built 60 units taller than this, so its edge lies at 1060; the buy button
// counts from here too, and at +70 it starts 10 units above that edge.
constexpr float kSheetTop = 1000.0f;
// Lower than the sheet's top on purpose: the sheet is added after the window and overlaps it, so
// the stage also fills the gaps beside the sheet's rounded upper corners.
constexpr float kWindowBottom = 960.0f;
constexpr float kBarHeight = 200.0f;
constexpr float kTabsHeight = 170.0f;  // at the top of the sheet
constexpr float kListWidth = 1080.0f;  // the least: wider screens get a list as wide as they are

constexpr glm::vec2 kTile{300.0f, 270.0f};
// Three tiles and two gaps take 3 * 300 + 2 * 30 = 960 units, leaving 60 at each side of a 1080
// list.
constexpr float kGap = 30.0f;
constexpr int kColumns = 3;

const glm::vec4 kSwatch = ui::Hex(0xE0612F);  // the colour item pictures show their look in

// Each tab's list is as wide as the screen, so on a screen wider than 9:16 the next tab's
// list does not peek in at the side and the tiles stay centred.
float ListWidth(const ui::Node& inside) {
  // Climbs from the node to the nearest ancestor with a Canvas, so the node must already be
  // attached for the real width to be found; otherwise the 1080 minimum is returned. The value is
  // read while building and the lists keep it, so a later change of canvas size does not move
  // them.
  for (const eng::Transform* t = inside.object() ? &inside.object()->transform() : nullptr; t; t = t->parent())
    if (const auto* canvas = t->gameObject().GetComponent<ui::Canvas>()) return std::max(kListWidth, canvas->size().x);
  return kListWidth;
}

// Makes a group that starts hidden. Its content can still be filled in while it is inactive, and
// the caller hands the object to the BtnsHandler, through which it can be shown.
ui::Node Mark(const ui::Node& parent, const std::string& name) {
  ui::Node n = parent.AddGroup(name);
  n.Active(false);
  return n;
}

// --- item pictures -----------------------------------------------------------------

void RopePicture(const ui::Node& tile, const SkinLook& look) {
  // The pattern panels are children of the pill, so their offsets count from its centre. None of
  // the panels blocks presses, which leaves the whole tile clickable as one button.
  ui::Node pill = tile.AddPanel("Swatch", kSwatch, 26.0f).Place(ui::Anchor::Top, {0.0f, -48.0f}, {230.0f, 52.0f});
  pill.Shade(0.25f).Blocks(false);
  auto stripe = [&](const std::string& name, float x, float w, glm::vec4 c) {
    pill.AddPanel(name, c, w * 0.5f).Place(ui::Anchor::Center, {x, 0.0f}, {w, 44.0f}).Blocks(false);
  };
  // Each look adds its own marks to the pill; a look without a case keeps the plain shaded swatch.
  // The stripes sit at -80, -40, 0, 40 and 80, and the braid's eight strands run from -92 to about
  // 92, so both stay inside the 230-unit pill.
  switch (look.look) {
    case gfx::Look::Striped:
      for (int i = 0; i < 5; ++i)
        stripe("Stripe" + std::to_string(i), -80.0f + 40.0f * i, 18.0f, glm::vec4(glm::vec3(look.secondary), 0.9f));
      break;
    case gfx::Look::Braided:
      for (int i = 0; i < 8; ++i)
        stripe("Strand" + std::to_string(i), -92.0f + 26.3f * i, 18.0f, ui::Hex(i % 2 ? 0x9E3A16 : 0xFFB089, 0.85f));
      break;
    case gfx::Look::Candy:
      // Candy swaps the roles: the pill itself turns white and the swatch colour moves to the four
      // bars, which are as tall as the pill.
      pill.Color(ui::Hex(0xFFFFFF));
      for (int i = 0; i < 4; ++i)
        pill.AddPanel("Candy" + std::to_string(i), kSwatch, 6.0f)
            .Place(ui::Anchor::Center, {-75.0f + 50.0f * i, 0.0f}, {26.0f, 52.0f})
            .Blocks(false);
      pill.AddPanel("Shine", ui::Hex(0xFFFFFF, 0.7f), 6.0f)
          .Place(ui::Anchor::Top, {-20.0f, -7.0f}, {150.0f, 10.0f})
          .Blocks(false);
      break;
    case gfx::Look::Metallic:
      pill.Shade(0.5f);
      pill.AddPanel("Shine", ui::Hex(0xFFFFFF, 0.75f), 6.0f)
          .Place(ui::Anchor::Top, {0.0f, -8.0f}, {180.0f, 10.0f})
          .Blocks(false);
      break;
    case gfx::Look::Glossy:
      pill.AddPanel("Shine", ui::Hex(0xFFFFFF, 0.6f), 8.0f)
          .Place(ui::Anchor::Top, {-20.0f, -7.0f}, {150.0f, 14.0f})
          .Blocks(false);
      break;
    case gfx::Look::Neon: pill.Color(ui::Hex(0xFF6A3D)).Outline(7.0f, ui::Hex(0xFFE0C8)).Shadow(10.0f); break;
    default: break;
  }
}

ui::Icon PinIcon(PinShape shape) {
  switch (shape) {
    case PinShape::Ball: return ui::Icon::Circle;
    // A flat cap has no icon; PinPicture draws it from a panel and returns before it would ask for
    // one.
    case PinShape::FlatCap: return ui::Icon::None;
    case PinShape::Star: return ui::Icon::Star;
    case PinShape::Gem: return ui::Icon::Diamond;
    case PinShape::Ring: return ui::Icon::Ring;
  }
  return ui::Icon::Circle;
}

void PinPicture(const ui::Node& tile, const PinLook& look) {
  // The needle is added before the head, so the head covers its top: it starts 80 units below the
  // tile's top, while the cap reaches down to 90 and an icon to 118.
  tile.AddPanel("Needle", ui::Hex(0xB9C0CC), 5.0f).Place(ui::Anchor::Top, {0.0f, -80.0f}, {10.0f, 70.0f}).Blocks(false);
  if (look.shape == PinShape::FlatCap) {
    tile.AddPanel("Cap", kSwatch, 18.0f)
        .Place(ui::Anchor::Top, {0.0f, -52.0f}, {120.0f, 38.0f})
        .Shade(0.3f)
        .Blocks(false);
    return;
  }
  ui::Node icon =
      tile.AddIcon("Head", PinIcon(look.shape), 96.0f).Place(ui::Anchor::Top, {0.0f, -22.0f}, {96.0f, 96.0f});
  icon.Color(kSwatch).Blocks(false);
}

void BoardPicture(const ui::Node& tile, const SkinLook& look) {
  // Unlike the rope and pin pictures, which share one swatch colour, a board shows its own colour,
  // with the secondary colour for the edge and the marks.
  ui::Node sq = tile.AddPanel("Swatch", look.color, 22.0f).Place(ui::Anchor::Top, {0.0f, -24.0f}, {180.0f, 112.0f});
  sq.Outline(5.0f, look.secondary).Shade(0.12f).Blocks(false);
  // Draws one mark with a corner radius of half its height, so a 150x6 mark becomes a rounded line
  // and a 10x10 one a dot.
  auto line = [&](int i, glm::vec2 at, glm::vec2 size) {
    sq.AddPanel("Grain" + std::to_string(i), glm::vec4(glm::vec3(look.secondary), 0.8f), size.y * 0.5f)
        .Place(ui::Anchor::Center, at, size)
        .Blocks(false);
  };
  switch (look.look) {
    case gfx::Look::Wood:
    case gfx::Look::Marble:
      // Three lines at heights 28, 0 and -28, each shifted 12 units further right, with the middle
      // one shortened from 150 to 120 so the grain looks uneven.
      for (int i = 0; i < 3; ++i) line(i, {i * 12.0f - 12.0f, 28.0f - 28.0f * i}, {150.0f - 30.0f * (i % 2), 6.0f});
      break;
    case gfx::Look::Slate:
    case gfx::Look::Sand:
    case gfx::Look::Felt:
      for (int i = 0; i < 6; ++i) line(i, {-60.0f + 24.0f * i, (i % 2 ? 18.0f : -16.0f)}, {10.0f, 10.0f});
      break;
    case gfx::Look::Night:
      for (int i = 0; i < 4; ++i)
        sq.AddIcon("Star" + std::to_string(i), ui::Icon::Star, 26.0f)
            .Place(ui::Anchor::Center, {-56.0f + 38.0f * i, (i % 2 ? 20.0f : -14.0f)}, {26.0f, 26.0f})
            .Color(look.secondary)
            .Blocks(false);
      break;
    default: break;
  }
}

// --- item tiles and lists ---------------------------------------------------------------

BtnsHandler* AddTile(const ui::Node& content, int index, const std::string& name, Store& store) {
  // Tiles fill row by row from the top centre. Index 4 gives column 1 and row 1, so x is 0 and y
  // is -30 - 300 = -330; columns 0 and 2 lie at -330 and 330.
  const int col = index % kColumns, row = index / kColumns;
  const float x = (col - (kColumns - 1) * 0.5f) * (kTile.x + kGap);
  const float y = -kGap - row * (kTile.y + kGap);
  ui::Node tile = content.AddButton("Item" + std::to_string(index), "", Colors().white);
  tile.Place(ui::Anchor::Top, {x, y}, kTile).Radius(40.0f).Outline(5.0f, Colors().cardEdge).Shadow(8.0f);
  // The click carries only the index within its own list, not the tab, so the store has to know
  // which list is open. The store is captured by reference and must outlive the tile.
  tile.OnClick([&store, index] { store.OnButtonClickItem(index); });

  // The previewed tile turns warm with a gold rim; made first so the rest draws over it.
  ui::Node current = Mark(tile, "CurrentObject");
  // Negative insets let the highlight reach 8 units beyond the tile on each side.
  current.Fill(-8.0f, -8.0f, -8.0f, -8.0f);
  current.AddPanel("Ring", ui::Hex(0xFFF1CF), 46.0f).Outline(10.0f, Colors().gold).Blocks(false);

  ui::Node label = AddText(tile, "Name", name, Fonts().small, Colors().ink);
  label.Place(ui::Anchor::Top, {0.0f, -142.0f}, {kTile.x - 20.0f, 50.0f}).FontSize(Fonts().small, true);

  auto* handler = tile.object()->AddComponent<BtnsHandler>();
  ui::Node badge = Mark(tile, "PriceShow");
  badge.Place(ui::Anchor::Bottom, {0.0f, 18.0f}, {200.0f, 64.0f});
  badge.AddPanel("Pill", Colors().bar, 32.0f).Blocks(false);
  badge.AddIcon("Coin", ui::Icon::Coin, 56.0f).Place(ui::Anchor::Left, {6.0f, 0.0f}, {56.0f, 56.0f}).Blocks(false);
  ui::Node price = badge.AddLabel("PriceTag", "0", Fonts().small, Colors().white).Fill(62.0f, 0.0f, 12.0f, 0.0f);
  price.FontSize(Fonts().small, true);

  ui::Node selected = Mark(tile, "Selected");
  selected.Place(ui::Anchor::TopRight, {16.0f, 16.0f}, {76.0f, 76.0f});
  selected.AddPanel("Dot", Colors().primary, 38.0f).Outline(5.0f, Colors().white).Blocks(false);
  selected.AddIcon("Check", ui::Icon::Check, 52.0f)
      .Place(ui::Anchor::Center, {0.0f, 0.0f}, {52.0f, 52.0f})
      .Color(Colors().white)
      .Blocks(false);

  // The handler is how the store reaches these parts later, so each group that starts hidden must
  // be assigned here or nothing could switch it on through the handler.
  handler->PriceTag = price.text();
  handler->PriceShow = badge.object();
  handler->Selected = selected.object();
  handler->CurrentObject = current.object();
  return handler;
}

// Builds one tab's scrolling list and returns its tile handlers in catalogue order, so a handler's
// position equals the index its click reports. The picture function must accept the category's
// look type. The names and looks must hold at least count() entries, since both are read by the
// same index; an empty category gives an empty list.
template <class LookT, class Picture>
std::vector<eng::Ref<BtnsHandler>> AddList(const ui::Node& strip, int tab, const StoreCategory<LookT>& c, Store& store,
                                           Picture picture) {
  // Rounds up so a part-filled last row still counts: 7 items give (7 + 2) / 3 = 3 rows, and a
  // content height of 30 + 3 * 300 + 20 = 950.
  const int rows = (c.count() + kColumns - 1) / kColumns;
  ui::Node area = strip.AddGroup("List" + std::to_string(tab))
                      .Place(ui::Anchor::StretchLeft, {tab * ListWidth(strip), 0.0f}, {ListWidth(strip), 0.0f});
  ui::Node scroll = area.AddScroll("Scroll", kGap + rows * (kTile.y + kGap) + 20.0f);
  // Appended rather than placed by tab, so the lists must be built in tab order for AllRects to
  // match the tab index.
  store.AllRects.push_back(scroll.Get<ui::ScrollView>());
  std::vector<eng::Ref<BtnsHandler>> buttons;
  for (int i = 0; i < c.count(); ++i) {
    BtnsHandler* b = AddTile(scroll.content(), i, c.names[i], store);
    // The picture goes straight into the tile, after the CurrentObject highlight, so the highlight
    // does not cover it.
    picture(ui::Node(&b->gameObject()), c.looks[i]);
    buttons.push_back(b);
  }
  return buttons;
}

// --- tabs ---------------------------------------------------------------------------------

// "Up" raises and enlarges the active tab (the same shape as anim::AddBoolLift, plus scale).
anim::AnimState TabPose(const std::string& name, float lift, float scale) {
  anim::AnimState st;
  st.name = name;
  anim::Pose at;
  at.offset = {0.0f, lift, 0.0f};
  at.scale = scale;
  // Both keys hold the same pose, so the state itself stands still; the movement between raised
  // and lowered comes from the fade into it.
  st.keys = {{0.0f, at}, {0.15f, at}};
  st.fadeIn = 0.15f;
  return st;
}

void AddTabStates(anim::Animator& a) {
  a.AddState(TabPose("UpOn", 22.0f, 1.1f));
  a.AddState(TabPose("UpOff", 0.0f, 1.0f));
  // The transitions refer to the states by name, so these strings must match the names given just
  // above.
  a.AddTransition({"Up", true, "UpOn", ""});
  a.AddTransition({"Up", false, "UpOff", ""});
}

// The loop index ties everything together: it picks the caption and colour, is passed to
// OnBtnClick, and is the position in BtnsAnim. The order must stay the same as that of the lists
// built in BuildStorePanel, or a tab would open another tab's list.
void AddTabs(const ui::Node& sheet, Store& store) {
  const char* names[] = {"Ropes", "Pins", "Boards"};
  const ButtonKind kinds[] = {ButtonKind::Secondary, ButtonKind::Accent, ButtonKind::Primary};
  for (int i = 0; i < 3; ++i) {
    ui::Node tab =
        AddActionButton(sheet, std::string("Tab") + names[i], names[i], kinds[i], ui::Icon::None, {290.0f, 134.0f});
    // Centres at -340, 0 and 340 leave 50 units between tabs, and the outer edges reach 485 of the
    // 540 available on each side.
    tab.Place(ui::Anchor::Top, {(i - 1) * 340.0f, -28.0f}, {290.0f, 134.0f});
    tab.OnClick([&store, i] { store.OnBtnClick(i); });
    auto* animator = tab.object()->AddComponent<anim::Animator>();
    AddTabStates(*animator);
    store.BtnsAnim.push_back(animator);
  }
}

// --- the rest -------------------------------------------------------------------------------

void AddTopBar(const ui::Node& panel, Store& store) {
  ui::Node bar =
      panel.AddPanel("TopBar", Colors().header).Place(ui::Anchor::StretchTop, {0.0f, 0.0f}, {0.0f, kBarHeight});
  bar.Shade(0.15f).Shadow(10.0f);
  bar.AddIcon("Icon", ui::Icon::Cart, 120.0f).Place(ui::Anchor::Left, {40.0f, -10.0f}, {120.0f, 120.0f});
  ui::Node title = bar.AddLabel("Title", "Store", Fonts().title, Colors().white)
                       .Place(ui::Anchor::Left, {180.0f, -10.0f}, {400.0f, 120.0f})
                       .Align(ui::HAlign::Left);
  title.FontSize(Fonts().title, true);
  Counter coins = AddCounter(bar, "Coins", ui::Icon::Coin);
  coins.pill.Place(ui::Anchor::Right, {-50.0f, -10.0f}, {310.0f, 96.0f});
  // The store and the BalanceCounter both hold this same text, so either one can write the balance
  // shown.
  store.CoinsText = coins.label.text();
  // Live: a win or an offer's payment while the store is open shows at once.
  coins.label.object()->AddComponent<BalanceCounter>()->label = coins.label.text();
}

void AddBuyButton(const ui::Node& panel, Store& store) {
  // The button is made without a caption because the word and the price need separate places: the
  // caption takes 40 to 220 and the price 260 to 500 of its 540 units. These labels are added
  // after the button was styled, so they set the caption shadow themselves.
  ui::Node buy = AddActionButton(panel, "BuyBtn", "", ButtonKind::Primary, ui::Icon::None, {540.0f, 140.0f});
  buy.Place(ui::Anchor::Bottom, {0.0f, kSheetTop + 70.0f}, {540.0f, 140.0f});
  buy.OnClick([&store] { store.OnBuyBtnClick(); });
  ui::Node caption = buy.AddLabel("Caption", "Buy", Fonts().button, Colors().white)
                         .Place(ui::Anchor::Left, {40.0f, 0.0f}, {180.0f, 100.0f})
                         .Align(ui::HAlign::Left);
  caption.FontSize(Fonts().button, true);
  if (auto* t = caption.text()) t->shadowOffset = 4.0f;
  ui::Node price = buy.AddGroup("Price").Place(ui::Anchor::Right, {-40.0f, 0.0f}, {240.0f, 100.0f});
  price.AddIcon("Coin", ui::Icon::Coin, 78.0f).Place(ui::Anchor::Left, {0.0f, 0.0f}, {78.0f, 78.0f});
  ui::Node tag = price.AddLabel("PriceTag", "0", Fonts().button, Colors().white).Fill(84.0f, 0.0f, 0.0f, 0.0f);
  tag.FontSize(Fonts().button, true).Align(ui::HAlign::Left);
  if (auto* t = tag.text()) t->shadowOffset = 4.0f;
  store.BuyBtn = buy.button();
  store.PriceTag = tag.text();
  // Starts hidden and with a placeholder price; the store gets both the button and its price text
  // to fill in.
  buy.Active(false);
}

void AddLevelFooter(const ui::Node& panel, Store& store) {
  // Opaque, unlike the menu's footer: the level's buttons must not show through it.
  ui::Node footer = panel.AddPanel("StoreFooter", glm::vec4(glm::vec3(Colors().bar), 1.0f))
                        .Place(ui::Anchor::StretchBottom, {0.0f, 0.0f}, {0.0f, kFooterTop});
  // A child of the panel, not of the footer band, so hiding one does not hide the other; the store
  // holds them separately. It is added after the band and therefore draws over it.
  ui::Node back = AddActionButton(panel, "StoreBackBtn", "Back", ButtonKind::Danger, ui::Icon::Back, {420.0f, 140.0f});
  back.Place(ui::Anchor::Bottom, {0.0f, 30.0f}, {420.0f, 140.0f});
  back.OnClick([&store] {
    // The level's own close operation also plays its click.
    if (GamePlayManager::instance)
      GamePlayManager::instance->StoreOff();
    else
      store.StoreOff();
  });
  // The handler above looks for the GamePlayManager at each press, not while building, so the one
  // panel works with or without a level and follows a change of scene.
  store.StoreFooter = footer.object();
  store.StoreBackBtn = back.object();
}

void AddCoinsPanel(const ui::Node& panel, Store& store) {
  Modal m = AddModal(panel, "CoinsStorePanel", "Need coins", {880.0f, 820.0f});
  m.body.AddIcon("Coin", ui::Icon::Coin, 190.0f).Place(ui::Anchor::Top, {0.0f, -30.0f}, {190.0f, 190.0f});
  AddText(m.body, "Text", "This skin costs more coins than you have. Untangle more levels to earn them!")
      .Place(ui::Anchor::StretchTop, {0.0f, -240.0f}, {-60.0f, 160.0f});
  ui::Node ok = AddActionButton(m.body, "OkBtn", "OK", ButtonKind::Primary);
  ok.Place(ui::Anchor::Bottom, {0.0f, 40.0f}, {420.0f, 150.0f});
  ok.OnClick([&store] { store.CoinsPanelOff(); });
  AddCloseButton(m).OnClick([&store] { store.CoinsPanelOff(); });
  store.CoinsStorePanel = m.root.object();
  // AddModal leaves the dialog visible, so it is hidden here; the OK and close buttons both lead
  // to CoinsPanelOff.
  m.root.Active(false);
}

}  // namespace

// Wires most widgets straight into the store and returns just the panel and the window, which the
// preview needs. Call it once per store: PanelPos, AllRects and BtnsAnim are appended to, so a
// second call would double them.
StorePanelParts BuildStorePanel(const ui::Node& canvas, Store& store, const StoreCatalogue& catalogue) {
  StorePanelParts parts;
  ui::Node panel = canvas.AddGroup("StorePanel");
  parts.panel = panel;

  // See-through: the stage shows here; the invisible image keeps presses from the level below.
  // It spans the whole band between the bar and the sheet, so on a tall phone the stage is
  // centred in it rather than hanging under the bar.
  parts.window = panel.AddPanel("Window", glm::vec4(0.0f)).Fill(0.0f, kWindowBottom, 0.0f, kBarHeight);
  parts.window.Blocks(true);

  // The sheet stands on the footer band (the menu's footer or the store's own), so it never
  // covers a footer button; a square base hides its lower rounded corners.
  ui::Node sheet = panel.AddPanel("Sheet", Colors().card, 60.0f)
                       .Place(ui::Anchor::StretchBottom, {0.0f, kFooterTop}, {0.0f, kSheetTop - kFooterTop + 60.0f});
  sheet.Outline(6.0f, Colors().cardEdge).Shadow(14.0f);
  // It is 70 high to cover the 60-unit corner radius, and 12 narrower than the sheet so that the
  // 6-unit outline stays visible on both sides.
  sheet.AddPanel("Base", Colors().card).Place(ui::Anchor::StretchBottom, {0.0f, 0.0f}, {-12.0f, 70.0f}).Blocks(false);
  AddTabs(sheet, store);

  // The lower inset clears the base and the upper one the tabs, leaving 860 - 70 - 170 = 620 units
  // of visible list height.
  ui::Node lists = sheet.AddGroup("Lists").Fill(0.0f, 60.0f + 10.0f, 0.0f, kTabsHeight);
  const float width = ListWidth(sheet);
  // The strip holds the lists side by side and slides as a whole. It must use the same width as
  // AddList, which finds the same canvas from the strip.
  ui::Node strip = lists.AddGroup("Panel").Place(ui::Anchor::StretchLeft, {0.0f, 0.0f}, {3 * width, 0.0f});
  store.Panel = strip.object();
  for (int tab = 0; tab < 3; ++tab) {
    // Empty markers for where the strip has to stand for each tab. With a width of 1080, tab 1's
    // marker is at -1080, which brings the list at +1080 to the screen's left edge.
    ui::Node anchor = lists.AddGroup("PanelPos" + std::to_string(tab))
                          .Place(ui::Anchor::StretchLeft, {-tab * width, 0.0f}, {3 * width, 0.0f});
    store.PanelPos.push_back(anchor.object());
  }
  store.RopeBtns = AddList(strip, 0, catalogue.ropes, store, RopePicture);
  store.PinButtons = AddList(strip, 1, catalogue.pins, store, PinPicture);
  store.BackBtns = AddList(strip, 2, catalogue.boards, store, BoardPicture);

  AddTopBar(panel, store);
  AddBuyButton(panel, store);
  AddLevelFooter(panel, store);
  // Added last so that the dialog covers the top bar, the buy button and the footer too.
  AddCoinsPanel(panel, store);
  return parts;
}

}  // namespace content
