// The store's catalogue from data/store.json: per category a key prefix and three lists
// that line up item by item (prices, button names, looks). Item i of a category is index i
// everywhere: the store's lists, the ownership key and the level scene's material lists.
//
//   { "ropes":  { "prefix": "RopeSkin",  "prices": [0, 120, ...], "names": ["Classic", ...],
//                 "looks": [ { "look": "plain", "secondary": "#ffffff", ... }, ... ] },
//     "pins":   { ..., "looks": [ { "shape": "ball", "look": "glossy", ... }, ... ] },
//     "boards": { ..., "looks": [ { "look": "wood", "color": "#c8955c", ... }, ... ] } }
//
// A look has "look" (plain, striped, metallic, glossy, board, braided, neon, candy, marble,
// felt, slate, sand, wood, night) and optional "color", "secondary", "patternScale",
// "glossiness", "emission". A rope look's colour is replaced in play by each rope's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataReader.h"
#include "platform/render/Material.h"

namespace content {

/// How a skin's material looks; MakeMaterial gives a fresh material with these values.
struct SkinLook {
  gfx::Look look = gfx::Look::Plain;
  glm::vec4 color{1.0f};
  glm::vec4 secondary{1.0f};
  float patternScale = 1.0f;
  float glossiness = 0.35f;
  float emission = 0.0f;

  gfx::MaterialPtr MakeMaterial(const std::string& name) const;
};

/// The head shapes of the pin skins.
enum class PinShape { Ball, FlatCap, Star, Gem, Ring };

struct PinLook {
  PinShape shape = PinShape::Ball;
  SkinLook head;  ///< the coloured part; its colour is the rope's colour in play
};

/// One category: the lists line up (checked at load), so prices.size() is the item count.
template <class LookT>
struct StoreCategory {
  std::string prefix;              ///< ownership key prefix (passes Keys::IsSafeOwnershipPrefix)
  std::vector<int32_t> prices;     ///< coins; item 0 is free
  std::vector<std::string> names;  ///< button captions
  std::vector<LookT> looks;
  int count() const { return static_cast<int>(prices.size()); }
};

struct StoreCatalogue {
  StoreCategory<SkinLook> ropes;
  StoreCategory<PinLook> pins;
  StoreCategory<SkinLook> boards;

  /// New materials, one per rope item in item order (the level's RopeMaterials).
  std::vector<gfx::MaterialPtr> RopeMaterials() const;
  /// New materials, one per board item in item order (the level's BaseMaterials).
  std::vector<gfx::MaterialPtr> BaseMaterials() const;
};

/// Reads `dir`/store.json; throws DataError naming the file, field and expectation.
StoreCatalogue LoadStoreCatalogue(const std::string& dir);
/// The same from a parsed document (`file` names it in messages).
StoreCatalogue ParseStoreCatalogue(const nlohmann::json& doc, const std::string& file);

}  // namespace content
