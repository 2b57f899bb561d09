// The board's look by chapter: which chapters wear which look, that every outline holds
// every socket the level rules allow, that every rope colour stands out on every board,
// that a later chapter's level is built with its look and plays exactly as the same layout
// in an early chapter, and each look (and the map's late chapter signs) held to a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "content/BoardLooks.h"
#include "content/LevelGeometry.h"
#include "content/Theme.h"
#include "foundation/Keys.h"
#include "gameplay/BoardUndo.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "menus/Store.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/LookReference.h"
#include "tests/support/Screenshots.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

using content::BoardLook;
using content::BoardLookFor;
using content::BoardLookOfChapter;
using content::BoardLooks;
using content::Outline;

TEST(BoardLooks, EachLaterLookHoldsTwoOrThreeChaptersFromChapterSix) {
  struct Case {
    int level;  // from 0
    const char* look;
  };
  const Case cases[] = {{0, "Workshop"},  {49, "Workshop"}, {50, "Harbour"}, {69, "Harbour"}, {70, "Big Top"},
                        {99, "Islands"},  {119, "Islands"}, {120, "Quarry"}, {140, "Garden"}, {169, "Garden"},
                        {170, "Glacier"}, {199, "Glacier"}, {260, "Glacier"}};
  for (const Case& c : cases) EXPECT_EQ(BoardLookFor(c.level).name, c.look) << "level " << c.level + 1;
  const auto& looks = BoardLooks();
  ASSERT_EQ(looks.front().outline, Outline::Classic);
  EXPECT_EQ(looks[1].firstChapter, 6);
  std::set<std::string> names;
  for (size_t i = 1; i < looks.size(); ++i) {
    EXPECT_NE(looks[i].outline, Outline::Classic) << looks[i].name;
    if (i + 1 < looks.size()) {
      const int span = looks[i + 1].firstChapter - looks[i].firstChapter;
      EXPECT_TRUE(span == 2 || span == 3) << looks[i].name << " holds " << span << " chapters";
    }
    EXPECT_TRUE(names.insert(looks[i].name).second) << looks[i].name;
  }
}

TEST(BoardLooks, EveryOutlineHoldsEverySocketALevelMayPlace) {
  // A socket's centre lies anywhere in the nodes' rectangle; its ring reaches socketRadius
  // further. Every point of that reach must lie on the drawn board.
  const content::LevelGeometry& g = content::Geometry();
  const glm::vec2 nodes{g.BoardMaxX(), g.BoardMaxZ()};
  for (const BoardLook& look : BoardLooks()) {
    const auto outline = content::OutlineOf(look);
    ASSERT_GE(outline.size(), 8u) << look.name;
    for (int i = 0; i < 360; ++i) {
      const float a = glm::radians(static_cast<float>(i));
      const glm::vec2 ring = g.socketRadius * glm::vec2(std::cos(a), std::sin(a));
      for (glm::vec2 corner : {nodes, -nodes, glm::vec2(nodes.x, -nodes.y), glm::vec2(-nodes.x, nodes.y)})
        ASSERT_TRUE(content::Inside(outline, corner + ring))
            << look.name << " leaves out " << (corner + ring).x << ", " << (corner + ring).y;
    }
    EXPECT_FALSE(content::Inside(outline, {look.half.x + 0.01f, 0.0f})) << look.name;
  }
}

// CIE L*a*b* of an sRGB colour, for a difference a person sees.
glm::vec3 Lab(glm::vec4 c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  const float r = lin(c.r), gr = lin(c.g), b = lin(c.b);
  const float x = (0.4124f * r + 0.3576f * gr + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * gr + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * gr + 0.9505f * b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

TEST(BoardLooks, EveryRopeColourStandsOutOnEveryLaterBoard) {
  // The first chapters' wood keeps its worst rope (orange) 38 apart and its dark rings 24
  // apart from the brown rope; every later board keeps at least that much for each rope.
  std::set<std::array<float, 3>> colours;
  for (const content::LevelData& level : menus_test::GameContent().levels)
    for (const content::RopeData& rope : level.ropes) colours.insert({rope.colour.r, rope.colour.g, rope.colour.b});
  ASSERT_GE(colours.size(), 8u);
  for (size_t i = 1; i < BoardLooks().size(); ++i) {
    const BoardLook& look = BoardLooks()[i];
    for (const auto& c : colours) {
      const glm::vec3 rope = Lab({c[0], c[1], c[2], 1.0f});
      EXPECT_GE(glm::distance(rope, Lab(look.board.color)), 30.0f)
          << look.name << " against rope " << c[0] << " " << c[1] << " " << c[2];
      EXPECT_GE(glm::distance(rope, Lab(look.board.secondary)), 20.0f)
          << look.name << "'s pattern against rope " << c[0] << " " << c[1] << " " << c[2];
    }
  }
}

class BoardLookScene : public menus_test::GameTest {
 protected:
  void SetUp() override { StartGame(); }
  void Open(int level) {
    ASSERT_TRUE(tools::OpenLevel(launch->engine(), level));
    launch->Frame();
  }
  gfx::MeshRenderer& Board() { return *GamePlayManager::instance->BaseObject; }
};

TEST_F(BoardLookScene, ALaterChapterOpensOnItsOwnBoardOverTheSameCollider) {
  const content::LevelGeometry& g = content::Geometry();
  const glm::vec3 box{2.0f * g.boardHalfWidth, g.boardThickness, 2.0f * g.boardHalfDepth};
  for (int level : {4, 54, 74, 104, 124, 144, 174}) {
    SCOPED_TRACE(level);
    Open(level);
    const BoardLook& look = BoardLookFor(level);
    eng::GameObject* board = launch->Find("Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetComponent<phys::BoxCollider>()->size, box) << "the ropes lie on the same box";
    EXPECT_EQ(launch->Find("BoardRim") != nullptr, look.outline != Outline::Classic);
    EXPECT_EQ(gfx::Camera::main()->backgroundColor, look.skyTop);
    EXPECT_EQ(gfx::Camera::main()->backgroundColorBottom, look.skyBottom);
    if (look.outline != Outline::Classic) {
      EXPECT_EQ(Board().sharedMaterial()->look, look.board.look) << "the free skin wears the chapter's top";
      EXPECT_EQ(Board().sharedMaterial()->color, look.board.color);
    }
  }
}

TEST_F(BoardLookScene, EveryBoardLiesWholeOnScreenAtEveryShape) {
  // The camera frames the level's box; each outline and rim reaches a little past it.
  const glm::ivec2 shapes[] = {{1080, 2400}, {540, 960}, {1080, 1920}, {1200, 1600}, {2360, 1640}};
  for (glm::ivec2 shape : shapes)
    for (const BoardLook& look : BoardLooks()) {
      SCOPED_TRACE(look.name + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
      eng::Screen::SetSize(shape.x, shape.y);
      Open((look.firstChapter - 1) * content::kLevelsPerChapter);
      const gfx::Camera& cam = *gfx::Camera::main();
      for (glm::vec2 p : content::OutlineOf(look, look.rim)) {
        const glm::vec3 s = cam.WorldToScreenPoint({p.x, look.rimHeight, p.y});
        EXPECT_TRUE(s.x >= 0.0f && s.y >= 0.0f && s.x <= shape.x && s.y <= shape.y)
            << p.x << ", " << p.y << " at " << s.x << ", " << s.y;
      }
    }
}

TEST_F(BoardLookScene, ABoughtBoardSkinStaysOnALaterChapterBoard) {
  Store::SelectedBg = 3;
  Open(54);
  ASSERT_EQ(Store::SelectedBg, 3);
  EXPECT_EQ(Board().sharedMaterial()->look, menus_test::GameContent().store.boards.looks[3].look);
  EXPECT_NE(launch->Find("BoardRim"), nullptr) << "the chapter's rim and sky stay";
}

// The board at a few moments of the autoplayer's first moves, as the undo hashes it.
std::vector<uint64_t> PlayedHashes(menus_test::Launch& launch, int level) {
  eng::Random::Seed(11);
  tools::AutoplaySettings quick = tools::AutoplaySettings::Quick();
  quick.maxMoves = 2;
  eng::Ref<tools::AutoPlay> autoplay = tools::StartAutoplay(quick);
  EXPECT_TRUE(tools::OpenLevel(launch.engine(), level));
  std::vector<uint64_t> hashes;
  for (int i = 0; i < 8; ++i) {
    launch.Seconds(0.75);
    if (std::optional<BoardState> b = BoardUndo::Capture(level)) {
      b->level = 0;  // the board alone, not which level number shows it
      hashes.push_back(b->Hash());
    }
  }
  eng::Destroy(&autoplay->gameObject());
  launch.Frame();
  return hashes;
}

TEST_F(BoardLookScene, ALayoutPlaysTheSameOnEveryLook) {
  // Level n plays layout n mod N: the first such level past chapter 5 is on a later board.
  const int layouts = static_cast<int>(menus_test::GameContent().levels.size());
  const int later = 4 + layouts * ((50 + layouts - 1) / layouts);
  ASSERT_NE(BoardLookFor(later).outline, Outline::Classic);
  // Each in a launch of its own: a level opened after another starts at another moment.
  const std::vector<uint64_t> early = PlayedHashes(*launch, 4);
  Relaunch();
  const std::vector<uint64_t> late = PlayedHashes(*launch, later);
  ASSERT_GE(early.size(), 4u) << "the board should be readable most of the time";
  EXPECT_EQ(early, late);
}

class BoardLookPictures : public menus_test::GameTest {
 protected:
  void SetUp() override {
    if (!test::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    // The first fifty layouts, so level 55 replays layout 5 whatever the game ships.
    StartGame(menus_test::ContentWithLayouts(50));
    eng::Screen::SetSize(270, 480);
    eng::Random::Seed(7);
  }
};

TEST_F(BoardLookPictures, EachLaterLookIsHeldToItsPicture) {
  for (size_t i = 1; i < BoardLooks().size(); ++i) {
    const BoardLook& look = BoardLooks()[i];
    SCOPED_TRACE(look.name);
    std::string name = "board_" + look.name;
    for (char& ch : name) ch = ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(tools::OpenLevel(launch->engine(), (look.firstChapter - 1) * content::kLevelsPerChapter + 4));
    launch->Seconds(3.0);
    test::ExpectLooksLike(LE_LOOK_REFERENCE_DIR, name, [&] { launch->Frame(); });
  }
}

TEST_F(BoardLookPictures, TheMapsLateChapterSignsWearTheirBoards) {
  launch.reset();
  StartGame(menus_test::ContentWithLayouts(200));
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 171);
  launch->engine().LoadSceneNow(2);
  launch->Seconds(2.2);
  for (int chapter : {6, 8, 10, 13, 15, 18}) {
    eng::GameObject* sign = launch->Find("Chapter" + std::to_string(chapter));
    ASSERT_TRUE(sign) << chapter;
    EXPECT_EQ(sign->GetComponent<ui::Image>()->color, BoardLookOfChapter(chapter).sign) << chapter;
  }
  eng::GameObject* first = launch->Find("Chapter5");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetComponent<ui::Image>()->color, content::Colors().header) << "the first chapters keep theirs";
  test::ExpectLooksLike(LE_LOOK_REFERENCE_DIR, "map_chapter18", [&] { launch->Frame(); });
}

}  // namespace
