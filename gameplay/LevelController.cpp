// LevelController: rope and pin skins of the open layout, and the tutorial's hint pointer.
#include "gameplay/LevelController.h"

#include "foundation/Instance.h"
#include "foundation/SharedStatics.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeTensionColorizer.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace {
// Enabling the controller applies the equipped rope and pin skins, then starts the looping hand
// animation if the layout is a tutorial. Hints use the same loop: PointMove repositions the start
// and end markers and restarts it, and HideHint stops it. Each pass reads the markers afresh, and
// the loop ends itself once GamePlayManager reports a win or is gone.
constexpr float kStrokeSeconds = 1.2f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
constexpr double kPulseWait = 0.7;
constexpr float kShrinkSeconds = 0.1f;
// Poses a second of the hand: a smooth enough stroke for a hint, and the frames between
// draw nothing, so a tutorial level waiting for its first move costs little.
constexpr float kHandRate = 12.0f;

bool LevelWon() { return !GamePlayManager::instance || GamePlayManager::instance->isCompleted; }
}  // namespace

void LevelController::Awake() { instance::NewerReplaces(instance, this); }

void LevelController::OnEnable() {
  SetPins_Ropes();
  if (!isTutorial) return;
  if (Pointer) Pointer->SetActive(true);
  if (Circle) Circle->SetActive(true);
  StartCoroutine(MovePointer());
}

void LevelController::SetPins_Ropes() {
  SetRopes();
  SetAllPins(StoreStatics::SelectedPin);
}

void LevelController::SetRopes() {
  GamePlayManager* gpm = GamePlayManager::instance.get();
  const int32_t skin = StoreStatics::SelectedRope;
  for (const auto& rope : Ropes) {
    if (!rope) continue;
    if (auto* tint = rope->gameObject().GetComponent<RopeTensionColorizer>()) {
      colr = tint->normalColor;
      eng::Debug::Log("RopeColoeSelested");
    }
    // An index outside the list, such as 3 with three materials, leaves the rope's material as it
    // is.
    if (!gpm || skin < 0 || skin >= static_cast<int32_t>(gpm->RopeMaterials.size()) || !gpm->RopeMaterials[skin])
      continue;
    // Tinting a copy keeps this rope's colour out of the skin material that the other ropes copy.
    gfx::MaterialPtr copy = gpm->RopeMaterials[skin]->Copy();
    copy->SetColor(colr);
    rope->SetSharedMaterial(copy);
  }
}

void LevelController::SetAllPins(int pinValue) {
  for (const auto& pins : AllPins)
    if (pins) pins->SetAllPinsInStoreGP(pinValue);
}

void LevelController::PointMove(glm::vec3 from, glm::vec3 to) {
  if (!Pointer || !StartPoint || !EndPoint) return;
  StopAllCoroutines();
  tween::Kill(*Pointer);  // a stroke under way would carry the hand on to the old socket
  // A pulse cut short can leave the hand larger than normal.
  Pointer->transform().SetLocalScale(glm::vec3(1.0f));
  auto onto = [](eng::GameObject& marker, glm::vec3 at) {
    // Only x and z change: a marker at height 2 sent to (1, 0, 3) lands at (1, 2, 3).
    marker.transform().SetPosition({at.x, marker.transform().position().y, at.z});
  };
  onto(*StartPoint, from);
  onto(*EndPoint, to);
  if (Circle) onto(*Circle, from);
  Pointer->SetActive(true);
  if (Circle) Circle->SetActive(true);
  StartCoroutine(MovePointer());
}

void LevelController::HideHint() {
  StopAllCoroutines();
  HidePointer();
}

void LevelController::HidePointer() {
  if (Pointer) Pointer->SetActive(false);
  if (Circle) Circle->SetActive(false);
}

eng::Routine LevelController::MovePointer() {
  for (;;) {
    if (LevelWon()) {
      HidePointer();
      co_return;
    }
    if (Pointer && StartPoint && EndPoint) {
      Pointer->transform().SetPosition(StartPoint->transform().position());
      tween::DoMove(Pointer->transform(), EndPoint->transform().position(), kStrokeSeconds).SetRate(kHandRate);
    }
    co_await eng::Wait(kStrokeSeconds);
    // A win during the stroke hides the hand here; the coroutine ends at the loop's next check,
    // 0.7 s later.
    if (GamePlayManager::instance && GamePlayManager::instance->isCompleted) HidePointer();
    if (Pointer) tween::DoScale(Pointer->transform(), kPulseScale, kPulseSeconds).SetRate(kHandRate);
    co_await eng::Wait(kPulseWait);
    // Not waited for, so the shrink overlaps the first 0.1 s of the next stroke.
    if (Pointer) tween::DoScale(Pointer->transform(), 1.0f, kShrinkSeconds).SetRate(kHandRate);
  }
}
