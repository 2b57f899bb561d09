// The test network's data file: the shipped one reads, broken ones are refused with the
// file, the field and what was expected.
#include <gtest/gtest.h>

#include <string>

#include "platform/adsdk/NetworkConfig.h"
#include "platform/adsdk/Types.h"
#include "tests/support/Env.h"

namespace {

// Pins the shipped defaults, so changing the latency or the error text in ads.json means changing
// this test too.
TEST(AdsConfig, ShippedFileReads) {
  const auto r = adsdk::LoadNetworkConfig(test::ContentDir() + "/ads.json");
  // The result holds either a config or an error text; the ASSERT keeps the lines below from
  // dereferencing an empty config.
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_EQ(r.config->defaults.latencyMs, 400);
  EXPECT_EQ(r.config->defaults.error, "No fill.");
}

// Values resolve in three steps: the unit's own, then the file's default, then the built-in one.
// The first unit sets only its latency, so it gets 900 from itself but fill 0.5, "E" and 5000 from
// the default block.
TEST(AdsConfig, UnitsInheritTheDefaultsTheyDoNotSet) {
  const auto r = adsdk::ParseNetworkConfig(
      R"({"default": {"fill": 0.5, "latency_ms": 10, "error": "E", "timeout_ms": 5000},
          "units": {"ca-app-pub-1234567890123456/1234567890": {"latency_ms": 900},
                    "ca-app-pub-1234567890123456/1234567891": {"timeout_ms": 800}}})",
      "ads.json");
  ASSERT_TRUE(r.config) << r.error;
  const auto& u = r.config->For("ca-app-pub-1234567890123456/1234567890");
  EXPECT_EQ(u.latencyMs, 900);
  EXPECT_DOUBLE_EQ(u.fill, 0.5);
  EXPECT_EQ(u.error, "E");
  EXPECT_EQ(u.timeoutMs, 5000);
  EXPECT_EQ(r.config->For("ca-app-pub-1234567890123456/1234567891").timeoutMs, 800);
  // A name that is not listed, even one that is no valid identifier, gets the defaults.
  EXPECT_EQ(r.config->For("anything").latencyMs, 10);
  EXPECT_EQ(adsdk::ParseNetworkConfig("{}", "ads.json").config->defaults.timeoutMs, 30000)
      << "real SDKs give a load 30 s";
}

// Zero is allowed for latency but not for a timeout, whose range starts at 1. A number too large
// for a double, 1e400, is reported as invalid JSON and not as out of range. Of two equal adapter
// names, the message points at the second, index 1.
TEST(AdsConfig, BrokenFilesAreRefusedWithFieldAndExpectation) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{", "ads.json: not valid JSON"},
      {R"({"default": {"fill": 1e400}})", "ads.json: not valid JSON"},
      {"[]", "ads.json: expected an object, got []"},
      {R"({"default": {"fill": 2}})", "ads.json: default.fill: expected a number from 0 to 1, got 2"},
      {R"({"default": {"latency_ms": "slow"}})",
       "ads.json: default.latency_ms: expected a whole number from 0 to 600000"},
      {R"({"default": {"timeout_ms": 0}})", "ads.json: default.timeout_ms: expected a whole number from 1 to 600000"},
      {R"({"default": {"colour": 1}})", "ads.json: default.colour: unknown field"},
      {R"({"units": {"unit-1": {}}})", "ads.json: units.unit-1: expected an ad unit identifier"},
      {R"({"adapters": [{"state": 1}]})", "ads.json: adapters[0].name: missing"},
      {R"({"adapters": [{"name": "a", "state": 1}, {"name": "a", "state": 0}]})",
       "adapters[1].name: \"a\" is listed twice"},
      {R"({"adapters": [{"name": "a", "state": "ready"}]})", "adapters[0].state: expected a whole number from 0 to 9"},
      {R"({"reward_seconds": -1})", "ads.json: reward_seconds: expected a number from 0 to 600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = adsdk::ParseNetworkConfig(c.text, "ads.json");
    EXPECT_FALSE(r.config);
    // Matches a part of the error, so the rows written without "ads.json: " do not check the file
    // name.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

// A unit identifier has 16 digits, a slash and 10 digits; an app identifier has a tilde in place
// of the slash. Neither check accepts the other's separator, and a digit too few, a digit too many
// or a letter among the digits is refused.
TEST(AdsConfig, IdentifierForms) {
  EXPECT_TRUE(adsdk::IsAdUnitId("ca-app-pub-0000000000000000/1000010100"));
  EXPECT_FALSE(adsdk::IsAdUnitId("ca-app-pub-0000000000000000~1000010100"));
  EXPECT_FALSE(adsdk::IsAdUnitId("ca-app-pub-000000000000000/1000010100"));  // 15 digits
  EXPECT_FALSE(adsdk::IsAdUnitId("ca-app-pub-0000000000000000/10000101000"));
  EXPECT_FALSE(adsdk::IsAdUnitId("ca-app-pub-00000000000000x0/1000010100"));
  EXPECT_TRUE(adsdk::IsAppId("ca-app-pub-0000000000000000~1000000000"));
  EXPECT_FALSE(adsdk::IsAppId("ca-app-pub-0000000000000000/1000000000"));
}

}  // namespace
