// Every button a finger can reach on every screen, at four phone and tablet shapes with their
// device pixel ratios: at least 44×44 CSS pixels, at least 8 CSS pixels from its neighbours,
// whole on the screen, and nothing drawn over any part of it that would take its press. And
// the level map scrolled to the furthest open level shows it whole between its bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Keys.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UISystem.h"
#include "tests/menus/MenusFixture.h"
#include "tests/menus/ScreenOpeners.h"
#include "tools/AutoPlay.h"

namespace menus_test {
namespace {

struct Shape {
  const char* name;
  int cssWidth, cssHeight;
  float ratio;  // device pixels per CSS pixel
  int width() const { return static_cast<int>(std::lround(cssWidth * ratio)); }
  int height() const { return static_cast<int>(std::lround(cssHeight * ratio)); }
};
constexpr Shape kShapes[] = {{"360x800", 360, 800, 3.0f},
                             {"412x915", 412, 915, 2.625f},
                             {"820x1180", 820, 1180, 2.0f},
                             {"1180x820", 1180, 820, 2.0f}};
constexpr float kLeastSide = 44.0f, kLeastGap = 8.0f;  // CSS pixels

struct ScreenCase {
  const char* screen;
  std::function<void(Launch&)> open;
  std::vector<std::string> mustOffer;  // buttons that must be reachable here
};

void OpenWonLevel(Launch& l) {
  OpenLevel(l);
  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  ASSERT_TRUE(l.RunUntil([&] { return l.Visible("NextBtn"); }, 60.0));
  l.Seconds(1.5);
}

void OpenFromMenu(Launch& l, void (MainMenu::*open)()) {
  OpenMenu(l);
  (MainMenu::Instance.get()->*open)();
  l.Seconds(1.5);
}

const ScreenCase kScreens[] = {
    {"consent",
     [](Launch& l) {
       l.engine().LoadSceneNow(1);
       l.Seconds(1.0);
     },
     {"PrivacyBtn", "AgreeBtn"}},
    {"level map", OpenMenu, {"PlayBtn", "DoubleCoinsBtn", "FooterStore", "FooterQuit"}},
    {"store", [](Launch& l) { OpenFromMenu(l, &MainMenu::StoreOn); }, {"TabRopes", "Item0"}},
    {"settings", [](Launch& l) { OpenFromMenu(l, &MainMenu::Setting); }, {}},
    {"goals", [](Launch& l) { OpenFromMenu(l, &MainMenu::ChallengesOn); }, {}},
    {"quit", [](Launch& l) { OpenFromMenu(l, &MainMenu::Exit); }, {"YesBtn"}},
    {"level", OpenLevel, {"SettingsBtn", "RestartBtn", "HintBtn", "StoreBtn"}},
    {"level settings",
     [](Launch& l) {
       OpenLevel(l);
       l.Tap("SettingsBtn");
       l.Seconds(1.0);
     },
     {}},
    {"store from a level",
     [](Launch& l) {
       OpenLevel(l);
       l.Tap("StoreBtn");
       l.Seconds(1.5);
     },
     {"StoreBackBtn"}},
    {"level complete", OpenWonLevel, {"NextBtn", "HomeBtn"}},
};

ui::Button* ButtonAt(glm::vec2 p) {
  ui::Graphic* hit = ui::UISystem::Get().HitTest(p);
  for (eng::Transform* t = hit ? &hit->gameObject().transform() : nullptr; t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<ui::Button>(); b && b->enabled()) return b;
  return nullptr;
}

struct Offered {
  std::string name;
  ui::Rect rect;
  const eng::GameObject* object;
};

// A button in a scrolling list counts where the list shows all of it; one scrolled partly
// out of its window waits for the finger to scroll it in.
bool InItsWindow(const eng::GameObject& obj, const ui::Rect& r) {
  for (const eng::Transform* t = obj.transform().parent(); t; t = t->parent()) {
    auto* scroll = t->gameObject().GetComponent<ui::ScrollView>();
    auto* rt = t->gameObject().GetComponent<ui::RectTransform>();
    if (!scroll || !scroll->enabled() || !rt) continue;
    const ui::Rect w = rt->screenRect();
    return r.min.x >= w.min.x - 0.5f && r.min.y >= w.min.y - 0.5f && r.max().x <= w.max().x + 0.5f &&
           r.max().y <= w.max().y + 0.5f;
  }
  return true;
}

// The buttons whose middle a press reaches: the ones this screen offers a finger.
std::vector<Offered> OfferedButtons(Launch& l) {
  std::vector<Offered> out;
  for (const auto& obj : l.engine().objects()) {
    if (!obj->activeInHierarchy()) continue;
    auto* b = obj->GetComponent<ui::Button>();
    auto* rt = obj->GetComponent<ui::RectTransform>();
    if (!b || !rt || !b->enabled() || !b->interactable) continue;
    const ui::Rect r = rt->screenRect();
    const bool onScreen = r.center().x >= 0 && r.center().y >= 0 && r.center().x <= eng::Screen::width() &&
                          r.center().y <= eng::Screen::height();
    if (onScreen && InItsWindow(*obj, r) && ButtonAt(r.center()) == b) out.push_back({obj->name(), r, obj.get()});
  }
  return out;
}

bool Encloses(const eng::GameObject* outer, const eng::GameObject* inner) {
  for (const eng::Transform* t = &inner->transform(); t; t = t->parent())
    if (&t->gameObject() == outer) return true;
  return false;
}

float Gap(const ui::Rect& a, const ui::Rect& b) {
  const float dx = std::max({0.0f, b.min.x - a.max().x, a.min.x - b.max().x});
  const float dy = std::max({0.0f, b.min.y - a.max().y, a.min.y - b.max().y});
  return std::max(dx, dy);
}

std::string Span(const ui::Rect& r, float ratio) {
  std::ostringstream s;
  s << (r.size.x / ratio) << "x" << (r.size.y / ratio) << " CSS px at (" << r.min.x / ratio << ", " << r.min.y / ratio
    << ")";
  return s.str();
}

void CheckScreen(Launch& l, const Shape& shape, const ScreenCase& c) {
  const std::vector<Offered> buttons = OfferedButtons(l);
  for (const std::string& name : c.mustOffer)
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [&](const Offered& b) { return b.name == name; }))
        << name << " cannot be pressed";
  const float least = kLeastSide * shape.ratio, gap = kLeastGap * shape.ratio;
  for (const Offered& b : buttons) {
    const ui::Rect& r = b.rect;
    EXPECT_TRUE(r.size.x >= least - 0.5f && r.size.y >= least - 0.5f) << b.name << " is " << Span(r, shape.ratio);
    EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= shape.width() + 0.5f &&
                r.max().y <= shape.height() + 0.5f)
        << b.name << " runs off the screen: " << Span(r, shape.ratio);
    const glm::vec2 in(std::min(2.0f, r.size.x / 4), std::min(2.0f, r.size.y / 4));
    for (const glm::vec2 corner : {r.min + in, r.max() - in, glm::vec2(r.min.x + in.x, r.max().y - in.y),
                                   glm::vec2(r.max().x - in.x, r.min.y + in.y)}) {
      const ui::Button* over = ButtonAt(corner);
      EXPECT_TRUE(over && &over->gameObject() == b.object)
          << b.name << " is covered at (" << corner.x / shape.ratio << ", " << corner.y / shape.ratio << ") by "
          << (over ? over->gameObject().name() : std::string("something that is no button"));
    }
    for (const Offered& o : buttons) {
      if (&o >= &b || Encloses(o.object, b.object) || Encloses(b.object, o.object)) continue;
      EXPECT_GE(Gap(r, o.rect), gap - 0.5f)
          << b.name << " and " << o.name << " are " << Gap(r, o.rect) / shape.ratio << " CSS px apart";
    }
  }
}

using TapTargets = GameTest;

TEST_F(TapTargets, EveryButtonIsBigEnoughApartAndUncoveredOnEveryScreenAtFourShapes) {
  for (const Shape& shape : kShapes) {
    for (const ScreenCase& c : kScreens) {
      SCOPED_TRACE(std::string(c.screen) + " at " + shape.name);
      Relaunch();
      eng::Screen::SetSize(shape.width(), shape.height());
      c.open(*launch);
      CheckScreen(*launch, shape, c);
    }
  }
  eng::Screen::SetSize(540, 960);
}

ui::Rect RectOf(const eng::GameObject* o) { return o->GetComponent<ui::RectTransform>()->screenRect(); }

// Once the map has scrolled to the furthest open level, that level's button, its stars, its
// marker and (for a chapter's first level) the chapter's sign lie whole between the counters'
// bar and PLAY, at every shape and at the start, middle and end of the map.
TEST_F(TapTargets, TheFurthestLevelItsStarsAndItsSignShowBetweenTheBarAndPlay) {
  const int levels = static_cast<int>(GameContent().levels.size());
  for (const Shape& shape : kShapes) {
    for (const int furthest : {0, 1, 3, 9, 10, 11, 20, 24, 25, 30, 46, levels - 2, levels - 1}) {
      SCOPED_TRACE("level " + std::to_string(furthest + 1) + " at " + shape.name);
      Relaunch();
      eng::Screen::SetSize(shape.width(), shape.height());
      eng::Prefs::SetInt(Keys::UnlockLevel(0), furthest);
      launch->engine().LoadSceneNow(2);
      launch->Seconds(2.5);  // the scroll to the furthest level takes a second
      const float low = RectOf(launch->Find("PlayBtn")).max().y, high = RectOf(launch->Find("TopBar")).min.y;
      auto* map = launch->Find("LSPanel")->GetComponent<LevelSelection>();
      std::vector<std::pair<std::string, const eng::GameObject*>> parts = {
          {"button", &map->LevelBtns[furthest]->gameObject()},
          {"stars", map->StarRows[furthest].get()},
          {"marker", map->HighLighter[furthest].get()}};
      if (furthest % 10 == 0) parts.push_back({"sign", launch->Find("Chapter" + std::to_string(furthest / 10 + 1))});
      for (const auto& [what, object] : parts) {
        ASSERT_NE(object, nullptr) << what;
        const ui::Rect r = RectOf(object);
        EXPECT_TRUE(r.min.y >= low && r.max().y <= high)
            << "the " << what << " spans y " << r.min.y << ".." << r.max().y << ", the band " << low << ".." << high;
      }
    }
  }
  eng::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace menus_test
