// Ad events and logging: GA_Log over every value against the name table, the vocabulary's
// block boundaries, and Logging's text forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEventLog.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "platform/engine/Log.h"

namespace {

// These tests pin the numbers and exact spellings of the ad events by writing both out here
// instead of taking them from the code under test. The table of value ranges is first unfolded
// into one expected line per value, then compared with what GA_Log writes. Results are read back
// through static calls from two shared stores, the captured debug lines and the recent ad events,
// so a test that reads one clears it before acting. Adding or renumbering an event means changing
// the table, the fixed size 207 and the marks together.
struct Row {
  int from, to;
  std::vector<std::string> lines;  ///< one per value; empty: the values write nothing
};

// The name table, row by row as the game's reference gives it.
const std::vector<Row> kTable = {
    {0, 0, {"Admob_Initializing"}},
    {1, 1, {"Admob_Initialized"}},
    {2, 4, {"Admob_iAd_Request_H_Ecpm", "Admob_iAd_Request_M_Ecpm", "Admob_iAd_Request_L_Ecpm"}},
    {5, 7, {"Admob_vAd_Request_H_Ecpm", "Admob_vAd_Request_M_Ecpm", "Admob_vAd_Request_L_Ecpm"}},
    {8, 10, {"Admob_rAd_Request_H_Ecpm", "Admob_rAd_Request_M_Ecpm", "Admob_rAd_Request_L_Ecpm"}},
    {11, 16, {}},
    {17, 19, {"Admob_iAd_Loaded_H_Ecpm", "Admob_iAd_Loaded_M_Ecpm", "Admob_iAd_Loaded_L_Ecpm"}},
    {20, 22, {"Admob_vAd_Loaded_H_ECPM", "Admob_vAd_Loaded_M_ECPM", "Admob_vAd_Loaded_L_ECPM"}},
    {23, 23, {"Admob_rAd_Loaded_H_Ecpm"}},
    {24, 31, {}},
    {32, 34, {"Admob_iAd_ShowCall_H_Ecpm", "Admob_iAd_ShowCall_M_Ecpm", "Admob_iAd_ShowCall_L_Ecpm"}},
    {35, 37, {"Admob_vAd_ShowCall_H_Ecpm", "Admob_vAd_ShowCall_M_Ecpm", "Admob_vAd_ShowCall_L_Ecpm"}},
    {38, 40, {"Admob_rAd_ShowCall_H_Ecpm", "Admob_rAd_ShowCall_M_Ecpm", "Admob_rAd_ShowCall_L_Ecpm"}},
    {41, 46, {}},
    {47, 49, {"Admob_iAd_WillDisplay_H_Ecpm", "Admob_iAd_WillDisplay_M_Ecpm", "Admob_iAd_WillDisplay_L_Ecpm"}},
    {50, 52, {"Admob_vAd_WillDisplay_H_Ecpm", "Admob_vAd_WillDisplay_M_Ecpm", "Admob_vAd_WillDisplay_L_Ecpm"}},
    {53, 55, {"Admob_rAd_WillDisplay_H_Ecpm", "Admob_rAd_WillDisplay_M_Ecpm", "Admob_rAd_WillDisplay_L_Ecpm"}},
    {56, 61, {}},
    {62, 64, {"Admob_iAd_Displayed_H_Ecpm", "Admob_iAd_Displayed_M_Ecpm", "Admob_iAd_Displayed_L_Ecpm"}},
    {65, 67, {"Admob_vAd_Displayed_H_Ecpm", "Admob_vAd_Displayed_M_Ecpm", "Admob_vAd_Displayed_L_Ecpm"}},
    {68, 70, {"Admob_rAd_Displayed_H_Ecpm", "Admob_rAd_Displayed_M_Ecpm", "Admob_rAd_Displayed_L_Ecpm"}},
    {71, 76, {}},
    {77, 79, {"Admob_iAd_NoInventory_H_Ecpm", "Admob_iAd_NoInventory_M_Ecpm", "Admob_iAd_NoInventory_L_Ecpm"}},
    {80, 82, {"Admob_vAd_NoInventory_H_Ecpm", "Admob_vAd_NoInventory_M_Ecpm", "Admob_vAd_NoInventory_L_Ecpm"}},
    {83, 85, {"Admob_rAd_NoInventory_H_Ecpm", "Admob_rAd_NoInventory_M_Ecpm", "Admob_rAd_NoInventory_L_Ecpm"}},
    {86, 91, {}},
    {92, 94, {"Admob_rAd_Started_H_Ecpm", "Admob_rAd_Started_M_Ecpm", "Admob_rAd_Started_L_Ecpm"}},
    {95, 95, {"Admob_rAd_Reward_H_Ecpm"}},
    {96, 96, {"Admob_rAd_Reward_M_Ecpm"}},
    {97, 100, {}},
    {101, 101, {"Admob_iAd_Clicked"}},
    {102, 102, {"Admob_vAd_Clicked"}},
    {103, 103, {"Admob_rAd_Clicked"}},
    {104, 109, {}},
    {110, 112, {"Admob_iAd_Closed_H_Ecpm", "Admob_iAd_Closed_M_Ecpm", "Admob_iAd_Closed_L_Ecpm"}},
    {113, 115, {"Admob_vAd_Closed_H_Ecpm", "Admob_vAd_Closed_M_Ecpm", "Admob_vAd_Closed_L_Ecpm"}},
    {116, 118, {"Admob_rAd_Closed_H_Ecpm", "Admob_rAd_Closed_M_Ecpm", "Admob_rAd_Closed_L_Ecpm"}},
    {119, 124, {}},
    {125, 125, {"Admob_Adapters_Initialized"}},
    {126, 126, {"Admob_Adapters_NotInitialized"}},
    {127, 127, {"Admob_rAd_RewardFailedToShow"}},
    {128, 130, {"Admob_SB_Request_H_Ecpm", "Admob_SB_Request_M_Ecpm", "Admob_SB_Request_L_Ecpm"}},
    {131, 133, {"Admob_AB_Request_H_Ecpm", "Admob_AB_Request_M_Ecpm", "Admob_AB_Request_L_Ecpm"}},
    {134, 136, {"Admob_SMB_Request_H_Ecpm", "Admob_SMB_Request_M_Ecpm", "Admob_SMB_Request_L_Ecpm"}},
    {137, 139, {"Admob_MB_Request_H_Ecpm", "Admob_MB_Request_M_Ecpm", "Admob_MB_Request_L_Ecpm"}},
    {140, 142, {"Admob_SB_ShowCall_H_Ecpm", "Admob_SB_ShowCall_M_Ecpm", "Admob_SB_ShowCall_L_Ecpm"}},
    {143, 145, {"Admob_AB_ShowCall_H_Ecpm", "Admob_AB_ShowCall_M_Ecpm", "Admob_AB_ShowCall_L_Ecpm"}},
    {146, 148, {"Admob_SMB_ShowCall_H_Ecpm", "Admob_SMB_ShowCall_M_Ecpm", "Admob_SMB_ShowCall_L_Ecpm"}},
    {149, 151, {"Admob_MB_ShowCall_H_Ecpm", "Admob_MB_ShowCall_M_Ecpm", "Admob_MB_ShowCall_L_Ecpm"}},
    {152, 154, {"Admob_SB_Loaded_H_Ecpm", "Admob_SB_Loaded_M_Ecpm", "Admob_SB_Loaded_L_Ecpm"}},
    {155, 157, {"Admob_AB_Loaded_H_Ecpm", "Admob_AB_Loaded_M_Ecpm", "Admob_AB_Loaded_L_Ecpm"}},
    {158, 160, {"Admob_SMB_Loaded_H_Ecpm", "Admob_SMB_Loaded_M_Ecpm", "Admob_SMB_Loaded_L_Ecpm"}},
    {161, 163, {"Admob_MB_Loaded_H_Ecpm", "Admob_MB_Loaded_M_Ecpm", "Admob_MB_Loaded_L_Ecpm"}},
    {164, 166, {"Admob_SB_NoInventory_H_Ecpm", "Admob_SB_NoInventory_M_Ecpm", "Admob_SB_NoInventory_L_Ecpm"}},
    {167, 169, {"Admob_AB_NoInventory_H_Ecpm", "Admob_AB_NoInventory_M_Ecpm", "Admob_AB_NoInventory_L_Ecpm"}},
    {170, 172, {"Admob_SMB_NoInventory_H_Ecpm", "Admob_SMB_NoInventory_M_Ecpm", "Admob_SMB_NoInventory_L_Ecpm"}},
    {173, 175, {"Admob_MB_NoInventory_H_Ecpm", "Admob_MB_NoInventory_M_Ecpm", "Admob_MB_NoInventory_L_Ecpm"}},
    {176, 178, {"Admob_SB_Displayed_H_Ecpm", "Admob_SB_Displayed_M_Ecpm", "Admob_SB_Displayed_L_Ecpm"}},
    {179, 181, {"Admob_AB_Displayed_H_Ecpm", "Admob_AB_Displayed_M_Ecpm", "Admob_AB_Displayed_L_Ecpm"}},
    {182, 184, {"Admob_SMB_Displayed_H_Ecpm", "Admob_SMB_Displayed_M_Ecpm", "Admob_SMB_Displayed_L_Ecpm"}},
    {185, 187, {"Admob_MB_Displayed_H_Ecpm", "Admob_MB_Displayed_M_Ecpm", "Admob_MB_Displayed_L_Ecpm"}},
    {188, 204, {}},
    {205, 205, {"Tarn >> Admob_iad_ShowCall_Offline"}},
    {206, 206, {}},
};

TEST(AdEvents, GA_LogOverAllValuesWritesTheNameTable) {
  // An empty string stands for a value that must write nothing, which is how rows without names
  // end up after unfolding.
  std::vector<std::string> expected(207);
  std::vector<bool> covered(207, false);
  for (const Row& r : kTable)
    for (int v = r.from; v <= r.to; ++v) {
      // Catches rows that overlap, where a later row would otherwise silently replace the
      // expectation of an earlier one.
      ASSERT_FALSE(covered[v]) << v;
      covered[v] = true;
      // A single name serves the whole row; otherwise the offset in the range picks it, so in row
      // 2 to 4 the value 3 takes lines[1], the M name. With several names, at() throws if the row
      // has fewer names than values, instead of reading past the end.
      if (!r.lines.empty()) expected[v] = r.lines.size() == 1 ? r.lines[0] : r.lines.at(v - r.from);
    }
  // Catches gaps between rows. Without it a forgotten value would look the same as one that is
  // meant to write nothing.
  for (int v = 0; v < 207; ++v) ASSERT_TRUE(covered[v]) << v;

  // Runs over the enum's own count while expected has 207 entries, so the two must agree. The
  // vocabulary test ties them together by placing the last event at 206 and at the count minus
  // one.
  for (int v = 0; v < kAdmobGAEventCount; ++v) {
    SCOPED_TRACE(v);
    // Both stores are emptied for each value, so a line or event left by the value before cannot
    // satisfy or spoil this check.
    eng::Debug::ClearCaptured();
    ads::AdEventLog::Clear();
    AdmobGA_Helper::GA_Log(static_cast<AdmobGAEvents>(v));
    const auto lines = eng::Debug::CapturedTexts();
    // The message after a passing expectation is not evaluated, so front() runs only when there is
    // a line to show. The other branch compares the whole list, so an extra line fails as well as
    // a wrong one.
    if (expected[v].empty())
      EXPECT_TRUE(lines.empty()) << lines.front();
    else
      EXPECT_EQ(lines, std::vector<std::string>{expected[v]});
    const auto noted = ads::AdEventLog::Recent();
    // An assertion rather than an expectation, because the next line reads the first element. It
    // also holds for values without a name: they stay out of the debug log but are still
    // remembered.
    ASSERT_EQ(noted.size(), 1u) << "every report is remembered, named or not";
    EXPECT_EQ(static_cast<int>(noted[0].value), v);
  }
}

TEST(AdEvents, VocabularyBlocksStartWhereTheyShould) {
  struct Mark {
    int value;
    const char* name;
  };
  // Samples sit mostly at the edges of blocks, where an inserted or lost enumerator shows up: 16
  // and 17 are the last load and the first loaded event, 187 and 188 the last displayed and the
  // first clicked banner. The spellings, uneven case included, must match the enumerators' text
  // exactly.
  const Mark marks[] = {{0, "Initializing"},
                        {2, "LoadInterstitialHighAd"},
                        {16, "LoadAppOpenLowAd"},
                        {17, "InterstitialAdLoadedHigh"},
                        {79, "InterstitialAdNoInventorylow"},
                        {92, "RewardedAdStarted_H_ECPM"},
                        {101, "InterstitialAdClicked"},
                        {110, "InterstitialAdClosed_High_ECPM"},
                        {125, "AdaptersInitialized"},
                        {127, "RewardedAdFailedToShow"},
                        {128, "LoadSmallBanner_H_Ecpm"},
                        {187, "MediumBannerDisplayed_L_Ecpm"},
                        {188, "SmallBannerClicked"},
                        {203, "MediumBannerClosed_L_Ecpm"},
                        {204, "SmallBannerOflline"},
                        {205, "InterstialOffline"},
                        {206, "RewardOFline"}};
  // Compares characters, not pointers, so it does not matter where ToString keeps its strings.
  for (const auto& m : marks) EXPECT_STREQ(ToString(static_cast<AdmobGAEvents>(m.value)), m.name);
  // The count is one past the last enumerator: 206 is 207 - 1. An event appended after
  // RewardOFline with the count raised breaks this line.
  EXPECT_EQ(static_cast<int>(AdmobGAEvents::RewardOFline), kAdmobGAEventCount - 1);
  // Values just outside either end are answered differently: ToString gives a printable
  // placeholder past the end, while NameOf gives null below zero, so its callers must check before
  // using the name.
  EXPECT_STREQ(ToString(static_cast<AdmobGAEvents>(207)), "?");
  EXPECT_EQ(AdmobGA_Helper::NameOf(static_cast<AdmobGAEvents>(-1)), nullptr);
}

TEST(AdEvents, LoggingWritesTheTextFormOfAnyValue) {
  eng::Debug::ClearCaptured();
  // A literal is worth its own case: given only bool and std::string overloads, C++ would convert
  // it to bool and log a truth value instead of the text.
  Logging::Log("Tarn >> Admob:iad:Loaded_H_Ecpm");
  Logging::Log(std::string("text"));
  Logging::Log(42);
  // Booleans are written as capitalised words, not as 1 and 0 or in lower case.
  Logging::Log(true);
  Logging::Log(false);
  Logging::Log(2.5);
  // The whole list is compared, so order matters and each call must give exactly one line. The
  // double appears without trailing zeros.
  EXPECT_EQ(eng::Debug::CapturedTexts(),
            (std::vector<std::string>{"Tarn >> Admob:iad:Loaded_H_Ecpm", "text", "42", "True", "False", "2.5"}));
}

// The game switches the log's output off; lines are still captured but nothing is printed.
TEST(AdEvents, SwitchedOffLogStillCapturesButPrintsNothing) {
  eng::Debug::SetLogEnabled(false);
  eng::Debug::ClearCaptured();
  // Starts after the switch and the clearing, so only the two calls below can add to it.
  // GoogleTest allows one stderr capture at a time, and GetCapturedStderr ends it.
  testing::internal::CaptureStderr();
  Logging::Log("quiet");
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // One line comes from Logging and one from GA_Log, which shows that both routes reach the
  // capture while output is off.
  EXPECT_EQ(eng::Debug::CapturedTexts(), (std::vector<std::string>{"quiet", "Admob_Initialized"}));
}

}  // namespace
