// Loader and checks of the store's catalogue (see StoreData.h for the format).
#include "content/StoreData.h"

#include <array>
#include <utility>

#include "foundation/Keys.h"

namespace content {

namespace {

// Turns the store's JSON into a StoreCatalogue, or stops with a message naming the field at fault.
// ParseStoreCatalogue runs ReadCategory three times, handing it the reader for one look: ReadLook
// for ropes and boards, ReadPinLook for pins. Each category is checked by itself while it is read,
// and the prefixes are compared with each other once all three are in. The material builders work
// on the finished catalogue and rely on its lists being equally long.
constexpr size_t kMaxItems = 60;
constexpr int kMaxPrice = 1000000000;

// The size is written out, so change it along with the rows: a spare entry would hold a null name,
// which Choice would then compare with.
const std::array<std::pair<const char*, gfx::Look>, 14> kLooks{{
    {"plain", gfx::Look::Plain},
    {"striped", gfx::Look::Striped},
    {"metallic", gfx::Look::Metallic},
    {"glossy", gfx::Look::Glossy},
    {"board", gfx::Look::Board},
    {"braided", gfx::Look::Braided},
    {"neon", gfx::Look::Neon},
    {"candy", gfx::Look::Candy},
    {"marble", gfx::Look::Marble},
    {"felt", gfx::Look::Felt},
    {"slate", gfx::Look::Slate},
    {"sand", gfx::Look::Sand},
    {"wood", gfx::Look::Wood},
    {"night", gfx::Look::Night},
}};

const std::array<std::pair<const char*, PinShape>, 5> kShapes{{
    {"ball", PinShape::Ball},
    {"flatcap", PinShape::FlatCap},
    {"star", PinShape::Star},
    {"gem", PinShape::Gem},
    {"ring", PinShape::Ring},
}};

// Looks for an exact, case-sensitive match and gathers the names passed on the way for the error
// text. With kShapes, "Ball" fails with: expected one of ball, flatcap, star, gem, ring, got
// "Ball". Nothing is returned after Fail, so this relies on Fail throwing.
template <class T, size_t N>
T Choice(const DataReader& r, const std::string& key, const std::array<std::pair<const char*, T>, N>& table) {
  const std::string value = r.String(key);
  std::string names;
  for (const auto& [name, v] : table) {
    if (value == name) return v;
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  r.Fail(key, "expected one of " + names + ", got \"" + value + "\"");
}

SkinLook ReadLook(const DataReader& r) {
  SkinLook l;
  l.look = Choice(r, "look", kLooks);
  if (r.Has("color")) l.color = r.Colour("color");
  if (r.Has("secondary")) l.secondary = r.Colour("secondary");
  // The field's current value is the fallback, so defaults live in SkinLook alone: without
  // "glossiness" it stays 0.35.
  l.patternScale = r.FloatOr("patternScale", l.patternScale, 0.05f, 100.0f);
  l.glossiness = r.FloatOr("glossiness", l.glossiness, 0.0f, 1.0f);
  l.emission = r.FloatOr("emission", l.emission, 0.0f, 1.0f);
  return l;
}

PinLook ReadPinLook(const DataReader& r) {
  PinLook p;
  p.shape = Choice(r, "shape", kShapes);
  // Read from the same object as the shape, so a pin's entry is flat: "shape" sits beside "look"
  // and "color".
  p.head = ReadLook(r);
  return p;
}

std::vector<std::string> ReadNames(const DataReader& r) {
  const auto& v = r.node().at("names");  // presence checked by the caller
  std::vector<std::string> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string() || v[i].get<std::string>().empty())
      r.Fail("names[" + std::to_string(i) + "]", "expected a caption (text)");
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

// The three lists of a category must line up: item i is index i of each.
void CheckLength(const DataReader& r, const std::string& key, size_t got, size_t want) {
  if (got != want)
    r.Fail(key, "expected " + std::to_string(want) + " entries, one per price in " + r.PathOf("prices") + ", got " +
                    std::to_string(got));
}

template <class LookT, class ReadFn>
StoreCategory<LookT> ReadCategory(const DataReader& root, const std::string& key, ReadFn readLook) {
  const DataReader r = root.Object(key);
  StoreCategory<LookT> c;
  c.prefix = r.String("prefix");
  if (!Keys::IsSafeOwnershipPrefix(c.prefix))
    r.Fail("prefix",
           "expected a key prefix that ends in a letter and cannot spell another saved key, got \"" + c.prefix + "\"");
  // Prices come first because their count is what names and looks are measured against. The upper
  // limit of 1000000000 still fits the int32_t they are stored in.
  for (int price : r.IntArray("prices", 1, kMaxItems, 0, kMaxPrice)) c.prices.push_back(price);
  // Checked before ReadNames, which looks the key up and indexes it by number without checking
  // either.
  if (!r.Has("names") || !r.node().at("names").is_array()) r.Fail("names", "expected a list of captions");
  c.names = ReadNames(r);
  CheckLength(r, "names", c.names.size(), c.prices.size());
  if (!r.Has("looks") || !r.node().at("looks").is_array()) r.Fail("looks", "expected a list of looks");
  // The raw length is compared before any look is parsed, so 12 prices with 11 looks is reported
  // as a wrong count.
  CheckLength(r, "looks", r.node().at("looks").size(), c.prices.size());
  for (const DataReader& look : r.Array("looks", 1, kMaxItems)) c.looks.push_back(readLook(look));
  return c;
}

std::vector<gfx::MaterialPtr> Materials(const StoreCategory<SkinLook>& c) {
  std::vector<gfx::MaterialPtr> out;
  // One index serves both lists, which CheckLength has made as long as the prices that count()
  // goes by.
  for (int i = 0; i < c.count(); ++i) out.push_back(c.looks[i].MakeMaterial(c.names[i]));
  return out;
}

}  // namespace

gfx::MaterialPtr SkinLook::MakeMaterial(const std::string& name) const {
  auto m = gfx::Material::Create(color, look);
  m->name = name;
  m->secondaryColor = secondary;
  m->patternScale = patternScale;
  m->glossiness = glossiness;
  m->emission = emission;
  return m;
}

std::vector<gfx::MaterialPtr> StoreCatalogue::RopeMaterials() const { return Materials(ropes); }
std::vector<gfx::MaterialPtr> StoreCatalogue::BaseMaterials() const { return Materials(boards); }

StoreCatalogue ParseStoreCatalogue(const nlohmann::json& doc, const std::string& file) {
  const DataReader root(doc, file);
  StoreCatalogue s;
  s.ropes = ReadCategory<SkinLook>(root, "ropes", ReadLook);
  s.pins = ReadCategory<PinLook>(root, "pins", ReadPinLook);
  s.boards = ReadCategory<SkinLook>(root, "boards", ReadLook);
  const std::string prefixes[] = {s.ropes.prefix, s.pins.prefix, s.boards.prefix};
  const char* keys[] = {"ropes", "pins", "boards"};
  // Distinct safe prefixes never spell each other's keys (each ends in a non-digit).
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (prefixes[i] == prefixes[j])
        root.Fail(std::string(keys[j]) + ".prefix",
                  "expected a prefix different from " + std::string(keys[i]) + ".prefix, got \"" + prefixes[j] + "\"");
  return s;
}

StoreCatalogue LoadStoreCatalogue(const std::string& dir) {
  return ParseStoreCatalogue(DataReader::ParseFile(dir, "store.json"), "store.json");
}

}  // namespace content
