/*
 * Wraps one JSON object and hands out its fields as checked C++ values. A typed getter fetches the
 * value through Field, tests its type and limits, and ends in Fail when a test does not hold, so a
 * caller gets a usable value or a DataError. Object and Array return further readers that carry
 * the file name and a longer path, which is how a fault deep in a document is still reported with
 * its full position. Readers refer to the parsed document instead of copying it, so the document
 * has to outlive them.
 */
#include "content/DataReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace content {

DataReader::DataReader(const nlohmann::json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {
  if (!node_.is_object()) throw DataError(file_, path_, "expected an object, got " + Got(node_));
}

// The name in an error is the relative one, with the directory added only when the file cannot be
// read.
nlohmann::json DataReader::ParseFile(const std::string& dir, const std::string& relative) {
  const std::string full = (std::filesystem::path(dir) / relative).string();
  // Binary mode keeps the number of bytes read equal to file_size; newline translation could make
  // the read come up short and fail.
  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(relative, "", "cannot be read (looked in " + dir + ")");
  std::string text(std::filesystem::file_size(full), '\0');  // in one read: a stream copy is slow
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    throw DataError(relative, "", "cannot be read (looked in " + dir + ")");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // A syntax error or a number too large for a double; the library's text names the
    // byte offset, which is enough to find the fault.
    throw DataError(relative, "", std::string("is not valid JSON: ") + e.what());
  }
}

// In a reader at "ropes[1]", the key "particles" gives "ropes[1].particles"; at the root, where
// the path is empty, the key stands alone.
std::string DataReader::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void DataReader::Fail(const std::string& key, const std::string& expected) const {
  throw DataError(file_, PathOf(key), expected);
}

// Keeps messages short: a dump of more than 40 characters is cut to 37 plus three dots.
std::string DataReader::Got(const nlohmann::json& value) const {
  std::string dump = value.dump();
  if (dump.size() > 40) dump = dump.substr(0, 37) + "...";
  return dump;
}

bool DataReader::Has(const std::string& key) const { return node_.contains(key); }

// Fail does not return, so the iterator is dereferenced only when the key was found. The result
// points into the document. A key holding null counts as present and is left to the caller's type
// test.
const nlohmann::json& DataReader::Field(const std::string& key) const {
  auto it = node_.find(key);
  if (it == node_.end()) Fail(key, "is missing");
  return *it;
}

int DataReader::Int(const std::string& key, int min, int max) const {
  const auto& v = Field(key);
  // The limits are compared as long long before the cast, so 5000000000 is refused and not wrapped
  // into an int. A number written as 3.0 is refused too, because the parser stores it as floating
  // point.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
    Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + Got(v));
  return static_cast<int>(v.get<long long>());
}

// Only an absent key gives the fallback; a present but wrong value still fails. The fallback
// itself is not tested against min and max.
int DataReader::IntOr(const std::string& key, int fallback, int min, int max) const {
  return Has(key) ? Int(key, min, max) : fallback;
}

float DataReader::Float(const std::string& key, float min, float max) const {
  const auto& v = Field(key);
  // The message is made only for a failure: reading the levels asks for thousands of numbers.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max) {
    std::ostringstream range;
    range << "expected a number from " << min << " to " << max;
    Fail(key, range.str() + ", got " + Got(v));
  }
  // Narrowed to float only after the limits have been tested in double.
  return static_cast<float>(v.get<double>());
}

float DataReader::FloatOr(const std::string& key, float fallback, float min, float max) const {
  return Has(key) ? Float(key, min, max) : fallback;
}

bool DataReader::Bool(const std::string& key) const {
  const auto& v = Field(key);
  if (!v.is_boolean()) Fail(key, "expected true or false, got " + Got(v));
  return v.get<bool>();
}

bool DataReader::BoolOr(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string DataReader::String(const std::string& key) const {
  const auto& v = Field(key);
  if (!v.is_string()) Fail(key, "expected text, got " + Got(v));
  return v.get<std::string>();
}

std::string DataReader::StringOr(const std::string& key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}

// Takes any finite components, so callers with limits of their own test them afterwards. A bad
// component is reported by index, as in "size[1]".
glm::vec3 DataReader::Vec3(const std::string& key) const {
  const auto& v = Field(key);
  if (!v.is_array() || v.size() != 3) Fail(key, "expected [x, y, z], got " + Got(v));
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
      Fail(key + "[" + std::to_string(i) + "]", "expected a finite number, got " + Got(v[i]));
    out[i] = v[i].get<float>();
  }
  return out;
}

glm::vec4 DataReader::Colour(const std::string& key) const {
  const auto& v = Field(key);
  const char* expected = "expected a colour: \"#rrggbb\" or [r, g, b] / [r, g, b, a] from 0 to 1";
  if (v.is_string()) {
    const auto s = v.get<std::string>();
    unsigned rgb = 0;
    // The scan alone would accept a "0x" prefix or stop early at a stray letter, so the length,
    // the leading # and the digits are tested as well: "#12g456" is refused.
    if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x", &rgb) != 1 ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      Fail(key, std::string(expected) + ", got " + Got(v));
    // "#ff8000" splits into 255, 128 and 0, giving about (1.0, 0.5, 0.0) with full alpha.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) Fail(key, std::string(expected) + ", got " + Got(v));
  // Starting from ones leaves alpha at 1 when the list has only three numbers.
  glm::vec4 out(1.0f);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) Fail(key, std::string(expected) + ", got " + Got(v));
    const double d = v[i].get<double>();
    if (!std::isfinite(d) || d < 0 || d > 1) Fail(key, std::string(expected) + ", got " + Got(v));
    out[static_cast<int>(i)] = static_cast<float>(d);
  }
  return out;
}

DataReader DataReader::Object(const std::string& key) const {
  const auto& v = Field(key);
  if (!v.is_object()) Fail(key, "expected an object, got " + Got(v));
  return DataReader(v, file_, PathOf(key));
}

std::vector<DataReader> DataReader::Array(const std::string& key, size_t minSize, size_t maxSize) const {
  const auto& v = Field(key);
  const std::string expected =
      "expected a list of " + std::to_string(minSize) + " to " + std::to_string(maxSize) + " objects";
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) Fail(key, expected + ", got " + Got(v));
  std::vector<DataReader> out;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = PathOf(key) + "[" + std::to_string(i) + "]";
    // Thrown directly because the path is already complete; Fail would put this reader's own path
    // in front a second time.
    if (!v[i].is_object()) throw DataError(file_, at, "expected an object, got " + Got(v[i]));
    out.emplace_back(v[i], file_, at);
  }
  return out;
}

// Both size limits are inclusive. A wrong list is reported under the key and a wrong element under
// its index, with the same expectation text in either case.
std::vector<int> DataReader::IntArray(const std::string& key, size_t minSize, size_t maxSize, int min, int max) const {
  const auto& v = Field(key);
  const std::string expected = "expected a list of " + std::to_string(minSize) + " to " + std::to_string(maxSize) +
                               " whole numbers from " + std::to_string(min) + " to " + std::to_string(max);
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) Fail(key, expected + ", got " + Got(v));
  std::vector<int> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number_integer() || v[i].get<long long>() < min || v[i].get<long long>() > max)
      Fail(key + "[" + std::to_string(i) + "]", expected + ", got " + Got(v[i]));
    out.push_back(v[i].get<int>());
  }
  return out;
}

}  // namespace content
