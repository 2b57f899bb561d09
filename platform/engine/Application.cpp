/*
 * Keeps process-wide application state in file-level variables behind static accessors, and passes
 * web addresses through a check to either an installed opener or the platform browser. The flags
 * and numbers are atomic; the strings, the opener and the address list have no lock.
 */
#include "platform/engine/Application.h"

#include <atomic>

#include "platform/engine/Browser.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {
std::atomic<bool> g_quit{false};
std::atomic<int> g_reachability{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
std::atomic<int> g_sleepTimeout{-2};  // the platform's own default
std::string g_identifier = "com.looseends.game";
std::function<void(const std::string&)> g_opener;
std::vector<std::string> g_opened;
}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

bool Application::IsSafeUrl(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!starts("https://") && !starts("http://")) return false;
  // Unsigned matters: a UTF-8 byte such as 0xC3 reads as 195 and passes, while as a signed char it
  // would be negative and refused.
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no blanks or control characters
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsSafeUrl(url)) {
    Debug::LogWarning("Refused to open address: " + url);
    return false;
  }
  // Recorded before the hand-over, so the list holds each accepted address whichever opener takes
  // it, and no refused one.
  g_opened.push_back(url);
  if (g_opener)
    g_opener(url);
  else
    detail::OpenInBrowser(url);
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { g_opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return g_opened; }

const std::string& Application::identifier() { return g_identifier; }
void Application::SetIdentifier(std::string id) { g_identifier = std::move(id); }

NetworkReachability Application::internetReachability() {
  return static_cast<NetworkReachability>(g_reachability.load());
}
void Application::SetInternetReachability(NetworkReachability r) { g_reachability = static_cast<int>(r); }

int Application::sleepTimeout() { return g_sleepTimeout; }
void Application::SetSleepTimeout(int value) { g_sleepTimeout = value; }

}  // namespace eng
