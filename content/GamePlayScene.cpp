// Scene 3, "GamePlay": the camera and light over the board, the level-scene controller with
// its ten layouts (one opens, chosen from MainMenu.LevelSelected), its sounds and win
// particles, and the HUD with its panels.
#include <algorithm>
#include <cmath>

#include "content/BoardLooks.h"
#include "content/LevelGeometry.h"
#include "content/LevelHud.h"
#include "content/LevelLayout.h"
#include "content/RewardPanels.h"
#include "content/Scenes.h"
#include "content/StoreAttach.h"
#include "content/Theme.h"
#include "foundation/LevelProgress.h"
#include "gameplay/BoardUndo.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Sounds.h"
#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

constexpr float kPitchDegrees = 78.0f;  // steep enough that a dragged head stays under the finger

// True when every corner of the board's top lies inside the part of the screen the HUD
// leaves free (NDC x within ±0.94, y from -0.70 to 0.74, the bottom raised by the banner).
bool BoardFits(const gfx::Camera& cam) {
  const LevelGeometry& g = Geometry();
  const float bottom = -0.70f + 2.0f * BottomBannerScreenFraction();
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  for (float x : {-g.boardHalfWidth, g.boardHalfWidth})
    for (float z : {-g.boardHalfDepth, g.boardHalfDepth}) {
      const glm::vec3 s = cam.WorldToScreenPoint({x, 0.0f, z});
      const float nx = s.x / w * 2.0f - 1.0f, ny = s.y / h * 2.0f - 1.0f;
      if (s.z <= 0.0f || std::abs(nx) > 0.94f || ny < bottom || ny > 0.74f) return false;
    }
  return true;
}

// Looks down at the board from its near side, as close as the screen's shape allows; the
// sky behind it is the chapter's.
void BuildCamera(const BoardLook& look) {
  eng::GameObject* obj = eng::GameObject::Create("Main Camera");
  obj->set_tag("MainCamera");
  auto* cam = obj->AddComponent<gfx::Camera>();
  cam->fieldOfView = 42.0f;
  cam->backgroundColor = look.skyTop;
  cam->backgroundColorBottom = look.skyBottom;
  const float pitch = glm::radians(kPitchDegrees);
  const glm::vec3 target{0.0f, 0.0f, 0.15f};
  const glm::vec3 back{0.0f, std::sin(pitch), -std::cos(pitch)};
  for (float d = 10.0f; d < 60.0f; d += 0.25f) {
    obj->transform().SetPosition(target + back * d);
    obj->transform().SetRotation(gfx::LookRotation(-back));
    if (BoardFits(*cam)) break;
  }
}

void BuildLight() {
  eng::GameObject* sun = eng::GameObject::Create("Sun");
  // From the far left, so shadows fall towards the player and lift the top ropes off the board.
  sun->transform().SetRotation(gfx::LookRotation(glm::normalize(glm::vec3(0.45f, -1.0f, -0.35f))));
  auto* light = sun->AddComponent<gfx::Light>();
  light->shadowStrength = 0.5f;
}

// The board holds the ropes up with a box of the level's measures whatever its look; a
// later chapter's outline and rim are drawn round that box.
gfx::MeshRenderer* BuildBoard(const gfx::MaterialPtr& top, const BoardLook& look) {
  const LevelGeometry& g = Geometry();
  eng::GameObject* board = eng::GameObject::Create("Board");
  board->transform().SetPosition({0.0f, -g.boardThickness * 0.5f, 0.0f});
  const glm::vec3 size{2.0f * g.boardHalfWidth, g.boardThickness, 2.0f * g.boardHalfDepth};
  board->AddComponent<phys::BoxCollider>()->size = size;
  if (look.outline == Outline::Classic) {
    auto* r = board->AddComponent<gfx::MeshRenderer>(gfx::Mesh::RoundedBox(size, 0.3f, 5), top);
    r->castShadows = false;
    return r;
  }
  // The slab's top is the look's outline at y = 0, as the box's top is.
  eng::GameObject* slab = eng::GameObject::Create("BoardTop");
  slab->transform().SetParent(&board->transform(), false);
  slab->transform().SetLocalPosition({0.0f, g.boardThickness * 0.5f, 0.0f});
  auto* r = slab->AddComponent<gfx::MeshRenderer>(BoardSlab(look, g.boardThickness), top);
  r->castShadows = false;
  if (gfx::MeshPtr rim = BoardRim(look, g.boardThickness)) {
    eng::GameObject* edge = eng::GameObject::Create("BoardRim");
    edge->transform().SetParent(&slab->transform(), false);
    edge->AddComponent<gfx::MeshRenderer>(rim, MaterialOf(look.rimFinish, look.name + " rim"))->castShadows = false;
  }
  return r;
}

audio::AudioSource* AddSource(const std::string& name, audio::Sound sound, float volume) {
  auto* source = eng::GameObject::Create(name)->AddComponent<audio::AudioSource>();
  source->clip = audio::GetSound(sound);
  source->volume = volume;
  return source;
}

// Confetti over the board: small tiles that burst up and drift down while they turn.
eng::GameObject* BuildConfetti() {
  const glm::vec4 colours[] = {ui::Hex(0xE69F00), ui::Hex(0x56B4E9), ui::Hex(0x009E73),
                               ui::Hex(0xF0E442), ui::Hex(0xCC79A7), ui::Hex(0xFFFFFF)};
  eng::GameObject* root = eng::GameObject::Create("CompletePrticles");
  root->transform().SetPosition({0.0f, 1.5f, 0.0f});
  auto tile = gfx::Mesh::Box({0.22f, 0.03f, 0.14f});
  for (int i = 0; i < 36; ++i) {
    const float a = 2.3999632f * static_cast<float>(i);  // golden angle: an even spread
    const float r = 0.6f + 0.09f * static_cast<float>(i);
    eng::GameObject* piece = eng::GameObject::Create("Confetti" + std::to_string(i));
    piece->transform().SetParent(&root->transform(), false);
    auto mat = gfx::Material::Create(colours[i % 6], gfx::Look::Glossy);
    mat->emission = 0.25f;
    piece->AddComponent<gfx::MeshRenderer>(tile, mat)->castShadows = false;
    anim::AnimState burst;
    burst.name = "Burst";
    anim::Pose start, top, end;
    start.scale = 0.2f;
    top.offset = {r * std::cos(a), 2.2f + 0.04f * static_cast<float>(i % 7), r * std::sin(a) - 0.5f};
    top.euler = {200.0f, 90.0f * static_cast<float>(i % 4), 120.0f};
    end.offset = top.offset * glm::vec3(1.3f, 0.15f, 1.3f);
    end.euler = {720.0f, 180.0f, 400.0f};
    end.scale = 0.6f;
    burst.keys = {{0.0f, start}, {0.7f, top}, {2.6f, end}};
    auto* animator = piece->AddComponent<anim::Animator>();
    animator->AddState(burst);
    animator->defaultState = "Burst";
  }
  root->SetActive(false);
  return root;
}

}  // namespace

void BuildGamePlayScene(const Content& c) {
  BuildSoundManager(c);  // the one from the splash stays; this serves a level opened directly
  Building build;
  const BoardLook& look = BoardLookFor(MainMenu::LevelSelected);
  BuildCamera(look);
  BuildLight();

  // The free board skin takes each later chapter's own top; a bought skin stays as chosen.
  const auto skins = c.store.BaseMaterials();
  const gfx::MaterialPtr freeTop = look.outline != Outline::Classic ? MaterialOf(look.board, look.name)
                                   : skins.empty()                  ? gfx::Material::Create(glm::vec4(0.8f))
                                                                    : skins[0];
  eng::GameObject* obj = eng::GameObject::Create("GamePlayManager");
  auto* gpm = obj->AddComponent<GamePlayManager>();
  gpm->BaseObject = BuildBoard(freeTop, look);
  gpm->PickDropSound = AddSource("PickDropSound", audio::Sound::PickDrop, 0.8f);
  gpm->RopeMergeSound = AddSource("RopeMergeSound", audio::Sound::RopeRelease, 0.9f);
  gpm->CompletePrticles = BuildConfetti();
  // After an undo, the layout that opens starts from the board it took back.
  const BoardState* undone = BoardUndo::Pending(MainMenu::LevelSelected);
  const int opened = LevelProgress::LayoutFor(MainMenu::LevelSelected, static_cast<int>(c.levels.size()));
  for (size_t i = 0; i < c.levels.size(); ++i) {
    const planner::Puzzle* board = undone && static_cast<int>(i) == opened ? &undone->puzzle : nullptr;
    gpm->Levels.push_back(BuildLevelLayout(c.levels[i], static_cast<int>(i), c.store, board).root);
    gpm->LevelPars.push_back(c.levels[i].par);
    gpm->LevelTips.push_back(c.levels[i].tip);
  }
  // The store: brought along when the level is opened directly; the HUD hides while it
  // shows; the level's skin materials come with it.
  AttachStoreToLevel(c, *gpm, BuildLevelHud(*gpm, c).canvas.object());
  if (look.outline != Outline::Classic && !gpm->BaseMaterials.empty()) gpm->BaseMaterials[0] = freeTop;
}

}  // namespace content
