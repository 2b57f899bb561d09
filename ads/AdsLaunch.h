// Everything the ads layer keeps for one launch, in one record: each slot's state (its tier
// switches, loading status and retry events), the banner ready flags, the analytics gate,
// the live ads manager, the reward slot and the unused static ad settings. The member
// initialisers are the start values (every slot starts on its high tier); a fresh launch
// assigns a fresh record. The names the game uses for these values are references into
// this record, declared where the game looks for them (AdmobAdsManagerStatics.h,
// MediationHandler.h, AdmobAdsManager.h, Kestrel_AdIDs.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/Callback.h"
#include "ads/Event.h"
#include "foundation/ProcessState.h"
#include "platform/engine/Object.h"

class AdmobAdsManager;

/// Loading state of an ad slot.
enum class AdLoadingStatus : int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
const char* ToString(AdLoadingStatus status);

namespace ads {

/// The nine ad slots; the banners in BannerKind's order. AdSlot.h says what each differs in.
enum class SlotId : int {
  Interstitial,
  Video,
  RewardedVideo,
  RewardedInterstitial,
  AppOpen,
  SmallBanner,
  SmallAdaptiveBanner,
  SmallSmartBanner,
  MediumBanner,
};
inline constexpr size_t kSlotCount = 9;

using RetryEvent = Event<Callback>;

/// One slot's state for the launch. Exactly one switch is on at any time.
struct SlotState {
  bool high = true;
  bool medium = false;
  bool low = false;
  AdLoadingStatus status = AdLoadingStatus::NotLoaded;
  RetryEvent afterHigh;    ///< fired after a high-tier load failure
  RetryEvent afterMedium;  ///< fired after a medium-tier load failure
};

/// Static ad settings with defaults that nothing in the game reads or changes.
struct KestrelSettings {
  std::string icon_linkKey;
  std::string fullinters_linkKey;
  bool Check_Banner = true;
  bool Check_FullScreen = true;
  bool Check_Native = true;
  bool Check_Firebase = false;
  bool checkAdIcon = false;
  bool icon_firstload = false;
  bool fullinters_firstload = false;
  bool icon_iterate = false;
  bool fullinters_iterate = false;
  bool is_ParsingDone = false;
  std::vector<std::string> Iconlist;
  std::vector<std::string> FullInst_list;
};

struct AdsLaunch {
  std::array<SlotState, kSlotCount> slots{};
  constexpr SlotState& operator[](SlotId id) { return slots[static_cast<size_t>(id)]; }

  bool isSmallBannerLoaded = false;
  bool isMediumBannerLoaded = false;
  /// True once the analytics service reported its dependencies available.
  bool Check_Firebase = false;
  /// The most recent ads manager (a newer one replaces the reference).
  eng::Ref<AdmobAdsManager> Instance;
  /// The reward callback of the latest rewarded show of either kind; never cleared.
  std::function<void()> NotifyReward;
  KestrelSettings kestrel;
};

inline process::Launch<AdsLaunch> launch;

}  // namespace ads
