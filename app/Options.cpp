/*
 * Turns command-line arguments into an Options value by looking each one up in a table of rules.
 * ParseOptions splits off an inline value or takes the next argument, then hands the text to the
 * rule's setter, which checks it and stores it. A setter returns an empty string on success; the
 * first other answer ends the walk and becomes the result's error. Fields set before an error stay
 * set, so error has to be looked at before options are used.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <type_traits>

#include "platform/render/Quality.h"

namespace app {

namespace {

using Setter = std::function<std::string(Options&, const std::string&)>;  // returns an error

// takesValue tells ParseOptions whether to fetch a value before it calls set; for a flag, set gets
// an empty string.
struct OptionRule {
  bool takesValue;
  Setter set;
};

// The whole text has to be a number: "12" passes, while "12abc" fails because parsing stops before
// the end. The real-number branch can write out even when it returns false, so use out only after
// true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  if constexpr (std::is_floating_point_v<T>) {
    // strtod, not from_chars: the browser build's library has no from_chars for reals.
    // What from_chars refuses is refused here too: blanks, a sign '+', hex, inf and nan.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.'))
      return false;
    // The first-character test lets "-inf" and "0x10" through, and strtod would accept both; the
    // letters n and x give them away here. An exponent such as "1e-2" still passes.
    if (text.find_first_of("xXnN") != std::string::npos) return false;
    char* stop = nullptr;
    // strtod reports a range error through errno but never clears it, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    out = static_cast<T>(std::strtod(text.c_str(), &stop));
    return errno == 0 && stop == end;
  } else {
    // from_chars reports overflow as an error and takes no minus sign for an unsigned type, so
    // "-1" as a seed is refused instead of wrapping to a huge number.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
  }
}

std::string Invalid(const std::string& name, const std::string& value, const char* expected) {
  return "invalid value '" + value + "' for '" + name + "' (expected " + expected + ")";
}

// The member pointer lets one function make the setter for any bool field. The value is ignored,
// as ParseOptions has already refused one given to a flag.
Setter Flag(bool Options::*field) {
  return [field](Options& o, const std::string&) {
    o.*field = true;
    return std::string();
  };
}

// An empty value is refused because an empty string in these fields stands for an option not
// given. The name is captured by value since the setter outlives this call.
Setter Text(std::string Options::*field, const std::string& name) {
  return [field, name](Options& o, const std::string& v) {
    if (v.empty()) return Invalid(name, v, "a path");
    o.*field = v;
    return std::string();
  };
}

// Keys include the dashes and match exactly, so "--head" does not stand for "--headless". A new
// option needs its field in Options, a rule here and a line in HelpText; nothing checks that the
// three agree.
std::map<std::string, OptionRule> Table() {
  std::map<std::string, OptionRule> t;
  t["--help"] = {false, Flag(&Options::help)};
  t["--version"] = {false, Flag(&Options::version)};
  t["--headless"] = {false, Flag(&Options::headless)};
  t["--log"] = {false, Flag(&Options::log)};
  t["--offline"] = {false, Flag(&Options::offline)};
  t["--autoplay"] = {false, Flag(&Options::autoplay)};
  t["--check-levels"] = {false, Flag(&Options::checkLevels)};
  t["--fps"] = {false, Flag(&Options::fps)};
  t["--ad-inspector"] = {false, Flag(&Options::adInspector)};
  t["--trace-saves"] = {false, Flag(&Options::traceSaves)};
  t["--bot"] = {false, Flag(&Options::bot)};
  t["--dump-scene"] = {true, Text(&Options::dumpScene, "--dump-scene")};
  t["--data-dir"] = {true, Text(&Options::dataDir, "--data-dir")};
  t["--content"] = {true, Text(&Options::contentDir, "--content")};
  t["--screenshot"] = {true, Text(&Options::screenshot, "--screenshot")};
  t["--script"] = {true, Text(&Options::script, "--script")};
  t["--ads"] = {true, Text(&Options::adsConfig, "--ads")};
  t["--frames"] = {true, [](Options& o, const std::string& v) {
                     long n = 0;
                     // Zero is refused because it means "run until quit" in Options, which is had
                     // by leaving the option out.
                     if (!ParseNumber(v, n) || n < 1) return Invalid("--frames", v, "a whole number of at least 1");
                     o.frames = n;
                     return std::string();
                   }};
  t["--fixed-dt"] = {true, [](Options& o, const std::string& v) {
                       double s = 0;
                       if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 1)
                         return Invalid("--fixed-dt", v, "seconds above 0 and at most 1");
                       o.fixedDt = s;
                       return std::string();
                     }};
  t["--seed"] = {true, [](Options& o, const std::string& v) {
                   unsigned long long n = 0;
                   // The field is optional, so a seed of 0 stays distinct from no seed at all.
                   if (!ParseNumber(v, n)) return Invalid("--seed", v, "a whole number of at least 0");
                   o.seed = n;
                   return std::string();
                 }};
  t["--screenshot-at"] = {true, [](Options& o, const std::string& v) {
                            double s = 0;
                            // Negative times are refused since a negative screenshotAt is the mark
                            // for the last frame; 0 is a real time.
                            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0)
                              return Invalid("--screenshot-at", v, "seconds of at least 0");
                            o.screenshotAt = s;
                            return std::string();
                          }};
  t["--level"] = {true, [](Options& o, const std::string& v) {
                    int n = 0;
                    // The cap of 1000 is a fixed bound: the number of levels that exist is not
                    // consulted here.
                    if (!ParseNumber(v, n) || n < 0 || n > 1000) return Invalid("--level", v, "a level index from 0");
                    o.level = n;
                    return std::string();
                  }};
  t["--quality"] = {true, [](Options& o, const std::string& v) {
                      // ParseQuality serves only as the check; the text itself is stored.
                      if (!gfx::ParseQuality(v)) return Invalid("--quality", v, "auto, low, medium or high");
                      o.quality = v;
                      return std::string();
                    }};
  t["--size"] = {true, [](Options& o, const std::string& v) {
                   const auto x = v.find('x');
                   int w = 0, h = 0;
                   // For "540x960" x is 3, giving "540" and "960". The npos test has to come
                   // first, because npos + 1 wraps to 0 and would parse the whole text as the
                   // height. "1x2x3" fails, as its height text "2x3" is not a whole number.
                   if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                       w < 90 || h < 160 || w > 8192 || h > 8192)
                     return Invalid("--size", v, "WIDTHxHEIGHT in pixels, e.g. 540x960");
                   o.width = w;
                   o.height = h;
                   return std::string();
                 }};
  return t;
}

}  // namespace

// The program name must not be in args, as it would be reported as an unexpected argument. A
// repeated option overwrites the earlier one: "--level=1 --level=2" leaves 2.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  static const auto table = Table();
  ParseResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      // The value is cut out before name is shortened, since both come from the same string. Only
      // the first '=' splits, so "--data-dir=a=b" gives the path "a=b".
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const auto it = table.find(name);
    if (it == table.end()) {
      result.error =
          name.rfind("-", 0) == 0 ? "unrecognized option '" + name + "'" : "unexpected argument '" + name + "'";
      return result;
    }
    // inlineValue is tested rather than the value's text, so "--fps=" is refused too.
    if (!it->second.takesValue && inlineValue) {
      result.error = "option '" + name + "' doesn't allow an argument";
      return result;
    }
    if (it->second.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = "option '" + name + "' requires an argument";
        return result;
      }
      // The next argument is taken whatever it looks like, and the increment keeps the loop from
      // reading it again as an option.
      value = args[++i];
    }
    if (auto error = it->second.set(result.options, value); !error.empty()) {
      result.error = error;
      return result;
    }
  }
  return result;
}

// The defaults quoted here, such as 540x960 and 1/60, repeat the initialisers in Options and have
// to be changed together with them.
std::string HelpText() {
  return R"(Usage: loose-ends [OPTION]...
Untangle the ropes: drag rope heads from socket to socket until every rope is free.

Options:
      --data-dir=DIR       keep the save and analytics in DIR
                           (default: $XDG_DATA_HOME/loose-ends)
      --content=DIR        build the scenes from the data files in DIR
      --level=N            open level N (from 0) directly
      --autoplay           let the solver play the open level, visibly
      --check-levels       prove every level can be won at its par, print the
                           fewest moves (with --level: that level only)
      --headless           run without a window (offscreen rendering)
      --size=WxH           window or offscreen size in pixels (default 540x960)
      --frames=N           stop after N frames
      --fixed-dt=S         seconds per frame when headless (default 1/60)
      --seed=N             seed the random source
      --screenshot=FILE    write a PNG of the frame
      --screenshot-at=S    ...at S seconds of game time (default: the last frame)
      --script=FILE        replay input lines: SECONDS press|move|release X Y, SECONDS key NAME
      --offline            behave as if the network were unreachable
      --ads=FILE           use FILE as the test ad network's configuration
      --ad-inspector       show the ad inspector panel (also F1)
      --fps                show the frame-rate readout
      --quality=Q          drawing quality: auto (default: adapts to the frame
                           time), low, medium or high (pinned); kept for later runs
      --log                keep debug output on stderr
      --help               display this help and exit
      --version            output version information and exit

Developer options:
      --dump-scene=FILE    keep FILE updated with the scene, its buttons and the
                           board's colliders in window pixels
      --trace-saves        print "saved KEY VALUE" once each save is on disk
      --bot                play by itself from the splash on: levels, offers,
                           ads and purchases (seeded by --seed)

Exit status: 0 on success, 1 if a level is not won at its par (--check-levels),
2 on a bad command line or a broken data file.
)";
}

// LE_VERSION is joined to its neighbours as adjacent literals, so it has to expand to a string
// literal.
std::string VersionText() {
  return "loose-ends (Loose Ends) " LE_VERSION
         "\n"
         "This is free software: you are free to change and redistribute it.\n";
}

}  // namespace app
