#include "tools/CoursePlan.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

struct ChapterPlan {
  const char* shapes[2];  ///< even places take the first, odd the second
  const char* zones;      ///< the zone pattern of the places listed in zoned
  const char* zoned;      ///< places 0-9 that float, as digits
  const char* shapeTip;   ///< shown at the chapter's first level when its socket pattern is new
  const char* zoneTip;    ///< shown at its first floating level when the zone pattern is new
  const char* names[10];
};

// Chapters 6 to 20. A new socket pattern opens chapters 8, 10, 14, 16 and 18; new zone
// patterns come in chapters 9, 12 and 14.
const ChapterPlan kChapters[] = {
    {{"lattice", "grid"},
     "centre",
     "5",
     "",
     "",
     {"Anchor Line", "Bowline", "Clove Hitch", "Jib Sheet", "Reef Knot", "Sea Fog", "Halyard", "Bosun", "Capstan",
      "Figure Eight"}},
    {{"columns", "hourglass"},
     "none",
     "",
     "",
     "",
     {"Orchard", "Vine Row", "Espalier", "Hop Garden", "Bean Poles", "Arbour", "Pergola", "Grafting", "Windfall",
      "Harvest Knot"}},
    {{"frame", "lattice"},
     "centre",
     "26",
     "Sockets round the edge, none in the middle",
     "",
     {"Picture Frame", "Window Seat", "Cornice", "Mullion", "Transom", "Skylight", "Lintel", "Casement", "Gable",
      "Keystone"}},
    {{"ring", "frame"},
     "band",
     "149",
     "",
     "The glowing band floats every rope crossing it",
     {"Carousel", "Ferris Wheel", "Merry Round", "Big Top", "Tightrope", "Juggler", "Trapeze", "Ringmaster", "Acrobat",
      "Grand Finale"}},
    {{"islands", "hourglass"},
     "band",
     "37",
     "Two islands of sockets, open water between",
     "",
     {"Archipelago", "Strait", "Causeway", "Lagoon", "Atoll", "Sandbar", "Reef", "Isthmus", "Ferry", "Castaway"}},
    {{"islands", "grid"},
     "none",
     "",
     "",
     "",
     {"Low Tide", "High Tide", "Spring Tide", "Riptide", "Undertow", "Breakwater", "Jetty", "Pier", "Slipway",
      "Neap Tide"}},
    {{"grid", "columns"},
     "pair",
     "258",
     "",
     "Two glowing boxes: ropes float in either",
     {"Crossing", "Signpost", "Junction", "Waymark", "Milestone", "Crossbow", "Four Corners", "Turnstile", "Windmill",
      "Compass Rose"}},
    {{"ring", "grid"},
     "centre",
     "4",
     "",
     "",
     {"Quarry", "Chisel", "Mason", "Cornerstone", "Flagstone", "Cairn", "Plinth", "Corbel", "Buttress", "Belfry"}},
    {{"spiral", "ring"},
     "column",
     "16",
     "Sockets wind in a spiral",
     "A glowing column floats ropes down the middle",
     {"Nautilus", "Whirlpool", "Eddy", "Vortex", "Maelstrom", "Snail Shell", "Fiddlehead", "Coil", "Helix",
      "Corkscrew"}},
    {{"spiral", "frame"},
     "pair",
     "3",
     "",
     "",
     {"Galaxy", "Comet Tail", "Nebula", "Starlight", "Meteor", "Milky Way", "Eclipse", "Stardust", "Aurora",
      "Supernova"}},
    {{"honeycomb", "islands"},
     "band",
     "28",
     "A honeycomb of sockets",
     "",
     {"Beehive", "Worker Bee", "Drone", "Queen Bee", "Nectar", "Pollen", "Clover", "Wax Cell", "Swarm", "Honeypot"}},
    {{"honeycomb", "hourglass"},
     "column",
     "5",
     "",
     "",
     {"Thistle", "Foxglove", "Bluebell", "Heather", "Lavender", "Primrose", "Marigold", "Snapdragon", "Larkspur",
      "Wild Rose"}},
    {{"chevron", "spiral"},
     "pair",
     "17",
     "Sockets in chevrons, like geese in flight",
     "",
     {"Flying Geese", "Herringbone", "Arrowhead", "Migration", "Tailwind", "Headwind", "Skein of Geese", "Flight Path",
      "Formation", "Homeward"}},
    {{"chevron", "honeycomb"},
     "centre",
     "04",
     "",
     "",
     {"Frost", "Icicle", "Snowdrift", "Hailstone", "Blizzard", "Permafrost", "Glacier", "Avalanche", "Northern Lights",
      "Deep Winter"}},
    {{"frame", "islands"},
     "band",
     "258",
     "",
     "",
     {"Homecoming", "Old Friends", "Long Road", "Crossing Home", "Hearth", "Lamplight", "Welcome Mat", "Kettle",
      "Grand Tangle", "Loose Ends"}},
};

// Par above the chapter's opener at each place: peaks at places 3, 6 and 9, each of the first
// two followed by an easier level.
constexpr int kRise[kChapterLength] = {0, 1, 3, 4, 2, 4, 5, 3, 5, 6};

int ChapterOpener(int chapter) { return 7 + (chapter - 6) * 3 / 14; }

// As the levels before: about one rope more for every two moves of par.
int RopesFor(int par) { return std::clamp(2 + (par + 2) / 2, 4, 10); }

void Lattice(std::vector<glm::vec2>& out, const float rows[], int count, int firstRowKind) {
  for (int row = 0; row < count; ++row) {
    if ((row + firstRowKind) % 2 == 0)
      for (float x : {-2.25f, -0.75f, 0.75f, 2.25f}) out.push_back({x, rows[row]});
    else
      for (float x : {-1.5f, 0.0f, 1.5f}) out.push_back({x, rows[row]});
  }
}

// Along an oval spiral from the middle outwards, a spot wherever every other is 1.5 m away or more.
std::vector<glm::vec2> Spiral() {
  std::vector<glm::vec2> out{{0.0f, 0.0f}};
  for (float t = 0.0f; t < 40.0f; t += 0.01f) {
    const float r = 0.26f * t;
    const glm::vec2 p(0.8f * r * std::cos(t), r * std::sin(t));
    if (std::abs(p.x) > 2.7f || std::abs(p.y) > 3.7f) continue;
    if (std::all_of(out.begin(), out.end(), [&](glm::vec2 q) { return glm::distance(p, q) >= 1.5f; })) out.push_back(p);
  }
  return out;
}

// Two sockets are left free at least, four on a pattern of fewer than twenty and on the
// frame (its sockets stand in lines, so a rope along an edge passes over the others); a
// level wanting two ropes more than its pattern has room for takes another pattern.
int Room(const Board& board) {
  const int size = static_cast<int>(BoardNodes(board).size());
  return (size - (size < 20 || board.shape == "frame" ? 4 : 2)) / 2;
}

Board BoardFor(const char* shape, int par, float turn) {
  Board b{shape, 0, 0, turn};
  // A pattern that would lose sockets to the margins stays as it is.
  if (BoardNodes(b).size() + 1 < ShapeNodes(shape).size()) b.turn = 0.0f;
  b.ropes = std::min(RopesFor(par), Room(b));
  b.nodes = std::min(2 * b.ropes + (b.ropes <= 6 ? 3 : 2), static_cast<int>(BoardNodes(b).size()));
  return b;
}

bool Fits(const char* shape, int par, float turn) { return RopesFor(par) <= Room(BoardFor(shape, 1, turn)) + 2; }

// From chapter 11 on each level turns its pattern a little (mirror images alike: a turn one
// way is the other turn mirrored): nine ropes on one fixed pattern of twenty sockets came
// out alike level after level, and gave way to the lattice.
constexpr float kTurns[kChapterLength] = {0.0f, 0.3f, -0.15f, 0.15f, -0.3f, 0.0f, 0.3f, -0.15f, 0.15f, -0.3f};

}  // namespace

LevelPlan PlanFor(int index) {
  LevelPlan p;
  p.index = index;
  p.chapter = index / kChapterLength + 1;
  const int place = index % kChapterLength;
  const ChapterPlan& c = kChapters[std::clamp(p.chapter - 6, 0, 14)];
  p.par = ChapterOpener(p.chapter) + kRise[place];
  p.hard = place == 3 || place == 6 || place == 9;
  const float turn = p.chapter > 10 ? kTurns[place] : 0.0f;
  p.shape = c.shapes[place % 2];
  if (!Fits(c.shapes[place % 2], p.par, turn)) p.shape = c.shapes[(place + 1) % 2];
  auto add = [&](const char* shape, float t) {
    const Board b = BoardFor(shape, p.par, t);
    if (std::none_of(p.boards.begin(), p.boards.end(),
                     [&](const Board& o) { return o.shape == b.shape && o.turn == b.turn; }) &&
        (Fits(shape, p.par, t) || p.boards.empty()))
      p.boards.push_back(b);
  };
  for (const char* shape : {p.shape.c_str(), c.shapes[(place + 1) % 2], c.shapes[place % 2]}) add(shape, turn);
  // A turned pattern holds fewer ropes: where it cannot reach the par, the pattern as it stands.
  for (const char* shape : {p.shape.c_str(), c.shapes[(place + 1) % 2]}) add(shape, 0.0f);
  add("lattice", 0.0f);
  p.ropes = p.boards.front().ropes;
  p.nodes = p.boards.front().nodes;
  const std::string zoned = c.zoned;
  p.zones = zoned.find(static_cast<char>('0' + place)) != std::string::npos ? c.zones : "none";
  p.name = c.names[place];
  // A tip goes with the first level that shows the new pattern or zone.
  if (place == 0) p.tip = c.shapeTip;
  if (!zoned.empty() && place == zoned[0] - '0' && *c.zoneTip) p.tip = c.zoneTip;
  return p;
}

std::vector<glm::vec2> ShapeNodes(const std::string& shape) {
  std::vector<glm::vec2> out;
  const float six[] = {-3.65f, -2.19f, -0.73f, 0.73f, 2.19f, 3.65f};
  if (shape == "grid" || shape == "cross") {  // four columns, six rows; the cross drops the corners
    for (float z : six)
      for (float x : {-2.25f, -0.75f, 0.75f, 2.25f})
        if (shape == "grid" || std::abs(x) < 1.0f || std::abs(z) < 1.0f) out.push_back({x, z});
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
      for (float z : six) out.push_back({x, z});
  } else if (shape == "frame") {  // a frame round the edge and a smaller one inside; the middle is open
    for (float z : {-3.6f, -1.8f, 0.0f, 1.8f, 3.6f}) out.push_back({-2.6f, z}), out.push_back({2.6f, z});
    for (float x : {-0.87f, 0.87f}) out.push_back({x, -3.6f}), out.push_back({x, 3.6f});
    for (float z : {-2.0f, 0.0f, 2.0f}) out.push_back({-1.1f, z}), out.push_back({1.1f, z});
  } else if (shape == "islands") {  // two lattice islands with an empty strait between
    const float rows[] = {-3.6f, -2.3f, -1.0f, 1.0f, 2.3f, 3.6f};
    Lattice(out, rows, 3, 0);
    Lattice(out, rows + 3, 3, 0);
  } else if (shape == "spiral") {
    out = Spiral();
  } else if (shape == "honeycomb") {  // a centre, a ring of six, a hexagon of twelve and four corners
    out.push_back({0.0f, 0.0f});
    for (int i = 0; i < 12; ++i) {
      const float t = 6.2831853f * static_cast<float>(i) / 12.0f;
      const float r = i % 2 == 0 ? 3.1f : 3.1f * 0.8660254f;
      out.push_back({r * std::sin(t), r * std::cos(t)});
      if (i % 2 == 0) out.push_back({1.55f * std::sin(t), 1.55f * std::cos(t)});
    }
    for (float x : {-2.4f, 2.4f}) out.push_back({x, 3.55f}), out.push_back({x, -3.55f});
  } else if (shape == "chevron") {  // five rows bent into a V
    for (float z0 : {-4.2f, -2.7f, -1.2f, 0.3f, 1.8f})
      for (float x : {-2.25f, -0.75f, 0.75f, 2.25f}) out.push_back({x, z0 + 0.6f * std::abs(x)});
  } else {  // "lattice": a triangular lattice, its rows 1.3 m apart
    const float rows[] = {-3.25f, -1.95f, -0.65f, 0.65f, 1.95f, 3.25f};
    Lattice(out, rows, 6, 0);
    if (shape == "diamond")
      std::erase_if(out, [](glm::vec2 p) { return std::abs(p.x) / 2.8f + std::abs(p.y) / 3.9f > 1.05f; });
  }
  return out;
}

std::vector<glm::vec2> BoardNodes(const Board& board) {
  if (board.turn == 0.0f) return ShapeNodes(board.shape);
  std::vector<glm::vec2> out;
  const float c = std::cos(board.turn), s = std::sin(board.turn);
  for (glm::vec2 p : ShapeNodes(board.shape)) {
    // A spot turned past the margins comes back to them, unless that crowds another.
    const glm::vec2 q =
        glm::clamp(glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y), glm::vec2(-2.7f, -3.7f), glm::vec2(2.7f, 3.7f));
    if (std::all_of(out.begin(), out.end(),
                    [&](glm::vec2 o) { return glm::distance(o, q) >= content::kMinNodeSpacing; }))
      out.push_back(q);
  }
  return out;
}

std::vector<content::ZoneData> ZonesFor(const std::string& zones) {
  auto box = [](glm::vec3 centre, glm::vec3 size) {
    content::ZoneData z;
    z.centre = centre;
    z.size = size;
    return z;
  };
  if (zones == "centre") return {box({0.0f, 1.0f, 0.0f}, {3.2f, 1.4f, 2.6f})};
  if (zones == "band") return {box({0.0f, 1.0f, 0.0f}, {6.2f, 1.4f, 1.5f})};
  if (zones == "pair")
    return {box({-1.4f, 1.0f, 2.2f}, {2.4f, 1.4f, 2.0f}), box({1.4f, 1.0f, -2.2f}, {2.4f, 1.4f, 2.0f})};
  if (zones == "column") return {box({0.0f, 1.0f, 0.0f}, {1.6f, 1.4f, 8.0f})};
  return {};
}

}  // namespace tools
