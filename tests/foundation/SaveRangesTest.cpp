// Values read from a damaged or edited save: each one outside its key's range is brought
// back into it when the save opens, with one log line naming the key, and the mend is saved;
// values in range, and keys that are not the game's, are left as they are.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/SaveRanges.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

struct Case {
  const char* key;
  int64_t stored;  ///< as the file holds it (an edited file can hold any integer)
  int32_t read;
  bool logged;
};

const Case kCases[] = {
    {"Coins", -50, 0, true},
    {"Coins", 12345, 12345, false},
    {"Coins", kMost, kMost, false},
    {"Coins", 5'000'000'000, kMost, true},
    {"Diamonds", -1, 0, true},
    {"UnlockLevel0", kMost, 9, true},
    {"UnlockLevel0", -3, 0, true},
    {"UnlockLevel0", 9, 9, false},
    {"UnlockLevel2", 12, 9, true},
    {"FirstTimeEnter", 7, 0, true},
    {"FirstTimeEnter", 1, 1, false},
    {"MusicStatus", 2, 0, true},
    {"SoundStatus", -1, 0, true},
    {"AdsConsent", 5, 0, true},
    {"LoadReward", 3, 0, true},
    {"canShowAppOpen", 1, 0, true},
    {"RopeSkin3", 2, 0, true},
    {"RopeSkin3", 1, 1, false},
    {"RopeSkin", 4, 4, false},        // no item number: not an ownership key
    {"SomethingElse", -9, -9, false},  // not the game's
    {"SomethingElse", -6'000'000'000, std::numeric_limits<int32_t>::min(), true},
};

void WriteRaw(const std::string& dir, const std::string& key, int64_t value) {
  { eng::PrefsStore create(dir); }  // the file and its table, as the game makes them
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* put = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2);", -1, &put, nullptr), SQLITE_OK);
  sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(put, 2, value);
  EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(db);
}

size_t LinesNaming(const std::string& key) {
  size_t n = 0;
  for (const std::string& line : eng::Debug::CapturedTexts()) n += line.find("\"" + key + "\"") != std::string::npos;
  return n;
}

TEST(SaveRanges, OutOfRangeValuesComeBackIntoRangeWithOneLineEach) {
  const SaveRanges::Limits limits{10, {"RopeSkin", "PinSkin", "BoardSkin"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    test::TempDir dir;
    WriteRaw(dir.path(), c.key, c.stored);
    eng::Debug::ClearCaptured();
    eng::Prefs::Open(dir.path());
    EXPECT_EQ(SaveRanges::Check(limits), c.logged ? 1 : 0);
    EXPECT_EQ(eng::Prefs::GetInt(c.key, -1), c.read);
    EXPECT_EQ(LinesNaming(c.key), c.logged ? 1u : 0u);
    eng::Prefs::Close();
    eng::PrefsStore again(dir.path());
    EXPECT_EQ(again.GetInt(c.key, -1), c.read) << "the mend is saved";
  }
}

// Progress follows the number of layouts the content has.
TEST(SaveRanges, ProgressIsBoundByTheLayoutCount) {
  for (int32_t layouts : {1, 10, 50}) {
    const auto table = SaveRanges::Table({layouts, {}});
    bool found = false;
    for (const auto& r : table)
      if (r.key == "UnlockLevel" && r.family) {
        found = true;
        EXPECT_EQ(r.min, 0);
        EXPECT_EQ(r.max, layouts - 1);
      }
    EXPECT_TRUE(found);
  }
}

}  // namespace
