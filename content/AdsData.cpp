// Checked reading of the identifier records: every field present, each in the SDK's text form.
#include "content/AdsData.h"

#include "platform/adsdk/Types.h"

namespace content {

namespace {

// Turns the "ads" object of a parsed document into two identifier records and a switch, stopping
// at the first fault. LoadAdsRecords checks the outer shape, ReadRecord walks AdmobId's field
// table for each record, and ReadId checks and stores one value. Presence and type are tested
// before a value is read, and the code relies on Fail throwing: no caller returns or branches
// after it.
std::string Got(const nlohmann::json& v) {
  std::string s = v.dump();
  // A dump over 60 bytes keeps its first 57 plus three dots, 60 in all.
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

void ReadId(const DataReader& record, const AdmobId::Field& f, AdmobId& out) {
  const bool app = std::string(f.name) == "ADMOB_APP_ID";
  const std::string form = app ? "ca-app-pub-<16 digits>~<10 digits>" : "ca-app-pub-<16 digits>/<10 digits>";
  if (!record.Has(f.name)) record.Fail(f.name, "missing (expected " + form + ")");
  const nlohmann::json& v = record.node()[f.name];
  // is_string goes first: get<std::string> on a number would throw the json library's own error
  // instead of the message below.
  const bool valid =
      v.is_string() && (app ? adsdk::IsAppId(v.get<std::string>()) : adsdk::IsAdUnitId(v.get<std::string>()));
  if (!valid) record.Fail(f.name, "expected " + form + ", got " + Got(v));
  out.*f.member = v.get<std::string>();
}

AdmobId ReadRecord(const DataReader& ads, const std::string& key) {
  if (!ads.Has(key)) ads.Fail(key, "missing (expected an object of 22 identifiers)");
  const nlohmann::json& node = ads.node()[key];
  if (!node.is_object()) ads.Fail(key, "expected an object of 22 identifiers, got " + Got(node));
  const DataReader record = ads.Object(key);
  AdmobId id;
  for (const auto& f : AdmobId::Fields()) ReadId(record, f, id);
  // The known fields have all been read by now, so this pass finds only surplus keys.
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const auto& f : AdmobId::Fields()) known |= it.key() == f.name;
    if (!known) record.Fail(it.key(), "unknown field (a misspelt identifier name?)");
  }
  return id;
}

}  // namespace

AdsRecords LoadAdsRecords(const nlohmann::json& doc, const std::string& file) {
  const DataReader root(doc, file);
  if (!root.Has("ads")) root.Fail("ads", "missing (expected an object)");
  if (!root.node()["ads"].is_object()) root.Fail("ads", "expected an object, got " + Got(root.node()["ads"]));
  const DataReader ads = root.Object("ads");
  AdsRecords r;
  if (!ads.Has("enableTestAds") || !ads.node()["enableTestAds"].is_boolean())
    ads.Fail("enableTestAds", ads.Has("enableTestAds")
                                  ? "expected true or false, got " + Got(ads.node()["enableTestAds"])
                                  : std::string("expected true or false, missing"));
  r.enableTestAds = ads.node()["enableTestAds"].get<bool>();
  r.AndroidAdmob_ID = ReadRecord(ads, "production");
  r.TestAdmob_ID = ReadRecord(ads, "test");
  return r;
}

}  // namespace content
