// le-levels: the level maker's bench.
//   le-levels plan [--content DIR]             what the planner makes of every layout
//   le-levels check [--content DIR] [--level N] [--attempts K] [--file F]
//                                              plays layouts through the real game; with
//                                              --file, the layout in F takes the place of N
//   le-levels generate --ropes R --moves M [--exact] [--connected] [--nodes N] [--seed S]
//                      [--shape lattice|diamond|grid|ring|hourglass|columns] [--tries T]
//                      [--restarts K] [--count C] [--clearance M] [--file PREFIX]
//                                              proposes up to C layouts the planner solves in
//                                              M moves or more (exactly M with --exact),
//                                              climbing T steps from each of K random starts
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/LevelPuzzle.h"
#include "gameplay/LevelPlanner.h"
#include "tools/LevelChecker.h"

namespace {

struct Args {
  std::string command, contentDir = LE_CONTENT_DIR, file, shape = "lattice";
  int level = -1, attempts = 3, ropes = 3, moves = 2, nodes = 0, tries = 400, restarts = 50, count = 1;
  unsigned seed = 1;
  float clearance = 0.55f;  ///< m, least distance from a rope's chord to another rope's pin
  bool verbose = false;
  bool exact = false;
  bool connected = false;
};

bool Parse(int argc, char** argv, Args& a) {
  if (argc < 2) return false;
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string k = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (k == "--content") a.contentDir = next();
    else if (k == "--file") a.file = next();
    else if (k == "--level") a.level = std::stoi(next());
    else if (k == "--attempts") a.attempts = std::stoi(next());
    else if (k == "--ropes") a.ropes = std::stoi(next());
    else if (k == "--moves") a.moves = std::stoi(next());
    else if (k == "--nodes") a.nodes = std::stoi(next());
    else if (k == "--seed") a.seed = static_cast<unsigned>(std::stoul(next()));
    else if (k == "--tries") a.tries = std::stoi(next());
    else if (k == "--restarts") a.restarts = std::stoi(next());
    else if (k == "--count") a.count = std::stoi(next());
    else if (k == "--shape") a.shape = next();
    else if (k == "--clearance") a.clearance = std::stof(next());
    else if (k == "-v") a.verbose = true;
    else if (k == "--exact") a.exact = true;
    else if (k == "--connected") a.connected = true;
    else return false;
  }
  return true;
}

int Plan(const content::Content& c) {
  const planner::LevelPlanner planner;
  for (size_t i = 0; i < c.levels.size(); ++i) {
    const planner::Puzzle p = content::PuzzleOf(c.levels[i]);
    int touching = 0, loose = 0;
    for (size_t a = 0; a < p.ropes.size(); ++a) {
      bool any = false;
      for (size_t b = 0; b < p.ropes.size(); ++b)
        if (a != b && planner.Between(p, static_cast<int>(a), static_cast<int>(b)) == planner::Touch::Touching) any = true;
      (any ? touching : loose)++;
    }
    const planner::Plan plan = planner.Solve(p);
    std::printf("level%02zu %-18s ropes %zu nodes %zu | start: %d tangled, %d loose, %d unsure pairs | plan: %s %zu moves%s (%zu states)\n",
                i + 1, c.levels[i].name.c_str(), p.ropes.size(), p.nodes.size(), touching, loose, planner.UnsurePairs(p),
                plan.found ? "" : "NONE", plan.moves.size(), plan.certain ? "" : " (unsure)", plan.statesSeen);
    for (const planner::Move& m : plan.moves) std::printf("      %s\n", planner::Describe(m, false).c_str());
  }
  return 0;
}

int Check(const content::Content& c, const Args& a) {
  tools::CheckSettings s;
  s.attempts = a.attempts;
  if (a.level < 0) return tools::CheckLevels(c, std::cout, s);
  const tools::LevelReport r = tools::CheckLevel(c, a.level, s);
  std::cout << tools::ReportLine(r) << " surprises " << r.surprises << " plays " << r.plays << '\n';
  for (const std::string& line : r.transcript) std::cout << "    " << line << '\n';
  return r.atPar() ? 0 : 1;
}

// --- generate ---------------------------------------------------------------------------

// Ten colours that stay apart for colour-blind players, and from the wooden board.
const char* kColours[] = {"#0072B2", "#D55E00", "#F0E442", "#56B4E9", "#2B2B2B",
                          "#F4F4F4", "#009E73", "#E69F00", "#9405FC", "#6A2F04"};

std::string Json(const planner::Puzzle& p, size_t par) {
  std::ostringstream o;
  o << "{\n  \"name\": \"\",\n  \"par\": " << par << ",\n  \"nodes\": [\n";
  for (size_t i = 0; i < p.nodes.size(); ++i)
    o << "    {\"at\": [" << p.nodes[i].x << ", " << p.nodes[i].y << "]}" << (i + 1 < p.nodes.size() ? "," : "") << "\n";
  o << "  ],\n  \"ropes\": [\n";
  for (size_t i = 0; i < p.ropes.size(); ++i) {
    char len[16];
    std::snprintf(len, sizeof len, "%.2f", p.ropes[i].restLength);
    o << "    {\"colour\": \"" << kColours[i % 10] << "\", \"tensionColour\": \"#8B1A1A\", \"restLength\": " << len
      << ", \"particles\": 32, \"heads\": [" << p.ropes[i].at[0] << ", " << p.ropes[i].at[1] << "]}"
      << (i + 1 < p.ropes.size() ? "," : "") << "\n";
  }
  o << "  ]\n}\n";
  return o.str();
}

// Ropes that no touching chain joins to rope 0: 0 when the ropes make one tangle, not several.
int Outside(const planner::LevelPlanner& planner, const planner::Puzzle& p) {
  const int n = static_cast<int>(p.ropes.size());
  std::vector<bool> seen(static_cast<size_t>(n), false);
  std::vector<int> todo{0};
  seen[0] = true;
  while (!todo.empty()) {
    const int r = todo.back();
    todo.pop_back();
    for (int o = 0; o < n; ++o)
      if (!seen[static_cast<size_t>(o)] && planner.Between(p, r, o) == planner::Touch::Touching)
        seen[static_cast<size_t>(o)] = true, todo.push_back(o);
  }
  return static_cast<int>(std::count(seen.begin(), seen.end(), false));
}

// Ropes that run across another rope's pin at the start: a rope through a pin reads badly.
int SocketCrossings(const planner::Puzzle& p, float clearance) {
  int count = 0;
  for (const planner::PuzzleRope& r : p.ropes) {
    const glm::vec2 a = p.nodes[static_cast<size_t>(r.at[0])], b = p.nodes[static_cast<size_t>(r.at[1])];
    for (int n = 0; n < static_cast<int>(p.nodes.size()); ++n) {
      if (n == r.at[0] || n == r.at[1] || p.NodeFree(n)) continue;
      const glm::vec2 q = p.nodes[static_cast<size_t>(n)];
      const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      if (glm::distance(q, a + (b - a) * t) < clearance) ++count;
    }
  }
  return count;
}

// Where sockets may go: the board's shapes, each set 1.5 m apart or more (the loader wants
// 1.45) and inside the board's margins.
std::vector<glm::vec2> ShapeNodes(const std::string& shape) {
  std::vector<glm::vec2> out;
  if (shape == "grid") {  // four columns, six rows
    for (float z : {-3.65f, -2.19f, -0.73f, 0.73f, 2.19f, 3.65f})
      for (float x : {-2.25f, -0.75f, 0.75f, 2.25f}) out.push_back({x, z});
  } else if (shape == "ring") {  // an oval of ten round an oval of six and a centre
    for (int i = 0; i < 10; ++i) {
      const float t = 6.2831853f * static_cast<float>(i) / 10.0f;
      out.push_back({2.7f * std::sin(t), 3.7f * std::cos(t)});
    }
    for (int i = 0; i < 6; ++i) {
      const float t = 6.2831853f * (static_cast<float>(i) + 0.5f) / 6.0f;
      out.push_back({1.55f * std::sin(t), 1.85f * std::cos(t)});
    }
    out.push_back({0.0f, 0.0f});
  } else if (shape == "hourglass") {  // two triangles meeting at the middle
    for (float x : {-2.25f, -0.75f, 0.75f, 2.25f}) out.push_back({x, -3.6f}), out.push_back({x, 3.6f});
    for (float x : {-1.5f, 0.0f, 1.5f}) out.push_back({x, -2.25f}), out.push_back({x, 2.25f});
    for (float x : {-0.75f, 0.75f}) out.push_back({x, -0.9f}), out.push_back({x, 0.9f});
    out.push_back({-2.5f, 0.0f}), out.push_back({2.5f, 0.0f});
  } else if (shape == "columns") {  // three columns of six
    for (float x : {-2.4f, 0.0f, 2.4f})
      for (float z : {-3.65f, -2.19f, -0.73f, 0.73f, 2.19f, 3.65f}) out.push_back({x, z});
  } else {  // "lattice": a triangular lattice, its rows 1.3 m apart
    for (int row = 0; row < 6; ++row) {
      const float z = -3.25f + 1.3f * static_cast<float>(row);
      if (row % 2 == 0)
        for (float x : {-2.25f, -0.75f, 0.75f, 2.25f}) out.push_back({x, z});
      else
        for (float x : {-1.5f, 0.0f, 1.5f}) out.push_back({x, z});
    }
    if (shape == "diamond")
      std::erase_if(out, [](glm::vec2 p) { return std::abs(p.x) / 2.8f + std::abs(p.y) / 3.9f > 1.05f; });
  }
  return out;
}

struct Candidate {
  planner::Puzzle puzzle;
  int faults = 0;  ///< what keeps it from being a layout; 0 for a good one
  int moves = 0;   ///< planner's fewest, once there are no faults
  int pairs = 0;   ///< touching pairs at the start
  bool good() const { return faults == 0 && moves > 0; }
  int score() const { return moves * 100 + pairs - faults * 1000; }
};

bool RopeFits(const planner::Puzzle& p, const planner::PuzzleRope& r) {
  const float span = glm::distance(p.nodes[static_cast<size_t>(r.at[0])], p.nodes[static_cast<size_t>(r.at[1])]);
  return span >= 1.4f && span <= 4.6f && r.restLength >= span + 0.3f;
}

// Every rope starts tangled, the model can call every pair and solves it for certain, and no
// rope runs across another's pin; each miss counts as a fault, so a climb can mend them.
void Judge(const planner::LevelPlanner& planner, const Args& a, Candidate& c) {
  const planner::Puzzle& p = c.puzzle;
  c.faults = 0;
  c.moves = 0;
  for (const planner::PuzzleRope& r : p.ropes) c.faults += RopeFits(p, r) ? 0 : 1;
  c.faults += planner.UnsurePairs(p) + static_cast<int>(planner.Free(p).size()) + SocketCrossings(p, a.clearance);
  if (a.connected) c.faults += Outside(planner, p);
  c.pairs = 0;
  const int n = static_cast<int>(p.ropes.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) c.pairs += planner.Between(p, i, j) == planner::Touch::Touching;
  if (c.faults > 0) return;
  const planner::Plan plan = planner.Solve(p);
  if (plan.found && plan.certain) c.moves = static_cast<int>(plan.moves.size());
  else c.faults = 1;
}

float Span(const planner::Puzzle& p, const planner::PuzzleRope& r) {
  return glm::distance(p.nodes[static_cast<size_t>(r.at[0])], p.nodes[static_cast<size_t>(r.at[1])]);
}

void RollSlack(const planner::Puzzle& p, planner::PuzzleRope& r, std::mt19937& rng) {
  r.restLength = Span(p, r) + std::uniform_real_distribution<float>(0.35f, 0.6f)(rng);
}

planner::Puzzle RandomStart(const std::vector<glm::vec2>& shape, const Args& a, std::mt19937& rng) {
  planner::Puzzle p;
  std::vector<glm::vec2> pool = shape;
  std::shuffle(pool.begin(), pool.end(), rng);
  const int nodeCount = std::min(static_cast<int>(pool.size()), a.nodes > 0 ? a.nodes : 2 * a.ropes + 2);
  p.nodes.assign(pool.begin(), pool.begin() + nodeCount);
  std::vector<int> unused(static_cast<size_t>(nodeCount));
  for (int i = 0; i < nodeCount; ++i) unused[static_cast<size_t>(i)] = i;
  for (int r = 0; r < a.ropes; ++r) {
    planner::PuzzleRope pr;
    for (int attempt = 0; attempt < 60; ++attempt) {
      std::shuffle(unused.begin(), unused.end(), rng);
      pr.at[0] = unused[0];
      pr.at[1] = unused[1];
      if (Span(p, pr) >= 1.4f && Span(p, pr) <= 4.6f) break;
    }
    unused.erase(unused.begin(), unused.begin() + 2);
    RollSlack(p, pr, rng);
    p.ropes.push_back(pr);
  }
  return p;
}

// One small change: a head to a free socket, a rope's slack, or a socket to an unused spot.
planner::Puzzle Mutate(planner::Puzzle p, const std::vector<glm::vec2>& shape, std::mt19937& rng) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int kind = pick(5);
  planner::PuzzleRope& r = p.ropes[static_cast<size_t>(pick(static_cast<int>(p.ropes.size())))];
  if (kind <= 2) {
    const int head = pick(2);
    std::vector<int> free;
    for (int n = 0; n < static_cast<int>(p.nodes.size()); ++n) {
      planner::PuzzleRope moved = r;
      moved.at[head] = n;
      if (p.NodeFree(n) && Span(p, moved) >= 1.4f && Span(p, moved) <= 4.6f) free.push_back(n);
    }
    if (free.empty()) return p;
    r.at[head] = free[static_cast<size_t>(pick(static_cast<int>(free.size())))];
    RollSlack(p, r, rng);
  } else if (kind == 3) {
    std::vector<glm::vec2> unused;
    for (glm::vec2 q : shape)
      if (std::none_of(p.nodes.begin(), p.nodes.end(), [&](glm::vec2 n) { return glm::distance(n, q) < 0.01f; }))
        unused.push_back(q);
    if (unused.empty()) return p;
    p.nodes[static_cast<size_t>(pick(static_cast<int>(p.nodes.size())))] =
        unused[static_cast<size_t>(pick(static_cast<int>(unused.size())))];
    for (planner::PuzzleRope& each : p.ropes)
      if (!RopeFits(p, each)) RollSlack(p, each, rng);
  } else {
    RollSlack(p, r, rng);
  }
  return p;
}

// Hill-climbs on the planner's fewest moves: random layouts changed one step at a time,
// keeping a change unless it makes the layout easier or refused.
int Generate(const Args& a) {
  std::mt19937 rng(a.seed);
  const std::vector<glm::vec2> shape = ShapeNodes(a.shape);
  planner::PlannerSettings quick;
  quick.maxStates = 60000;
  const planner::LevelPlanner planner(quick);
  int written = 0;
  for (int restart = 0; restart < a.restarts && written < a.count; ++restart) {
    Candidate current{RandomStart(shape, a, rng)};
    Judge(planner, a, current);
    Candidate kept = current;
    for (int t = 0; t < a.tries; ++t) {
      Candidate next{Mutate(current.puzzle, shape, rng)};
      Judge(planner, a, next);
      if (a.exact && next.moves > a.moves) continue;
      // Annealing: a worse step is taken now and then, less often as the climb goes on.
      const double heat = 400.0 * (1.0 - static_cast<double>(t) / a.tries) + 1.0;
      const int loss = current.score() - next.score();
      if (loss > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(rng) > std::exp(-loss / heat)) continue;
      current = next;
      if (current.score() > kept.score()) kept = current;
      if (kept.good() && kept.moves >= a.moves) break;
    }
    current = kept;
    if (a.verbose) {
      int fit = 0;
      for (const planner::PuzzleRope& r : current.puzzle.ropes) fit += RopeFits(current.puzzle, r) ? 0 : 1;
      std::fprintf(stderr, "restart %d: faults %d (misfit %d unsure %d free %zu sockets %d) moves %d pairs %d\n", restart,
                   current.faults, fit, planner.UnsurePairs(current.puzzle), planner.Free(current.puzzle).size(),
                   SocketCrossings(current.puzzle, a.clearance), current.moves, current.pairs);
    }
    if (!current.good() || current.moves < a.moves || (a.exact && current.moves != a.moves)) continue;
    const planner::Plan plan = planner.Solve(current.puzzle);
    std::printf("// restart %d: %d moves, %d touching pairs\n%s", restart, current.moves, current.pairs,
                Json(current.puzzle, plan.moves.size()).c_str());
    if (!a.file.empty()) std::ofstream(a.file + std::to_string(++written) + ".json") << Json(current.puzzle, plan.moves.size());
    else ++written;
    for (const planner::Move& m : plan.moves) std::printf("//   %s\n", planner::Describe(m, false).c_str());
    std::fflush(stdout);
  }
  return written > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, a)) {
    std::fprintf(stderr, "usage: le-levels plan|check|generate [options] (see the top of tools/LevelTool.cpp)\n");
    return 2;
  }
  if (a.command == "generate") return Generate(a);
  content::Content c;
  try {
    c = content::LoadContent(a.contentDir);
  } catch (const content::DataError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  if (!a.file.empty()) {
    const int slot = a.level < 0 ? 0 : a.level;
    try {
      std::ifstream in(a.file);
      c.levels.at(static_cast<size_t>(slot)) = content::LoadLevel(nlohmann::json::parse(in), a.file);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 2;
    }
  }
  if (a.level >= static_cast<int>(c.levels.size())) {
    std::fprintf(stderr, "--level %d: expected a level from 0 to %zu\n", a.level, c.levels.size() - 1);
    return 2;
  }
  if (a.command == "plan") return Plan(c);
  if (a.command == "check") return Check(c, a);
  std::fprintf(stderr, "unknown command %s\n", a.command.c_str());
  return 2;
}
