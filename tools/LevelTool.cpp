// le-levels: the level maker's bench.
//   le-levels plan [--content DIR]             what the planner makes of every layout
//   le-levels check [--content DIR] [--level N] [--attempts K] [--file F]
//                                              plays layouts through the real game; with
//                                              --file, the layout in F takes the place of N
//   le-levels generate --ropes R --moves M [--exact] [--connected] [--nodes N] [--seed S] [--tries T]
//                                              proposes layouts the planner can solve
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
#include "tools/LevelChecker.h"
#include "tools/LevelPlanner.h"

namespace {

struct Args {
  std::string command, contentDir = LE_CONTENT_DIR, file;
  int level = -1, attempts = 3, ropes = 3, moves = 2, nodes = 0, tries = 20000;
  unsigned seed = 1;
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
    else if (k == "-v") a.verbose = true;
    else if (k == "--exact") a.exact = true;
    else if (k == "--connected") a.connected = true;
    else return false;
  }
  return true;
}

int Plan(const content::Content& c) {
  const tools::LevelPlanner planner;
  for (size_t i = 0; i < c.levels.size(); ++i) {
    const tools::Puzzle p = tools::LevelPlanner::PuzzleOf(c.levels[i]);
    int touching = 0, loose = 0;
    for (size_t a = 0; a < p.ropes.size(); ++a) {
      bool any = false;
      for (size_t b = 0; b < p.ropes.size(); ++b)
        if (a != b && planner.Between(p, static_cast<int>(a), static_cast<int>(b)) == tools::Touch::Touching) any = true;
      (any ? touching : loose)++;
    }
    const tools::Plan plan = planner.Solve(p);
    std::printf("level%02zu %-18s ropes %zu nodes %zu | start: %d tangled, %d loose, %d unsure pairs | plan: %s %zu moves%s (%zu states)\n",
                i + 1, c.levels[i].name.c_str(), p.ropes.size(), p.nodes.size(), touching, loose, planner.UnsurePairs(p),
                plan.found ? "" : "NONE", plan.moves.size(), plan.certain ? "" : " (unsure)", plan.statesSeen);
    for (const tools::Move& m : plan.moves) std::printf("      %s\n", tools::Describe(m, false).c_str());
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
  return r.won ? 0 : 1;
}

// --- generate ---------------------------------------------------------------------------

const char* kColours[] = {"#0072B2", "#E69F00", "#56B4E9", "#009E73", "#F0E442", "#D55E00", "#CC79A7", "#F4F4F4"};

std::string Json(const tools::Puzzle& p) {
  std::ostringstream o;
  o << "{\n  \"name\": \"\",\n  \"nodes\": [\n";
  for (size_t i = 0; i < p.nodes.size(); ++i)
    o << "    {\"at\": [" << p.nodes[i].x << ", " << p.nodes[i].y << "]}" << (i + 1 < p.nodes.size() ? "," : "") << "\n";
  o << "  ],\n  \"ropes\": [\n";
  for (size_t i = 0; i < p.ropes.size(); ++i) {
    char len[16];
    std::snprintf(len, sizeof len, "%.2f", p.ropes[i].restLength);
    o << "    {\"colour\": \"" << kColours[i % 8] << "\", \"tensionColour\": \"#8B1A1A\", \"restLength\": " << len
      << ", \"particles\": 32, \"heads\": [" << p.ropes[i].at[0] << ", " << p.ropes[i].at[1] << "]}"
      << (i + 1 < p.ropes.size() ? "," : "") << "\n";
  }
  o << "  ]\n}\n";
  return o.str();
}

// Every rope reaches every other through ropes that touch: one tangle, not several.
bool OneTangle(const tools::LevelPlanner& planner, const tools::Puzzle& p) {
  const int n = static_cast<int>(p.ropes.size());
  std::vector<bool> seen(static_cast<size_t>(n), false);
  std::vector<int> todo{0};
  seen[0] = true;
  while (!todo.empty()) {
    const int r = todo.back();
    todo.pop_back();
    for (int o = 0; o < n; ++o)
      if (!seen[static_cast<size_t>(o)] && planner.Between(p, r, o) == tools::Touch::Touching)
        seen[static_cast<size_t>(o)] = true, todo.push_back(o);
  }
  return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

// No rope runs across another rope's pin at the start: a rope through a pin reads badly.
bool ClearOfSockets(const tools::Puzzle& p) {
  for (const tools::PuzzleRope& r : p.ropes) {
    const glm::vec2 a = p.nodes[static_cast<size_t>(r.at[0])], b = p.nodes[static_cast<size_t>(r.at[1])];
    for (int n = 0; n < static_cast<int>(p.nodes.size()); ++n) {
      if (n == r.at[0] || n == r.at[1] || p.NodeFree(n)) continue;
      const glm::vec2 q = p.nodes[static_cast<size_t>(n)];
      const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      if (glm::distance(q, a + (b - a) * t) < 0.55f) return false;
    }
  }
  return true;
}

int Generate(const Args& a) {
  std::mt19937 rng(a.seed);
  // A triangular lattice of sockets 1.5 m apart, symmetric about the board's centre.
  std::vector<glm::vec2> grid;
  for (int row = 0; row < 6; ++row) {
    const float z = -3.25f + 1.3f * static_cast<float>(row);
    if (row % 2 == 0)
      for (float x : {-2.25f, -0.75f, 0.75f, 2.25f}) grid.push_back({x, z});
    else
      for (float x : {-1.5f, 0.0f, 1.5f}) grid.push_back({x, z});
  }
  const tools::LevelPlanner planner;
  const int nodeCount = a.nodes > 0 ? a.nodes : 2 * a.ropes + 2;
  int best = -1, written = 0;
  for (int t = 0; t < a.tries; ++t) {
    std::shuffle(grid.begin(), grid.end(), rng);
    tools::Puzzle p;
    p.nodes.assign(grid.begin(), grid.begin() + nodeCount);
    // Ropes one by one between unused nodes; with --connected each new rope must touch
    // one laid before it, so the ropes grow into one tangle.
    std::vector<int> unused(static_cast<size_t>(nodeCount));
    for (int i = 0; i < nodeCount; ++i) unused[static_cast<size_t>(i)] = i;
    bool ok = true;
    for (int r = 0; r < a.ropes && ok; ++r) {
      ok = false;
      for (int attempt = 0; attempt < 60 && !ok; ++attempt) {
        std::shuffle(unused.begin(), unused.end(), rng);
        tools::PuzzleRope pr;
        pr.at[0] = unused[0];
        pr.at[1] = unused[1];
        const float span = glm::distance(p.nodes[static_cast<size_t>(pr.at[0])], p.nodes[static_cast<size_t>(pr.at[1])]);
        if (span < 1.4f || span > 4.6f) continue;
        pr.restLength = span + std::uniform_real_distribution<float>(0.35f, 0.6f)(rng);
        p.ropes.push_back(pr);
        bool touches = r == 0 || !a.connected;
        for (int o = 0; o < r && !touches; ++o) touches = planner.Between(p, r, o) == tools::Touch::Touching;
        if (touches) {
          ok = true;
          unused.erase(unused.begin(), unused.begin() + 2);
        } else {
          p.ropes.pop_back();
        }
      }
    }
    if (!ok || planner.UnsurePairs(p) > 0 || !planner.Free(p).empty() || !ClearOfSockets(p)) continue;
    if (a.connected && !OneTangle(planner, p)) continue;
    int pairs = 0;
    for (int i = 0; i < a.ropes; ++i)
      for (int j = i + 1; j < a.ropes; ++j) pairs += planner.Between(p, i, j) == tools::Touch::Touching;
    const tools::Plan plan = planner.Solve(p);
    const int n = static_cast<int>(plan.moves.size());
    if (!plan.found || !plan.certain || n < a.moves || (a.exact && n != a.moves)) continue;
    const int score = pairs * 10 + static_cast<int>(plan.moves.size()) * 30;
    if (score <= best) continue;
    best = score;
    std::printf("// try %d: %zu moves, %d touching pairs\n%s", t, plan.moves.size(), pairs, Json(p).c_str());
    if (!a.file.empty()) std::ofstream(a.file + std::to_string(++written) + ".json") << Json(p);
    for (const tools::Move& m : plan.moves) std::printf("//   %s\n", tools::Describe(m, false).c_str());
    std::fflush(stdout);
  }
  return best >= 0 ? 0 : 1;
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
  if (a.command == "plan") return Plan(c);
  if (a.command == "check") return Check(c, a);
  std::fprintf(stderr, "unknown command %s\n", a.command.c_str());
  return 2;
}
