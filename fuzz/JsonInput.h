// Turns fuzzer bytes into a JSON document the loaders see; text that is not JSON is the
// parser's business, not the loaders', so it is dropped here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace fuzz {

inline std::optional<nlohmann::json> ParseJson(const uint8_t* data, size_t size) {
  auto doc = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

}  // namespace fuzz
