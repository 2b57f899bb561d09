/*
 * Turns the parsed settings document into a GameSettings, each value read through one DataReader
 * under its own key, and gives up at the first one that breaks its rule.
 */
#include "content/GameSettings.h"

#include "platform/engine/Application.h"

namespace content {

namespace {
std::string Url(const DataReader& r, const std::string& key) {
  const std::string url = r.String(key);
  if (!eng::Application::IsSafeUrl(url)) r.Fail(key, "expected an https:// or http:// address without blanks");
  return url;
}
}  // namespace

GameSettings LoadGameSettings(const nlohmann::json& doc, const std::string& file) {
  DataReader root(doc, file);
  GameSettings s;
  s.InitialCoins = root.Int("InitialCoins", 0, 1000000000);
  s.InitialDiamonds = root.Int("InitialDiamonds", 0, 1000000000);
  s.privacyUrl = Url(root, "privacyUrl");
  s.storePageUrl = Url(root, "storePageUrl");
  s.packageIdentifier = root.String("packageIdentifier");
  // The cast matters: std::isalnum is undefined for negative values, and a byte of a non-ASCII
  // letter can be negative in a plain char.
  for (char c : s.packageIdentifier)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_')
      root.Fail("packageIdentifier", "expected letters, digits, dots and underscores");
  return s;
}

}  // namespace content
