// loose-ends: the game's entry point.
#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Page.h"

// Parses the command line, answers errors, help and version without starting the game, and
// otherwise exits with the run's status.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::ParseOptions(args);
  // Tested first, so a parse error gives status 2 even if help was also requested.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "loose-ends: %s (see 'loose-ends --help')\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(app::VersionText().c_str(), stdout);
    return 0;
  }
  const int status = app::Run(parsed.options, argc > 0 ? argv[0] : "loose-ends");
  if (status != 0) app::page::CannotStart(status);
  return status;
}
