// The save: values survive reopening, a killed writer loses nothing it reported done, and a
// corrupt file is moved aside (kept) while the game starts fresh.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/Prefs.h"
#include "tests/support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

// Opens eng::PrefsStore on temporary folders and checks what a later store on the same folder
// finds after a normal close, over a damaged file and after the writing process was killed. Stores
// sit in inner scopes so that one is closed before its file is altered or reopened. Damage must
// not keep a store from opening: ok() stays true and movedAside() names the file that was kept.
// The last test reaches the same storage through the eng::Prefs facade.
TEST(Prefs, AbsentKeysReadTheDefaultAndWritesSurviveReopening) {
  test::TempDir dir;
  {
    eng::PrefsStore store(dir.path());
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store.GetInt("Coins", 0), 0);
    EXPECT_FALSE(store.HasKey("Coins"));
    store.SetInt("Coins", 250);
    store.SetInt("Coins", -7);
    store.SetInt("Key with 'quotes'; DROP TABLE prefs;--", 3);
    store.SetInt("Big", INT32_MAX);
  }
  eng::PrefsStore again(dir.path());
  EXPECT_EQ(again.GetInt("Coins", 0), -7);
  EXPECT_EQ(again.GetInt("Key with 'quotes'; DROP TABLE prefs;--", 0), 3);
  EXPECT_EQ(again.GetInt("Big", 0), INT32_MAX);
  EXPECT_EQ(again.GetInt("coins", 0), 0) << "keys are case-sensitive";
}

TEST(Prefs, CorruptFileIsMovedAsideAndGameStartsFresh) {
  test::TempDir dir;
  const fs::path file = fs::path(dir.path()) / "prefs.sqlite3";
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database, it is a scribbled-over save file";
  }
  eng::PrefsStore store(dir.path());
  ASSERT_TRUE(store.ok());
  EXPECT_FALSE(store.movedAside().empty());
  EXPECT_NE(store.message().find("moved to"), std::string::npos);
  ASSERT_TRUE(fs::exists(store.movedAside()));
  std::ifstream kept(store.movedAside());
  std::string first;
  std::getline(kept, first);
  EXPECT_EQ(first, "this is not a database, it is a scribbled-over save file");
  EXPECT_EQ(store.GetInt("Coins", 0), 0);
  EXPECT_TRUE(store.SetInt("Coins", 5));
}

TEST(Prefs, TruncatedDatabaseIsMovedAside) {
  test::TempDir dir;
  {
    eng::PrefsStore store(dir.path());
    for (int i = 0; i < 200; ++i) store.SetInt("k" + std::to_string(i), i);
  }
  const fs::path file = fs::path(dir.path()) / "prefs.sqlite3";
  // Fold the journal in, then cut the file in half.
  { eng::PrefsStore checkpoint(dir.path()); }
  // SQLite's write-ahead files could supply intact pages again, so they have to go before the main
  // file is damaged.
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  const auto size = fs::file_size(file);
  if (size > 4096) fs::resize_file(file, size / 2 + 100);
  {
    // Opening for both reading and writing keeps the existing bytes; out alone would empty the
    // file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // An SQLite file begins with a 100-byte header. Writing after it leaves a file that still
    // looks like a database but has broken content.
    f.seekp(100);
    for (int i = 0; i < 4000; ++i) f.put(static_cast<char>(0xA5));
  }
  eng::PrefsStore store(dir.path());
  EXPECT_TRUE(store.ok());
  EXPECT_FALSE(store.movedAside().empty());
}

// A child writes a stream of values and reports each one after SetInt returns; the parent
// kills it mid-stream, reopens the save and finds every reported write.
TEST(Prefs, KilledWriterLosesNoReportedWrite) {
  // The fixed seed repeats the same targets and delays on each run, though the exact write the
  // kill lands on still depends on timing.
  std::mt19937 rng(12345);
  for (int round = 0; round < 5; ++round) {
    test::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child stays in its loop until it is killed or leaves through _exit, so it never returns
    // into the test runner.
    if (pid == 0) {
      close(fds[0]);
      eng::PrefsStore store(dir.path());
      for (int i = 1;; ++i) {
        store.SetInt("Coins", i);
        store.SetInt("Item" + std::to_string(i % 50), i);
        // Reported only after both SetInt calls have returned, so each number the parent reads
        // stands for two finished writes.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    // While the parent held its own write end open, the draining loop below would never see the
    // end of the pipe.
    close(fds[1]);
    const int wanted = 20 + static_cast<int>(rng() % 200);
    int last = 0, v = 0;
    while (last < wanted && read(fds[0], &v, sizeof v) == sizeof v) last = v;
    usleep(rng() % 3000);
    kill(pid, SIGKILL);
    while (read(fds[0], &v, sizeof v) == sizeof v) last = v;  // drain what it reported
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Makes sure the child died from the signal and did not leave early through _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::PrefsStore store(dir.path());
    ASSERT_TRUE(store.ok());
    EXPECT_TRUE(store.movedAside().empty()) << store.message();
    // Not an equality, because the child may have stored values it had no time to report. With
    // last = 73, Item23 holds 73 or a later value such as 123.
    EXPECT_GE(store.GetInt("Coins", 0), last) << "round " << round;
    EXPECT_GE(store.GetInt("Item" + std::to_string(last % 50), 0), last);
  }
}

TEST(Prefs, GameFacadeUsesTheOpenedFolder) {
  test::TestDriver driver;
  eng::Prefs::SetInt("FirstTimeEnter", 1);
  EXPECT_EQ(eng::Prefs::GetInt("FirstTimeEnter"), 1);
  EXPECT_TRUE(fs::exists(fs::path(driver.dataDir()) / "prefs.sqlite3"));
}

}  // namespace
