// Static ad settings with defaults; nothing in the game reads or changes them. The values
// live in the ads layer's launch record (AdsLaunch.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ads/AdsLaunch.h"

class Kestrel_AdIDs {
 public:
  static const std::string& icon_linkKey() { return ads::launch.kestrel.icon_linkKey; }
  static void set_icon_linkKey(std::string v) { ads::launch.kestrel.icon_linkKey = std::move(v); }
  static const std::string& fullinters_linkKey() { return ads::launch.kestrel.fullinters_linkKey; }
  static void set_fullinters_linkKey(std::string v) { ads::launch.kestrel.fullinters_linkKey = std::move(v); }

  static constinit inline bool& Check_Banner = ads::launch.kestrel.Check_Banner;
  static constinit inline bool& Check_FullScreen = ads::launch.kestrel.Check_FullScreen;
  static constinit inline bool& Check_Native = ads::launch.kestrel.Check_Native;
  /// A field of its own, not the ads manager's gate.
  static constinit inline bool& Check_Firebase = ads::launch.kestrel.Check_Firebase;
  static constinit inline bool& checkAdIcon = ads::launch.kestrel.checkAdIcon;
  static constinit inline bool& icon_firstload = ads::launch.kestrel.icon_firstload;
  static constinit inline bool& fullinters_firstload = ads::launch.kestrel.fullinters_firstload;
  static constinit inline bool& icon_iterate = ads::launch.kestrel.icon_iterate;
  static constinit inline bool& fullinters_iterate = ads::launch.kestrel.fullinters_iterate;
  static constinit inline bool& is_ParsingDone = ads::launch.kestrel.is_ParsingDone;
  static constinit inline std::vector<std::string>& Iconlist = ads::launch.kestrel.Iconlist;
  static constinit inline std::vector<std::string>& FullInst_list = ads::launch.kestrel.FullInst_list;
};
