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
//   le-levels course [--content DIR] [--from A] [--to B] [--seed S] [--climbs K] [-n] [--resume]
//                                              makes levels A to B (from 1; 51 to the last by
//                                              default) as CoursePlan.cpp plans them, each
//                                              proven by the checker, settling in its layers and
//                                              apart from every level file in DIR/levels, into
//                                              it; with the same files there the same seed makes
//                                              the same levels; -n prints the plan; --resume
//                                              keeps each file that passes all of that at its
//                                              plan's par (a near-copy only of a later one too)
//   le-levels vet [--content DIR] [--from A] [--to B] [-n]
//                                              checks level files A to B as the tests do (-n:
//                                              all but the checker's play)
//   le-levels chart [--content DIR] --file OUT.png
//                                              draws par and rope count over every level
//   le-levels sheets [--content DIR] --shots DIR [--from A] [--to B] --file PREFIX
//                                              tiles the screenshots levelNN.png of levels A
//                                              to B into contact sheets PREFIX1.png, ...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/LevelPuzzle.h"
#include "gameplay/LevelPlanner.h"
#include "tools/Chart.h"
#include "tools/CoursePlan.h"
#include "tools/LevelChecker.h"
#include "tools/Likeness.h"

namespace {

struct Args {
  std::string command, contentDir = LE_CONTENT_DIR, file, shape = "lattice", shots;
  int level = -1, attempts = 3, ropes = 3, moves = 2, nodes = 0, tries = 400, restarts = 50, count = 1, climbs = 60;
  int from = tools::kFirstPlanned + 1, to = tools::kPlannedCount;
  unsigned seed = 1;
  float clearance = 0.55f;  ///< m, least distance from a rope's chord to another rope's pin
  bool verbose = false;
  bool dryRun = false;  ///< course: prints the plan only
  bool resume = false;  ///< course: keeps a level file the checker proves at the plan's par
  bool exact = false;
  bool connected = false;
};

bool Parse(int argc, char** argv, Args& a) {
  if (argc < 2) return false;
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string k = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (k == "--content")
      a.contentDir = next();
    else if (k == "--file")
      a.file = next();
    else if (k == "--level")
      a.level = std::stoi(next());
    else if (k == "--attempts")
      a.attempts = std::stoi(next());
    else if (k == "--climbs")
      a.climbs = std::stoi(next());
    else if (k == "--ropes")
      a.ropes = std::stoi(next());
    else if (k == "--moves")
      a.moves = std::stoi(next());
    else if (k == "--nodes")
      a.nodes = std::stoi(next());
    else if (k == "--seed")
      a.seed = static_cast<unsigned>(std::stoul(next()));
    else if (k == "--tries")
      a.tries = std::stoi(next());
    else if (k == "--restarts")
      a.restarts = std::stoi(next());
    else if (k == "--count")
      a.count = std::stoi(next());
    else if (k == "--shape")
      a.shape = next();
    else if (k == "--shots")
      a.shots = next();
    else if (k == "--from")
      a.from = std::stoi(next());
    else if (k == "--to")
      a.to = std::stoi(next());
    else if (k == "--clearance")
      a.clearance = std::stof(next());
    else if (k == "-v")
      a.verbose = true;
    else if (k == "-n")
      a.dryRun = true;
    else if (k == "--resume")
      a.resume = true;
    else if (k == "--exact")
      a.exact = true;
    else if (k == "--connected")
      a.connected = true;
    else
      return false;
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
        if (a != b && planner.Between(p, static_cast<int>(a), static_cast<int>(b)) == planner::Touch::Touching)
          any = true;
      (any ? touching : loose)++;
    }
    const planner::Plan plan = planner.Solve(p);
    std::printf(
        "level%02zu %-18s ropes %zu nodes %zu | start: %d tangled, %d loose, %d unsure pairs | plan: %s %zu moves%s "
        "(%zu states)\n",
        i + 1, c.levels[i].name.c_str(), p.ropes.size(), p.nodes.size(), touching, loose, planner.UnsurePairs(p),
        plan.found ? "" : "NONE", plan.moves.size(), plan.certain ? "" : " (unsure)", plan.statesSeen);
    for (const planner::Move& m : plan.moves) std::printf("      %s\n", planner::Describe(m, false).c_str());
  }
  return 0;
}

int Check(const content::Content& c, const Args& a) {
  tools::CheckSettings s;
  s.attempts = a.attempts;
  return tools::CheckCommand(c, a.level < 0 ? std::nullopt : std::optional<int>(a.level), std::cout, std::cerr,
                             "le-levels", s);
}

// --- generate ---------------------------------------------------------------------------

// Ten colours that stay apart for colour-blind players, and from the wooden board.
const char* kColours[] = {"#0072B2", "#D55E00", "#F0E442", "#56B4E9", "#2B2B2B",
                          "#F4F4F4", "#009E73", "#E69F00", "#9405FC", "#6A2F04"};

// What a layout file holds beside the puzzle itself.
struct Dressing {
  std::string name, tip;
  std::vector<content::ZoneData> zones;
  int colourTurn = 0;  ///< the first rope's colour in kColours
};

std::string Json(const planner::Puzzle& p, size_t par, const Dressing& d = {}) {
  std::ostringstream o;
  o << "{\n  \"name\": " << nlohmann::json(d.name).dump() << ",\n  \"par\": " << par << ",\n";
  if (!d.tip.empty()) o << "  \"tip\": " << nlohmann::json(d.tip).dump() << ",\n";
  o << "  \"nodes\": [\n";
  for (size_t i = 0; i < p.nodes.size(); ++i)
    o << "    {\"at\": [" << p.nodes[i].x << ", " << p.nodes[i].y << "]}" << (i + 1 < p.nodes.size() ? "," : "")
      << "\n";
  o << "  ],\n  \"ropes\": [\n";
  for (size_t i = 0; i < p.ropes.size(); ++i) {
    char len[16];
    std::snprintf(len, sizeof len, "%.2f", p.ropes[i].restLength);
    o << "    {\"colour\": \"" << kColours[(i + static_cast<size_t>(d.colourTurn)) % 10]
      << "\", \"tensionColour\": \"#8B1A1A\", \"restLength\": " << len << ", \"particles\": 32, \"heads\": ["
      << p.ropes[i].at[0] << ", " << p.ropes[i].at[1] << "]}" << (i + 1 < p.ropes.size() ? "," : "") << "\n";
  }
  o << "  ]";
  if (!d.zones.empty()) {
    o << ",\n  \"zeroGravityZones\": [\n";
    for (size_t i = 0; i < d.zones.size(); ++i) {
      const content::ZoneData& z = d.zones[i];
      o << "    {\"centre\": [" << z.centre.x << ", " << z.centre.y << ", " << z.centre.z << "], \"size\": ["
        << z.size.x << ", " << z.size.y << ", " << z.size.z << "]}" << (i + 1 < d.zones.size() ? "," : "") << "\n";
    }
    o << "  ]";
  }
  o << "\n}\n";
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
  if (plan.found && plan.certain)
    c.moves = static_cast<int>(plan.moves.size());
  else
    c.faults = 1;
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

// Hill-climbs on the planner's fewest moves from one random layout, changing it one step at
// a time and keeping a change unless it makes the layout easier or refused.
Candidate Climb(const planner::LevelPlanner& planner, const Args& a, const std::vector<glm::vec2>& shape,
                std::mt19937& rng) {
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
  if (a.verbose) {
    int fit = 0;
    for (const planner::PuzzleRope& r : kept.puzzle.ropes) fit += RopeFits(kept.puzzle, r) ? 0 : 1;
    std::fprintf(stderr, "climb: faults %d (misfit %d unsure %d free %zu sockets %d) moves %d pairs %d\n", kept.faults,
                 fit, planner.UnsurePairs(kept.puzzle), planner.Free(kept.puzzle).size(),
                 SocketCrossings(kept.puzzle, a.clearance), kept.moves, kept.pairs);
  }
  return kept;
}

planner::LevelPlanner QuickPlanner() {
  planner::PlannerSettings quick;
  quick.maxStates = 60000;
  return planner::LevelPlanner(quick);
}

int Generate(const Args& a) {
  std::mt19937 rng(a.seed);
  const std::vector<glm::vec2> shape = tools::ShapeNodes(a.shape);
  const planner::LevelPlanner planner = QuickPlanner();
  int written = 0;
  for (int restart = 0; restart < a.restarts && written < a.count; ++restart) {
    const Candidate current = Climb(planner, a, shape, rng);
    if (!current.good() || current.moves < a.moves || (a.exact && current.moves != a.moves)) continue;
    const planner::Plan plan = planner.Solve(current.puzzle);
    std::printf("// restart %d: %d moves, %d touching pairs\n%s", restart, current.moves, current.pairs,
                Json(current.puzzle, plan.moves.size()).c_str());
    if (!a.file.empty())
      std::ofstream(a.file + std::to_string(++written) + ".json") << Json(current.puzzle, plan.moves.size());
    else
      ++written;
    for (const planner::Move& m : plan.moves) std::printf("//   %s\n", planner::Describe(m, false).c_str());
    std::fflush(stdout);
  }
  return written > 0 ? 0 : 1;
}

// --- course ------------------------------------------------------------------------------

// The data files without the levels, and the levels before `count` that are there.
content::Content ContentUpTo(const std::string& dir, int count) {
  content::Content c;
  c.dir = dir;
  c.game = content::LoadGameSettings(content::DataReader::ParseFile(dir, "game.json"), "game.json");
  c.store = content::LoadStoreCatalogue(dir);
  for (int i = 0; i < count; ++i) {
    const std::string file = content::LevelFileName(i);
    if (!std::filesystem::exists(dir + "/" + file)) break;
    c.levels.push_back(content::LoadLevel(content::DataReader::ParseFile(dir, file), file));
  }
  return c;
}

// The level files in `dir` from index `from` to before `to`, all but `skip`; missing ones
// are passed over.
std::vector<content::LevelData> OnDisk(const std::string& dir, int from, int to, int skip = -1) {
  std::vector<content::LevelData> out;
  for (int i = from; i < to; ++i) {
    const std::string file = content::LevelFileName(i);
    if (i != skip && std::filesystem::exists(dir + "/" + file))
      out.push_back(content::LoadLevel(content::DataReader::ParseFile(dir, file), file));
  }
  return out;
}

// The socket pattern a layout was made on: the first that holds all its sockets, turned as
// the plan turns them.
std::string PatternOf(const content::LevelData& level) {
  for (const char* shape :
       {"frame", "islands", "spiral", "honeycomb", "chevron", "ring", "columns", "hourglass", "grid", "lattice"})
    for (float turn : {0.0f, 0.15f, -0.15f, 0.3f, -0.3f}) {
      const std::vector<glm::vec2> spots = tools::BoardNodes(tools::Board{shape, 0, 0, turn});
      if (std::all_of(level.nodes.begin(), level.nodes.end(), [&](glm::vec2 n) {
            return std::any_of(spots.begin(), spots.end(), [&](glm::vec2 q) { return glm::distance(n, q) < 0.01f; });
          }))
        return shape;
    }
  return "own";
}

constexpr double kRestWithin = 12.0;  ///< s; the settling test allows 13

// What the tests ask of a shipped level: no near-copy of another, the later rope on top at
// every crossing once the start settles, and (when played) won by the checker at its par.
struct Vetting {
  std::vector<std::string> copies;  ///< files of the levels it nearly copies
  size_t outOfLayer = 0;            ///< crossings where the later rope lies under
  bool restless = false;            ///< still moving kRestWithin s after opening
  bool played = false, atPar = false;
  std::string line;
  bool good() const { return copies.empty() && outOfLayer == 0 && !restless && (!played || atPar); }
};

// Layout `index` of `c` against `others`; the cheap checks first, and no play once one fails.
Vetting Vet(const content::Content& c, int index, const std::vector<content::LevelData>& others, bool play) {
  Vetting v;
  const content::LevelData& level = c.levels.at(static_cast<size_t>(index));
  for (const content::LevelData& o : others)
    if (tools::NearlyCopies(level, o)) v.copies.push_back(o.file);
  if (v.copies.empty()) v.outOfLayer = tools::RopesOutOfLayer(c, index).size();
  // As the settling test asks (afloat ropes bob for as long as they float).
  if (v.copies.empty() && v.outOfLayer == 0 && level.zeroGravityZones.empty())
    v.restless = tools::SecondsToRest(c, index, kRestWithin) < 0.0;
  std::ostringstream line;
  line << PatternOf(level) << ", " << level.ropes.size() << " ropes, par " << level.par;
  if (!v.copies.empty()) line << ", nearly copies " << v.copies.front();
  if (v.outOfLayer > 0) line << ", " << v.outOfLayer << " crossings out of layer";
  if (v.restless) line << ", still moving " << kRestWithin << " s after opening";
  if (play && v.copies.empty() && v.outOfLayer == 0 && !v.restless) {
    const tools::LevelReport r = tools::CheckLevel(c, index);
    v.played = true;
    v.atPar = r.atPar();
    line << ", checker " << (r.won ? "won in " + std::to_string(r.fewestMoves) : std::string("did not win"));
  }
  v.line = line.str();
  return v;
}

struct Made {
  std::string json;
  content::LevelData level;
  int par = 0;  ///< as the checker proved it
  std::string shape;
};

// Climbs for the plan's par until the checker proves a layout at it, none of the other level files being
// nearly the same, on each of the plan's boards in turn (`climbs` climbs on each); failing
// that, the layout proven nearest the plan is kept. Each climb's seed comes from the
// course's seed, the level and the climb, so a rerun makes the same level.
std::optional<Made> MakeLevel(const content::Content& base, const tools::LevelPlan& plan, const Args& args) {
  const planner::LevelPlanner planner = QuickPlanner();
  const std::string file = content::LevelFileName(plan.index);
  std::optional<Made> best;
  int attempt = 0;
  for (const tools::Board& board : plan.boards) {
    Args a = args;
    a.ropes = board.ropes;
    a.moves = plan.par;
    a.nodes = board.nodes;
    a.exact = true;
    a.connected = true;
    a.clearance = 0.45f;
    a.tries = 8000;
    const std::vector<glm::vec2> shape = tools::BoardNodes(board);
    for (int climb = 0; climb < a.climbs; ++climb, ++attempt) {
      std::mt19937 rng(args.seed * 1000003u + static_cast<unsigned>(plan.index) * 7919u +
                       static_cast<unsigned>(attempt));
      const Candidate c = Climb(planner, a, shape, rng);
      // The checker's fewest may lie above the planner's, where the ropes do more than it models.
      if (!c.good() || c.moves > plan.par || c.moves < plan.par - 2) continue;
      const Dressing dress{plan.name, plan.tip, tools::ZonesFor(plan.zones), plan.index % 10};
      Made made{Json(c.puzzle, static_cast<size_t>(plan.par), dress), {}, 0, board.shape};
      made.level = content::LoadLevel(nlohmann::json::parse(made.json), file);
      content::Content one = base;
      one.levels = {made.level};
      // Read again for each candidate: other chapters may be in the making beside this one.
      const std::vector<content::LevelData> others = OnDisk(args.contentDir, 0, tools::kPlannedCount, plan.index);
      const Vetting v = Vet(one, 0, others, false);
      if (!v.good()) {
        std::fprintf(stderr, "%s %s climb %d: %s\n", file.c_str(), board.shape.c_str(), attempt, v.line.c_str());
        continue;
      }
      const tools::LevelReport r = tools::CheckLevel(one, 0);
      std::fprintf(stderr, "%s %s climb %d: planner %d, checker %s %d\n", file.c_str(), board.shape.c_str(), attempt,
                   c.moves, r.won ? "won in" : "lost after", r.fewestMoves);
      if (!r.won) continue;
      made.par = r.fewestMoves;
      if (best && std::abs(best->par - plan.par) <= std::abs(made.par - plan.par)) continue;
      made.level.par = made.par;
      made.json = Json(c.puzzle, static_cast<size_t>(made.par), dress);
      best = made;
      if (made.par == plan.par) return best;
    }
  }
  return best;
}

// The level file already made for `plan`, when the checker wins it in the plan's par, its
// ropes settle in their layers, it is no near-copy of a level before it and it does not lie
// on the last-resort board of its plan.
bool KeepsItsPar(const content::Content& base, const std::string& dir, const tools::LevelPlan& plan) {
  const std::string file = content::LevelFileName(plan.index);
  if (!std::filesystem::exists(dir + "/" + file)) return false;
  content::Content one = base;
  one.levels = {content::LoadLevel(content::DataReader::ParseFile(dir, file), file)};
  if (one.levels[0].par != plan.par) return false;
  // Later chapters hold to their own patterns; the lattice is only the last resort.
  if (plan.chapter > 10 && plan.boards.size() > 1 && PatternOf(one.levels[0]) == plan.boards.back().shape) {
    std::printf("%s: on the %s, made again\n", file.c_str(), plan.boards.back().shape.c_str());
    return false;
  }
  const Vetting v = Vet(one, 0, OnDisk(dir, 0, plan.index), true);
  std::printf("%s: %s, %s\n", file.c_str(), v.line.c_str(), v.good() ? "kept" : "made again");
  std::fflush(stdout);
  return v.good();
}

int Course(const Args& a) {
  if (a.from <= tools::kFirstPlanned || a.to > tools::kPlannedCount || a.from > a.to) {
    std::fprintf(stderr, "course: expected levels from %d to %d\n", tools::kFirstPlanned + 1, tools::kPlannedCount);
    return 2;
  }
  content::Content base;
  try {
    base = ContentUpTo(a.contentDir, tools::kFirstPlanned);
  } catch (const content::DataError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  int failed = 0;
  for (int index = a.from - 1; index < a.to; ++index) {
    const tools::LevelPlan plan = tools::PlanFor(index);
    if (a.dryRun) {
      std::printf("level%02d %-16s %-9s %-6s ropes %d nodes %d par %d%s %s\n", index + 1, plan.name.c_str(),
                  plan.shape.c_str(), plan.zones.c_str(), plan.ropes, plan.nodes, plan.par, plan.hard ? " hard" : "",
                  plan.tip.c_str());
      continue;
    }
    if (a.resume && KeepsItsPar(base, a.contentDir, plan)) continue;
    const std::optional<Made> made = MakeLevel(base, plan, a);
    if (!made) {
      std::fprintf(stderr, "level%02d: no layout proven in %d climbs\n", index + 1, a.climbs);
      ++failed;
      continue;
    }
    std::ofstream(a.contentDir + "/" + content::LevelFileName(index)) << made->json;
    std::printf("level%02d %-16s %-9s %-6s ropes %zu par %d (planned %d)\n", index + 1, plan.name.c_str(),
                made->shape.c_str(), plan.zones.c_str(), made->level.ropes.size(), made->par, plan.par);
    std::fflush(stdout);
  }
  return failed == 0 ? 0 : 1;
}

// Every level file from `from` to `to` (from 1), checked as the tests check the shipped ones.
int VetCourse(const Args& a) {
  content::Content c;
  try {
    c = ContentUpTo(a.contentDir, 0);
  } catch (const content::DataError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  int failed = 0;
  for (int index = std::max(0, a.from - 1); index < a.to; ++index) {
    const std::string file = content::LevelFileName(index);
    if (!std::filesystem::exists(a.contentDir + "/" + file)) {
      std::printf("%s: missing\n", file.c_str());
      ++failed;
      continue;
    }
    content::Content one = c;
    one.levels = {content::LoadLevel(content::DataReader::ParseFile(a.contentDir, file), file)};
    const Vetting v = Vet(one, 0, OnDisk(a.contentDir, 0, tools::kPlannedCount, index), !a.dryRun);
    std::printf("%s %s: %s%s\n", file.c_str(), one.levels[0].name.c_str(), v.line.c_str(), v.good() ? "" : " BAD");
    std::fflush(stdout);
    failed += v.good() ? 0 : 1;
  }
  std::printf("%d bad\n", failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, a)) {
    std::fprintf(stderr,
                 "usage: le-levels plan|check|generate|course|vet|chart|sheets [options] (see the top of "
                 "tools/LevelTool.cpp)\n");
    return 2;
  }
  if (a.command == "generate") return Generate(a);
  if (a.command == "course") return Course(a);
  if (a.command == "vet") return VetCourse(a);
  content::Content c;
  try {
    c = content::LoadContent(a.contentDir);
  } catch (const content::DataError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  if (!a.file.empty() && (a.command == "plan" || a.command == "check")) {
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
  if (a.command == "chart" || a.command == "sheets") {
    std::string error;
    const bool ok = a.command == "chart" ? tools::DrawCourseChart(c.levels, a.file, &error)
                                         : tools::DrawContactSheets(c.levels, a.shots, a.from, a.to, a.file, &error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
    return ok ? 0 : 1;
  }
  if (a.command == "check") return Check(c, a);
  std::fprintf(stderr, "unknown command %s\n", a.command.c_str());
  return 2;
}
