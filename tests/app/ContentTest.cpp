// Data files are refused with the file, the field's path and what was expected.
#include <gtest/gtest.h>

#include <fstream>

#include "content/Content.h"
#include "content/DataReader.h"
#include "tests/support/TestDriver.h"

namespace {

// Returns the text of the loader's refusal, or "" when the settings load, so that both outcomes
// compare as plain strings. Only DataError is caught: the argument must be well-formed JSON, since
// a parse error would leave here as an exception and fail the test.
std::string ErrorOf(const std::string& json) {
  try {
    content::LoadGameSettings(nlohmann::json::parse(json), "game.json");
  } catch (const content::DataError& e) {
    return e.what();
  }
  return "";
}

TEST(GameSettingsFile, ShippedFileLoads) {
  auto c = content::LoadContent(LE_CONTENT_DIR_FOR_TESTS);
  EXPECT_GT(c.game.InitialCoins, 0);
  EXPECT_FALSE(c.game.privacyUrl.empty());
}

TEST(GameSettingsFile, FaultsNameFieldAndExpectation) {
  // Left without its closing brace; the first check adds it to make a complete object.
  const std::string good =
      R"({"InitialCoins": 100, "InitialDiamonds": 5, "privacyUrl": "https://a.example/p",
          "storePageUrl": "https://a.example/s", "packageIdentifier": "com.a.b")";
  EXPECT_EQ(ErrorOf(good + "}"), "");
  // Several fields are absent, yet only the first fault, InitialCoins, is reported.
  EXPECT_EQ(ErrorOf(R"({"InitialDiamonds": 5})"), "game.json: InitialCoins: is missing");
  EXPECT_EQ(ErrorOf(R"({"InitialCoins": "lots"})"),
            "game.json: InitialCoins: expected a whole number from 0 to 1000000000, got \"lots\"");
  EXPECT_EQ(ErrorOf(R"({"InitialCoins": 1.5})"),
            "game.json: InitialCoins: expected a whole number from 0 to 1000000000, got 1.5");
  // The two numbers before the address are valid, so the address is the first fault met.
  EXPECT_EQ(ErrorOf(R"({"InitialCoins": 1, "InitialDiamonds": 1, "privacyUrl": "file:///etc/passwd"})"),
            "game.json: privacyUrl: expected an https:// or http:// address without blanks");
  EXPECT_EQ(ErrorOf("[]"), "game.json: expected an object, got []");
}

TEST(DataFiles, BrokenJsonNamesTheFile) {
  // A syntax error, and a number no double holds (the parser reports it differently).
  for (const char* text : {"{ \"InitialCoins\": 1,, }", "{ \"InitialCoins\": 1e400 }"}) {
    test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadContent reads it.
    std::ofstream(dir.path() + "/game.json") << text;
    try {
      content::LoadContent(dir.path());
      // ADD_FAILURE, unlike FAIL, does not return, so the second text is still tried.
      ADD_FAILURE() << text;
    } catch (const content::DataError& e) {
      // Finding the prefix at position 0 compares only the start, leaving the parser's own detail
      // free to vary.
      EXPECT_EQ(std::string(e.what()).rfind("game.json: is not valid JSON", 0), 0u) << e.what();
    }
  }
}

TEST(DataReader, NestedPathsAndColours) {
  auto doc = nlohmann::json::parse(R"({"ropes": [{"colour": "#ff8000"}, {"colour": [1, 2, 0]}]})");
  content::DataReader r(doc, "levels/level01.json");
  auto ropes = r.Array("ropes", 1, 8);
  // 0x80 is 128, hence 128 / 255 for green; six digits give no alpha, which comes out as 1.
  EXPECT_EQ(ropes[0].Colour("colour"), glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  try {
    ropes[1].Colour("colour");
    FAIL();
  } catch (const content::DataError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("levels/level01.json: ropes[1].colour: expected a colour", 0), 0u)
        << e.what();
  }
}

}  // namespace
