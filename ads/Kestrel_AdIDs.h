// Static ad settings with defaults; nothing in the game reads or changes them.
#pragma once

#include <string>
#include <vector>

class Kestrel_AdIDs {
 public:
  static const std::string& icon_linkKey() { return icon_linkKey_; }
  static void set_icon_linkKey(std::string v) { icon_linkKey_ = std::move(v); }
  static const std::string& fullinters_linkKey() { return fullinters_linkKey_; }
  static void set_fullinters_linkKey(std::string v) { fullinters_linkKey_ = std::move(v); }

  static inline bool Check_Banner = true;
  static inline bool Check_FullScreen = true;
  static inline bool Check_Native = true;
  /// A field of its own, not the ads manager's gate.
  static inline bool Check_Firebase = false;
  static inline bool checkAdIcon = false;
  static inline bool icon_firstload = false;
  static inline bool fullinters_firstload = false;
  static inline bool icon_iterate = false;
  static inline bool fullinters_iterate = false;
  static inline bool is_ParsingDone = false;
  static inline std::vector<std::string> Iconlist;
  static inline std::vector<std::string> FullInst_list;

 private:
  static inline std::string icon_linkKey_;
  static inline std::string fullinters_linkKey_;
};
