// The soak: the whole game from its splash, played by the bot level after level while the
// ad network misbehaves, with the board and the coin balance checked after every frame.
//   LE_SOAK_LEVELS=N   levels to win (default 24; a long run by hand: 200)
//   LE_SOAK_SEED=S     the seed of the bot, the ad weather and the game (printed; replays a run)
//   LE_SOAK_CALM=1     no ad weather: tells a fault of the game from one the weather brings out
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/TestNetwork.h"
#include "content/Content.h"
#include "content/PointerRays.h"
#include "content/Scenes.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MultiRewardSc.h"
#include "menus/Store.h"
#include "platform/adsdk/Sdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/physics/World.h"
#include "platform/render/Camera.h"
#include "tests/soak/AdWeather.h"
#include "tests/soak/BoardWatch.h"
#include "tests/soak/CoinLedger.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"
#include "tools/Bot.h"
#include "tools/LevelChecker.h"

namespace soak {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLevelPatience = 240.0;  // s of play without a win before the run counts as stuck
constexpr size_t kBreaksShown = 25;

const content::Content& GameContent() {
  static const content::Content c = content::LoadContent(test::ContentDir());
  return c;
}

/// One launch of the whole game on a fresh save, as the game's main sets it up headless.
class Launch {
 public:
  Launch(const std::string& dataDir, uint64_t seed) {
    ResetProcessState();
    test::StartApplication(seed);
    eng::Application::SetIdentifier(GameContent().game.packageIdentifier);
    eng::Input::Reset();
    eng::Screen::SetSize(540, 960);
    eng::Prefs::Open(dataDir);
    audio::AudioSystem::SetDefaults({.output = audio::Output::None});
    engine_ = std::make_unique<eng::Engine>();
    content::AimPointerRaysThroughMainCamera();
    const std::string error = ads::UseTestNetwork(GameContent().dir + "/ads.json");
    EXPECT_EQ(error, "");
    adsdk::Sdk::Get().Configure(adsdk::Sdk::Get().config(), {.seed = seed});
    engine_->SetBuildList(content::BuildList(GameContent()));
    engine_->LoadSceneNow(0);
  }
  ~Launch() {
    engine_.reset();
    eng::Prefs::Close();
  }
  eng::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<eng::Engine> engine_;
};

/// Ownership keys of every store item with its price, to see purchases land.
struct Catalogue {
  struct Item {
    std::string key;
    int32_t price;
    bool owned;
  };
  std::vector<Item> items;

  Catalogue() {
    const content::StoreCatalogue& c = GameContent().store;
    auto add = [&](const std::string& prefix, const std::vector<int32_t>& prices) {
      for (size_t i = 0; i < prices.size(); ++i)
        items.push_back({Keys::Owned(prefix, static_cast<int32_t>(i)), prices[i], false});
    };
    add(c.ropes.prefix, c.ropes.prices);
    add(c.pins.prefix, c.pins.prices);
    add(c.boards.prefix, c.boards.prices);
  }
  /// Prices of the items that became owned since the last call (item 0s are free gifts).
  std::vector<int32_t> NewlyOwned() {
    std::vector<int32_t> bought;
    for (Item& it : items) {
      if (it.owned || eng::Prefs::GetInt(it.key, 0) != 1) continue;
      it.owned = true;
      if (it.price > 0) bought.push_back(it.price);
    }
    return bought;
  }
};

/// Reads the frame's coin facts from the game: wins, purchases, rewarded videos, offers.
class CoinWatch {
 public:
  /// Starts from the save as it is (a relaunch finds the grant made and items owned).
  CoinWatch() : granted_(eng::Prefs::GetInt(Keys::FirstTimeEnter, 0) == 1) { catalogue_.NewlyOwned(); }

  CoinFacts Read(double now) {
    CoinFacts f;
    f.now = now;
    f.coins = eng::Prefs::GetInt(Keys::Coins, 0);
    const bool granted = eng::Prefs::GetInt(Keys::FirstTimeEnter, 0) == 1;
    f.firstRun = granted && !granted_;
    granted_ = granted;
    GamePlayManager* gpm = GamePlayManager::instance.get();
    if (gpm != level_.get()) level_ = gpm, won_ = false;
    if (gpm && gpm->isCompleted && !won_) {
      won_ = true;
      f.levelReward = gpm->LevelRewardInt;
      f.starBonus = gpm->StarBonus;
    }
    f.purchases = catalogue_.NewlyOwned();
    ReadAd(f);
    ReadOffer(f);
    return f;
  }

 private:
  void ReadAd(CoinFacts& f) {
    const auto shown = adsdk::Sdk::Get().presentation();
    f.rewardedOnScreen = shown && shown->format == adsdk::Format::Rewarded;
    if (f.rewardedOnScreen && shown->rewardEarned && shown->id != paidId_) {
      paidId_ = shown->id;
      f.rewardsEarned = 1;
    }
  }
  void ReadOffer(CoinFacts& f) {
    MultiRewardSc* offer = eng::FindFirstObjectOfType<MultiRewardSc>();
    if (offer && offer == offer_.get() && claimed_ && !offer->GiveReward) f.offerPaid = payout_;
    offer_ = offer;
    claimed_ = offer && offer->GiveReward;
    payout_ = offer ? CoinLedger::Held(static_cast<int64_t>(offer->desiredNumber) * offer->RewardMultiple) : 0;
  }

  Catalogue catalogue_;
  bool granted_, won_ = false, claimed_ = false;
  eng::Ref<GamePlayManager> level_;  // weak: a level scene loaded again is another one
  eng::Ref<MultiRewardSc> offer_;
  int32_t payout_ = 0;
  uint64_t paidId_ = 0;
};

struct Break {
  long frame;
  int level;
  std::string what, doing;
};

/// The soak's settings, from the environment.
struct SoakSettings {
  long levels = test::EnvNumber("LE_SOAK_LEVELS", 24);
  uint64_t seed = static_cast<uint64_t>(test::EnvNumber("LE_SOAK_SEED", 20240611));
  bool calm = test::EnvNumber("LE_SOAK_CALM", 0) == 1;
  long relaunchEvery = test::EnvNumber("LE_SOAK_RELAUNCH", 25);  ///< levels per launch of the game
};

/// A run over several launches of the game on one save, as a player's phone sees it.
class Soak {
 public:
  explicit Soak(const SoakSettings& s) : s_(s), ledger_(0, GameContent().game.InitialCoins) {}

  void Run() {
    for (int launch = 0; won_ < s_.levels && !stuck_ && breaks_.size() < kMaxBreaks; ++launch) PlayOneLaunch(launch);
  }
  void Print(double wall) const;
  bool stuck() const { return stuck_; }
  const std::vector<Break>& breaks() const { return breaks_; }
  const std::string& lastDoing() const { return lastDoing_; }
  /// The screen the game was on when the run stalled.
  const std::string& stuckOn() const { return stuckOn_; }
  int32_t ledgerBalance() const { return ledger_.balance(); }
  int32_t balanceAtExit() const { return balanceAtExit_; }

 private:
  static constexpr size_t kMaxBreaks = 200;

  void PlayOneLaunch(int launch) {
    Launch game(data_.path(), s_.seed + static_cast<uint64_t>(launch));
    eng::Engine& engine = game.engine();
    tools::BotSettings bs;
    bs.seed = s_.seed + static_cast<uint64_t>(launch);
    const eng::Ref<tools::Bot> bot = tools::StartBot(bs);
    if (!weather_) weather_ = std::make_unique<AdWeather>(s_.seed + 1, adsdk::Sdk::Get().config());
    weather_->Restore();
    CoinWatch coins;
    const long target = std::min(s_.levels, won_ + s_.relaunchEvery);
    double lastWinAt = 0.0;
    int wins = 0;
    while (won_ + bot->stats().levelsWon < target && breaks_.size() < kMaxBreaks) {
      engine.Step(kFrame);
      const double now = engine.unscaledTime();
      if (!s_.calm) weather_->Step(now);
      std::vector<std::string> seen = board_.Observe(now, bot->heldHead());
      for (std::string& b : ledger_.Observe(coins.Read(now))) seen.push_back(std::move(b));
      for (std::string& b : seen)
        breaks_.push_back({frames_ + engine.frameCount(), played_.levelsStarted + bot->stats().levelsStarted,
                           std::move(b), bot->doing()});
      if (bot->stats().levelsWon != wins) wins = bot->stats().levelsWon, lastWinAt = now;
      if (now - lastWinAt > kLevelPatience) {
        stuck_ = true;
        stuckOn_ = tools::DescribeScreen();
        break;
      }
      if (engine.frameCount() % 600 == 0) eng::Debug::ClearCaptured();
    }
    lastDoing_ = bot->doing();
    played_ += bot->stats();
    won_ += bot->stats().levelsWon;
    frames_ += engine.frameCount();
    seconds_ += engine.unscaledTime();
    ++launches_;
    balanceAtExit_ = eng::Prefs::GetInt(Keys::Coins, 0);
  }

  SoakSettings s_;
  test::TempDir data_;
  CoinLedger ledger_;
  BoardWatch board_;
  std::unique_ptr<AdWeather> weather_;
  std::vector<Break> breaks_;
  tools::BotStats played_;
  long won_ = 0, frames_ = 0;
  double seconds_ = 0.0;
  int launches_ = 0;
  int32_t balanceAtExit_ = 0;
  bool stuck_ = false;
  std::string lastDoing_, stuckOn_;
};

void Soak::Print(double wall) const {
  const LedgerFigures& lf = ledger_.figures();
  std::printf("soak: %ld levels won in %.0f s of play over %d launches (%ld frames, %.1f s wall)\n", won_, seconds_,
              launches_, frames_, wall);
  std::printf("soak: bot: %s\n", tools::Describe(played_).c_str());
  std::printf("soak: faults injected %d:", weather_ ? weather_->total() : 0);
  if (weather_)
    for (const auto& [kind, n] : weather_->injected()) std::printf(" %s %d,", kind.c_str(), n);
  std::printf(
      "\nsoak: coins %d: grants %d, wins %d, purchases %d, multiplied %d, doubled %d, earned %lld, spent %lld\n",
      ledger_.balance(), lf.grants, lf.wins, lf.purchases, lf.multiplied, lf.doubled, static_cast<long long>(lf.earned),
      static_cast<long long>(lf.spent));
  std::printf("soak: invariant breaks %zu over %d frames watched\n", breaks_.size(), board_.framesWatched());
  for (size_t i = 0; i < breaks_.size() && i < kBreaksShown; ++i)
    std::printf("  frame %ld, level %d: %s (bot: %s)\n", breaks_[i].frame, breaks_[i].level, breaks_[i].what.c_str(),
                breaks_[i].doing.c_str());
}

TEST(Soak, BotPlaysLevelsWhileTheAdNetworkMisbehaves) {
  const SoakSettings s;
  std::printf("soak: seed %llu, %ld levels, a relaunch every %ld%s (LE_SOAK_SEED, LE_SOAK_LEVELS, LE_SOAK_RELAUNCH)\n",
              static_cast<unsigned long long>(s.seed), s.levels, s.relaunchEvery, s.calm ? ", calm" : "");
  const auto started = std::chrono::steady_clock::now();
  Soak soak(s);
  soak.Run();
  soak.Print(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

  EXPECT_FALSE(soak.stuck()) << "no level won for " << kLevelPatience << " s; the bot was at: " << soak.lastDoing()
                             << "; the game was on: " << soak.stuckOn();
  EXPECT_TRUE(soak.breaks().empty()) << soak.breaks().size() << " invariant breaks (seed " << s.seed << ")";
  EXPECT_EQ(soak.ledgerBalance(), soak.balanceAtExit());
}

// Past level 50 the layouts come round again (once an empty board opened there, which the
// bot had to leave through the settings): a long run through "next" plays on.
TEST(Soak, BotPlaysALevelPastTheLastLayout) {
  test::TempDir data;
  Launch game(data.path(), 1);
  ASSERT_TRUE(tools::OpenLevel(game.engine(), 50));
  const eng::Ref<tools::Bot> bot = tools::StartBot({.seed = 1});
  auto runUntil = [&](const std::function<bool()>& done, double seconds) {
    for (double end = game.engine().unscaledTime() + seconds; !done();) {
      if (game.engine().unscaledTime() > end) return false;
      game.engine().Step(kFrame);
    }
    return true;
  };
  EXPECT_TRUE(runUntil([&] { return bot->stats().levelsWon == 1; }, 60.0)) << bot->doing();
  EXPECT_EQ(bot->stats().noLayoutLevels, 0);
}

// Found by a long soak: the store was opened in a level just before its win and showed its
// "need coins" panel; the complete panel then came up over the store (the store made by the
// menu lies below the level's panels) and the bot tapped the hidden panel's OK for good. A
// player answers the complete panel on top, and so does the bot now.
TEST(Soak, BotGoesOnFromAWinOverTheOpenStore) {
  test::TempDir data;
  Launch game(data.path(), 1);
  content::BuildStore(GameContent());  // as the menu makes it, before any level
  ASSERT_TRUE(tools::OpenLevel(game.engine(), 0));
  auto run = [&](double seconds) {
    for (double end = game.engine().unscaledTime() + seconds; game.engine().unscaledTime() < end;)
      game.engine().Step(kFrame);
  };
  run(1.0);
  GamePlayManager& gpm = *GamePlayManager::instance;
  gpm.StoreInGp();
  eng::SetShown(Store::Instance->CoinsStorePanel, true);
  gpm.LevelComplate();
  run(2.5);
  ASSERT_TRUE(gpm.CompletePanel->activeInHierarchy());
  const eng::Ref<tools::Bot> bot = tools::StartBot({.seed = 1});
  for (double end = game.engine().unscaledTime() + 30.0; game.engine().unscaledTime() < end;) {
    game.engine().Step(kFrame);
    if (GamePlayManager* now = GamePlayManager::instance.get(); now && now != &gpm) break;
  }
  EXPECT_NE(GamePlayManager::instance.get(), &gpm)
      << "the bot left the won level; it was at: " << bot->doing() << "; the game was on: " << tools::DescribeScreen();
}

}  // namespace
}  // namespace soak
