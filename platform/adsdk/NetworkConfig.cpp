/*
 * Turns the ad network's JSON into a NetworkConfig, or into one message naming the file and the
 * field that is wrong. ParseNetworkConfig parses the text and gives the tree to Read, which checks
 * the keys of each object and lays the fields it finds over the defaults. The helpers report a bad
 * value by throwing Bad, which ParseNetworkConfig turns into the result's error. Reading stops at
 * the first problem, and a partly read config is never returned.
 */
#include "platform/adsdk/NetworkConfig.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/adsdk/Types.h"

namespace adsdk {

namespace {

using nlohmann::json;

// Carries a finished message, path included, so the catch can hand it on unchanged.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Got(const json& v) {
  std::string s = v.dump();
  // Cut to 57 bytes plus three dots, 60 in all, so that a large object in the wrong place does not
  // swamp the message.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

[[noreturn]] void Fail(const std::string& path, const std::string& expected, const json& got) {
  throw Bad(path + ": expected " + expected + ", got " + Got(got));
}

// Null means the key is absent. A key whose value is JSON null still gives a pointer and then
// fails the reader's type check. The pointer leads into `obj` and is good only as long as that is.
const json* Optional(const json& obj, const std::string& key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Both ends of the range are allowed, and a whole number such as 1 is accepted like 1.0.
double Number(const json& v, const std::string& path, double min, double max) {
  if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
    std::ostringstream what;
    what << "a number from " << min << " to " << max;
    Fail(path, what.str(), v);
  }
  return v.get<double>();
}

int Whole(const json& v, const std::string& path, int min, int max) {
  // Compared as long long before narrowing to int, so 5000000000 is refused and not wrapped into
  // range. A value written 400.0 is refused too, as the parser stores it as floating point.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
    Fail(path, "a whole number from " + std::to_string(min) + " to " + std::to_string(max), v);
  return v.get<int>();
}

std::string Text(const json& v, const std::string& path) {
  if (!v.is_string()) Fail(path, "a text", v);
  return v.get<std::string>();
}

// Makes a misspelt field an error; otherwise its default would stay in force unnoticed. Callers
// check for an object first, because it.key() works only on object iterators.
void CheckKeys(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok |= it.key() == k;
    if (!ok) {
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
      throw Bad(path + "." + it.key() + ": unknown field (known: " + list + ")");
    }
  }
}

UnitBehaviour ReadUnit(const json& v, const std::string& path, const UnitBehaviour& base) {
  if (!v.is_object()) Fail(path, "an object", v);
  CheckKeys(v, path, {"fill", "latency_ms", "error", "timeout_ms"});
  // Fields left out keep the value from `base`: a unit giving only "fill": 0.0 still has the
  // latency, error and time-out of the file's default entry.
  UnitBehaviour u = base;
  if (auto* f = Optional(v, "fill")) u.fill = Number(*f, path + ".fill", 0.0, 1.0);
  if (auto* l = Optional(v, "latency_ms")) u.latencyMs = Whole(*l, path + ".latency_ms", 0, 600000);
  if (auto* e = Optional(v, "error")) u.error = Text(*e, path + ".error");
  // Not compared with the latency: a latency above the time-out is a valid way to describe a load
  // that times out.
  if (auto* t = Optional(v, "timeout_ms")) u.timeoutMs = Whole(*t, path + ".timeout_ms", 1, 600000);
  return u;
}

std::vector<AdapterEntry> ReadAdapters(const json& v, const std::string& path) {
  if (!v.is_array()) Fail(path, "a list of adapters", v);
  std::vector<AdapterEntry> out;
  std::set<std::string> seen;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& a = v[i];
    if (!a.is_object()) Fail(at, "an object with name, state and description", a);
    CheckKeys(a, at, {"name", "state", "description"});
    AdapterEntry e;
    // Tested before a["name"] is used, because operator[] on a const object requires the key to
    // exist.
    if (!a.contains("name")) throw Bad(at + ".name: missing (the adapter's class name)");
    e.name = Text(a["name"], at + ".name");
    if (e.name.empty()) Fail(at + ".name", "a class name", a["name"]);
    // insert reports false in `second` when the set already holds the name.
    if (!seen.insert(e.name).second) throw Bad(at + ".name: \"" + e.name + "\" is listed twice");
    if (!a.contains("state")) throw Bad(at + ".state: missing (0 = not ready, 1 = ready)");
    e.state = Whole(a["state"], at + ".state", 0, 9);
    if (auto* d = Optional(a, "description")) e.description = Text(*d, at + ".description");
    out.push_back(e);
  }
  return out;
}

NetworkConfig Read(const json& root, const std::string& file) {
  if (!root.is_object()) Fail(file, "an object", root);
  CheckKeys(root, file, {"default", "units", "adapters", "init_latency_ms", "reward_seconds"});
  NetworkConfig c;
  // Read before the units, which take c.defaults as their base; where "default" stands in the file
  // makes no difference.
  if (auto* d = Optional(root, "default")) c.defaults = ReadUnit(*d, file + ": default", c.defaults);
  if (auto* units = Optional(root, "units")) {
    if (!units->is_object()) Fail(file + ": units", "an object keyed by ad unit identifier", *units);
    for (auto it = units->begin(); it != units->end(); ++it) {
      const std::string at = file + ": units." + it.key();
      // One malformed identifier rejects the whole file, not just its entry.
      if (!IsAdUnitId(it.key())) throw Bad(at + ": expected an ad unit identifier ca-app-pub-<16 digits>/<10 digits>");
      c.units[it.key()] = ReadUnit(it.value(), at, c.defaults);
    }
  }
  if (auto* a = Optional(root, "adapters")) c.adapters = ReadAdapters(*a, file + ": adapters");
  if (auto* l = Optional(root, "init_latency_ms")) c.initLatencyMs = Whole(*l, file + ": init_latency_ms", 0, 600000);
  if (auto* r = Optional(root, "reward_seconds")) c.rewardSeconds = Number(*r, file + ": reward_seconds", 0.0, 600.0);
  return c;
}

}  // namespace

// The reference points into this config, so it must not be kept after the config is replaced or
// destroyed.
const UnitBehaviour& NetworkConfig::For(const std::string& unit) const {
  auto it = units.find(unit);
  return it == units.end() ? defaults : it->second;
}

ConfigResult ParseNetworkConfig(const std::string& text, const std::string& file) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {  // syntax, or a number too large for a double
    return {std::nullopt, file + ": not valid JSON (" + e.what() + ")"};
  }
  try {
    return {Read(root, file), ""};
  } catch (const Bad& e) {
    return {std::nullopt, e.what()};
  }
}

// An unreadable file is reported here, while an empty one reads as empty text and fails as invalid
// JSON.
ConfigResult LoadNetworkConfig(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {std::nullopt, path + ": cannot be read"};
  std::stringstream text;
  text << in.rdbuf();
  return ParseNetworkConfig(text.str(), path);
}

}  // namespace adsdk
