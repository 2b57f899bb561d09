// The store's catalogue: the shipped file is worth buying from, and a broken one is refused
// with the file, the field and what was expected.
#include <gtest/gtest.h>

#include <set>

#include "content/StoreData.h"

namespace {

using content::ParseStoreCatalogue;

// The smallest catalogue these tests use that still parses: two ropes, two pins and one board,
// with one name and one look for each price. A test can change one thing in it and know that the
// error it gets comes from that change.
nlohmann::json Good() {
  return nlohmann::json::parse(R"({
    "ropes":  {"prefix": "RopeSkin", "prices": [0, 100], "names": ["A", "B"],
               "looks": [{"look": "plain"}, {"look": "striped", "secondary": "#ffffff"}]},
    "pins":   {"prefix": "PinSkin", "prices": [0, 150], "names": ["A", "B"],
               "looks": [{"shape": "ball", "look": "glossy"}, {"shape": "ring", "look": "metallic"}]},
    "boards": {"prefix": "BoardSkin", "prices": [0], "names": ["A"],
               "looks": [{"look": "wood", "color": "#c8955c"}]}
  })");
}

// Gives the text of the DataError, or an empty string when the document parses, so comparing with
// "" means "accepted". An exception of another type is not caught here and fails the test that
// called.
std::string ErrorOf(const nlohmann::json& doc) {
  try {
    ParseStoreCatalogue(doc, "store.json");
  } catch (const content::DataError& e) {
    return e.what();
  }
  return "";
}

TEST(StoreCatalogue, ShippedCatalogueIsWorthBuyingFrom) {
  const auto c = content::LoadStoreCatalogue(LE_CONTENT_DIR_FOR_TESTS);
  // Each rope brings one look, so fewer than six ropes could not hold the six looks wanted below.
  // A shorter list ends the test here.
  ASSERT_GE(c.ropes.count(), 6);
  EXPECT_EQ(c.pins.count(), 5);
  EXPECT_EQ(c.boards.count(), 6);

  std::set<gfx::Look> ropeLooks;
  for (const auto& l : c.ropes.looks) ropeLooks.insert(l.look);
  for (gfx::Look want : {gfx::Look::Plain, gfx::Look::Striped, gfx::Look::Braided, gfx::Look::Metallic, gfx::Look::Neon,
                         gfx::Look::Candy})
    EXPECT_TRUE(ropeLooks.count(want)) << "rope look " << static_cast<int>(want);
  std::set<content::PinShape> shapes;
  for (const auto& p : c.pins.looks) shapes.insert(p.shape);
  // A set drops repeats, so with the five pins expected above, five shapes mean that no two pins
  // share one.
  EXPECT_EQ(shapes.size(), 5u);
  std::set<gfx::Look> boardLooks;
  for (const auto& l : c.boards.looks) boardLooks.insert(l.look);
  // Six boards and six looks to find: if all are there, each board has a look of its own.
  for (gfx::Look want :
       {gfx::Look::Wood, gfx::Look::Marble, gfx::Look::Felt, gfx::Look::Slate, gfx::Look::Sand, gfx::Look::Night})
    EXPECT_TRUE(boardLooks.count(want)) << "board look " << static_cast<int>(want);

  // Item 0 free, then prices rising from about 100 to 2,000.
  for (const auto* prices : {&c.ropes.prices, &c.pins.prices, &c.boards.prices}) {
    EXPECT_EQ(prices->front(), 0);
    EXPECT_GE((*prices)[1], 80);
    EXPECT_LE((*prices)[1], 250);
    EXPECT_LE(prices->back(), 2000);
    // The comparison is strict, so two equal prices fail as well. Together with the bound on the
    // last price it keeps the whole list within 2000.
    for (size_t i = 1; i < prices->size(); ++i) EXPECT_GT((*prices)[i], (*prices)[i - 1]);
  }
  EXPECT_EQ(c.ropes.prices.back(), 2000);
  EXPECT_EQ(c.boards.prices.back(), 2000);
}

TEST(StoreCatalogue, MaterialListsFollowItemOrderAndAreFresh) {
  const auto c = content::LoadStoreCatalogue(LE_CONTENT_DIR_FOR_TESTS);
  // Two separate calls on the same catalogue, so that their materials can be compared by identity
  // as well as by content.
  const auto a = c.RopeMaterials(), b = c.RopeMaterials();
  // The loop indexes the looks and both lists with the same i, so a wrong size has to stop the
  // test before it.
  ASSERT_EQ(a.size(), c.ropes.prices.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->look, c.ropes.looks[i].look);
    EXPECT_NE(a[i], b[i]);  // each scene gets its own, so tinting one never shows in another
  }
  const auto boards = c.BaseMaterials();
  ASSERT_EQ(boards.size(), c.boards.prices.size());
  // Index 5 is the last of the six boards the shipped catalogue is expected to have.
  EXPECT_EQ(boards[5]->look, c.boards.looks[5].look);
  EXPECT_EQ(boards[0]->color, c.boards.looks[0].color);
}

// The whole message is compared, so rewording an error in the parser means editing this table. The
// field named need not be the one replaced: with /boards/prices set to [0, 100] there are two
// prices and still one name, and the error is reported at boards.names, because the prices set the
// length.
TEST(StoreCatalogue, RefusesBrokenCatalogues) {
  struct Case {
    const char* pointer;  // JSON pointer of the value to replace
    // A string value needs its own quotes inside the literal, as in R"("velvet")"; the bare word
    // would not parse as JSON.
    const char* value;    // JSON text
    const char* error;
  };
  const Case cases[] = {
      {"/ropes/names", R"(["A"])", "store.json: ropes.names: expected 2 entries, one per price in ropes.prices, got 1"},
      {"/pins/looks", R"([{"shape": "ball", "look": "plain"}, {"shape": "ball", "look": "plain"},
                          {"shape": "gem", "look": "plain"}])",
       "store.json: pins.looks: expected 2 entries, one per price in pins.prices, got 3"},
      {"/boards/prices", "[0, 100]",
       "store.json: boards.names: expected 2 entries, one per price in boards.prices, got 1"},
      {"/ropes/prefix", R"("Coins")",
       "store.json: ropes.prefix: expected a key prefix that ends in a letter and cannot spell another "
       "saved key, got \"Coins\""},
      {"/pins/prefix", R"("Skin1")",
       "store.json: pins.prefix: expected a key prefix that ends in a letter and cannot spell another "
       "saved key, got \"Skin1\""},
      {"/boards/prefix", R"("UnlockLevel")",
       "store.json: boards.prefix: expected a key prefix that ends in a letter and cannot spell another "
       "saved key, got \"UnlockLevel\""},
      {"/boards/prefix", R"("RopeSkin")",
       "store.json: boards.prefix: expected a prefix different from ropes.prefix, got \"RopeSkin\""},
      {"/ropes/looks/1/look", R"("velvet")",
       "store.json: ropes.looks[1].look: expected one of plain, striped, metallic, glossy, board, braided, "
       "neon, candy, marble, felt, slate, sand, wood, night, got \"velvet\""},
      {"/pins/looks/0/shape", R"("cube")",
       "store.json: pins.looks[0].shape: expected one of ball, flatcap, star, gem, ring, got \"cube\""},
      {"/ropes/prices/1", "-5",
       "store.json: ropes.prices[1]: expected a list of 1 to 60 whole numbers from 0 to 1000000000, got -5"},
      {"/boards/looks/0/color", R"("brown")",
       "store.json: boards.looks[0].color: expected a colour: \"#rrggbb\" or [r, g, b] / [r, g, b, a] from "
       "0 to 1, got \"brown\""},
      {"/ropes/names/1", "7", "store.json: ropes.names[1]: expected a caption (text)"},
  };
  // The unchanged document has to pass first, or the errors below could come from the fixture
  // itself.
  EXPECT_EQ(ErrorOf(Good()), "");
  for (const Case& c : cases) {
    // A fresh copy for each case, so that changes do not add up.
    nlohmann::json doc = Good();
    doc[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
    EXPECT_EQ(ErrorOf(doc), c.error) << c.pointer;
  }
  // The table can only replace values, so a section left out altogether is tried separately.
  nlohmann::json noPins = Good();
  noPins.erase("pins");
  EXPECT_EQ(ErrorOf(noPins), "store.json: pins: is missing");
}

}  // namespace
