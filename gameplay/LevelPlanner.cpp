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

// Two ropes' placements, the pair in index order and each rope's nodes in order, in one word.
std::uint64_t PlacementKey(const Puzzle& p, int a, int b) {
  if (a > b) std::swap(a, b);
  std::uint64_t k = (static_cast<std::uint64_t>(a) << 8) | static_cast<std::uint64_t>(b);
  for (int r : {a, b}) {
    const auto& rope = p.ropes[static_cast<size_t>(r)];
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
  std::vector<Move>& moves = refused_[KeyOf(p)];
  if (std::find(moves.begin(), moves.end(), m) == moves.end()) moves.push_back(m);
}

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
  if (Learnt(p, a, b)) return Touch::Touching;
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
  if (!refused_.empty()) {
    const auto it = refused_.find(KeyOf(p));
    if (it != refused_.end() && std::find(it->second.begin(), it->second.end(), m) != it->second.end()) return false;
  }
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

namespace {

// Largest set of ropes no two of which touch, among `left` (a bit per rope).
int MostApart(std::uint64_t left, const std::uint64_t* touches) {
  if (left == 0) return 0;
  int v = __builtin_ctzll(left);
  int degree = __builtin_popcountll(touches[v] & left);
  for (std::uint64_t rest = left; rest != 0; rest &= rest - 1) {
    const int u = __builtin_ctzll(rest);
    const int du = __builtin_popcountll(touches[u] & left);
    if (du <= 1) {  // a rope with one neighbour or none is always worth keeping
      return 1 + MostApart(left & ~(std::uint64_t{1} << u) & ~touches[u], touches);
    }
    if (du > degree) v = u, degree = du;
  }
  const std::uint64_t bit = std::uint64_t{1} << v;
  return std::max(MostApart(left & ~bit, touches), 1 + MostApart(left & ~bit & ~touches[v], touches));
}

// The smallest set of ropes that covers every touching pair: the ropes that must move.
int CoverSize(std::uint64_t live, const std::uint64_t* touches) {
  if (live == 0) return 0;
  bool any = false;
  for (std::uint64_t rest = live; rest != 0 && !any; rest &= rest - 1)
    any = (touches[__builtin_ctzll(rest)] & live) != 0;
  if (!any) return 1;
  return __builtin_popcountll(live) - MostApart(live, touches);
}

}  // namespace

int LevelPlanner::LowerBound(const Puzzle& p, bool strict) const {
  const int n = static_cast<int>(p.ropes.size());
  if (n > 64) return 1;
  std::uint64_t live = 0, touches[64] = {};
  for (int i = 0; i < n; ++i)
    if (p.ropes[static_cast<size_t>(i)].present) live |= std::uint64_t{1} << i;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      if (!(live >> i & 1) || !(live >> j & 1)) continue;
      const Touch t = Between(p, i, j);
      if (t == Touch::Touching || (t == Touch::Unsure && !strict)) {
        touches[i] |= std::uint64_t{1} << j;
        touches[j] |= std::uint64_t{1} << i;
      }
    }
  return CoverSize(live, touches);
}

Plan LevelPlanner::Solve(const Puzzle& start, unsigned tieBreak) const {
  Plan strict = Search(start, Mode::Strict, tieBreak);
  if (strict.found) return strict;
  Plan loose = Search(start, Mode::Loose, tieBreak);
  loose.statesSeen += strict.statesSeen;
  return loose;
}

Plan LevelPlanner::SolveLoosely(const Puzzle& start, unsigned tieBreak) const {
  return Search(start, Mode::Loose, tieBreak);
}

Plan LevelPlanner::Prove(const Puzzle& start) const { return Search(start, Mode::Strict, 0); }

Plan LevelPlanner::Prove(const Puzzle& start, unsigned tieBreak) const { return Search(start, Mode::Strict, tieBreak); }

bool LevelPlanner::Hopeless(const Puzzle& start) const {
  const Plan hopeful = Search(start, Mode::Hopeful, 0);
  return !hopeful.found && !hopeful.outOfTime;
}

namespace {

constexpr std::uint8_t kGone = 255;  // a released rope's heads in a state key

// The touch table of one state: one entry per pair of ropes.
class Touches {
 public:
  explicit Touches(int n) : n_(n), t_(static_cast<size_t>(n * n), Touch::Apart) {}
  Touch at(int a, int b) const { return t_[static_cast<size_t>(a * n_ + b)]; }
  void Set(int a, int b, Touch t) { t_[static_cast<size_t>(a * n_ + b)] = t_[static_cast<size_t>(b * n_ + a)] = t; }

 private:
  int n_;
  std::vector<Touch> t_;
};

bool Holds(Touch t, bool unsureTouches) { return t == Touch::Touching || (t == Touch::Unsure && unsureTouches); }

}  // namespace

// The search keeps each state as its key (two bytes a rope) and works out a state's touch
// table once when it is expanded; a move changes one rope, so a child needs only that
// rope's row anew. The order of moves, states and ties is Apply's, Free's and LowerBound's.
Plan LevelPlanner::Search(const Puzzle& start, Mode mode, unsigned tieBreak) const {
  const bool strict = mode == Mode::Strict;
  const bool unsureTouches = mode == Mode::Loose;  // strict search never meets such a pair
  const bool unsureHolds = mode != Mode::Hopeful;  // releases: an unsure pair keeps touching
  const bool boundStrict = mode != Mode::Loose;
  Plan plan;
  const int n = static_cast<int>(start.ropes.size());
  const int nodeCount = static_cast<int>(start.nodes.size());
  if (n > 64 || nodeCount >= kGone) {
    plan.outOfTime = true;  // beyond what a state key holds
    return plan;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::microseconds(static_cast<long long>(s_.timeBudgetMs * 1000.0));
  unsigned expanded = 0;
  struct Node {
    int g;
    int parent;
    Move move;
  };
  std::vector<Node> nodes;
  std::string states;  // each node's key, 2n bytes
  std::unordered_map<std::string, int> bestG;
  std::priority_queue<OpenEntry> open;
  std::mt19937 shuffle(tieBreak);
  unsigned order = 0;
  const std::string startKey = KeyOf(start);
  nodes.push_back({0, -1, {}});
  states += startKey;
  bestG[startKey] = 0;
  open.push({LowerBound(start, boundStrict), 0, order++, 0});

  Puzzle work = start;  // the state being expanded, for Between
  Touches table(n);
  std::vector<Touch> row(static_cast<size_t>(n));
  std::vector<char> taken(static_cast<size_t>(nodeCount));
  std::vector<Move> moves;
  std::string key(static_cast<size_t>(2 * n), '\0');
  std::uint64_t touches[64];
  while (!open.empty() && nodes.size() < s_.maxStates) {
    // The clock is read every 64 expansions: often enough for a budget of a few ms.
    if (s_.timeBudgetMs > 0.0 && (++expanded & 63u) == 0 && Clock::now() >= deadline) {
      plan.outOfTime = true;
      break;
    }
    const OpenEntry top = open.top();
    open.pop();
    const Node current = nodes[static_cast<size_t>(top.node)];
    const char* state = states.data() + static_cast<size_t>(top.node) * static_cast<size_t>(2 * n);
    std::uint64_t present = 0;
    std::fill(taken.begin(), taken.end(), 0);
    for (int r = 0; r < n; ++r) {
      PuzzleRope& wr = work.ropes[static_cast<size_t>(r)];
      wr.present = static_cast<std::uint8_t>(state[2 * r]) != kGone;
      if (!wr.present) continue;
      present |= std::uint64_t{1} << r;
      for (int h = 0; h < 2; ++h) {
        wr.at[h] = static_cast<std::uint8_t>(state[2 * r + h]);
        taken[static_cast<size_t>(wr.at[h])] = 1;
      }
    }
    if (present == 0) {
      plan.found = true;
      plan.certain = strict;
      for (int k = top.node; nodes[static_cast<size_t>(k)].parent >= 0; k = nodes[static_cast<size_t>(k)].parent)
        plan.moves.push_back(nodes[static_cast<size_t>(k)].move);
      std::reverse(plan.moves.begin(), plan.moves.end());
      break;
    }
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if ((present >> i & 1) && (present >> j & 1)) table.Set(i, j, Between(work, i, j));
    // A rope of this state the check would release: then a tap is worth trying.
    bool anyFree = false;
    for (int i = 0; i < n && !anyFree; ++i) {
      if (!(present >> i & 1)) continue;
      bool free = true;
      for (int j = 0; j < n && free; ++j)
        if (j != i && (present >> j & 1)) free = !Holds(table.at(i, j), unsureTouches);
      anyFree = free;
    }
    const std::vector<Move>* refused = nullptr;
    if (!refused_.empty()) {
      const auto it = refused_.find(std::string(state, static_cast<size_t>(2 * n)));
      if (it != refused_.end()) refused = &it->second;
    }
    const auto allowed = [&](const Move& m) {
      if (refused && std::find(refused->begin(), refused->end(), m) != refused->end()) return false;
      if (taken[static_cast<size_t>(m.node)]) return false;
      const PuzzleRope& r = work.ropes[static_cast<size_t>(m.rope)];
      const float span =
          glm::distance(work.nodes[static_cast<size_t>(m.node)], work.nodes[static_cast<size_t>(r.at[1 - m.head])]);
      return span <= s_.maxSpan && span <= s_.dropStretch * r.restLength;
    };
    moves.clear();
    bool tapAdded = !anyFree;  // a tap only helps when a rope is free
    for (int r = 0; r < n; ++r) {
      if (!(present >> r & 1)) continue;
      const PuzzleRope& wr = work.ropes[static_cast<size_t>(r)];
      if (!tapAdded) {
        const Move tap{r, 0, wr.at[0]};
        if (!refused || std::find(refused->begin(), refused->end(), tap) == refused->end()) moves.push_back(tap);
        tapAdded = true;
      }
      for (int h = 0; h < 2; ++h)
        for (int k = 0; k < nodeCount; ++k) {
          const Move m{r, h, k};
          if (k != wr.at[h] && allowed(m)) moves.push_back(m);
        }
    }
    std::shuffle(moves.begin(), moves.end(), shuffle);
    for (const Move& m : moves) {
      PuzzleRope& moved = work.ropes[static_cast<size_t>(m.rope)];
      const int was = moved.at[m.head];
      moved.at[m.head] = m.node;
      for (int j = 0; j < n; ++j)
        if (j != m.rope && (present >> j & 1)) row[static_cast<size_t>(j)] = Between(work, m.rope, j);
      moved.at[m.head] = was;
      const auto between = [&](int a, int b) {
        return a == m.rope ? row[static_cast<size_t>(b)] : b == m.rope ? row[static_cast<size_t>(a)] : table.at(a, b);
      };
      std::uint64_t left = present;
      for (int i = 0; i < n; ++i) {
        if (!(present >> i & 1)) continue;
        bool free = true;
        for (int j = 0; j < n && free; ++j)
          if (j != i && (present >> j & 1)) free = !Holds(between(i, j), unsureHolds);
        if (free) left &= ~(std::uint64_t{1} << i);
      }
      bool unsure = false;
      for (int i = 0; i < n; ++i) {
        touches[i] = 0;
        if (!(left >> i & 1)) continue;
        for (int j = i + 1; j < n; ++j) {
          if (!(left >> j & 1)) continue;
          const Touch t = between(i, j);
          unsure = unsure || t == Touch::Unsure;
          if (Holds(t, !boundStrict)) touches[i] |= std::uint64_t{1} << j;
        }
      }
      if (strict && unsure) continue;
      for (int r = 0; r < n; ++r) {
        const bool gone = !(left >> r & 1);
        for (int h = 0; h < 2; ++h) {
          const int at = r == m.rope && h == m.head ? m.node : work.ropes[static_cast<size_t>(r)].at[h];
          key[static_cast<size_t>(2 * r + h)] = static_cast<char>(gone ? kGone : at);
        }
      }
      const int g = current.g + 1;
      auto it = bestG.find(key);
      if (it != bestG.end() && it->second <= g) continue;
      if (it != bestG.end())
        it->second = g;
      else
        bestG.emplace(key, g);
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
          if (touches[i] >> j & 1) touches[j] |= std::uint64_t{1} << i;
      const int h = static_cast<int>(std::lround(s_.greed * static_cast<float>(CoverSize(left, touches))));
      nodes.push_back({g, top.node, m});
      states += key;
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
