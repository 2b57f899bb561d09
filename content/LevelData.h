// Level layouts from data/levels/level01.json on, checked when the game starts.
//
// A layout file is one JSON object (lengths in metres, the board's top is y = 0, x runs to
// the right and z away from the camera; see LevelGeometry.h for the board's size):
//
//   {
//     "name": "First Knot",            optional text, used by the level checker's report
//     "par": 1,                          the fewest moves that win it, from 1 to 99, as the
//                                        level checker proves (it fails a layout whose par is wrong)
//     "nodes": [ {"at": [x, z]}, ... ],  2 to 24 sockets on the board, at least 1.45 m apart
//     "ropes": [                          1 to 10 ropes; where two cross, the later one lies on top
//       { "colour": "#E69F00",            the rope's own colour, also its pins' ("#rrggbb" or [r, g, b])
//         "tensionColour": "#7A3A00",     the colour it reaches at full tension
//         "restLength": 3.4,              from the distance between its start nodes to 10
//         "particles": 28,                4 to 200
//         "heads": [0, 3] }               start nodes of its first and second head
//     ],
//     "zeroGravityZones": [               optional boxes in which rope particles float
//       { "centre": [x, y, z], "size": [sx, sy, sz] } ],
//     "hint": {"from": 0, "to": 2},       optional: a tutorial layout; the hint pointer's stroke
//                                         runs from node "from" to node "to"
//     "tracker": "CollidersUpdation",     optional; "CollidersUpdation1" also carries the
//                                         polling variant (every layout has the standard one)
//     "tip": "Ropes float in the blue"    optional: one line (at most 60 characters) shown over
//                                         the board the first time the layout is played; set it
//                                         on the first layout that brings in something new
//   }
//
// Refused, with the file, the field's path and what was expected: bad JSON, a missing or
// unknown field, a wrong type, a node index out of range, a non-finite number, a node off
// the board or on top of another, two heads on one start node, a rope's heads farther apart
// than a drag can reach or than its rest length, and a layout without a free node.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataReader.h"

namespace content {

struct RopeData {
  glm::vec4 colour{1.0f};         ///< normalColor of the rope and its pins
  glm::vec4 tensionColour{1.0f};  ///< tensionColor
  float restLength = 1.0f;        ///< m
  int particles = 16;
  int heads[2] = {0, 1};  ///< start node of the first and of the second head
};

struct ZoneData {
  glm::vec3 centre{0.0f};  ///< m
  glm::vec3 size{1.0f};    ///< m, full extents
};

struct HintData {
  int fromNode = 0;
  int toNode = 0;
};

enum class TrackerKind { Standard, WithPolling };

struct LevelData {
  std::string file;  ///< e.g. "levels/level01.json"
  std::string name;
  int par = 1;                   ///< fewest moves that win it
  std::vector<glm::vec2> nodes;  ///< (x, z) on the board
  std::vector<RopeData> ropes;
  std::vector<ZoneData> zeroGravityZones;
  std::optional<HintData> hint;
  TrackerKind tracker = TrackerKind::Standard;
  std::string tip;  ///< one line shown the first time the layout opens; empty for none

  glm::vec2 NodeAt(int index) const { return nodes.at(static_cast<size_t>(index)); }
};

inline constexpr int kLayoutCount = 200;
/// m between two nodes' centres. A head is then never inside two node volumes at once
/// (see LevelGeometry): leaving a node's volume clears the head's choice of whichever node
/// offered itself, so a head that reached one node while still inside its neighbour's
/// volume would fly back from a node that showed it was free.
inline constexpr float kMinNodeSpacing = 1.45f;
inline constexpr int kMaxRopes = 10;
inline constexpr int kMaxPar = 99;
inline constexpr size_t kMaxTipLength = 60;  ///< a tip fits one line of the HUD on a phone

/// Reads one layout; `file` names it in messages. Throws DataError on the first fault.
LevelData LoadLevel(const nlohmann::json& doc, const std::string& file);

/// "levels/level01.json" for index 0.
std::string LevelFileName(int index);

/// Loads data/levels/level01.json ... the last layout's file; every one must be there.
std::vector<LevelData> LoadLevels(const std::string& dir);

}  // namespace content
