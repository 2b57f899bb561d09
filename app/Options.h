// The command line of loose-ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  std::string dataDir;     ///< empty: $XDG_DATA_HOME/loose-ends or ~/.local/share/loose-ends
  std::string contentDir;  ///< empty: the data installed with the game
  bool headless = false;
  long frames = 0;              ///< stop after this many frames; 0 = run until quit
  double fixedDt = 1.0 / 60.0;  ///< headless frame time, s
  std::optional<unsigned long long> seed;
  bool log = false;
  bool offline = false;
  int width = 540, height = 960;
  std::string screenshot;
  double screenshotAt = -1.0;  ///< game seconds; < 0: the last frame
  std::string script;
  std::optional<int> level;
  bool autoplay = false;
  bool checkLevels = false;
  bool fps = false;
  /// Drawing quality: auto (adapts to frame time), low, medium, high; kept in the save.
  /// Empty: the saved choice, auto if none.
  std::string quality;
  bool adInspector = false;
  std::string adsConfig;
  std::string dumpScene;    ///< developer: scene summary for real-window tests
  bool traceSaves = false;  ///< developer: one stdout line per durable save
  bool bot = false;         ///< developer: the game plays, takes offers and buys by itself
};

struct ParseResult {
  Options options;
  std::string error;  ///< one line naming the option; empty when parsing succeeded
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
std::string VersionText();

}  // namespace app
