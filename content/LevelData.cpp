// Reads and checks a layout file; see LevelData.h for the format.
#include "content/LevelData.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "content/LevelGeometry.h"

namespace content {

namespace {

// Two decimals for messages only: 1.2367 shows as 1.24. The checks themselves use the unrounded
// values.
std::string Num(float v) {
  std::ostringstream s;
  s << std::round(v * 100.0f) / 100.0f;
  return s.str();
}

// Stops a misspelt optional field, such as "tipp", from being passed over in silence while its
// default is used. The set is ordered, so the message lists the accepted names alphabetically.
void RefuseUnknownKeys(const DataReader& r, const std::set<std::string>& known) {
  for (const auto& [key, value] : r.node().items()) {
    if (known.count(key)) continue;
    std::string list;
    for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
    r.Fail(key, "is not a field here (expected one of: " + list + ")");
  }
}

// Returns the board's x and z as the vector's x and y. The limits are inclusive and tested in
// double before narrowing.
glm::vec2 BoardPoint(const DataReader& node) {
  const auto& g = Geometry();
  const auto& v = node.node().contains("at") ? node.node()["at"] : nlohmann::json();
  if (v.is_null()) node.Fail("at", "is missing");
  const auto fail = [&] {
    node.Fail("at", "expected [x, z] on the board (x from " + Num(g.BoardMinX()) + " to " + Num(g.BoardMaxX()) +
                        ", z from " + Num(g.BoardMinZ()) + " to " + Num(g.BoardMaxZ()) + "), got " + v.dump());
  };
  // The lambda ends in Fail, which throws, so the lines below run only with exactly two numbers.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) fail();
  const double x = v[0].get<double>(), z = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(z) || x < g.BoardMinX() || x > g.BoardMaxX() || z < g.BoardMinZ() ||
      z > g.BoardMaxZ())
    fail();
  return {static_cast<float>(x), static_cast<float>(z)};
}

// Each new node is measured against those already accepted, which covers every pair once. The
// error is placed on the later node of a pair that is too close.
std::vector<glm::vec2> ReadNodes(const DataReader& r) {
  std::vector<glm::vec2> nodes;
  const auto list = r.Array("nodes", 2, 24);
  for (size_t i = 0; i < list.size(); ++i) {
    RefuseUnknownKeys(list[i], {"at"});
    const glm::vec2 p = BoardPoint(list[i]);
    for (size_t j = 0; j < nodes.size(); ++j)
      if (glm::distance(p, nodes[j]) < kMinNodeSpacing)
        list[i].Fail("at", "expected a node at least " + Num(kMinNodeSpacing) + " m from nodes[" + std::to_string(j) +
                               "], got " + Num(glm::distance(p, nodes[j])) + " m");
    nodes.push_back(p);
  }
  return nodes;
}

// Indexes count from 0, so with 7 nodes the accepted values are 0 to 6. Two heads on one node pass
// here and are caught later by RefuseSharedStartNodes.
void ReadHeads(const DataReader& rope, int nodeCount, RopeData& out) {
  const auto& v = rope.node().contains("heads") ? rope.node()["heads"] : nlohmann::json();
  if (v.is_null()) rope.Fail("heads", "is missing");
  if (!v.is_array() || v.size() != 2)
    rope.Fail("heads", "expected two start nodes [first head, second head], got " + v.dump());
  for (int h = 0; h < 2; ++h) {
    const auto& n = v[static_cast<size_t>(h)];
    if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() >= nodeCount)
      rope.Fail("heads[" + std::to_string(h) + "]",
                "expected a node index from 0 to " + std::to_string(nodeCount - 1) + ", got " + n.dump());
    out.heads[h] = n.get<int>();
  }
}

RopeData ReadRope(const DataReader& r, const std::vector<glm::vec2>& nodes) {
  RefuseUnknownKeys(r, {"colour", "tensionColour", "restLength", "particles", "heads"});
  RopeData rope;
  rope.colour = r.Colour("colour");
  rope.tensionColour = r.Colour("tensionColour");
  rope.particles = r.Int("particles", 4, 200);
  ReadHeads(r, static_cast<int>(nodes.size()), rope);
  // ReadHeads has to run first: it fills in the two indexes and proves they lie inside nodes.
  const float span = glm::distance(nodes[rope.heads[0]], nodes[rope.heads[1]]);
  const float reach = Geometry().maxHeadSpan;
  if (span > reach)
    r.Fail("heads", "expected start nodes at most " + Num(reach) + " m apart (a drag keeps the heads " +
                        "that close), got " + Num(span) + " m");
  // Rounded to the centimetre, as the message shows it.
  const float minLength = std::ceil(span * 100.0f) / 100.0f;
  // The rope can't be shorter than the gap between its start nodes. A span of 1.234 m is rounded
  // up to 1.24 and that becomes the minimum; a span of 0.3 m gives way to the floor of 0.5.
  rope.restLength = r.Float("restLength", std::max(minLength, 0.5f), 10.0f);
  return rope;
}

// The holder list keeps, for each node, the path of the head that took it, with empty meaning
// free. If ropes[0].heads[1] and ropes[1].heads[0] both name node 3, the error falls on the second
// and quotes the first. Both heads of one rope sharing a node are caught the same way. The indexes
// must already be in range, as ReadRope ensures.
void RefuseSharedStartNodes(const DataReader& r, const std::vector<RopeData>& ropes, size_t nodeCount) {
  std::vector<std::string> holder(nodeCount);
  for (size_t i = 0; i < ropes.size(); ++i)
    for (int h = 0; h < 2; ++h) {
      const int n = ropes[i].heads[h];
      const std::string here = "ropes[" + std::to_string(i) + "].heads[" + std::to_string(h) + "]";
      if (!holder[static_cast<size_t>(n)].empty())
        r.Fail(here, "expected a start node no other head uses, node " + std::to_string(n) + " already holds " +
                         holder[static_cast<size_t>(n)]);
      holder[static_cast<size_t>(n)] = here;
    }
}

// Only the size is limited; the centre needs just to be finite and may lie off the board.
ZoneData ReadZone(const DataReader& r) {
  RefuseUnknownKeys(r, {"centre", "size"});
  ZoneData z;
  z.centre = r.Vec3("centre");
  z.size = r.Vec3("size");
  for (int i = 0; i < 3; ++i)
    if (z.size[i] <= 0.0f || z.size[i] > 20.0f)
      r.Fail("size[" + std::to_string(i) + "]", "expected a size above 0 and at most 20, got " + Num(z.size[i]));
  return z;
}

HintData ReadHint(const DataReader& r, int nodeCount) {
  RefuseUnknownKeys(r, {"from", "to"});
  return {r.Int("from", 0, nodeCount - 1), r.Int("to", 0, nodeCount - 1)};
}

// A layout without the field gets the standard tracker. Names must match exactly, and no return
// follows Fail because it never comes back.
TrackerKind ReadTracker(const DataReader& r) {
  const std::string t = r.StringOr("tracker", "CollidersUpdation");
  if (t == "CollidersUpdation") return TrackerKind::Standard;
  if (t == "CollidersUpdation1") return TrackerKind::WithPolling;
  r.Fail("tracker", "expected \"CollidersUpdation\" or \"CollidersUpdation1\", got \"" + t + "\"");
}

// A missing tip becomes an empty string, which passes both tests.
std::string ReadTip(const DataReader& r) {
  const std::string tip = r.StringOr("tip", "");
  const bool oneLine = tip.find_first_of("\n\r\t") == std::string::npos;
  if (!oneLine || tip.size() > kMaxTipLength)
    r.Fail("tip", "expected one line of at most " + std::to_string(kMaxTipLength) + " characters, got " +
                      (oneLine ? std::to_string(tip.size()) + " characters" : "a line break or tab"));
  return tip;
}

}  // namespace

// The nodes are read before the ropes and the hint, since both refer to nodes by index and are
// checked against the count. The first fault throws, so no partly filled level is returned.
LevelData LoadLevel(const nlohmann::json& doc, const std::string& file) {
  DataReader r(doc, file);
  RefuseUnknownKeys(r, {"name", "par", "nodes", "ropes", "zeroGravityZones", "hint", "tracker", "tip"});
  LevelData level;
  level.file = file;
  level.name = r.StringOr("name", "");
  level.par = r.Int("par", 1, kMaxPar);
  level.nodes = ReadNodes(r);
  for (const auto& rope : r.Array("ropes", 1, kMaxRopes)) level.ropes.push_back(ReadRope(rope, level.nodes));
  RefuseSharedStartNodes(r, level.ropes, level.nodes.size());
  // At least one node has to be free at the start: three ropes have six heads, so six nodes are
  // refused and seven accepted.
  if (level.nodes.size() <= level.ropes.size() * 2)
    r.Fail("nodes", "expected at least one node more than the " + std::to_string(level.ropes.size() * 2) +
                        " heads, so a head can move, got " + std::to_string(level.nodes.size()));
  if (r.Has("zeroGravityZones"))
    for (const auto& z : r.Array("zeroGravityZones", 0, 8)) level.zeroGravityZones.push_back(ReadZone(z));
  if (r.Has("hint")) level.hint = ReadHint(r.Object("hint"), static_cast<int>(level.nodes.size()));
  level.tracker = ReadTracker(r);
  level.tip = ReadTip(r);
  return level;
}

// The index counts from 0 but the files from 1, padded to two digits: 0 gives
// "levels/level01.json" and 9 gives "levels/level10.json".
std::string LevelFileName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "levels/level%02d.json", index + 1);
  return name;
}

// A layout's position in the result equals its index. One missing or faulty file ends the whole
// load with its DataError.
std::vector<LevelData> LoadLevels(const std::string& dir) {
  std::vector<LevelData> levels;
  for (int i = 0; i < kLayoutCount; ++i) {
    const std::string file = LevelFileName(i);
    levels.push_back(LoadLevel(DataReader::ParseFile(dir, file), file));
  }
  return levels;
}

}  // namespace content
