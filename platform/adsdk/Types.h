// Plain values of the stand-in ads SDK: requests, errors, rewards, ad values, adapter
// status, banner sizes and positions, and the ad formats.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace adsdk {

enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
/// "Interstitial", "Rewarded", "Rewarded interstitial", "App open", "Banner".
const char* FormatName(Format f);

/// A load request. The test network ignores targeting, so a request carries nothing.
struct AdRequest {};
struct AdRequestBuilder {
  AdRequest Build() const { return {}; }
};

/// Why a load or a show failed. Its text form is the message alone.
struct AdError {
  int code = 0;  ///< 3 = no fill, 1 = invalid request, 0 = internal
  std::string message;
  std::string ToString() const { return message; }
};

struct Reward {
  std::string type = "coins";
  double amount = 1.0;
};

/// What an impression earned: a currency and micro-units of it.
struct AdValue {
  std::string currencyCode = "USD";
  int64_t value = 0;  ///< micros
};

/// One mediation adapter's answer to initialisation.
struct AdapterStatus {
  int initializationState = 0;  ///< 0 = not ready, 1 = ready
  std::string description;
};

/// The answer to Initialize: adapters by class name, in the network's order.
struct InitializationStatus {
  std::vector<std::pair<std::string, AdapterStatus>> adapters;
  const std::vector<std::pair<std::string, AdapterStatus>>& getAdapterStatusMap() const { return adapters; }
};

/// Banner sizes in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

/// Banner position codes, as the game hands them over.
enum class AdPosition : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

enum class ScreenOrientation { Portrait, Landscape };

/// The events an ad can raise; used to script quirks and to read the trace.
enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, FailedToShow, Reward, Paid, Impression, Clicked };
const char* EventName(AdEvent e);

/// True for "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool IsAdUnitId(const std::string& id);
/// True for "ca-app-pub-" + 16 digits + "~" + 10 digits.
bool IsAppId(const std::string& id);

}  // namespace adsdk
