// The bot's choices, screen by screen. Every action is a pointer event on what is drawn:
// a tap at the centre of a visible button, a press-drag-release on a head, a tap on the
// close button of a full-screen ad. Its time is real (unscaled) time, so a paused game
// (the settings panel, an ad) does not stop it.
#include "tools/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "foundation/CoinBalance.h"
#include "foundation/Keys.h"
#include "gameplay/GamePlayManager.h"
#include "menus/Loading.h"
#include "menus/MainMenu.h"
#include "menus/MultiRewardSc.h"
#include "menus/Store.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace tools {

namespace {

constexpr double kNoLayoutSeconds = 3.0;  // a level scene with no board after this long
constexpr double kClaimPatience = 12.0;   // s a claimed offer may take to pay
constexpr double kRecheck = 0.1;

bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

eng::GameObject* VisibleNamed(const std::string& name) {
  for (eng::GameObject* o : eng::Engine::Current().activeObjects())
    if (o->name() == name && !o->IsDestroyed()) return o;
  return nullptr;
}

// Searches depth first and leaves out everything under an inactive child. The root's own name is
// not tested.
eng::GameObject* VisibleBelow(const eng::GameObject& root, const std::string& name) {
  for (eng::Transform* c : root.transform().children()) {
    eng::GameObject& child = c->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (child.name() == name) return &child;
    if (eng::GameObject* found = VisibleBelow(child, name)) return found;
  }
  return nullptr;
}

bool OnScreen(glm::vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(eng::Screen::width()) &&
         p.y <= static_cast<float>(eng::Screen::height());
}

glm::vec2 ScreenOf(glm::vec3 world) {
  const gfx::Camera* cam = gfx::Camera::main();
  return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

// Whether a tap at `p` reaches `o`: no banner covers it and the UI's topmost graphic there
// is `o` or inside it (a panel drawn over a button hides it from the bot as from a player).
bool Reachable(const eng::GameObject& o, glm::vec2 p) {
  for (const auto& banner : adsdk::Sdk::Get().Banners())
    if (banner->onScreen() &&
        adsdk::BannerRect(banner->size(), banner->position(), eng::Screen::width(), eng::Screen::height()).Contains(p))
      return false;
  const ui::Graphic* hit = ui::UISystem::Get().HitTest(p);
  for (const eng::Transform* t = hit ? &hit->gameObject().transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &o) return true;
  return false;
}

// Press and release go out in the same call, so a tap never leaves the pointer down between two
// decisions.
void TapAt(glm::vec2 p) {
  eng::Input::Press(p);
  eng::Input::Release(p);
}

bool StoreShown() {
  const ::Store* s = ::Store::Instance.get();
  return s && Shown(s->StorePanel.get());
}

bool Loading() {
  if (const GamePlayManager* g = GamePlayManager::instance.get();
      g && g->LoadingPanel && Shown(&g->LoadingPanel->gameObject()))
    return true;
  const MainMenu* m = MainMenu::Instance.get();
  return m && Shown(m->LoadingPanel.get());
}

int32_t PriceOfPreview(const ::Store& s) {
  const std::vector<int32_t>* prices = s.CurrentItem == ::Store::SelectedItem::Rope  ? &s.RopePriceList
                                       : s.CurrentItem == ::Store::SelectedItem::Pin ? &s.PinsPriceList
                                                                                     : &s.BacksPriceList;
  // A negative CurrentNumber turns into a huge index in the cast, so the one range test catches
  // both ends and gives a price of 0.
  const auto i = static_cast<size_t>(s.CurrentNumber);
  return i < prices->size() ? (*prices)[i] : 0;
}

}  // namespace

void Bot::Awake() { rng_.seed(settings.seed); }

// The draw lies in [0, 1), so a chance of 0 never comes true and a chance of 1 always does. Each
// call uses up a random number, so adding or moving one changes all later choices for the same
// seed.
bool Bot::Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

// Gives 0 to n - 1, and also 0 for an empty range, so a caller that indexes with the result must
// know that its list has an entry.
int Bot::Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

void Bot::Wait(double now, double seconds) { nextAt_ = now + seconds; }

// A drag in progress comes before everything else, so it always reaches its release. Ads are
// looked at on every other frame, whatever nextAt_ says; only Act waits for that time.
void Bot::Update() {
  const double now = eng::Time::unscaledTime();
  if (drag_.active()) {
    if (drag_.Step(now, settings.pace)) Wait(now, settings.pace.restSeconds);
    return;
  }
  if (HandleAd(now)) return;
  if (now >= nextAt_) Act(now);
}

bool Bot::Tap(const std::string& name, const std::string& within) {
  eng::GameObject* o = nullptr;
  if (within.empty()) {
    o = VisibleNamed(name);
  } else if (eng::GameObject* root = VisibleNamed(within)) {
    o = VisibleBelow(*root, name);
  }
  const ui::RectTransform* rt = o ? o->GetComponent<ui::RectTransform>() : nullptr;
  if (!rt) return false;
  const glm::vec2 at = rt->screenRect().center();
  if (!OnScreen(at) || !Reachable(*o, at)) return false;
  TapAt(at);
  doing_ = "tap " + name;
  return true;
}

// A full-screen ad takes every press while it is up: the bot waits as a viewer does, for
// the reward when it means to collect it, and taps the close button.
bool Bot::HandleAd(double now) {
  adsdk::Sdk& sdk = adsdk::Sdk::Get();
  const auto shown = sdk.presentation();
  if (!shown) {
    adId_ = 0;
    return false;
  }
  // The choice between watching and skipping is made once per ad id; drawing again on each frame
  // would soon turn every ad into a skipped one. A negative adCloseAt_ means that no closing time
  // is set yet.
  if (shown->id != adId_) {
    adId_ = shown->id;
    const bool pays = shown->rewardAt >= 0.0;
    adWaitsForReward_ = pays && !Chance(settings.skipRewardChance);
    adCloseAt_ = adWaitsForReward_ ? -1.0 : now + std::uniform_real_distribution<double>(0.3, 1.5)(rng_);
    doing_ = std::string(pays ? "watching a rewarded ad" : "watching an ad") + " on " + shown->unit;
  }
  // Once the reward is earned the close follows 0.2 to 0.8 s later. The test for a negative time
  // keeps that delay from being drawn anew, and so pushed back, on each frame.
  if (adWaitsForReward_ && shown->rewardEarned && adCloseAt_ < 0)
    adCloseAt_ = now + std::uniform_real_distribution<double>(0.2, 0.8)(rng_);
  // Returning true while the ad is up keeps Act from tapping at buttons beneath it.
  if (adCloseAt_ < 0 || now < adCloseAt_) return true;
  // Closing just before the reward would leave it to chance whether it paid; wait for it.
  if (!adWaitsForReward_ && shown->rewardAt >= 0.0 && !shown->rewardEarned && sdk.rewardSecondsLeft() < 0.5) {
    adWaitsForReward_ = true;
    adCloseAt_ = -1.0;
    return true;
  }
  if (!adWaitsForReward_ && shown->rewardAt >= 0.0) ++stats_.rewardedSkipped;
  const adsdk::Rect close = sdk.creativeLayout().close;
  TapAt({close.x + close.w * 0.5f, close.y + close.h * 0.5f});
  ++stats_.adsClosed;
  adCloseAt_ = now + 1.0;  // once more if it is still up then
  return true;
}

void Bot::Act(double now) {
  const eng::Engine& engine = eng::Engine::Current();
  if (engine.hasPendingSceneLoad() || Loading()) {
    Wait(now, kRecheck);
    return;
  }
  // Whatever a modal asks comes first.
  if (Tap("AgreeBtn") || Tap("OkBtn", "CoinsStorePanel") || Tap("NoVideoOkBtn") || Tap("NoBtn", "ExitPanel")) {
    Wait(now, settings.reactSeconds);
    return;
  }
  if (VisibleNamed("VideoWait")) {  // an offer is finding its video
    Wait(now, kRecheck * 2);
    return;
  }
  const eng::SceneInfo scene = engine.activeScene();
  if (scene.name == "GamePlay" && GamePlayManager::instance) return Level(now, *GamePlayManager::instance);
  if (scene.name == "MainMenu") return Menu(now);
  Wait(now, kRecheck * 2);
}

// Clearing level_ makes the next level scene go through BeginLevel. The wait set first is the
// default pace; branches that need longer, such as the one after Play, overwrite it.
void Bot::Menu(double now) {
  level_ = nullptr;
  Wait(now, settings.reactSeconds);
  if (StoreShown()) return StoreVisit(now, false);
  if (Tap("OkBtn", "SettingPanel")) return;
  if (!VisibleNamed("PlayBtn")) {
    Tap("FooterLevels");
    return;
  }
  // The wishes for this visit are drawn once. Menu runs again after every tap, and a fresh draw
  // each time would make a 0.3 chance almost certain over a long visit.
  if (!menuPlanned_) {
    menuPlanned_ = true;
    menuDouble_ = Chance(settings.doubleCoinsChance);
    menuStore_ = Chance(settings.storeChance);
  }
  // The wish is dropped before the tap, so a button that is not there is not tried again and the
  // visit moves on towards Play.
  if (menuDouble_) {
    menuDouble_ = false;
    if (Tap("DoubleCoinsBtn")) {
      ++stats_.doublesClaimed;
      Wait(now, 1.5);
      return;
    }
  }
  if (menuStore_) {
    menuStore_ = false;
    if (Tap("FooterStore")) {
      ++stats_.storeVisits;
      // Plans 2 to 7 taps, which StoreVisit counts down.
      storeTaps_ = 2 + Pick(6);
      return;
    }
  }
  if (Tap("PlayBtn")) {
    menuPlanned_ = false;
    Wait(now, 1.0);
  }
}

void Bot::BeginLevel(double now, GamePlayManager& gpm) {
  level_ = &gpm;
  // An empty view makes Level look up the board of the new scene instead of reading the old one.
  view_ = planner::BoardView{};
  planner_ = planner::LevelPlanner(settings.pace.planner);
  levelStart_ = now;
  levelMoves_ = 0;
  visitStore_ = Chance(settings.storeChance);
  claimed_ = counted_ = haveExpected_ = leavingEmpty_ = false;
  completeSeen_ = -1.0;
  menuPlanned_ = false;
  ++stats_.levelsStarted;
  doing_ = "level " + std::to_string(gpm.CurrentLevel) + " opened";
}

void Bot::Level(double now, GamePlayManager& gpm) {
  if (level_.get() != &gpm) BeginLevel(now, gpm);
  if (gpm.isCompleted && !counted_) {
    counted_ = true;
    ++stats_.levelsWon;
  }
  // A win while the store is open shows the complete panel over or under it: the bot
  // answers whichever a player sees on top.
  if (CompletePanelOnTop(gpm)) return CompletePanel(now, gpm);
  if (StoreShown()) return StoreVisit(now, true);
  if (!view_.valid()) view_ = planner::BoardView::OfOpenLevel();
  const bool noLayout = !view_.valid() && !gpm.isCompleted && now - levelStart_ > kNoLayoutSeconds;
  if (Shown(gpm.SettingPanel.get())) {
    // Past the last layout there is nothing to play: home through the settings.
    Tap(noLayout ? "SettingsHomeBtn" : "OkBtn", "SettingPanel");
    Wait(now, settings.reactSeconds);
    return;
  }
  if (Shown(gpm.CompletePanel.get())) return CompletePanel(now, gpm);
  if (gpm.isCompleted) {
    Wait(now, kRecheck * 2);
    return;
  }
  if (noLayout) {
    if (Tap("SettingsBtn") && !leavingEmpty_) {
      leavingEmpty_ = true;
      ++stats_.noLayoutLevels;
    }
    Wait(now, settings.reactSeconds);
    return;
  }
  if (!view_.valid()) {
    Wait(now, kRecheck);
    return;
  }
  if (visitStore_ && levelMoves_ >= 1) {
    visitStore_ = false;
    if (Tap("StoreBtn")) {
      ++stats_.storeVisits;
      storeTaps_ = 2 + Pick(6);
      Wait(now, settings.reactSeconds);
      return;
    }
  }
  Board(now);
}

bool Bot::CompletePanelOnTop(const GamePlayManager& gpm) const {
  const eng::GameObject* next = gpm.CompletePanel ? VisibleBelow(*gpm.CompletePanel, "NextBtn") : nullptr;
  const ui::RectTransform* rt = next ? next->GetComponent<ui::RectTransform>() : nullptr;
  return rt && Reachable(*next, rt->screenRect().center());
}

void Bot::CompletePanel(double now, GamePlayManager& gpm) {
  if (completeSeen_ < 0) completeSeen_ = now;
  Wait(now, settings.reactSeconds);
  if (!claimed_) {
    claimed_ = true;
    // claimed_ is set before the draw, so the offer gets a single chance per level. A claim
    // restarts completeSeen_, which gives its payment the full 12 s from the tap rather than from
    // the panel's first showing.
    if (Chance(settings.claimChance) && Tap("ClaimBtn")) {
      ++stats_.offersClaimed;
      completeSeen_ = now;
      Wait(now, 1.5);
      return;
    }
  }
  // A claim pays once its ad has been watched; the bot waits for it, within reason.
  const MultiRewardSc* offer = eng::FindFirstObjectOfType<MultiRewardSc>();
  // While the reward is still due nothing else is tapped, since leaving the panel could cut it
  // off; after the time limit the bot goes on without it.
  if (offer && offer->GiveReward && now - completeSeen_ < kClaimPatience) return;
  if (Chance(settings.homeChance) && Tap("HomeBtn")) {
    ++stats_.homes;
  } else {
    Tap("NextBtn");
  }
  Wait(now, 1.0);
}

void Bot::StoreVisit(double now, bool inLevel) {
  Wait(now, settings.reactSeconds);
  ::Store& store = *::Store::Instance;
  if (storeTaps_ < 0) storeTaps_ = 2 + Pick(6);
  if (storeTaps_ == 0) {
    storeTaps_ = -1;
    Tap(inLevel ? "StoreBackBtn" : "FooterLevels");
    return;
  }
  --storeTaps_;
  const ui::Button* buy = store.BuyBtn.get();
  if (buy && Shown(&buy->gameObject()) && Chance(settings.buyChance) && Tap("BuyBtn")) {
    const bool affords = CoinBalance::Balance() >= PriceOfPreview(store);
    ++(affords ? stats_.purchases : stats_.purchasesRefused);
    return;
  }
  static const char* kTabs[] = {"TabRopes", "TabPins", "TabBoards"};
  if (Chance(0.3)) {
    Tap(kTabs[Pick(3)]);
    return;
  }
  const int tab = static_cast<int>(store.CurrentItem);
  const size_t items = tab == 0   ? store.RopePriceList.size()
                       : tab == 1 ? store.PinsPriceList.size()
                                  : store.BacksPriceList.size();
  Tap("Item" + std::to_string(Pick(static_cast<int>(items))), "List" + std::to_string(tab));
}

// --- moves ------------------------------------------------------------------------------

void Bot::Board(double now) {
  if (now - levelStart_ < settings.pace.firstMoveAt) {
    Wait(now, kRecheck);
    return;
  }
  planner::Puzzle p;
  if (!view_.ReadPuzzle(p)) {
    Wait(now, kRecheck);
    return;
  }
  // Before the first move of a level, move_ still belongs to an earlier one, and its rope number
  // may not fit this board.
  if (levelMoves_ > 0) {
    const planner::PuzzleRope& moved = p.ropes[static_cast<size_t>(move_.rope)];
    if (moved.present && moved.at[move_.head] != move_.node) ++stats_.headsSentBack;
  }
  if (haveExpected_) LearnFrom(p);
  haveExpected_ = false;
  if (p.presentCount() == 0) {  // the win is on its way
    Wait(now, kRecheck);
    return;
  }
  if (levelMoves_ >= settings.maxMoves || (levelMoves_ > 0 && Chance(settings.restartChance))) {
    if (Tap("RestartBtn")) ++stats_.restarts;
    Wait(now, 1.0);
    return;
  }
  if (levelMoves_ > 0 && Chance(settings.settingsChance) && Tap("SettingsBtn")) {
    Wait(now, settings.reactSeconds * 2);
    return;
  }
  // A planned move falls back to a random one when the planner finds nothing, so the bot plays on
  // where the autoplayer would stop as Stuck. Pick(4) varies the tie-break, so equally short plans
  // get their turn.
  randomMove_ = Chance(settings.randomMoveChance);
  planner::Move m;
  if (!randomMove_) {
    const planner::Plan plan = planner_.Solve(p, static_cast<unsigned>(Pick(4)));
    randomMove_ = !plan.found || plan.moves.empty();
    if (!randomMove_) m = plan.moves.front();
  }
  if (randomMove_) {
    m = RandomMove(p);
    ++stats_.randomMoves;
  } else {
    // Only a planned move leaves an expectation behind. After a random move haveExpected_ stays
    // false, and LearnFrom is not called for it.
    before_ = p;
    expected_ = planner_.Apply(p, m);
    haveExpected_ = true;
  }
  BeginDrag(m, p.ropes[static_cast<size_t>(m.rope)].at[m.head] == m.node, now);
}

// Any head of a rope that is left, to any node: its own, an occupied one, one out of reach.
planner::Move Bot::RandomMove(const planner::Puzzle& p) {
  std::vector<int> left;
  for (int r = 0; r < static_cast<int>(p.ropes.size()); ++r)
    if (p.ropes[static_cast<size_t>(r)].present) left.push_back(r);
  planner::Move m;
  // Needs at least one rope on the board, or left would be empty here; Board has already returned
  // when none is present.
  m.rope = left[static_cast<size_t>(Pick(static_cast<int>(left.size())))];
  m.head = Pick(2);
  m.node = Pick(static_cast<int>(p.nodes.size()));
  return m;
}

void Bot::BeginDrag(const planner::Move& m, bool tap, double now) {
  // Kept beyond the drag: heldHead reports it while the head is held, and the next Board call
  // checks whether the head stayed on move_.node.
  move_ = m;
  const glm::vec2 from = ScreenOf(view_.HeadPosition(m.rope, m.head));
  drag_.Begin(from, tap ? from : PointerFor(view_.HeadPosition(m.rope, m.head), view_.NodePosition(m.node)), now);
  ++levelMoves_;
  ++stats_.moves;
  doing_ = "level " + std::to_string(level_ ? level_->CurrentLevel : 0) + ": move " + std::to_string(levelMoves_) +
           (randomMove_ ? " (random): " : ": ") + planner::Describe(m, tap);
}

// What the board did that the plan did not expect is taught to the planner, so it stops
// proposing a move the game refuses or a release that does not come.
void Bot::LearnFrom(const planner::Puzzle& now) {
  const planner::PuzzleRope& moved = now.ropes[static_cast<size_t>(move_.rope)];
  // before_ is the board on which the move was planned, so the refusal is stored with the position
  // it happened in, not with the board as it is now.
  if (moved.present && moved.at[move_.head] != move_.node) planner_.LearnRefused(before_, move_);
  const int n = static_cast<int>(now.ropes.size());
  for (int r = 0; r < n; ++r) {
    if (!now.ropes[static_cast<size_t>(r)].present || expected_.ropes[static_cast<size_t>(r)].present) continue;
    const int nearest = planner_.Nearest(now, r);
    if (nearest >= 0) planner_.LearnTouching(now, r, nearest);
  }
}

eng::Ref<Bot> StartBot(const BotSettings& settings) {
  eng::GameObject* obj = eng::GameObject::Create("Bot");
  eng::DontDestroyOnLoad(obj);
  obj->SetActive(false);  // Awake seeds from the settings, so they go in first
  auto* bot = obj->AddComponent<Bot>();
  bot->settings = settings;
  obj->SetActive(true);
  return bot;
}

BotStats& BotStats::operator+=(const BotStats& o) {
  for (auto [mine, theirs] : {std::pair{&levelsStarted, o.levelsStarted},
                              {&levelsWon, o.levelsWon},
                              {&restarts, o.restarts},
                              {&homes, o.homes},
                              {&moves, o.moves},
                              {&randomMoves, o.randomMoves},
                              {&headsSentBack, o.headsSentBack},
                              {&storeVisits, o.storeVisits},
                              {&purchases, o.purchases},
                              {&purchasesRefused, o.purchasesRefused},
                              {&offersClaimed, o.offersClaimed},
                              {&doublesClaimed, o.doublesClaimed},
                              {&adsClosed, o.adsClosed},
                              {&rewardedSkipped, o.rewardedSkipped},
                              {&noLayoutLevels, o.noLayoutLevels}})
    *mine += theirs;
  return *this;
}

std::string Describe(const BotStats& s) {
  return "levels started " + std::to_string(s.levelsStarted) + ", won " + std::to_string(s.levelsWon) + ", restarts " +
         std::to_string(s.restarts) + ", homes " + std::to_string(s.homes) + ", moves " + std::to_string(s.moves) +
         " (random " + std::to_string(s.randomMoves) + ", heads sent back " + std::to_string(s.headsSentBack) +
         "), store visits " + std::to_string(s.storeVisits) + ", purchases " + std::to_string(s.purchases) +
         " (refused " + std::to_string(s.purchasesRefused) + "), offers " + std::to_string(s.offersClaimed) +
         ", doublings " + std::to_string(s.doublesClaimed) + ", ads closed " + std::to_string(s.adsClosed) +
         " (rewarded skipped " + std::to_string(s.rewardedSkipped) + ")";
}

std::string DescribeScreen() {
  const eng::Engine& engine = eng::Engine::Current();
  std::string panels;
  for (eng::GameObject* o : engine.AllObjects()) {
    const std::string& name = o->name();
    if (name.size() < 5 || name.compare(name.size() - 5, 5, "Panel") != 0 || !o->activeInHierarchy()) continue;
    panels += (panels.empty() ? "" : ", ") + name;
  }
  const auto ad = adsdk::Sdk::Get().presentation();
  char scale[32];
  std::snprintf(scale, sizeof scale, "%g", engine.timeScale());
  return "scene " + engine.activeScene().name + "; panels " + (panels.empty() ? "none" : panels) + "; time scale " +
         scale + "; " + (ad ? std::string(adsdk::FormatName(ad->format)) + " ad up" : "no ad");
}

}  // namespace tools
