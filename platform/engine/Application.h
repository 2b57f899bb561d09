// Application services: quit, open a web address, package identifier, network
// reachability, screen sleep time-out.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  /// Opens an http(s) address in the browser: xdg-open is exec'd with the address as its
  /// only argument (no shell). Anything else is refused with a log line. Returns whether
  /// the address was handed on.
  static bool OpenURL(const std::string& url);
  /// Replaces the browser launcher (tests and headless runs record addresses instead).
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static const std::vector<std::string>& openedUrls();
  static bool IsSafeUrl(const std::string& url);

  static const std::string& identifier();
  static void SetIdentifier(std::string id);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability r);
  static bool isReachable() { return internetReachability() != NetworkReachability::NotReachable; }

  static constexpr int kNeverSleep = -1;
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace eng
