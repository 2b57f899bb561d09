// Parts of the store's object, built by content/StoreObject.cpp: the 3D stage with the
// sample board, ropes and pins, and the UI panel with tabs, item lists and buttons.
#pragma once

#include <vector>

#include "content/StoreData.h"
#include "platform/ui/Build.h"

class BtnsHandler;
class PinsHandler;
class Store;
namespace gfx {
class MeshRenderer;
}

namespace content {

/// The 3D stage: what the store's preview shows (inactive until the panel shows).
struct StoreStage {
  eng::GameObject* root = nullptr;
  gfx::MeshRenderer* board = nullptr;
  std::vector<gfx::MeshRenderer*> ropes;
  std::vector<PinsHandler*> pins;
};
StoreStage BuildStoreStage(eng::GameObject& parent, const StoreCatalogue& catalogue);

/// The panel and its parts, fields of `store` filled in as they are made.
struct StorePanelParts {
  ui::Node panel;
  ui::Node window;  ///< see-through area the stage fills
};
StorePanelParts BuildStorePanel(const ui::Node& canvas, Store& store, const StoreCatalogue& catalogue);

}  // namespace content
