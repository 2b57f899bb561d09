/*
 * Turns a text script into timed input events and replays them. ParseScript checks the whole text
 * before anything is played, and LoadScript feeds it from a file. FeedScript then releases events
 * as time passes, relying on the time order that parsing enforces.
 */
#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

ScriptParse ParseScript(const std::string& text, const std::string& fileName, int windowHeight) {
  ScriptParse out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double last = 0.0;
  // Drops the events already parsed, so a failed script is never partly returned. Capturing by
  // reference makes the message carry the current line number.
  auto fail = [&](const std::string& why) {
    out.events.clear();
    out.error = fileName + ":" + std::to_string(number) + ": " + why;
    return out;
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    char* end = nullptr;
    const double at = std::strtod(first.c_str(), &end);
    // strtod accepts "inf" and "nan", hence the finite check; the end pointer rejects trailing
    // text such as "1.5s".
    if (*end || !std::isfinite(at) || at < 0) return fail("expected a time in seconds, got '" + first + "'");
    // Equal times pass and keep their order in the file.
    if (at < last) return fail("events must be in time order");
    last = at;
    std::string verb;
    words >> verb;
    ScriptEvent ev{at, {}};
    if (verb == "key") {
      if (!(words >> ev.event.key)) return fail("'key' needs a key name");
      ev.event.kind = eng::InputEvent::Kind::Key;
    } else if (verb == "press" || verb == "move" || verb == "release") {
      double x = 0, y = 0;
      if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y))
        return fail("'" + verb + "' needs two pixel coordinates");
      ev.event.kind = verb == "press"  ? eng::InputEvent::Kind::Press
                      : verb == "move" ? eng::InputEvent::Kind::Move
                                       : eng::InputEvent::Kind::Release;
      // Flips to the engine's bottom-left origin: y 100 in a 960 pixel window becomes 860.
      ev.event.position = {static_cast<float>(x), static_cast<float>(windowHeight - y)};
    } else {
      return fail("expected press, move, release or key, got '" + verb + "'");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected '" + extra + "' at the end of the line");
    out.events.push_back(ev);
  }
  return out;
}

ScriptParse LoadScript(const std::string& path, int windowHeight) {
  std::ifstream file(path);
  if (!file) return {{}, path + ": cannot be read"};
  std::stringstream buffer;
  buffer << file.rdbuf();
  return ParseScript(buffer.str(), path, windowHeight);
}

// The caller keeps `next` between calls, starting at 0. The small tolerance stops rounding in
// summed frame times from delaying an event by a frame.
void FeedScript(const std::vector<ScriptEvent>& events, size_t& next, double now) {
  while (next < events.size() && events[next].at <= now + 1e-9) eng::Input::Queue(events[next++].event);
}

}  // namespace app
