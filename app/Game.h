// Runs loose-ends: paths, save, content, the engine and the frame loop.
#pragma once

#include <string>

#include "app/Options.h"

namespace app {

/// Returns the process exit code.
int Run(const Options& options, const std::string& argv0);

}  // namespace app
