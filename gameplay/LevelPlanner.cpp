// The chord model: when two ropes touch, which the check would release, what a move does,
// and what the real board has taught it. The search over it is in LevelSearch.cpp.
#include "gameplay/LevelPlanner.h"

#include <algorithm>
#include <cmath>

namespace planner {

namespace {

// The sign tells on which side of `a` the vector `b` lies; zero means parallel.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float PointSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point on the segment; when both ends coincide, `t` stays 0 and the
  // distance is to `a`, with no division by zero.
  const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

bool Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  // Each segment's ends must lie on opposite sides of the other's line. Collinear overlaps fail
  // this test, but SegmentDistance still gets 0 from an end lying on the other segment.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  if (Cross(a, b, c, d)) return 0.0f;
  // Segments that do not cross are nearest at an end of one of them, so four end checks suffice.
  return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

}  // namespace

std::string LevelPlanner::KeyOf(const Puzzle& p) {
  std::string k;
  k.reserve(p.ropes.size() * 2);
  for (const auto& r : p.ropes) {
    // Head order is kept, because a Move names its head. A released rope writes 255 whatever nodes
    // it left, so states differing only there share a key.
    k.push_back(static_cast<char>(r.present ? r.at[0] : 255));
    k.push_back(static_cast<char>(r.present ? r.at[1] : 255));
  }
  return k;
}

int Puzzle::presentCount() const {
  return static_cast<int>(std::count_if(ropes.begin(), ropes.end(), [](const PuzzleRope& r) { return r.present; }));
}

bool Puzzle::NodeFree(int node) const {
  for (const auto& r : ropes)
    if (r.present && (r.at[0] == node || r.at[1] == node)) return false;
  return true;
}

float LevelPlanner::Bow(const Puzzle& p, int rope) const {
  const auto& r = p.ropes[static_cast<size_t>(rope)];
  const float span = glm::distance(p.nodes[static_cast<size_t>(r.at[0])], p.nodes[static_cast<size_t>(r.at[1])]);
  // Slack up to about two drops of the attach height hangs below the chord; the rest may
  // lie anywhere on the board the rope reaches (a dragged rope trails along its path):
  // within the ellipse round its two ends, whose half-width this is.
  const float excess = r.restLength - span - 1.6f * s_.attachHeight;
  // From (span + excess)² - span². With restLength 3, span 2 and attachHeight 0.45, excess is 3 -
  // 2 - 0.72 = 0.28 and the bow about 0.55 m.
  return excess > 0.0f ? 0.5f * std::sqrt(excess * (2.0f * span + excess)) : 0.0f;
}

namespace {

// Two ropes' placements, the pair in index order and each rope's nodes in order, in one word.
std::uint64_t PlacementKey(const Puzzle& p, int a, int b) {
  if (a > b) std::swap(a, b);
  std::uint64_t k = (static_cast<std::uint64_t>(a) << 8) | static_cast<std::uint64_t>(b);
  for (int r : {a, b}) {
    const auto& rope = p.ropes[static_cast<size_t>(r)];
    // Rope 1 on nodes 5 and 2 with rope 3 on 7 and 4 gives the bytes 1, 3, 2, 5, 4, 7, whichever
    // rope or head is named first.
    k = (k << 16) | (static_cast<std::uint64_t>(std::min(rope.at[0], rope.at[1]) & 0xff) << 8) |
        static_cast<std::uint64_t>(std::max(rope.at[0], rope.at[1]) & 0xff);
  }
  return k;
}

}  // namespace

bool LevelPlanner::Learnt(const Puzzle& p, int a, int b) const {
  return !touching_.empty() && touching_.count(PlacementKey(p, a, b)) > 0;
}

void LevelPlanner::LearnTouching(const Puzzle& p, int a, int b) { touching_.insert(PlacementKey(p, a, b)); }

void LevelPlanner::LearnRefused(const Puzzle& p, const Move& m) {
  // Keyed by the whole state, so a refusal stops applying once any rope lies elsewhere;
  // LearnTouching depends on its two ropes alone.
  std::vector<Move>& moves = refused_[KeyOf(p)];
  if (std::find(moves.begin(), moves.end(), m) == moves.end()) moves.push_back(m);
}

int LevelPlanner::Nearest(const Puzzle& p, int a) const {
  int nearest = -1;
  float gap = 1e30f;
  for (int o = 0; o < static_cast<int>(p.ropes.size()); ++o) {
    if (o == a || !p.ropes[static_cast<size_t>(o)].present) continue;
    const float g = Gap(p, a, o);
    // The strict comparison leaves a tie with the lower index.
    if (g < gap) gap = g, nearest = o;
  }
  return nearest;
}

float LevelPlanner::Gap(const Puzzle& p, int a, int b) const {
  const auto& ra = p.ropes[static_cast<size_t>(a)];
  const auto& rb = p.ropes[static_cast<size_t>(b)];
  return SegmentDistance(p.nodes[static_cast<size_t>(ra.at[0])], p.nodes[static_cast<size_t>(ra.at[1])],
                         p.nodes[static_cast<size_t>(rb.at[0])], p.nodes[static_cast<size_t>(rb.at[1])]);
}

Touch LevelPlanner::Between(const Puzzle& p, int a, int b) const {
  // What was learnt must come first, since the chords alone could call the pair Apart.
  if (Learnt(p, a, b)) return Touch::Touching;
  const float d = Gap(p, a, b);
  if (d < s_.touchGap) return Touch::Touching;
  // With bows of 0.55 and 0 the limit is 1.10 m: a gap of 0.8 is Unsure, 1.2 is Apart.
  if (d >= s_.clearGap + Bow(p, a) + Bow(p, b)) return Touch::Apart;
  return Touch::Unsure;
}

std::vector<int> LevelPlanner::Free(const Puzzle& p, bool unsureTouches) const {
  std::vector<int> out;
  const int n = static_cast<int>(p.ropes.size());
  for (int i = 0; i < n; ++i) {
    if (!p.ropes[static_cast<size_t>(i)].present) continue;
    // A rope with no other present stays free, so the last one is always released.
    bool free = true;
    for (int j = 0; j < n && free; ++j) {
      if (j == i || !p.ropes[static_cast<size_t>(j)].present) continue;
      const Touch t = Between(p, i, j);
      free = t == Touch::Apart || (t == Touch::Unsure && !unsureTouches);
    }
    if (free) out.push_back(i);
  }
  return out;
}

int LevelPlanner::UnsurePairs(const Puzzle& p) const {
  int count = 0;
  const int n = static_cast<int>(p.ropes.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (p.ropes[static_cast<size_t>(i)].present && p.ropes[static_cast<size_t>(j)].present &&
          Between(p, i, j) == Touch::Unsure)
        ++count;
  return count;
}

bool LevelPlanner::Allowed(const Puzzle& p, const Move& m) const {
  if (m.rope < 0 || m.rope >= static_cast<int>(p.ropes.size()) || m.head < 0 || m.head > 1) return false;
  const auto& r = p.ropes[static_cast<size_t>(m.rope)];
  if (!r.present || m.node < 0 || m.node >= static_cast<int>(p.nodes.size())) return false;
  if (!refused_.empty()) {
    const auto it = refused_.find(KeyOf(p));
    if (it != refused_.end() && std::find(it->second.begin(), it->second.end(), m) != it->second.end()) return false;
  }
  // A tap's node is occupied by the head itself, so this must precede NodeFree; a tap already
  // learnt as refused has been turned down above.
  if (m.node == r.at[m.head]) return true;
  if (!p.NodeFree(m.node)) return false;
  const float span =
      glm::distance(p.nodes[static_cast<size_t>(m.node)], p.nodes[static_cast<size_t>(r.at[1 - m.head])]);
  // A rest length of 3 allows 3.45 m; at 5 the stretch would allow 5.75, so maxSpan's 4.7 decides.
  return span <= s_.maxSpan && span <= s_.dropStretch * r.restLength;
}

Puzzle LevelPlanner::Apply(Puzzle p, const Move& m, bool unsureTouches) const {
  p.ropes[static_cast<size_t>(m.rope)].at[m.head] = m.node;
  // `m` should have passed Allowed, as its indices are used unchecked. Free is evaluated once,
  // before any release; one pass is enough, because a freed rope was holding no other.
  for (int i : Free(p, unsureTouches)) p.ropes[static_cast<size_t>(i)].present = false;
  return p;
}

std::string Describe(const Move& m, bool tap) {
  // The caller says whether it is a tap, since a Move alone does not show where the head sat.
  if (tap) return "tap rope " + std::to_string(m.rope) + " head " + std::to_string(m.head);
  return "rope " + std::to_string(m.rope) + " head " + std::to_string(m.head) + " to node " + std::to_string(m.node);
}

}  // namespace planner
