// Checked reading of the identifier records: every field present, each in the SDK's text form.
#include "ads/AdsSetup.h"

#include <filesystem>
#include <fstream>

#include "platform/adsdk/Types.h"

namespace ads {

namespace {

// Turns game.json into an AdsSetup, or into one message that names the file, the field and the
// problem. LoadAdsSetup opens and parses the file, ReadAdsSetup checks the "ads" object, and
// ReadRecord checks each of its two identifier records. The first failure ends the reading, and a
// setup is returned only when everything has passed.
std::string Got(const nlohmann::json& v) {
  std::string s = v.dump();
  // A dump of 60 bytes stays whole; one of 61 becomes its first 57 plus three dots, 60 again.
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

AdsSetupResult Fail(const std::string& file, const std::string& path, const std::string& what) {
  return {std::nullopt, file + ": " + path + ": " + what};
}

// Returns nullopt on success and the message on failure. `out` may then be half filled, so the
// caller must discard it.
std::optional<std::string> ReadRecord(const nlohmann::json& node, const std::string& file,
                                      const std::string& path, AdmobId& out) {
  if (!node.is_object()) return file + ": " + path + ": expected an object of 22 identifiers, got " + Got(node);
  for (const auto& f : AdmobId::Fields()) {
    const std::string at = path + "." + f.name;
    const bool app = std::string(f.name) == "ADMOB_APP_ID";
    const char* form = app ? "ca-app-pub-<16 digits>~<10 digits>" : "ca-app-pub-<16 digits>/<10 digits>";
    auto it = node.find(f.name);
    if (it == node.end()) return file + ": " + at + ": missing (expected " + form + ")";
    if (!it->is_string()) return file + ": " + at + ": expected " + form + ", got " + Got(*it);
    const std::string id = it->get<std::string>();
    if (app ? !adsdk::IsAppId(id) : !adsdk::IsAdUnitId(id))
      return file + ": " + at + ": expected " + form + ", got " + Got(*it);
    out.*f.member = id;
  }
  // The first loop proved the 22 names present, so this one only has to find extra keys.
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const auto& f : AdmobId::Fields()) known |= it.key() == f.name;
    if (!known) return file + ": " + path + "." + it.key() + ": unknown field (a misspelt identifier name?)";
  }
  return std::nullopt;
}

}  // namespace

AdsSetupResult ReadAdsSetup(const nlohmann::json& root, const std::string& file) {
  // contains() must come first: operator[] on a const json is undefined for an absent key.
  if (!root.is_object() || !root.contains("ads")) return Fail(file, "ads", "missing (expected an object)");
  const auto& ads = root["ads"];
  if (!ads.is_object()) return Fail(file, "ads", "expected an object, got " + Got(ads));
  AdsSetup setup;
  if (!ads.contains("enableTestAds") || !ads["enableTestAds"].is_boolean())
    return Fail(file, "ads.enableTestAds", "expected true or false" +
                                               (ads.contains("enableTestAds") ? ", got " + Got(ads["enableTestAds"]) : std::string(", missing")));
  setup.enableTestAds = ads["enableTestAds"].get<bool>();
  // The pointers lead into `setup`, so ReadRecord fills it in place; production errors are
  // reported before test ones.
  for (auto [key, record] : {std::pair{"production", &setup.AndroidAdmob_ID}, {"test", &setup.TestAdmob_ID}}) {
    if (!ads.contains(key)) return Fail(file, std::string("ads.") + key, "missing (expected an object of 22 identifiers)");
    if (auto error = ReadRecord(ads[key], file, std::string("ads.") + key, *record)) return {std::nullopt, *error};
  }
  return {setup, ""};
}

AdsSetupResult LoadAdsSetup(const std::string& contentDir) {
  const std::string path = (std::filesystem::path(contentDir) / "game.json").string();
  std::ifstream in(path);
  if (!in) return {std::nullopt, path + ": cannot be read"};
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // syntax, or a number too large for a double
    return {std::nullopt, path + ": not valid JSON (" + e.what() + ")"};
  }
  return ReadAdsSetup(root, "game.json");
}

}  // namespace ads
