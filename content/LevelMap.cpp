// The level map's layout: content height from the spacing, a dotted path, and per level a
// marker, a pulsing face with its number, and a lock.
#include "content/LevelMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/BoardLooks.h"
#include "platform/anim/States.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace content {

namespace {

constexpr float kButton = 190.0f;  // level button diameter
constexpr int kChapter = kLevelsPerChapter;
constexpr float kPlayLift = 50.0f, kPlayHeight = 170.0f;  // PLAY above the footer
constexpr float kBandGap = 30.0f;                         // between PLAY and the map's band
constexpr float kLeastBand = 900.0f;                      // the band of a window too short for one

/// Steps along the path: one per level, and one more after each chapter; they set the
/// path's swing left and right.
float Step(int i) { return static_cast<float>(i + i / kChapter); }

int Count(const LevelMapSettings& s) { return static_cast<int>(s.pars.size()); }

/// The scroll range: one spacing per level, so the scroll target of level i is its height.
float Range(const LevelMapSettings& s) { return static_cast<float>(Count(s)) * s.spacing; }

/// Scroll position 1 brings height Range up the map to the middle of the view. The last
/// levels of a long map lie past it (their scroll target stops at 1) and stay in view.
float ContentHeight(const LevelMapSettings& s, float viewHeight) { return viewHeight + Range(s); }

/// A row of dots from `a` to `b` (content space), trimmed clear of the two buttons.
ui::Node AddDots(const ui::Node& content, const std::string& name, glm::vec2 a, glm::vec2 b, float dot,
                 glm::vec4 color) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d) - kButton;
  ui::Node group = content.AddGroup(name).Place(ui::Anchor::Bottom, (a + b) * 0.5f, {length, dot});
  group.Pivot({0.5f, 0.5f});
  group.object()->transform().SetLocalRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.0f, 0.0f, 1.0f)));
  const int n = std::max(2, static_cast<int>(length / 52.0f));
  for (int k = 0; k < n; ++k) {
    const float x = -length * 0.5f + length * (k + 0.5f) / n;
    group.AddPanel("Dot" + std::to_string(k), color, dot * 0.5f)
        .Place(ui::Anchor::Center, {x, 0.0f}, {dot, dot})
        .Blocks(false);
  }
  return group;
}

void AddCloud(const ui::Node& content, int n, glm::vec2 at, float size) {
  ui::Node cloud = content.AddGroup("Cloud" + std::to_string(n)).Place(ui::Anchor::Bottom, at, {size * 2.0f, size});
  const glm::vec4 white(1.0f, 1.0f, 1.0f, 0.55f);
  const glm::vec3 puffs[] = {{-0.5f, 0.0f, 0.7f}, {0.0f, 0.18f, 1.0f}, {0.5f, 0.0f, 0.75f}};
  int k = 0;
  for (glm::vec3 p : puffs)
    cloud.AddPanel("Puff" + std::to_string(k++), white, size * p.z * 0.5f)
        .Place(ui::Anchor::Center, {p.x * size, p.y * size}, {size * p.z, size * p.z})
        .Blocks(false);
}

// A chapter with a board of its own wears that board's colour and name on its sign.
void AddChapterSign(const ui::Node& content, int chapter, glm::vec2 at, float width) {
  const Palette& p = Colors();
  const BoardLook& look = BoardLookOfChapter(chapter);
  const bool named = look.outline != Outline::Classic;
  ui::Node sign = content.AddPanel("Chapter" + std::to_string(chapter), named ? look.sign : p.header, 40.0f)
                      .Place(ui::Anchor::Bottom, at, {width, named ? 150.0f : 110.0f})
                      .Pivot({0.5f, 0.5f});
  sign.Outline(6.0f, p.white).Shade(0.18f).Shadow(8.0f).Blocks(false);
  ui::Node caption = AddText(sign, "Caption", "Chapter " + std::to_string(chapter), Fonts().body, p.white);
  caption.FontSize(Fonts().body, true).Shadow(4.0f);
  if (!named) return;
  caption.Place(ui::Anchor::Top, {0.0f, 12.0f}, {width, 70.0f});
  AddText(sign, "Name", look.name, Fonts().small, p.white)
      .Place(ui::Anchor::Bottom, {0.0f, 14.0f}, {width, 56.0f})
      .FontSize(Fonts().small, true)
      .Shadow(3.0f);
}

struct LevelParts {
  ui::Button* button;
  eng::GameObject* lock;
  eng::GameObject* marker;
  anim::Animator* animator;
  eng::GameObject* starRow;
  std::vector<eng::Ref<eng::GameObject>> lit;
};

// Three small stars on a dark pill under the button: grey until the best result lights them.
void AddStarRow(const ui::Node& root, LevelParts& parts) {
  const Palette& p = Colors();
  ui::Node row = root.AddPanel("Stars", p.bar, 30.0f).Place(ui::Anchor::Bottom, {0.0f, -52.0f}, {200.0f, 64.0f});
  row.Blocks(false);
  for (int k = 0; k < 3; ++k) {
    const glm::vec2 at{(k - 1) * 60.0f, k == 1 ? 4.0f : 0.0f};
    ui::Node slot =
        row.AddIcon("Star" + std::to_string(k), ui::Icon::Star, 54.0f).Place(ui::Anchor::Center, at, {54.0f, 54.0f});
    slot.Color(glm::vec4(p.muted.r, p.muted.g, p.muted.b, 0.55f));
    ui::Node lit = slot.AddIcon("Lit", ui::Icon::Star, 54.0f);
    lit.Active(false);
    parts.lit.push_back(lit.object());
  }
  parts.starRow = row.object();
}

LevelParts AddLevel(const ui::Node& content, int i, glm::vec2 at) {
  const Palette& p = Colors();
  ui::Node root = content.AddGroup("Level" + std::to_string(i + 1))
                      .Place(ui::Anchor::Bottom, at, {kButton, kButton})
                      .Pivot({0.5f, 0.5f});
  ui::Node marker = root.AddGroup("HighLighter");
  marker.AddPanel("Glow", glm::vec4(p.gold.r, p.gold.g, p.gold.b, 0.35f), 160.0f)
      .Place(ui::Anchor::Center, {0.0f, 0.0f}, {320.0f, 320.0f})
      .Blocks(false);
  marker.AddIcon("Ring", ui::Icon::Ring, 270.0f).Color(p.gold);
  marker.AddIcon("Star", ui::Icon::Star, 96.0f).Place(ui::Anchor::Center, {0.0f, 150.0f}, {96.0f, 96.0f});

  ui::Node btn = root.AddPanel("LevelBtn", glm::vec4(0.0f), kButton * 0.5f);
  auto* button = btn.object()->AddComponent<ui::Button>();
  ui::Node face = btn.AddPanel("Face", p.primary, kButton * 0.5f).Outline(10.0f, p.white).Shade(0.22f).Shadow(10.0f);
  face.Blocks(false);
  AddText(face, "Number", std::to_string(i + 1), 84.0f, p.white).FontSize(84.0f, true).Shadow(5.0f);
  ui::Node lock =
      face.AddPanel("Lock", ui::Hex(0x9AA3B5), kButton * 0.5f).Outline(10.0f, ui::Hex(0xDDE2EA)).Shade(0.2f);
  lock.Blocks(false);
  lock.AddIcon("LockIcon", ui::Icon::Lock, 100.0f).Color(ui::Hex(0x5D6579));

  auto* animator = btn.object()->AddComponent<anim::Animator>();
  animator->SetTarget(face.object());
  animator->AddState(anim::Pulse("Pulse", 1.12f, 1.1f, kDecorationRate));
  animator->defaultState = "Pulse";
  LevelParts parts{button, lock.object(), marker.object(), animator, nullptr, {}};
  AddStarRow(root, parts);
  return parts;
}

}  // namespace

glm::vec2 LevelSpot(const LevelMapSettings& s, int i, float viewHeight) {
  // The scroll target, unclamped.
  const float target = LevelSelection::Along(i, Count(s));
  return {s.meander * std::sin(Step(i) * 0.9f), viewHeight * 0.5f + Range(s) * target};
}

LevelMapSettings LevelMapFor(const std::vector<LevelData>& levels) {
  LevelMapSettings s;
  s.pars.clear();
  for (const LevelData& level : levels) s.pars.push_back(level.par);
  return s;
}

LevelSelection* AddLevelMap(const ui::Node& parent, const LevelMapSettings& s) {
  Building build;
  const Palette& p = Colors();
  ui::Node panel = parent.AddGroup("LSPanel");
  auto* ls = panel.object()->AddComponent<LevelSelection>();
  // The map scrolls in the band between the counters and PLAY, and is laid out for that
  // band's height on this screen: a level's scroll target brings it to the band's middle,
  // clear of both, on any shape (the map still draws under them as it scrolls past).
  const float bottom = s.bottomInset + kPlayLift + kPlayHeight + kBandGap, barTop = s.topInset;
  const ui::Canvas* canvas = parent.object() ? parent.object()->GetComponent<ui::Canvas>() : nullptr;
  const float view = std::max(kLeastBand, (canvas ? canvas->size().y : 1920.0f) - bottom - barTop);
  ui::Node scroll = panel.AddScroll("Map", ContentHeight(s, view)).Fill(0.0f, bottom, 0.0f, barTop);
  ui::Node content = scroll.content();
  ls->FillerParent = scroll.Get<ui::ScrollView>();
  // The map opens at its start, so the scroll to the furthest level climbs the path.
  ls->FillerParent->SetVerticalNormalizedPosition(0.0f);

  const int levels = Count(s);
  ls->Pars = s.pars;
  for (int c = 0; c < levels / 2 + 2; ++c) {
    const float side = c % 2 == 0 ? -1.0f : 1.0f;
    AddCloud(content, c, {side * (330.0f + 40.0f * (c % 3)), view * 0.3f + c * s.spacing * 2.1f},
             120.0f + 30.0f * (c % 3));
  }
  for (int i = 0; i + 1 < levels; ++i)
    AddDots(content, "Path" + std::to_string(i), LevelSpot(s, i, view), LevelSpot(s, i + 1, view), 26.0f,
            glm::vec4(1.0f, 1.0f, 1.0f, 0.55f));
  for (int i = 0; i + 1 < levels; ++i) {
    ui::Node line = AddDots(content, "WhileLine" + std::to_string(i), LevelSpot(s, i, view), LevelSpot(s, i + 1, view),
                            34.0f, p.gold);
    line.Active(false);
    ls->WhileLines.push_back(line.object());
  }
  for (int first = 0; first < levels; first += kChapter) {
    // The first chapter's sign sits under its first level, the second's in the extra step;
    // later chapters have no step of their own, so theirs stands beside the path.
    const glm::vec2 at = LevelSpot(s, first, view);
    if (first == 0) {
      AddChapterSign(content, 1, {0.0f, at.y - 210.0f}, 520.0f);
    } else if (first == kChapter) {
      AddChapterSign(content, 2, {0.0f, (at.y + LevelSpot(s, first - 1, view).y) * 0.5f}, 520.0f);
    } else {
      const float side = at.x > 0.0f ? -1.0f : 1.0f;
      AddChapterSign(content, first / kChapter + 1, {side * 290.0f, at.y}, 400.0f);
    }
  }
  const glm::vec2 top = LevelSpot(s, levels - 1, view);
  ui::Node sign =
      content.AddPanel("ComingSoon", p.bar, 44.0f).Place(ui::Anchor::Bottom, {0.0f, top.y + 260.0f}, {620.0f, 130.0f});
  AddText(sign, "Caption", "More levels soon!", Fonts().body, p.white).FontSize(Fonts().body, true);

  for (int i = 0; i < levels; ++i) {
    const LevelParts parts = AddLevel(content, i, LevelSpot(s, i, view));
    ls->StarRows.push_back(parts.starRow);
    ls->LitStars.push_back(parts.lit);
    ls->LevelBtns.push_back(parts.button);
    ls->LockImages.push_back(parts.lock);
    ls->HighLighter.push_back(parts.marker);
    ls->Anims.push_back(parts.animator);
    // Every open level plays (a won one again, for more stars); a locked one shakes its lock.
    eng::Ref<eng::GameObject> lock = parts.lock;
    parts.button->onClick = Call(ls, [i, lock](LevelSelection& l) {
      if (i <= l.UnlockLevels) l.SelectLevelAt(i);
      if (i > l.UnlockLevels && lock) tween::DoShakeScale(lock->transform(), 0.35f, 0.18f, 12);
    });
  }
  AddActionButton(panel, "PlayBtn", "PLAY", ButtonKind::Primary, ui::Icon::Play, {560.0f, kPlayHeight})
      .Place(ui::Anchor::Bottom, {0.0f, s.bottomInset + kPlayLift})
      .OnClick(Call(ls, &LevelSelection::SelectLevel));
  return ls;
}

}  // namespace content
