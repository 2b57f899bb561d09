// The reward offers and ad placements as scene content (see RewardPanels.h): layouts, the
// needle's sweep with its zone events, and the wiring of the small behaviours that keep
// labels and bars in step with the offers (each in its own file here).
#include "content/RewardPanels.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "ads/AdPlacement.h"
#include "content/AdBreakBar.h"
#include "content/BalanceLabels.h"
#include "content/BannerClearance.h"
#include "content/CoinShower.h"
#include "content/HideBannerOnDisable.h"
#include "content/HideBannerOnEnable.h"
#include "content/Theme.h"
#include "gameplay/GamePlayManager.h"
#include "menus/Load_Reward.h"
#include "menus/MainMenu.h"
#include "menus/MultiRewardSc.h"
#include "menus/SetRewardValue.h"
#include "menus/SoundManager.h"
#include "menus/new_AD_Call.h"
#include "platform/adsdk/Layout.h"
#include "platform/anim/Animator.h"
#include "platform/anim/States.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Sounds.h"
#include "platform/engine/Input.h"

namespace content {

namespace {

// Assembles the reward and ad screens under nodes the caller passes in, then connects components
// that do the work once the scene runs. On the dial, the needle's looping animation fires an event
// at each zone edge, which gives SetRewardValue the factor of the zone entered; a press on the
// claim button goes to that meter first and then to MultiRewardSc. Tile angles, needle angles and
// ZoneFactorAt share one convention, degrees from upright with left positive, and must change
// together. Callbacks that may outlive their target hold an eng::Ref and test it before use.
void Turn(const ui::Node& n, float degrees) {
  n.object()->transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace

// The shade is returned hidden, and each offer keeps its own in its Reward field: MultiRewardSc
// for the multiplier, new_AD_Call for the menu's double coins.
ui::Node AddVideoWait(const ui::Node& screen, const std::string& name) {
  const Palette& p = Colors();
  ui::Node shade = screen.AddPanel(name, p.dim);
  ui::Node card = shade.AddPanel("Card", p.card, 56.0f).Place(ui::Anchor::Center, {0.0f, 0.0f}, {700.0f, 420.0f});
  card.Outline(8.0f, p.cardEdge).Shadow(18.0f).Blocks(false);
  ui::Node spinner =
      card.AddIcon("Spinner", ui::Icon::Restart, 160.0f).Place(ui::Anchor::Center, {0.0f, 70.0f}, {160.0f, 160.0f});
  spinner.Color(p.accent);
  auto* spin = spinner.object()->AddComponent<anim::Animator>();
  spin->AddState(anim::Spin("Spin", {0.0f, 0.0f, 1.0f}, -300.0f));
  // The default state is found by name, so this string must match the one given to the state
  // above.
  spin->defaultState = "Spin";
  AddText(card, "Caption", "Finding a video...", Fonts().body, p.ink)
      .Place(ui::Anchor::Bottom, {0.0f, 60.0f}, {620.0f, 120.0f})
      .FontSize(Fonts().body, true);
  shade.Active(false);
  return shade;
}

namespace {

// --- the dial --------------------------------------------------------------------------

glm::vec4 ZoneColour(int32_t factor) {
  const Palette& p = Colors();
  // Tested from the highest down: 5 or more takes the secondary colour, 3 and 4 the primary, and
  // anything lower the accent.
  return factor >= 5 ? p.secondary : factor >= 3 ? p.primary : p.accent;
}

constexpr glm::vec2 kDialSize{760.0f, 360.0f};
// The dial is 360 high, so the hub sits 180 - 130 = 50 above its bottom edge. The top tile's
// centre is then at -130 + 250 = 120, and its upper edge at 166, just inside the dial's 180.
constexpr glm::vec2 kHub{0.0f, -130.0f};  // from the dial's centre
constexpr float kZoneRadius = 250.0f;     // hub to a zone tile's centre
constexpr glm::vec2 kZoneSize{116.0f, 92.0f};
// Poses a second of the needle: smooth to the eye at its speed, and each pose redraws only
// the needle's square.
constexpr float kNeedleRate = 24.0f;

void AddZones(const ui::Node& dial) {
  for (int i = 0; i < 5; ++i) {
    // Gives 60, 30, 0, -30 and -60 degrees. The step is fixed here and not derived from
    // kZoneEdges, so changing those edges moves the events but not the tiles.
    const float angle = 60.0f - 30.0f * static_cast<float>(i);  // left to right
    const float a = glm::radians(angle);
    // Sine is negated because a positive turn leans left: at 60 degrees the offset from the hub is
    // about (-217, 125), which lands at (-217, -5) from the dial's centre. Neighbouring centres
    // are about 129 apart, so tiles 116 wide do not touch.
    const glm::vec2 at = kHub + kZoneRadius * glm::vec2(-std::sin(a), std::cos(a));
    const int32_t factor = kZoneFactors[i];
    ui::Node tile =
        dial.AddPanel("Zone" + std::to_string(i), ZoneColour(factor), 22.0f).Place(ui::Anchor::Center, at, kZoneSize);
    tile.Outline(5.0f, Colors().white).Shade(0.2f).Blocks(false);
    Turn(tile, angle);
    AddText(tile, "Factor", std::to_string(factor) + "X", Fonts().body, Colors().white)
        .FontSize(factor >= 5 ? 60.0f : Fonts().body, true);
  }
}

// Starts on the edge between the left 2X and 3X zones moving right, so each crossing (the
// wrap included) is an event that hands the factor of the zone entered to the meter.
anim::AnimState Sweep(SetRewardValue* meter) {
  const float reach = kNeedleReach, period = kSweepSeconds;
  // One cycle runs from one side to the other and back, 4 * reach degrees in all. For example,
  // with a reach of 75, an edge of 45 and a period of 3 s, the speed is 100: the needle reaches
  // the right end at t1 = 1.2, the left end at t2 = 2.7, and is back on the edge at 3.0.
  const float speed = 4.0f * reach / period;  // degrees per second
  const float edge = kZoneEdges[1];
  const float t1 = (reach + edge) / speed, t2 = t1 + 2.0f * reach / speed;
  anim::AnimState s;
  s.name = "Sweep";
  s.loop = true;
  // Event times are worked out from one constant speed, so the keys must be joined linearly; with
  // easing, the needle would cross an edge before or after its event and the meter would disagree
  // with the picture.
  s.interp = anim::Interp::Linear;
  s.rate = kNeedleRate;
  auto key = [](float t, float deg) {
    anim::Pose pose;
    pose.euler.z = deg;
    return anim::Keyframe{t, pose};
  };
  s.keys = {key(0.0f, edge), key(t1, -reach), key(t2, reach), key(period, edge)};
  // The needle turns from +edge (left) towards -reach (right), back to +reach, then to +edge.
  eng::Ref<SetRewardValue> ref = meter;
  // Keys are timed in seconds but events as a fraction of the cycle, hence the division by period.
  // The factor is looked up now and stored in the callback, which does nothing if the meter has
  // been destroyed.
  auto event = [&](float t, float enteringDegrees) {
    const int32_t factor = ZoneFactorAt(enteringDegrees);
    s.events.push_back({t / period, [ref, factor] {
                          if (SetRewardValue* m = ref.get()) m->SetValue(factor);
                        }});
  };
  const float edges[] = {kZoneEdges[1], kZoneEdges[0], -kZoneEdges[0], -kZoneEdges[1]};
  // Adding or taking one degree moves the lookup off the edge into the zone being entered.
  // Crossing the outer left edge rightwards asks for edge - 1 and gets the middle factor; crossing
  // it leftwards asks for edge + 1 and gets the outer one. This needs zones wider than a degree
  // and a reach beyond the outer edge.
  for (float e : edges) event((edge - e) / speed, e - 1.0f);        // turning right
  for (float e : edges) event(t1 + (e + reach) / speed, e + 1.0f);  // turning left
  return s;
}

// `meter` is an out parameter: the component is created here on the needle, and the caller must
// still set its cashM and TimeText.
ui::Node AddDial(const ui::Node& offer, SetRewardValue*& meter) {
  const Palette& p = Colors();
  ui::Node dial = offer.AddPanel("Dial", ui::Hex(0xFDEBD3), 60.0f).Place(ui::Anchor::Top, {0.0f, -145.0f}, kDialSize);
  dial.Outline(5.0f, p.cardEdge).Blocks(false);
  AddZones(dial);
  ui::Node needle = dial.AddPanel("Needle", p.ink, 12.0f).Place(ui::Anchor::Center, kHub, {24.0f, 235.0f});
  // With the pivot at the middle of its bottom edge, the needle swings about its foot on the hub;
  // a central pivot would make it spin about its own middle.
  needle.Pivot({0.5f, 0.0f}).Outline(3.0f, p.white).Blocks(false);
  meter = needle.object()->AddComponent<SetRewardValue>();
  auto* tick = needle.object()->AddComponent<audio::AudioSource>();
  tick->clip = audio::GetSound(audio::Sound::Tick);
  tick->volume = 0.35f;
  // Heard over the win's silenced listener, but only while sound is switched on.
  tick->ignoreListenerVolume = true;
  // Read once, while the dial is being built.
  tick->mute = !SoundManager::SoundIsOn();
  meter->sound = tick;
  auto* sweep = needle.object()->AddComponent<anim::Animator>();
  sweep->AddState(Sweep(meter));
  sweep->defaultState = "Sweep";
  dial.AddPanel("Hub", p.ink, 36.0f)
      .Place(ui::Anchor::Center, kHub, {72.0f, 72.0f})
      .Outline(6.0f, p.gold)
      .Blocks(false);
  return needle;
}

std::vector<eng::Ref<eng::GameObject>> AddFlyingCoins(const ui::Node& screen) {
  std::vector<eng::Ref<eng::GameObject>> coins;
  for (int i = 0; i < 8; ++i) {
    // The corner anchor with a central pivot makes a coin's anchored position the place of its
    // centre, measured from the screen's lower left corner.
    ui::Node coin = screen.AddIcon("FlyingCoin" + std::to_string(i), ui::Icon::Coin, 90.0f)
                        .Place(ui::Anchor::BottomLeft, {0.0f, 0.0f}, {90.0f, 90.0f})
                        .Pivot({0.5f, 0.5f});
    coin.Active(false);
    coins.push_back(coin.object());
  }
  return coins;
}

}  // namespace

int32_t ZoneFactorAt(float degrees) {
  // Only the first three factors are read, with the sign dropped, so kZoneFactors must be
  // symmetric to match the five tiles. An angle exactly on an edge counts as the outer zone: were
  // the edges 15 and 45, then 14 would give entry 2, -15 entry 1 and 45 entry 0.
  const float d = std::abs(degrees);
  return d < kZoneEdges[0] ? kZoneFactors[2] : d < kZoneEdges[1] ? kZoneFactors[1] : kZoneFactors[0];
}

// The video overlay and the flying coins go under `screen` while the rest goes under `parent`, so
// hiding the offer's root does not by itself hide them.
MultiplierOffer AddMultiplierOffer(const ui::Node& parent, const ui::Node& screen) {
  Building build;
  const Palette& p = Colors();
  MultiplierOffer m;
  m.root = parent.AddGroup("MultiplierOffer").Place(ui::Anchor::Center, {0.0f, 0.0f}, {820.0f, 740.0f});
  m.offer = m.root.object()->AddComponent<MultiRewardSc>();

  ui::Node pill =
      m.root.AddPanel("Amount", ui::Hex(0xFFF0CC), 60.0f).Place(ui::Anchor::Top, {0.0f, 0.0f}, {460.0f, 130.0f});
  pill.Outline(5.0f, p.gold).Blocks(false);
  ui::Node icon = pill.AddIcon("Coin", ui::Icon::Coin, 120.0f).Place(ui::Anchor::Left, {30.0f, 0.0f}, {120.0f, 120.0f});
  icon.object()->transform().SetLocalScale(glm::vec3(0.0f));  // grows in as the panel opens
  // The left inset of 150 is the coin's offset of 30 plus its width of 120, so the amount starts
  // where the icon ends.
  ui::Node cash = AddText(pill, "TotalCash", "0", Fonts().title, p.ink).Fill(150.0f, 0.0f, 30.0f, 0.0f);
  cash.FontSize(Fonts().title, true);
  m.amount = cash;

  SetRewardValue* meter = nullptr;
  m.needle = AddDial(m.root, meter);
  m.meter = meter;
  ui::Node hint = AddText(m.root, "Hint", "Stop the needle on 5X!", Fonts().small, p.inkSoft)
                      .Place(ui::Anchor::Bottom, {0.0f, 172.0f}, {760.0f, 56.0f});

  m.claim = AddActionButton(m.root, "ClaimBtn", "2X", ButtonKind::Accent, ui::Icon::Video, {560.0f, 160.0f})
                .Place(ui::Anchor::Bottom, {0.0f, 0.0f});
  m.overlay = AddVideoWait(screen);

  MultiRewardSc* offer = m.offer;
  offer->Icon = icon.object();
  offer->Reward = m.overlay.object();
  offer->totalcash = cash.text();
  offer->BtnText = m.claim.object()->GetComponentInChildren<ui::Text>();
  offer->NeedleAnim = m.needle.Get<anim::Animator>();
  // A function rather than a number, so the reward is read when the offer asks for it and not when
  // the panel is built; without a GamePlayManager it is 0.
  offer->LevelReward = [] { return GamePlayManager::instance ? GamePlayManager::instance->LevelRewardInt : 0; };
  meter->cashM = offer;
  meter->TimeText = hint.text();
  // AdClick finishes before Get_Coins starts, so anything the meter passes to the offer through
  // cashM is already there. If the meter is gone, that step is skipped and Get_Coins still runs.
  m.claim.OnClick(Call(offer, [meter = eng::Ref<SetRewardValue>(meter)](MultiRewardSc& o) {
    if (SetRewardValue* n = meter.get()) n->AdClick();
    o.Get_Coins();
  }));

  auto* shower = m.root.object()->AddComponent<CoinShower>();
  shower->coins = AddFlyingCoins(screen);
  shower->from = pill.rect();
  return m;
}

// --- ad break ------------------------------------------------------------------------------------

AdBreak AddAdBreak(const ui::Node& parent, eng::GameObject* next, bool shade) {
  Building build;
  const Palette& p = Colors();
  AdBreak b;
  // Without `shade` the full-size root is still there but transparent, for use over a screen that
  // has its own backdrop.
  b.root = parent.AddPanel("AdBreak", shade ? p.dim : glm::vec4(0.0f));
  // Low on the screen: the medium rectangle it shows takes the top.
  ui::Node card = b.root.AddPanel("Card", p.card, 56.0f).Place(ui::Anchor::Bottom, {0.0f, 260.0f}, {860.0f, 560.0f});
  card.Outline(8.0f, p.cardEdge).Shadow(18.0f);
  ui::Node ribbon = card.AddPanel("Ribbon", p.header, 48.0f).Place(ui::Anchor::Top, {0.0f, 60.0f}, {600.0f, 140.0f});
  ribbon.Shade(0.18f).Shadow(8.0f);
  ribbon.AddLabel("Title", "Ad Break", Fonts().title, p.white).FontSize(Fonts().title, true);
  card.AddIcon("Gift", ui::Icon::Gift, 130.0f).Place(ui::Anchor::Top, {0.0f, -110.0f}, {130.0f, 130.0f});
  AddText(card, "Message", "Your reward is on its way!", Fonts().body, p.ink)
      .Place(ui::Anchor::Center, {0.0f, -50.0f}, {760.0f, 90.0f});
  ui::Node bar = AddLoadingBar(card).Place(ui::Anchor::Bottom, {0.0f, 60.0f}, {700.0f, 60.0f});

  b.step = b.root.object()->AddComponent<Load_Reward>();
  b.step->tIme = ads::kAdBreakSeconds;
  b.step->This_P = b.root.object();
  b.step->Next_P = next;
  auto* fill = b.root.object()->AddComponent<AdBreakBar>();
  fill->bar = bar.Get<ui::ProgressBar>();
  fill->step = b.step;
  // Returned hidden; PlaceCompleteAdBreak is the caller here that switches it on straight away.
  b.root.Active(false);
  return b;
}

// Puts the break in front of the result card inside the same modal. The card is hidden and passed
// as the break's Next_P, while the break is active, so opening the modal's root shows the break
// first. When no break is due, the panel is left untouched.
void PlaceCompleteAdBreak(const Modal& panel) {
  // The selected level is passed on plus one: a LevelSelected of 4 asks about level 5.
  if (!ads::AdBreakBeforeComplete(MainMenu::LevelSelected + 1)) return;
  Building build;
  AdBreak b = AddAdBreak(panel.root, panel.card.object(), false);
  b.root.Active(true);
  panel.card.object()->SetActive(false);
}

// --- banner ----------------------------------------------------------------------------------------

// The size the ads manager gives the small adaptive banner (the SDK's standard banner).
float BottomBannerPixels(int width, int height) {
  return adsdk::BannerRect(adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom, width, height).h;
}

float BottomBannerScreenFraction() {
  const int w = eng::Screen::width(), h = eng::Screen::height();
  // A fraction does not depend on the canvas's units: a banner 100 pixels high on a 2000-pixel
  // screen gives 0.05. A screen without height gives 0 instead of dividing by zero.
  return h > 0 ? BottomBannerPixels(w, h) / static_cast<float>(h) : 0.0f;
}

new_AD_Call* PlaceLevelBanner(const ui::Node& hud) {
  Building build;
  auto* call = hud.object()->AddComponent<new_AD_Call>();
  call->Load_Ban = true;
  call->Bann = true;  // again 2 s later, for a banner that was not ready at the level's start
  call->Load_Rew = true;
  // On the same object as the banner call, so that it reacts when the HUD itself is disabled.
  hud.object()->AddComponent<HideBannerOnDisable>();
  return call;
}

void KeepAboveBottomBanner(const ui::Node& bar) { bar.object()->AddComponent<BannerClearance>(); }

// --- main menu -----------------------------------------------------------------------------------------

ui::Node AddNoAdPanel(const ui::Node& modals, const std::string& name) {
  const Palette& p = Colors();
  Modal m = AddModal(modals, name, "No Video", {860.0f, 760.0f});
  m.body.AddIcon("Icon", ui::Icon::Video, 160.0f).Place(ui::Anchor::Top, {0.0f, -20.0f}, {160.0f, 160.0f});
  AddText(m.body, "Message", "There is no video to watch right now.\nPlease try again later.", Fonts().body, p.ink)
      .Place(ui::Anchor::Center, {0.0f, 10.0f}, {740.0f, 180.0f});
  // The close action is copied into two buttons and runs later, so it holds a checked reference to
  // the root; the sound manager is likewise looked up at each press and may be absent.
  eng::Ref<eng::GameObject> root = m.root.object();
  auto close = [root] {
    if (eng::GameObject* o = root.get()) o->SetActive(false);
    if (SoundManager* s = SoundManager::Instance.get()) s->CloseBtn();
  };
  AddActionButton(m.body, "NoVideoOkBtn", "OK", ButtonKind::Primary, ui::Icon::Check, {340.0f, 150.0f})
      .Place(ui::Anchor::Bottom, {0.0f, 20.0f})
      .OnClick(close);
  AddCloseButton(m).OnClick(close);
  m.root.Active(false);
  return m.root;
}

DoubleCoinsOffer AddDoubleCoinsOffer(const ui::Node& coinLabel, const ui::Node& modals) {
  Building build;
  DoubleCoinsOffer d;
  // Beside the counter's pill, in the pill's own parent (the menu's top bar).
  ui::RectTransform* pill = coinLabel.rect() ? coinLabel.rect()->parentRect() : nullptr;
  ui::RectTransform* bar = pill ? pill->parentRect() : nullptr;
  // A label that is not nested two rectangles deep gives an offer with nothing built, so callers
  // must expect empty nodes.
  if (!pill || !bar) return d;
  // The pill's right edge, whatever its pivot: at x = 70 with pivot 0 and a width of 300 it is
  // 370, and the button then goes 30 further, to 400.
  const glm::vec2 right = pill->anchoredPosition() + glm::vec2((1.0f - pill->pivot.x) * pill->rect().size.x, 0.0f);
  d.button = AddActionButton(ui::Node(&bar->gameObject()), "DoubleCoinsBtn", "x2", ButtonKind::Secondary,
                             ui::Icon::Video, {240.0f, 132.0f});
  d.button.Place(ui::Anchor::Left, {0.0f, 0.0f});
  // The position was computed relative to the pill's anchors, so the button must share them for
  // the numbers to mean the same. This has to follow Place, which sets anchors of its own.
  if (auto* rt = d.button.rect()) {
    rt->anchorMin = pill->anchorMin;
    rt->anchorMax = pill->anchorMax;
    rt->SetAnchoredPosition(right + glm::vec2(30.0f, 0.0f));
  }
  if (auto* caption = d.button.object()->GetComponentInChildren<ui::Text>()) caption->fontSize = 48.0f;
  auto* pulse = d.button.object()->AddComponent<anim::Animator>();
  pulse->AddState(anim::Pulse("Pulse", 1.08f, 1.6f, kDecorationRate));
  pulse->defaultState = "Pulse";
  d.overlay = AddVideoWait(modals);
  d.noAdPanel = AddNoAdPanel(modals);
  d.offer = d.button.object()->AddComponent<new_AD_Call>();
  d.offer->Reward = d.overlay.object();
  d.offer->AdNotPanel = d.noAdPanel.object();
  d.button.OnClick(Call(d.offer, &new_AD_Call::Get_Coins_Brellow));
  // These sit on the button and not on the panels, so they follow the button's own active state.
  d.button.object()->AddComponent<BalanceLabels>();
  d.button.object()->AddComponent<HideBannerOnEnable>();
  return d;
}

}  // namespace content
