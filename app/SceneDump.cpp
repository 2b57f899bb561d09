/*
 * Writes a JSON summary of the running scene to a file: name, time, render figures, buttons and
 * colliders. AfterFrame builds the document anew from the engine's active objects on every tenth
 * frame number. Positions go through Point, so buttons and colliders share one origin at the top
 * left.
 */
#include "app/SceneDump.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

constexpr long kEveryFrames = 10;

// Flips y: on a screen 960 high, 200 from the bottom becomes 760. Fractions are cut off.
nlohmann::json Point(float x, float yFromBottom) {
  return {{"x", static_cast<int>(x)}, {"y", static_cast<int>(eng::Screen::height() - yFromBottom)}};
}

nlohmann::json ButtonEntry(const eng::GameObject& obj, const ui::Button& button) {
  nlohmann::json entry{{"name", obj.name()}, {"interactable", button.interactable}};
  if (auto* rect = obj.GetComponent<ui::RectTransform>()) {
    const ui::Rect r = rect->screenRect();
    const glm::vec2 c = r.center();
    entry["center"] = Point(c.x, c.y);
    entry["size"] = {{"x", r.size.x}, {"y", r.size.y}};
  }
  if (auto* label = obj.GetComponentInChildren<ui::Text>()) entry["label"] = label->text;
  return entry;
}

nlohmann::json ColliderEntry(const eng::GameObject& obj, const phys::Collider& collider, const gfx::Camera& camera) {
  const glm::vec3 p = camera.WorldToScreenPoint(obj.transform().position());
  return {{"name", obj.name()}, {"tag", obj.tag()}, {"trigger", collider.isTrigger}, {"screen", Point(p.x, p.y)}};
}

}  // namespace

void SceneDump::AfterFrame(eng::Engine& engine, long frame) {
  // Frame 0 passes the test too; an empty path turns the dump off.
  if (path_.empty() || frame % kEveryFrames != 0) return;
  nlohmann::json doc{{"frame", frame},
                     {"scene", engine.activeScene().name},
                     {"time", engine.time()},
                     {"buttons", nlohmann::json::array()},
                     {"colliders", nlohmann::json::array()}};
  if (const gfx::Renderer* r = gfx::Renderer::Find()) {
    long pixels = 0;
    // An area holds two corners, so (10, 20, 110, 70) adds 100 * 50 = 5000. Overlapping areas are
    // counted twice.
    for (const glm::ivec4& a : r->lastAreas()) pixels += static_cast<long>(a.z - a.x) * (a.w - a.y);
    doc["render"] = {{"quality", gfx::QualityName(r->quality())},
                     {"sceneScale", r->sceneScale()},
                     {"lastPixels", pixels},
                     {"lastAreas", r->lastAreas().size()}};
  }
  // Without a main camera the buttons are still listed, but colliders stays empty.
  const gfx::Camera* camera = gfx::Camera::main();
  for (const auto& obj : engine.objects()) {
    if (!obj->activeInHierarchy()) continue;
    if (auto* button = obj->GetComponent<ui::Button>(); button && button->enabled())
      doc["buttons"].push_back(ButtonEntry(*obj, *button));
    auto* collider = obj->GetComponent<phys::Collider>();
    if (camera && collider && collider->enabled()) doc["colliders"].push_back(ColliderEntry(*obj, *collider, *camera));
  }
  const std::string tmp = path_ + ".tmp";
  // The unnamed stream closes at the end of this statement, so the text is flushed before the
  // rename puts it in place and a reader does not meet a half-written file.
  std::ofstream(tmp) << doc.dump(1) << '\n';
  std::error_code ec;
  std::filesystem::rename(tmp, path_, ec);
}

}  // namespace app
