#include <emscripten/emscripten.h>

#include "platform/engine/Browser.h"

namespace {
// noopener: the new tab gets no handle back to the game's page. A blocked popup leaves
// the page as it was.
// clang-format off
EM_JS(void, OpenTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on
}  // namespace

namespace eng::detail {

void OpenInBrowser(const std::string& url) { OpenTab(url.c_str()); }

}  // namespace eng::detail
