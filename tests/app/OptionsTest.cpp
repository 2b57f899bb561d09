// Command-line parsing: good options, and one clear line for every bad one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include "app/Options.h"

namespace {

using app::ParseOptions;

// Mixes "--name value" and "--name=value" in one call, so a parser that takes one argument too
// many or too few shifts everything after it and fails here.
TEST(Options, AcceptsSeparateAndInlineValues) {
  auto r = ParseOptions({"--headless", "--frames", "120", "--fixed-dt=0.02", "--seed", "9", "--size", "360x640",
                         "--level=3", "--data-dir", "/tmp/x", "--screenshot-at", "2.5"});
  // Stops the test on an error, since the fields below are only worth checking after a successful
  // parse.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.02);
  EXPECT_EQ(r.options.seed, 9u);
  EXPECT_EQ(r.options.width, 360);
  EXPECT_EQ(r.options.height, 640);
  EXPECT_EQ(r.options.level, 3);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_DOUBLE_EQ(r.options.screenshotAt, 2.5);
}

// Each message is compared as a whole string, so rewording one in the parser means changing its
// row here too.
TEST(Options, RejectsWithOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--frames"}, "option '--frames' requires an argument"},
      {{"--frames", "0"}, "invalid value '0' for '--frames' (expected a whole number of at least 1)"},
      {{"--frames", "12abc"}, "invalid value '12abc' for '--frames' (expected a whole number of at least 1)"},
      {{"--fixed-dt", "nan"}, "invalid value 'nan' for '--fixed-dt' (expected seconds above 0 and at most 1)"},
      {{"--fixed-dt", "-1"}, "invalid value '-1' for '--fixed-dt' (expected seconds above 0 and at most 1)"},
      {{"--seed", "-3"}, "invalid value '-3' for '--seed' (expected a whole number of at least 0)"},
      {{"--size", "540"}, "invalid value '540' for '--size' (expected WIDTHxHEIGHT in pixels, e.g. 540x960)"},
      {{"--level", "-1"}, "invalid value '-1' for '--level' (expected a level index from 0)"},
      {{"--headless=yes"}, "option '--headless' doesn't allow an argument"},
      {{"--data-dir="}, "invalid value '' for '--data-dir' (expected a path)"},
  };
  // EXPECT keeps the loop going after a mismatch, and the first argument printed with it tells
  // which row failed.
  for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

// Runs the binary through the shell, which splits `args` at spaces, and returns the exit code with
// stdout and stderr merged into one string.
std::pair<int, std::string> RunBinary(const std::string& args) {
  const std::string cmd = std::string(LE_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // The output has been read to its end by now, so the child can't be stuck on a full pipe while
  // pclose waits for it.
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

TEST(Cli, HelpVersionAndBadOptionsFollowGnuConventions) {
  auto [helpCode, help] = RunBinary("--help");
  EXPECT_EQ(helpCode, 0);
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // help text may change freely.
  EXPECT_EQ(help.rfind("Usage: loose-ends [OPTION]...", 0), 0u);
  auto [versionCode, version] = RunBinary("--version");
  EXPECT_EQ(versionCode, 0);
  EXPECT_EQ(version.rfind("loose-ends (Loose Ends) ", 0), 0u);
  auto [badCode, bad] = RunBinary("--frobnicate");
  EXPECT_EQ(badCode, 2);
  // Equality over both streams also proves that nothing else is printed beside this one line.
  EXPECT_EQ(bad, "loose-ends: unrecognized option '--frobnicate' (see 'loose-ends --help')\n");
}

// The per-level checker tests prove every layout; this is the command as a person runs it.
TEST(Cli, CheckLevelsWithALevelChecksThatLevelAlone) {
  // The option counts from 0 and the printed names from 1, so --level=1 reports level02.
  auto [code, out] = RunBinary("--check-levels --level=1");
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out.rfind("level02 ", 0), 0u) << out;
  EXPECT_EQ(out.find("level01"), std::string::npos) << out;
  EXPECT_EQ(out.find("level03"), std::string::npos) << out;
  auto [badCode, bad] = RunBinary("--check-levels --level=1000");
  EXPECT_EQ(badCode, 2);
  // The text stops before the upper bound, so adding levels doesn't break the test while index
  // 1000 stays out of range.
  EXPECT_NE(bad.find("--level 1000: the levels to check are 0 to "), std::string::npos) << bad;
}

}  // namespace
