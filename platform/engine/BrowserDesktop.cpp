#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/engine/Browser.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace eng::detail {

void OpenInBrowser(const std::string& url) {
  pid_t pid = 0;
  char prog[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog, arg.data(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("Could not start xdg-open to open " + url);
    return;
  }
  // Reaped off the main thread: xdg-open hands off to the browser and exits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace eng::detail
