// Hands a checked http(s) address to the platform's browser: xdg-open on the desktop, a
// new tab in the browser build.
#pragma once

#include <string>

namespace eng::detail {

void OpenInBrowser(const std::string& url);

}  // namespace eng::detail
