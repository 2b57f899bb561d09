// Where the save and the data files live.
#pragma once

#include <string>

namespace app {

/// --data-dir if given, else $XDG_DATA_HOME/loose-ends, else ~/.local/share/loose-ends.
std::string ResolveDataDir(const std::string& override);

/// --content if given; else the data installed beside the executable
/// (<prefix>/share/loose-ends/data), else the build tree's copy of content/data.
std::string ResolveContentDir(const std::string& override, const std::string& argv0);

}  // namespace app
