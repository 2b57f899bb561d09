// Values read from a damaged or edited save: each one outside its key's range is brought
// back into it when the save opens, with one log line naming the key, and the mend is saved;
// values in range, and keys that are not the game's, are left as they are. A value that is
// not a whole number is named too.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/SaveRanges.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

struct Read {
  int64_t stored;  ///< as the file holds it (an edited file can hold any integer)
  int32_t read;    ///< what the game reads; logged and saved when it differs
};

struct Case {
  const char* key;
  std::vector<Read> reads;
};

const Case kCases[] = {
    // Balances: to the nearer end; a value beyond 32 bits is read saturated.
    {"Coins", {{-50, 0}, {12345, 12345}, {kMost, kMost}, {5'000'000'000, kMost}}},
    {"Diamonds", {{-1, 0}}},
    // Progress: bound by the last layout (10 layouts here).
    {"UnlockLevel0", {{kMost, 9}, {-3, 0}, {9, 9}}},
    {"UnlockLevel2", {{12, 9}}},
    // Flags: any other value goes to 0, which means what it meant.
    {"FirstTimeEnter", {{7, 0}, {1, 1}}},
    {"MusicStatus", {{2, 0}}},
    {"SoundStatus", {{-1, 0}}},
    {"AdsConsent", {{5, 0}}},
    {"LoadReward", {{3, 0}}},
    {"canShowAppOpen", {{1, 0}}},
    // Ownership: a flag per item number; without one, or with more after it, no such key.
    {"RopeSkin3", {{2, 0}, {1, 1}}},
    {"RopeSkin", {{4, 4}}},
    {"RopeSkinX3", {{4, 4}}},
    // Best results: a damaged best is no result, not a win in 999 moves.
    {"BestMoves0_2", {{7, 7}, {999, 999}, {1000, 0}, {-4, 0}}},
    {"BestMoves12_345", {{kMost, 0}}},
    {"BestMoves0_", {{5000, 5000}}},  // not the shape of a best-result key
    {"BestMoves_2", {{5000, 5000}}},
    {"BestMoves0_2x", {{5000, 5000}}},
    // Star bonuses paid: 0 to 3; a damaged one pays again rather than never.
    {"StarsPaid0_4", {{2, 2}, {3, 3}, {4, 0}, {-1, 0}}},
    {"StarsPaid0_", {{9, 9}}},
    // A tip seen: a flag per layout.
    {"TipSeen3", {{1, 1}, {2, 0}}},
    // Challenges: progress up to each target, a claim is a flag.
    {"ChallengeProgress0", {{5, 5}, {6, 5}, {-2, 0}}},
    {"ChallengeProgress2", {{kMost, 10}}},
    {"ChallengeClaimed1", {{1, 1}, {7, 0}}},
    // Not the game's: left alone unless it does not fit 32 bits.
    {"SomethingElse", {{-9, -9}, {-6'000'000'000, std::numeric_limits<int32_t>::min()}}},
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
  for (const Case& c : kCases)
    for (const Read& r : c.reads) {
      SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(r.stored));
      const bool mended = r.read != r.stored;
      test::TempDir dir;
      WriteRaw(dir.path(), c.key, r.stored);
      eng::Debug::ClearCaptured();
      eng::Prefs::Open(dir.path());
      EXPECT_EQ(SaveRanges::Check(limits), mended ? 1 : 0);
      EXPECT_EQ(eng::Prefs::GetInt(c.key, -1), r.read);
      EXPECT_EQ(LinesNaming(c.key), mended ? 1u : 0u);
      eng::Prefs::Close();
      eng::PrefsStore again(dir.path());
      EXPECT_EQ(again.GetInt(c.key, -1), r.read) << "the mend is saved";
    }
}

// An edited file can hold text, a real or a blob where a number belongs. The game reads each
// as SQLite converts it; the value is named in one line and saved back as that whole number
// (or as its range says, when the conversion is out of range).
struct NotWhole {
  const char* key;
  const char* literal;  ///< SQL for the stored value
  int32_t read;
  const char* line;  ///< the log line, or "" for none
};

const NotWhole kNotWhole[] = {
    {"Coins", "'lots'", 0, "Save: \"Coins\" held \"lots\", not a whole number; it now holds 0."},
    {"Coins", "12.75", 12, "Save: \"Coins\" held 12.75, not a whole number; it now holds 12."},
    {"Coins", "-3.5", 0, "Save: \"Coins\" held -3.5, outside 0 to 2147483647; it now holds 0."},
    {"UnlockLevel0", "'7'", 7, ""},  // the column's affinity stores numeric text as a number
    {"MusicStatus", "'o' || char(10) || 'n'", 0,
     "Save: \"MusicStatus\" held \"o?n\", not a whole number; it now holds 0."},
    {"SomethingElse", "x'00ff'", 0,
     "Save: \"SomethingElse\" held a blob of 2 bytes, not a whole number; it now holds 0."},
};

TEST(SaveRanges, ValuesThatAreNotWholeNumbersAreNamedOnceAndSavedAsTheGameReadsThem) {
  const SaveRanges::Limits limits{10, {}};
  for (const NotWhole& c : kNotWhole) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.literal);
    test::TempDir dir;
    { eng::PrefsStore create(dir.path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    const std::string insert = "INSERT INTO prefs(key, value) VALUES('" + std::string(c.key) + "', " + c.literal + ");";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    eng::Debug::ClearCaptured();
    eng::Prefs::Open(dir.path());
    SaveRanges::Check(limits);
    EXPECT_EQ(eng::Prefs::GetInt(c.key, -1), c.read);
    const auto& lines = eng::Debug::CapturedTexts();
    const bool logged = std::find(lines.begin(), lines.end(), std::string(c.line)) != lines.end();
    EXPECT_EQ(LinesNaming(c.key), *c.line ? 1u : 0u);
    if (*c.line) {
      EXPECT_TRUE(logged) << "expected: " << c.line;
    }
    eng::Prefs::Close();
    eng::Debug::ClearCaptured();
    eng::Prefs::Open(dir.path());
    SaveRanges::Check(limits);
    EXPECT_EQ(eng::Prefs::GetInt(c.key, -1), c.read);
    EXPECT_EQ(LinesNaming(c.key), 0u) << "the mend is saved as a whole number";
    eng::Prefs::Close();
  }
}

// Progress follows the number of layouts the content has.
TEST(SaveRanges, ProgressIsBoundByTheLayoutCount) {
  for (int32_t layouts : {1, 10, 50}) {
    const auto table = SaveRanges::Table({layouts, {}});
    const auto progress =
        std::find_if(table.begin(), table.end(), [](const eng::ValueRange& r) { return r.Matches("UnlockLevel0"); });
    ASSERT_NE(progress, table.end());
    EXPECT_EQ(progress->min, 0);
    EXPECT_EQ(progress->max, layouts - 1);
  }
}

}  // namespace
