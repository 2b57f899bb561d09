// Reading data files with checks: every failure names the file, the field's path and
// what was expected, e.g. "levels/level03.json: ropes[1].particles: expected a whole
// number from 4 to 200, got 2".
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

struct DataError : std::runtime_error {
  DataError(const std::string& file, const std::string& path, const std::string& what)
      : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + what) {}
};

class DataReader {
 public:
  DataReader(const nlohmann::json& node, std::string file, std::string path = "");

  /// Parses a whole file; a syntax error is reported with its line and column.
  static nlohmann::json ParseFile(const std::string& dir, const std::string& relative);

  bool Has(const std::string& key) const;
  int Int(const std::string& key, int min, int max) const;
  int IntOr(const std::string& key, int fallback, int min, int max) const;
  float Float(const std::string& key, float min, float max) const;
  float FloatOr(const std::string& key, float fallback, float min, float max) const;
  bool Bool(const std::string& key) const;
  bool BoolOr(const std::string& key, bool fallback) const;
  std::string String(const std::string& key) const;
  std::string StringOr(const std::string& key, const std::string& fallback) const;
  glm::vec3 Vec3(const std::string& key) const;
  glm::vec4 Colour(const std::string& key) const;  ///< "#rrggbb" or [r, g, b(, a)] in 0..1
  DataReader Object(const std::string& key) const;
  std::vector<DataReader> Array(const std::string& key, size_t minSize, size_t maxSize) const;
  std::vector<int> IntArray(const std::string& key, size_t minSize, size_t maxSize, int min, int max) const;

  const nlohmann::json& node() const { return node_; }
  const std::string& file() const { return file_; }
  std::string PathOf(const std::string& key) const;
  [[noreturn]] void Fail(const std::string& key, const std::string& expected) const;

 private:
  const nlohmann::json& Field(const std::string& key) const;
  std::string Got(const nlohmann::json& value) const;

  const nlohmann::json& node_;
  std::string file_;
  std::string path_;
};

}  // namespace content
