// The chord model and its A* search; the lower bound is the smallest set of ropes that
// covers every touching pair, since a pair only comes apart when one of its ropes moves.
#include "gameplay/LevelPlanner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <queue>
#include <random>
#include <unordered_map>

namespace planner {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float PointSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

bool Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  if (Cross(a, b, c, d)) return 0.0f;
  return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

std::string KeyOf(const Puzzle& p) {
  std::string k;
  k.reserve(p.ropes.size() * 2);
  for (const auto& r : p.ropes) {
    k.push_back(static_cast<char>(r.present ? r.at[0] : 255));
    k.push_back(static_cast<char>(r.present ? r.at[1] : 255));
  }
  return k;
}

struct SearchNode {
  Puzzle puzzle;
  int g = 0;
  int parent = -1;
  Move move;
};

struct OpenEntry {
  int f, g;
  unsigned order;
  int node;
  bool operator<(const OpenEntry& o) const {
    if (f != o.f) return f > o.f;
    if (g != o.g) return g < o.g;
    return order > o.order;
  }
};

}  // namespace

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
  return excess > 0.0f ? 0.5f * std::sqrt(excess * (2.0f * span + excess)) : 0.0f;
}

namespace {

std::string PlacementKey(const Puzzle& p, int a, int b) {
  if (a > b) std::swap(a, b);
  std::string k;
  for (int r : {a, b}) {
    const auto& rope = p.ropes[static_cast<size_t>(r)];
    k += std::to_string(r) + ":" + std::to_string(std::min(rope.at[0], rope.at[1])) + "-" +
         std::to_string(std::max(rope.at[0], rope.at[1])) + ";";
  }
  return k;
}

std::string MoveKey(const Puzzle& p, const Move& m) {
  return KeyOf(p) + "|" + std::to_string(m.rope) + "." + std::to_string(m.head) + ">" + std::to_string(m.node);
}

}  // namespace

void LevelPlanner::LearnTouching(const Puzzle& p, int a, int b) { touching_.insert(PlacementKey(p, a, b)); }

void LevelPlanner::LearnRefused(const Puzzle& p, const Move& m) { refused_.insert(MoveKey(p, m)); }

int LevelPlanner::Nearest(const Puzzle& p, int a) const {
  int nearest = -1;
  float gap = 1e30f;
  for (int o = 0; o < static_cast<int>(p.ropes.size()); ++o) {
    if (o == a || !p.ropes[static_cast<size_t>(o)].present) continue;
    const float g = Gap(p, a, o);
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
  if (!touching_.empty() && touching_.count(PlacementKey(p, a, b))) return Touch::Touching;
  const float d = Gap(p, a, b);
  if (d < s_.touchGap) return Touch::Touching;
  if (d >= s_.clearGap + Bow(p, a) + Bow(p, b)) return Touch::Apart;
  return Touch::Unsure;
}

std::vector<int> LevelPlanner::Free(const Puzzle& p, bool unsureTouches) const {
  std::vector<int> out;
  const int n = static_cast<int>(p.ropes.size());
  for (int i = 0; i < n; ++i) {
    if (!p.ropes[static_cast<size_t>(i)].present) continue;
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
  if (!refused_.empty() && refused_.count(MoveKey(p, m))) return false;
  if (m.node == r.at[m.head]) return true;
  if (!p.NodeFree(m.node)) return false;
  const float span =
      glm::distance(p.nodes[static_cast<size_t>(m.node)], p.nodes[static_cast<size_t>(r.at[1 - m.head])]);
  return span <= s_.maxSpan && span <= s_.dropStretch * r.restLength;
}

Puzzle LevelPlanner::Apply(Puzzle p, const Move& m, bool unsureTouches) const {
  p.ropes[static_cast<size_t>(m.rope)].at[m.head] = m.node;
  for (int i : Free(p, unsureTouches)) p.ropes[static_cast<size_t>(i)].present = false;
  return p;
}

int LevelPlanner::LowerBound(const Puzzle& p, bool strict) const {
  std::vector<int> live;
  for (int i = 0; i < static_cast<int>(p.ropes.size()); ++i)
    if (p.ropes[static_cast<size_t>(i)].present) live.push_back(i);
  if (live.empty()) return 0;
  std::vector<std::pair<int, int>> edges;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      const Touch t = Between(p, live[i], live[j]);
      if (t == Touch::Touching || (t == Touch::Unsure && !strict))
        edges.emplace_back(static_cast<int>(i), static_cast<int>(j));
    }
  if (edges.empty()) return 1;
  const unsigned n = static_cast<unsigned>(live.size());
  int best = static_cast<int>(n);
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    const int size = __builtin_popcount(mask);
    if (size >= best) continue;
    bool covers = true;
    for (auto [a, b] : edges)
      if (!(mask & (1u << a)) && !(mask & (1u << b))) {
        covers = false;
        break;
      }
    if (covers) best = size;
  }
  return best;
}

Plan LevelPlanner::Solve(const Puzzle& start, unsigned tieBreak) const {
  Plan strict = Search(start, Mode::Strict, tieBreak);
  if (strict.found) return strict;
  Plan loose = Search(start, Mode::Loose, tieBreak);
  loose.statesSeen += strict.statesSeen;
  return loose;
}

Plan LevelPlanner::Prove(const Puzzle& start) const { return Search(start, Mode::Strict, 0); }

bool LevelPlanner::Hopeless(const Puzzle& start) const {
  const Plan hopeful = Search(start, Mode::Hopeful, 0);
  return !hopeful.found && !hopeful.outOfTime;
}

Plan LevelPlanner::Search(const Puzzle& start, Mode mode, unsigned tieBreak) const {
  const bool strict = mode == Mode::Strict;
  const bool unsureTouches = mode == Mode::Loose;  // strict search never meets such a pair
  Plan plan;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::microseconds(static_cast<long long>(s_.timeBudgetMs * 1000.0));
  unsigned expanded = 0;
  std::vector<SearchNode> nodes;
  std::unordered_map<std::string, int> bestG;
  std::priority_queue<OpenEntry> open;
  std::mt19937 shuffle(tieBreak);
  unsigned order = 0;
  nodes.push_back({start, 0, -1, {}});
  bestG[KeyOf(start)] = 0;
  open.push({LowerBound(start, mode != Mode::Loose), 0, order++, 0});
  while (!open.empty() && nodes.size() < s_.maxStates) {
    // The clock is read every 64 expansions: often enough for a budget of a few ms.
    if (s_.timeBudgetMs > 0.0 && (++expanded & 63u) == 0 && Clock::now() >= deadline) {
      plan.outOfTime = true;
      break;
    }
    const OpenEntry top = open.top();
    open.pop();
    const SearchNode current = nodes[static_cast<size_t>(top.node)];
    if (current.g != top.g) continue;  // reached more cheaply since
    if (current.puzzle.presentCount() == 0) {
      plan.found = true;
      plan.certain = strict;
      for (int n = top.node; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent)
        plan.moves.push_back(nodes[static_cast<size_t>(n)].move);
      std::reverse(plan.moves.begin(), plan.moves.end());
      break;
    }
    std::vector<Move> moves;
    const auto& ropes = current.puzzle.ropes;
    bool tapAdded = Free(current.puzzle, unsureTouches).empty();  // a tap only helps when a rope is free
    for (int r = 0; r < static_cast<int>(ropes.size()); ++r) {
      if (!ropes[static_cast<size_t>(r)].present) continue;
      if (!tapAdded) {
        moves.push_back({r, 0, ropes[static_cast<size_t>(r)].at[0]});
        tapAdded = true;
      }
      for (int h = 0; h < 2; ++h)
        for (int n = 0; n < static_cast<int>(current.puzzle.nodes.size()); ++n) {
          const Move m{r, h, n};
          if (n != ropes[static_cast<size_t>(r)].at[h] && Allowed(current.puzzle, m)) moves.push_back(m);
        }
    }
    std::shuffle(moves.begin(), moves.end(), shuffle);
    for (const Move& m : moves) {
      Puzzle next = Apply(current.puzzle, m, mode != Mode::Hopeful);
      if (strict && UnsurePairs(next) > 0) continue;
      const std::string key = KeyOf(next);
      const int g = current.g + 1;
      auto it = bestG.find(key);
      if (it != bestG.end() && it->second <= g) continue;
      bestG[key] = g;
      const int h = static_cast<int>(std::lround(s_.greed * static_cast<float>(LowerBound(next, mode != Mode::Loose))));
      nodes.push_back({std::move(next), g, top.node, m});
      open.push({g + h, g, order++, static_cast<int>(nodes.size()) - 1});
    }
  }
  plan.statesSeen = nodes.size();
  if (!plan.found && nodes.size() >= s_.maxStates) plan.outOfTime = true;
  return plan;
}

std::string Describe(const Move& m, bool tap) {
  if (tap) return "tap rope " + std::to_string(m.rope) + " head " + std::to_string(m.head);
  return "rope " + std::to_string(m.rope) + " head " + std::to_string(m.head) + " to node " + std::to_string(m.node);
}

}  // namespace planner
