// Runs loose-ends: paths, save, content, the engine and the frame loop.
#pragma once

#include <string>

#include "app/Options.h"

namespace content {
struct Content;
}

namespace app {

/// Returns the process exit code.
int Run(const Options& options, const std::string& argv0);

/// Reads the data files in `dir` besides the levels into `content` (`level` -1), or adds the
/// file of level `level`; false, with a line on stderr naming the broken file and what is
/// wrong, if one is missing or broken. The browser build catches exceptions in this function
/// alone (app/web/Web.cmake).
bool LoadGameContent(const std::string& dir, content::Content& content, int level);

}  // namespace app
