// The name table of the ad events and the two ways a value reaches the log.
#include "ads/AdmobGA_Helper.h"

#include "ads/AdEventLog.h"
#include "platform/engine/Log.h"

namespace {
// Written names by value; nullptr where nothing is written.
const char* const kNames[kAdmobGAEventCount] = {
    "Admob_Initializing",             // 0
    "Admob_Initialized",              // 1
    "Admob_iAd_Request_H_Ecpm",       // 2
    "Admob_iAd_Request_M_Ecpm",       // 3
    "Admob_iAd_Request_L_Ecpm",       // 4
    "Admob_vAd_Request_H_Ecpm",       // 5
    "Admob_vAd_Request_M_Ecpm",       // 6
    "Admob_vAd_Request_L_Ecpm",       // 7
    "Admob_rAd_Request_H_Ecpm",       // 8
    "Admob_rAd_Request_M_Ecpm",       // 9
    "Admob_rAd_Request_L_Ecpm",       // 10
    nullptr,                          // 11 LoadRewardedInterstitialAd_H_ECPM
    nullptr,                          // 12 LoadRewardedInterstitialAd_M_ECPM
    nullptr,                          // 13 LoadRewardedInterstitialAd_L_ECPM
    nullptr,                          // 14 LoadAppOpenHighAd
    nullptr,                          // 15 LoadAppOpenMediumAd
    nullptr,                          // 16 LoadAppOpenLowAd
    "Admob_iAd_Loaded_H_Ecpm",        // 17
    "Admob_iAd_Loaded_M_Ecpm",        // 18
    "Admob_iAd_Loaded_L_Ecpm",        // 19
    "Admob_vAd_Loaded_H_ECPM",        // 20
    "Admob_vAd_Loaded_M_ECPM",        // 21
    "Admob_vAd_Loaded_L_ECPM",        // 22
    "Admob_rAd_Loaded_H_Ecpm",        // 23
    nullptr,                          // 24 RewardedAdLoaded_M_Ecpm
    nullptr,                          // 25 RewardedAdLoaded_L_Ecpm
    nullptr,                          // 26 RewardedInterstitialLoaded_H_Ecpm
    nullptr,                          // 27 RewardedInterstitialLoaded_M_Ecpm
    nullptr,                          // 28 RewardedInterstitialLoaded_L_Ecpm
    nullptr,                          // 29 AppOpenAdLoadedHigh
    nullptr,                          // 30 AppOpenAdLoadedMedium
    nullptr,                          // 31 AppOpenAdLoadedLow
    "Admob_iAd_ShowCall_H_Ecpm",      // 32
    "Admob_iAd_ShowCall_M_Ecpm",      // 33
    "Admob_iAd_ShowCall_L_Ecpm",      // 34
    "Admob_vAd_ShowCall_H_Ecpm",      // 35
    "Admob_vAd_ShowCall_M_Ecpm",      // 36
    "Admob_vAd_ShowCall_L_Ecpm",      // 37
    "Admob_rAd_ShowCall_H_Ecpm",      // 38
    "Admob_rAd_ShowCall_M_Ecpm",      // 39
    "Admob_rAd_ShowCall_L_Ecpm",      // 40
    nullptr,                          // 41 ShowRewardedInterstitialAd_H_ECPM
    nullptr,                          // 42 ShowRewardedInterstitialAd_M_ECPM
    nullptr,                          // 43 ShowRewardedInterstitialAd_L_ECPM
    nullptr,                          // 44 ShowAppOpenAdHigh
    nullptr,                          // 45 ShowAppOpenAdMedium
    nullptr,                          // 46 ShowAppOpenAdLow
    "Admob_iAd_WillDisplay_H_Ecpm",   // 47
    "Admob_iAd_WillDisplay_M_Ecpm",   // 48
    "Admob_iAd_WillDisplay_L_Ecpm",   // 49
    "Admob_vAd_WillDisplay_H_Ecpm",   // 50
    "Admob_vAd_WillDisplay_M_Ecpm",   // 51
    "Admob_vAd_WillDisplay_L_Ecpm",   // 52
    "Admob_rAd_WillDisplay_H_Ecpm",   // 53
    "Admob_rAd_WillDisplay_M_Ecpm",   // 54
    "Admob_rAd_WillDisplay_L_Ecpm",   // 55
    nullptr,                          // 56 RewardedInterstitialAdWillDisplay_H_ECPM
    nullptr,                          // 57 RewardedInterstitialAdWillDisplay_M_ECPM
    nullptr,                          // 58 RewardedInterstitialAdWillDisplay_L_ECPM
    nullptr,                          // 59 AppOpenAdWillDisplayHigh
    nullptr,                          // 60 AppOpenAdWillDisplayMedium
    nullptr,                          // 61 AppOpenAdWillDisplayLow
    "Admob_iAd_Displayed_H_Ecpm",     // 62
    "Admob_iAd_Displayed_M_Ecpm",     // 63
    "Admob_iAd_Displayed_L_Ecpm",     // 64
    "Admob_vAd_Displayed_H_Ecpm",     // 65
    "Admob_vAd_Displayed_M_Ecpm",     // 66
    "Admob_vAd_Displayed_L_Ecpm",     // 67
    "Admob_rAd_Displayed_H_Ecpm",     // 68
    "Admob_rAd_Displayed_M_Ecpm",     // 69
    "Admob_rAd_Displayed_L_Ecpm",     // 70
    nullptr,                          // 71 RewardedInterstitialAdDisplayed_H_ECPM
    nullptr,                          // 72 RewardedInterstitialAdDisplayed_M_ECPM
    nullptr,                          // 73 RewardedInterstitialAdDisplayed_L_ECPM
    nullptr,                          // 74 AppOpenAdDisplayedHigh
    nullptr,                          // 75 AppOpenAdDisplayedMedium
    nullptr,                          // 76 AppOpenAdDisplayedLow
    "Admob_iAd_NoInventory_H_Ecpm",   // 77
    "Admob_iAd_NoInventory_M_Ecpm",   // 78
    "Admob_iAd_NoInventory_L_Ecpm",   // 79
    "Admob_vAd_NoInventory_H_Ecpm",   // 80
    "Admob_vAd_NoInventory_M_Ecpm",   // 81
    "Admob_vAd_NoInventory_L_Ecpm",   // 82
    "Admob_rAd_NoInventory_H_Ecpm",   // 83
    "Admob_rAd_NoInventory_M_Ecpm",   // 84
    "Admob_rAd_NoInventory_L_Ecpm",   // 85
    nullptr,                          // 86 RewardedInterstitialNoInventory_H_ECPM
    nullptr,                          // 87 RewardedInterstitialNoInventory_M_ECPM
    nullptr,                          // 88 RewardedInterstitialNoInventory_L_ECPM
    nullptr,                          // 89 AppOpenAdNoInventoryHigh
    nullptr,                          // 90 AppOpenAdNoInventoryMedium
    nullptr,                          // 91 AppOpenAdNoInventorylow
    "Admob_rAd_Started_H_Ecpm",       // 92
    "Admob_rAd_Started_M_Ecpm",       // 93
    "Admob_rAd_Started_L_Ecpm",       // 94
    "Admob_rAd_Reward_H_Ecpm",        // 95
    "Admob_rAd_Reward_M_Ecpm",        // 96
    nullptr,                          // 97 RewardedAdReward_L_ECPM
    nullptr,                          // 98 RewardedInterstitialAdReward_H_ECPM
    nullptr,                          // 99 RewardedInterstitialAdReward_M_ECPM
    nullptr,                          // 100 RewardedInterstitialAdReward_L_ECPM
    "Admob_iAd_Clicked",              // 101
    "Admob_vAd_Clicked",              // 102
    "Admob_rAd_Clicked",              // 103
    nullptr,                          // 104 RewardedInterstitialClicked_H_ECPM
    nullptr,                          // 105 RewardedInterstitialClicked_M_ECPM
    nullptr,                          // 106 RewardedInterstitialClicked_L_ECPM
    nullptr,                          // 107 AppOpenAdClicked_H_ECPM
    nullptr,                          // 108 AppOpenAdClicked_M_ECPM
    nullptr,                          // 109 AppOpenAdClicked_L_ECPM
    "Admob_iAd_Closed_H_Ecpm",        // 110
    "Admob_iAd_Closed_M_Ecpm",        // 111
    "Admob_iAd_Closed_L_Ecpm",        // 112
    "Admob_vAd_Closed_H_Ecpm",        // 113
    "Admob_vAd_Closed_M_Ecpm",        // 114
    "Admob_vAd_Closed_L_Ecpm",        // 115
    "Admob_rAd_Closed_H_Ecpm",        // 116
    "Admob_rAd_Closed_M_Ecpm",        // 117
    "Admob_rAd_Closed_L_Ecpm",        // 118
    nullptr,                          // 119 RewardedInterstitialAdClosed_H_ECPM
    nullptr,                          // 120 RewardedInterstitialAdClosed_M_ECPM
    nullptr,                          // 121 RewardedInterstitialAdClosed_L_ECPM
    nullptr,                          // 122 AppOpenAdClosed_High_ECPM
    nullptr,                          // 123 AppOpenAdClosed_Medium_ECPM
    nullptr,                          // 124 AppOpenAdClosed_Low_ECPM
    "Admob_Adapters_Initialized",     // 125
    "Admob_Adapters_NotInitialized",  // 126
    "Admob_rAd_RewardFailedToShow",   // 127
    "Admob_SB_Request_H_Ecpm",        // 128
    "Admob_SB_Request_M_Ecpm",        // 129
    "Admob_SB_Request_L_Ecpm",        // 130
    "Admob_AB_Request_H_Ecpm",        // 131
    "Admob_AB_Request_M_Ecpm",        // 132
    "Admob_AB_Request_L_Ecpm",        // 133
    "Admob_SMB_Request_H_Ecpm",       // 134
    "Admob_SMB_Request_M_Ecpm",       // 135
    "Admob_SMB_Request_L_Ecpm",       // 136
    "Admob_MB_Request_H_Ecpm",        // 137
    "Admob_MB_Request_M_Ecpm",        // 138
    "Admob_MB_Request_L_Ecpm",        // 139
    "Admob_SB_ShowCall_H_Ecpm",       // 140
    "Admob_SB_ShowCall_M_Ecpm",       // 141
    "Admob_SB_ShowCall_L_Ecpm",       // 142
    "Admob_AB_ShowCall_H_Ecpm",       // 143
    "Admob_AB_ShowCall_M_Ecpm",       // 144
    "Admob_AB_ShowCall_L_Ecpm",       // 145
    "Admob_SMB_ShowCall_H_Ecpm",      // 146
    "Admob_SMB_ShowCall_M_Ecpm",      // 147
    "Admob_SMB_ShowCall_L_Ecpm",      // 148
    "Admob_MB_ShowCall_H_Ecpm",       // 149
    "Admob_MB_ShowCall_M_Ecpm",       // 150
    "Admob_MB_ShowCall_L_Ecpm",       // 151
    "Admob_SB_Loaded_H_Ecpm",         // 152
    "Admob_SB_Loaded_M_Ecpm",         // 153
    "Admob_SB_Loaded_L_Ecpm",         // 154
    "Admob_AB_Loaded_H_Ecpm",         // 155
    "Admob_AB_Loaded_M_Ecpm",         // 156
    "Admob_AB_Loaded_L_Ecpm",         // 157
    "Admob_SMB_Loaded_H_Ecpm",        // 158
    "Admob_SMB_Loaded_M_Ecpm",        // 159
    "Admob_SMB_Loaded_L_Ecpm",        // 160
    "Admob_MB_Loaded_H_Ecpm",         // 161
    "Admob_MB_Loaded_M_Ecpm",         // 162
    "Admob_MB_Loaded_L_Ecpm",         // 163
    "Admob_SB_NoInventory_H_Ecpm",    // 164
    "Admob_SB_NoInventory_M_Ecpm",    // 165
    "Admob_SB_NoInventory_L_Ecpm",    // 166
    "Admob_AB_NoInventory_H_Ecpm",    // 167
    "Admob_AB_NoInventory_M_Ecpm",    // 168
    "Admob_AB_NoInventory_L_Ecpm",    // 169
    "Admob_SMB_NoInventory_H_Ecpm",   // 170
    "Admob_SMB_NoInventory_M_Ecpm",   // 171
    "Admob_SMB_NoInventory_L_Ecpm",   // 172
    "Admob_MB_NoInventory_H_Ecpm",    // 173
    "Admob_MB_NoInventory_M_Ecpm",    // 174
    "Admob_MB_NoInventory_L_Ecpm",    // 175
    "Admob_SB_Displayed_H_Ecpm",      // 176
    "Admob_SB_Displayed_M_Ecpm",      // 177
    "Admob_SB_Displayed_L_Ecpm",      // 178
    "Admob_AB_Displayed_H_Ecpm",      // 179
    "Admob_AB_Displayed_M_Ecpm",      // 180
    "Admob_AB_Displayed_L_Ecpm",      // 181
    "Admob_SMB_Displayed_H_Ecpm",     // 182
    "Admob_SMB_Displayed_M_Ecpm",     // 183
    "Admob_SMB_Displayed_L_Ecpm",     // 184
    "Admob_MB_Displayed_H_Ecpm",      // 185
    "Admob_MB_Displayed_M_Ecpm",      // 186
    "Admob_MB_Displayed_L_Ecpm",      // 187
    nullptr,                          // 188 SmallBannerClicked
    nullptr,                          // 189 SmallAdaptiveBannerClicked
    nullptr,                          // 190 SmallSmartBannerClicked
    nullptr,                          // 191 MediumBannerClicked
    nullptr,                          // 192 SmallBannerClosed_H_Ecpm
    nullptr,                          // 193 SmallBannerClosed_M_Ecpm
    nullptr,                          // 194 SmallBannerClosed_L_Ecpm
    nullptr,                          // 195 SmallAdaptiveBannerClosed_H_Ecpm
    nullptr,                          // 196 SmallAdaptiveBannerClosed_M_Ecpm
    nullptr,                          // 197 SmallAdaptiveBannerClosed_L_Ecpm
    nullptr,                          // 198 SmallSmartBannerClosed_H_Ecpm
    nullptr,                          // 199 SmallSmartBannerClosed_M_Ecpm
    nullptr,                          // 200 SmallSmartBannerClosed_L_Ecpm
    nullptr,                          // 201 MediumBannerClosed_H_Ecpm
    nullptr,                          // 202 MediumBannerClosed_M_Ecpm
    nullptr,                          // 203 MediumBannerClosed_L_Ecpm
    nullptr,                          // 204 SmallBannerOflline
    nullptr,                          // 205 InterstialOffline
    nullptr,                          // 206 RewardOFline
};
// Value 205 is the one event whose log text is written out in GA_Log instead of being held in
// kNames, where its slot is nullptr. The enumerator's own spelling differs from this constant's,
// so a search for one does not find the other. The nullptr slot and the special case belong
// together: putting a name in slot 205 would change what NameOf answers but not the line GA_Log
// writes.
constexpr auto kInterstitialOffline = AdmobGAEvents::InterstialOffline;
}  // namespace

// The event's number is the index into kNames, so the table has to follow the enum's numbering
// exactly. For example, 2 gives "Admob_iAd_Request_H_Ecpm", while 24 gives nullptr because that
// slot is left without a name. An event inserted in the middle of the enum needs its row at the
// same place, or the events after it get a neighbour's text. The pointers lead to string literals,
// so a result stays valid for the whole run and must not be freed.
const char* AdmobGA_Helper::NameOf(AdmobGAEvents value) {
  // The conversion keeps the number signed, so a negative value stays negative and can be caught
  // by the lower bound below. Numbers can also be made by arithmetic: ads::NoInventoryStep takes
  // the high tier's value and adds 1 and 2, so for the video ad 80 yields 80, 81 and 82. The names
  // in those slots end in H, M and L in that order, and renumbering must keep such triples
  // consecutive.
  const auto i = static_cast<int32_t>(value);
  // Both bounds are tested before the table is read, and && stops at the first that fails, so -1
  // gives nullptr without touching memory outside kNames. An out-of-range number and an event that
  // has no name therefore look the same to the caller. The array is sized by kAdmobGAEventCount,
  // so if the count grows and no row is added, the new last slots are filled with nullptr and
  // those events stay silent, with no compile error.
  return i >= 0 && i < kAdmobGAEventCount ? kNames[i] : nullptr;
}

// An event goes two ways from here: as a value to ads::AdEventLog, then as text to the engine log
// if it has any. The order of the steps decides which events reach which of the two, so a new
// early exit has to be placed with both in mind.
void AdmobGA_Helper::GA_Log(AdmobGAEvents log) {
  // This stands ahead of every test so that events which write no text are still noted. The app
  // open loads, 29 to 31, have no names, and this call is the one trace they leave here. Moved
  // below the name check, it would miss them, and below the branch for 205 it would miss that one
  // too. The value is passed on without a range check.
  ads::AdEventLog::Note(log);
  // This has to be settled before the name lookup, because NameOf returns nullptr for 205 and the
  // general path would write nothing for it.
  if (log == kInterstitialOffline) {
    // The text carries the "Tarn >> " prefix itself, which the names in the table do not have. The
    // line also goes around LogGAEvent, so a change made there, such as a prefix or a filter, will
    // not reach it.
    eng::Debug::Log("Tarn >> Admob_iad_ShowCall_Offline");
    // With slot 205 empty the lookup below would add nothing, but leaving here keeps this event at
    // one line even if the table is later given a name for it.
    return;
  }
  // The null test is needed because LogGAEvent takes a std::string, and building one from a null
  // pointer is undefined behaviour. For example, 65 writes "Admob_vAd_Displayed_H_Ecpm", while 74
  // finds nullptr and ends without a line.
  if (const char* name = NameOf(log)) LogGAEvent(name);
}

// The text goes out exactly as given, with no prefix and no check for an empty string. A direct
// call here does not pass through ads::AdEventLog, so an event that should be noted as well as
// written has to go through GA_Log.
void AdmobGA_Helper::LogGAEvent(const std::string& log) { eng::Debug::Log(log); }
