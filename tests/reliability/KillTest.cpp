// The kill test: the real game, playing by itself (--bot), is killed with SIGKILL at random
// moments, some of them right after it reported a save, and started again on the same
// save. Every save it reported ("saved KEY VALUE" on stdout, written once the value is on
// disk) must be in the save after the kill; only the one write the kill fell behind can be on
// disk unreported (a batch, such as a win's coins, unlock and challenges, is one write), and
// a purchase must never be owned without being paid.
//   LE_KILLS=N       kills (default 30)
//   LE_KILL_SEED=S   seed of the kill moments and of the game's runs (printed)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/engine/Prefs.h"
#include "tests/reliability/Spawn.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr double kLongestRun = 4.0;        // s of wall time before a kill waiting for its cue comes anyway
constexpr int32_t kStartingCoins = 20000;  // so the bot can buy whenever it visits the store

struct Save {
  std::string key;
  int32_t value;
};

/// One run of the game, its stdout read line by line.
class GameRun {
 public:
  GameRun(const std::string& dataDir, const std::string& errFile, uint64_t seed, long frames = 0) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {LE_GAME_BINARY,
                                     "--headless",
                                     "--bot",
                                     "--trace-saves",
                                     "--data-dir=" + dataDir,
                                     "--content=" + test::ContentDir(),
                                     "--seed=" + std::to_string(seed)};
    if (frames > 0) args.push_back("--frames=" + std::to_string(frames));
    pid_ = reliability::Spawn(args, fds[1], fds[0], errFile);
    close(fds[1]);
    out_ = fds[0];
  }
  ~GameRun() {
    if (pid_ > 0 && !reaped_) Kill();
    if (out_ >= 0) close(out_);
  }

  /// Reads what is there within `seconds`; false once the game's stdout has closed.
  bool Read(double seconds, std::vector<Save>& saves) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return true;
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending_.find('\n')) != std::string::npos; pending_.erase(0, nl + 1)) {
      std::istringstream line(pending_.substr(0, nl));
      std::string word;
      Save s;
      if (line >> word >> s.key >> s.value && word == "saved") saves.push_back(s);
    }
    return true;
  }
  /// SIGKILL, then everything it wrote before it died.
  void Kill(std::vector<Save>* saves = nullptr) {
    ::kill(pid_, SIGKILL);
    Wait();
    if (saves)
      while (Read(0.5, *saves)) {
      }
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string pending_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

/// The ownership key of an item bought for coins (item 0 of each category is free).
class Catalogue {
 public:
  Catalogue() {
    const content::StoreCatalogue& c = content::LoadContent(test::ContentDir()).store;
    for (const std::string& prefix : {c.ropes.prefix, c.pins.prefix, c.boards.prefix}) prefixes_.push_back(prefix);
  }
  bool IsBought(const Save& s) const { return s.value == 1 && Item(s.key) > 0; }
  bool IsFreeItem(const Save& s) const { return s.value == 1 && Item(s.key) == 0; }

 private:
  /// The item index of an ownership key, or -1.
  int Item(const std::string& key) const {
    for (const std::string& p : prefixes_)
      if (key.size() > p.size() && key.compare(0, p.size(), p) == 0) return std::atoi(key.c_str() + p.size());
    return -1;
  }
  std::vector<std::string> prefixes_;
};

struct Figures {
  int kills = 0, killsAfterASave = 0, killsInTheStore = 0, savesReported = 0, keysChecked = 0, inFlight = 0, lost = 0;
  int purchasesReported = 0, unpaid = 0;
};

TEST(Kill, EverySaveReportedBeforeAKillIsThereAfterTheRestart) {
  const long kills = test::EnvNumber("LE_KILLS", 30);
  const uint64_t seed = static_cast<uint64_t>(test::EnvNumber("LE_KILL_SEED", 7));
  std::printf("kill: seed %llu, %ld kills (LE_KILL_SEED, LE_KILLS)\n", static_cast<unsigned long long>(seed), kills);
  std::mt19937_64 rng(seed);
  test::TempDir data;
  const std::string errFile = data.path() + "/stderr.txt";
  const std::string saveDir = data.path() + "/save";
  const Catalogue catalogue;
  Figures fig;
  {
    // A player with coins to spend, past the first-run grant (which would reset them).
    eng::PrefsStore seed(saveDir);
    seed.SetInt("Coins", kStartingCoins);
    seed.SetInt("FirstTimeEnter", 1);
  }
  // The last value reported for each key, over every run.
  std::map<std::string, int32_t> reported = {{"Coins", kStartingCoins}, {"FirstTimeEnter", 1}};

  for (long k = 0; k < kills; ++k) {
    // Every value each key has held in this run: a save back at one of them has lost a write.
    std::map<std::string, std::set<int32_t>> held;
    for (const auto& [key, value] : reported) held[key] = {value};
    std::vector<Save> saves;
    {
      GameRun game(saveDir, errFile, seed + static_cast<uint64_t>(k));
      // A third of the kills come at a moment of the clock, a third right after a save was
      // reported (the next may be on its way to the disk), a third during a visit to the
      // store, which writes its free items as it opens and the purchases after that.
      const int mode = std::uniform_int_distribution<int>(0, 2)(rng);
      const double at = std::uniform_real_distribution<double>(0.2, 2.0)(rng);
      const size_t afterSaves = static_cast<size_t>(std::uniform_int_distribution<int>(1, 25)(rng));
      const double inStore = std::uniform_real_distribution<double>(0.0, 0.4)(rng);
      const auto start = std::chrono::steady_clock::now();
      double storeOpenedAt = -1.0;
      bool alive = true;
      for (;;) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (storeOpenedAt < 0 && !saves.empty() && catalogue.IsFreeItem(saves.back())) storeOpenedAt = elapsed;
        if (mode == 0 && elapsed >= at) break;
        if (mode == 1 && saves.size() >= afterSaves) break;
        if (mode == 2 && storeOpenedAt >= 0 && elapsed >= storeOpenedAt + inStore) break;
        if (elapsed >= kLongestRun || !alive) break;
        alive = game.Read(mode == 0 ? std::max(0.0, at - elapsed) : 0.01, saves);
      }
      const bool onCue = mode == 1 ? saves.size() >= afterSaves : mode == 2 && storeOpenedAt >= 0;
      ASSERT_TRUE(alive) << "the game ended before it was killed:\n" << ReadFile(errFile);
      game.Kill(&saves);
      ++fig.kills;
      fig.killsAfterASave += mode == 1 && onCue;
      fig.killsInTheStore += mode == 2 && onCue;
    }
    fig.savesReported += static_cast<int>(saves.size());
    for (const Save& s : saves) {
      reported[s.key] = s.value;
      held[s.key].insert(s.value);
      if (catalogue.IsBought(s)) ++fig.purchasesReported;
    }

    eng::PrefsStore store(saveDir);
    ASSERT_TRUE(store.ok()) << store.message();
    ASSERT_TRUE(store.movedAside().empty()) << "the save was found broken after kill " << k << ": " << store.message();
    int differing = 0, rolledBack = 0;
    for (const auto& [key, value] : reported) {
      ++fig.keysChecked;
      const int32_t stored = store.GetInt(key, 0);
      if (stored == value) continue;
      ++differing;
      rolledBack += held[key].count(stored) > 0;
      std::printf("kill %ld: %s is %d in the save, %d was reported last\n", k, key.c_str(), stored, value);
    }
    // The write the kill fell behind may be on disk without its lines: its keys hold values
    // never reported. A key back at an earlier value lost a reported write, unless it is the
    // only key that differs (that write may have set it back).
    fig.inFlight += differing > 0;
    fig.lost += differing > 1 ? rolledBack : 0;
    // A purchase writes the item, then the balance; the last line being an item means the
    // kill fell between them, and the balance must not be the one from before the purchase.
    if (!saves.empty() && catalogue.IsBought(saves.back()) && reported.count("Coins") &&
        store.GetInt("Coins", 0) == reported["Coins"]) {
      ++fig.unpaid;
      std::printf("kill %ld: %s is owned but its price never left the balance (%d)\n", k, saves.back().key.c_str(),
                  reported["Coins"]);
    }
    // The next run starts from the save as it is, so that is what counts from now on.
    for (auto& [key, value] : reported) value = store.GetInt(key, 0);
  }

  // The game still starts from the save the kills left, plays, and ends cleanly.
  GameRun last(saveDir, errFile, seed + static_cast<uint64_t>(kills), 600);
  std::vector<Save> saves;
  while (last.Read(5.0, saves)) {
  }
  const int status = last.Wait();
  const std::string err = ReadFile(errFile);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  EXPECT_EQ(err.find("moved"), std::string::npos) << err;

  std::printf(
      "kill: %d kills (%d right after a save, %d in the store), %d saves reported, "
      "%d checks after restarts, %d writes in flight, %d lost; %d purchases reported, %d owned unpaid\n",
      fig.kills, fig.killsAfterASave, fig.killsInTheStore, fig.savesReported, fig.keysChecked, fig.inFlight, fig.lost,
      fig.purchasesReported, fig.unpaid);
  EXPECT_EQ(fig.lost, 0);
  EXPECT_EQ(fig.unpaid, 0);
}

}  // namespace
