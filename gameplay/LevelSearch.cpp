// The planner's best-first search over its model (see LevelPlanner.h). The lower bound is the
// smallest set of ropes that covers every touching pair, since a pair only comes apart when
// one of its ropes moves.
#include "gameplay/LevelPlanner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <queue>
#include <random>
#include <unordered_map>

namespace planner {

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

bool Has(std::uint64_t ropes, int r) { return (ropes >> r & 1) != 0; }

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

// One search. Each state is kept as its key (two bytes a rope) and its touch table is worked
// out once, when it is expanded; a move changes one rope, so a child needs only that rope's
// row anew. The order of moves, states and ties is Apply's, Free's and LowerBound's.
class LevelPlanner::SearchRun {
 public:
  SearchRun(const LevelPlanner& planner, const Puzzle& start, Mode mode, unsigned tieBreak);
  Plan Run();

 private:
  using Clock = std::chrono::steady_clock;
  struct Node {
    int g;
    int parent;
    Move move;
  };
  bool OutOfTime();
  const char* StateOf(int node) const;
  std::uint64_t Load(int node);
  const std::vector<Move>* RefusedIn(int node) const;
  bool AnyFree(std::uint64_t present) const;
  void ListMoves(std::uint64_t present, const std::vector<Move>* refused);
  void TryChild(Move m, std::uint64_t present, int parent);
  void KeyAfter(Move m, std::uint64_t left);
  bool Improves(int g);
  std::vector<Move> PathTo(int node) const;

  const LevelPlanner& planner_;
  const PlannerSettings& s_;
  const bool strict_;
  const bool unsureTouches_;  // strict search never meets such a pair
  const bool unsureHolds_;    // releases: an unsure pair keeps touching
  const bool boundStrict_;
  const int n_, nodeCount_;
  const Clock::time_point deadline_;
  unsigned expanded_ = 0;
  std::vector<Node> nodes_;
  std::string states_;  // each node's key, 2n bytes
  std::unordered_map<std::string, int> bestG_;
  std::priority_queue<OpenEntry> open_;
  std::mt19937 shuffle_;
  unsigned order_ = 0;
  Puzzle work_;  // the state being expanded, for Between
  Touches table_;
  std::vector<Touch> row_;  // the moved rope's touches in the child
  std::vector<char> taken_;
  std::vector<Move> moves_;
  std::string key_;
  std::uint64_t touches_[64];  // the child's touching pairs, a bit per rope
};

LevelPlanner::SearchRun::SearchRun(const LevelPlanner& planner, const Puzzle& start, Mode mode, unsigned tieBreak)
    : planner_(planner),
      s_(planner.s_),
      strict_(mode == Mode::Strict),
      unsureTouches_(mode == Mode::Loose),
      unsureHolds_(mode != Mode::Hopeful),
      boundStrict_(mode != Mode::Loose),
      n_(static_cast<int>(start.ropes.size())),
      nodeCount_(static_cast<int>(start.nodes.size())),
      deadline_(Clock::now() + std::chrono::microseconds(static_cast<long long>(s_.timeBudgetMs * 1000.0))),
      shuffle_(tieBreak),
      work_(start),
      table_(n_),
      row_(static_cast<size_t>(n_)),
      taken_(static_cast<size_t>(nodeCount_)),
      key_(static_cast<size_t>(2 * n_), '\0') {}

Plan LevelPlanner::SearchRun::Run() {
  Plan plan;
  if (n_ > 64 || nodeCount_ >= kGone) {
    plan.outOfTime = true;  // beyond what a state key holds
    return plan;
  }
  const std::string startKey = KeyOf(work_);
  nodes_.push_back({0, -1, {}});
  states_ += startKey;
  bestG_[startKey] = 0;
  open_.push({planner_.LowerBound(work_, boundStrict_), 0, order_++, 0});
  while (!open_.empty() && nodes_.size() < s_.maxStates) {
    if (OutOfTime()) {
      plan.outOfTime = true;
      break;
    }
    const OpenEntry top = open_.top();
    open_.pop();
    const std::uint64_t present = Load(top.node);
    if (present == 0) {
      plan.found = true;
      plan.certain = strict_;
      plan.moves = PathTo(top.node);
      break;
    }
    ListMoves(present, RefusedIn(top.node));
    for (const Move& m : moves_) TryChild(m, present, top.node);
  }
  plan.statesSeen = nodes_.size();
  if (!plan.found && nodes_.size() >= s_.maxStates) plan.outOfTime = true;
  return plan;
}

// The clock is read every 64 expansions: often enough for a budget of a few ms.
bool LevelPlanner::SearchRun::OutOfTime() {
  return s_.timeBudgetMs > 0.0 && (++expanded_ & 63u) == 0 && Clock::now() >= deadline_;
}

const char* LevelPlanner::SearchRun::StateOf(int node) const {
  return states_.data() + static_cast<size_t>(node) * static_cast<size_t>(2 * n_);
}

// The node's state into work_, its nodes taken and its touch table; returns its ropes
// still present, a bit each.
std::uint64_t LevelPlanner::SearchRun::Load(int node) {
  const char* state = StateOf(node);
  std::uint64_t present = 0;
  std::fill(taken_.begin(), taken_.end(), 0);
  for (int r = 0; r < n_; ++r) {
    PuzzleRope& wr = work_.ropes[static_cast<size_t>(r)];
    wr.present = static_cast<std::uint8_t>(state[2 * r]) != kGone;
    if (!wr.present) continue;
    present |= std::uint64_t{1} << r;
    for (int h = 0; h < 2; ++h) {
      wr.at[h] = static_cast<std::uint8_t>(state[2 * r + h]);
      taken_[static_cast<size_t>(wr.at[h])] = 1;
    }
  }
  for (int i = 0; i < n_; ++i)
    for (int j = i + 1; j < n_; ++j)
      if (Has(present, i) && Has(present, j)) table_.Set(i, j, planner_.Between(work_, i, j));
  return present;
}

// The moves the real board refused in the node's state, or null.
const std::vector<Move>* LevelPlanner::SearchRun::RefusedIn(int node) const {
  if (planner_.refused_.empty()) return nullptr;
  const auto it = planner_.refused_.find(std::string(StateOf(node), static_cast<size_t>(2 * n_)));
  return it == planner_.refused_.end() ? nullptr : &it->second;
}

// A rope of this state the check would release: then a tap is worth trying.
bool LevelPlanner::SearchRun::AnyFree(std::uint64_t present) const {
  for (int i = 0; i < n_; ++i) {
    if (!Has(present, i)) continue;
    bool free = true;
    for (int j = 0; j < n_ && free; ++j)
      if (j != i && Has(present, j)) free = !Holds(table_.at(i, j), unsureTouches_);
    if (free) return true;
  }
  return false;
}

// The moves from the loaded state, in the order the tie-break shuffles them into.
void LevelPlanner::SearchRun::ListMoves(std::uint64_t present, const std::vector<Move>* refused) {
  const auto allowed = [&](const Move& m) {
    if (refused && std::find(refused->begin(), refused->end(), m) != refused->end()) return false;
    if (taken_[static_cast<size_t>(m.node)]) return false;
    const PuzzleRope& r = work_.ropes[static_cast<size_t>(m.rope)];
    const float span =
        glm::distance(work_.nodes[static_cast<size_t>(m.node)], work_.nodes[static_cast<size_t>(r.at[1 - m.head])]);
    return span <= s_.maxSpan && span <= s_.dropStretch * r.restLength;
  };
  moves_.clear();
  bool tapAdded = !AnyFree(present);  // a tap only helps when a rope is free
  for (int r = 0; r < n_; ++r) {
    if (!Has(present, r)) continue;
    const PuzzleRope& wr = work_.ropes[static_cast<size_t>(r)];
    if (!tapAdded) {
      const Move tap{r, 0, wr.at[0]};
      if (!refused || std::find(refused->begin(), refused->end(), tap) == refused->end()) moves_.push_back(tap);
      tapAdded = true;
    }
    for (int h = 0; h < 2; ++h)
      for (int k = 0; k < nodeCount_; ++k) {
        const Move m{r, h, k};
        if (k != wr.at[h] && allowed(m)) moves_.push_back(m);
      }
  }
  std::shuffle(moves_.begin(), moves_.end(), shuffle_);
}

// The state `m` leads to, opened unless it was reached before in as few moves (or the
// strict search cannot call it).
void LevelPlanner::SearchRun::TryChild(Move m, std::uint64_t present, int parent) {
  const int n = n_;
  PuzzleRope& moved = work_.ropes[static_cast<size_t>(m.rope)];
  const int was = moved.at[m.head];
  moved.at[m.head] = m.node;
  for (int j = 0; j < n; ++j)
    if (j != m.rope && Has(present, j)) row_[static_cast<size_t>(j)] = planner_.Between(work_, m.rope, j);
  moved.at[m.head] = was;
  // A pair's touch after the move: the moved rope's from its new row, the rest as loaded.
  const Touch* row = row_.data();
  const Touches& table = table_;
  const auto between = [&](int a, int b) { return a == m.rope ? row[b] : b == m.rope ? row[a] : table.at(a, b); };
  std::uint64_t left = present;  // what the check leaves
  for (int i = 0; i < n; ++i) {
    if (!Has(present, i)) continue;
    bool free = true;
    for (int j = 0; j < n && free; ++j)
      if (j != i && Has(present, j)) free = !Holds(between(i, j), unsureHolds_);
    if (free) left &= ~(std::uint64_t{1} << i);
  }
  // Its touching pairs, each once on its lower rope.
  bool unsure = false;
  for (int i = 0; i < n; ++i) {
    touches_[i] = 0;
    if (!Has(left, i)) continue;
    for (int j = i + 1; j < n; ++j) {
      if (!Has(left, j)) continue;
      const Touch t = between(i, j);
      unsure = unsure || t == Touch::Unsure;
      if (Holds(t, !boundStrict_)) touches_[i] |= std::uint64_t{1} << j;
    }
  }
  if (strict_ && unsure) return;
  KeyAfter(m, left);
  const int g = nodes_[static_cast<size_t>(parent)].g + 1;
  if (!Improves(g)) return;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (Has(touches_[i], j)) touches_[j] |= std::uint64_t{1} << i;
  const int h = static_cast<int>(std::lround(s_.greed * static_cast<float>(CoverSize(left, touches_))));
  nodes_.push_back({g, parent, m});
  states_ += key_;
  open_.push({g + h, g, order_++, static_cast<int>(nodes_.size()) - 1});
}

void LevelPlanner::SearchRun::KeyAfter(Move m, std::uint64_t left) {
  char* key = key_.data();  // a char store may alias anything: members are read once, up here
  const PuzzleRope* ropes = work_.ropes.data();
  for (int r = 0, n = n_; r < n; ++r) {
    const bool gone = !Has(left, r);
    for (int h = 0; h < 2; ++h) {
      const int at = r == m.rope && h == m.head ? m.node : ropes[r].at[h];
      key[2 * r + h] = static_cast<char>(gone ? kGone : at);
    }
  }
}

// Whether key_ is new or now reached in fewer moves; keeps the fewest.
bool LevelPlanner::SearchRun::Improves(int g) {
  auto it = bestG_.find(key_);
  if (it == bestG_.end()) {
    bestG_.emplace(key_, g);
    return true;
  }
  if (it->second <= g) return false;
  it->second = g;
  return true;
}

std::vector<Move> LevelPlanner::SearchRun::PathTo(int node) const {
  std::vector<Move> moves;
  for (int k = node; nodes_[static_cast<size_t>(k)].parent >= 0; k = nodes_[static_cast<size_t>(k)].parent)
    moves.push_back(nodes_[static_cast<size_t>(k)].move);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

Plan LevelPlanner::Search(const Puzzle& start, Mode mode, unsigned tieBreak) const {
  return SearchRun(*this, start, mode, tieBreak).Run();
}

}  // namespace planner
