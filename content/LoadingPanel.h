// The loading panel every scene uses to leave: a full-screen cover with the emblem, a
// caption and the filling bar, on its own canvas above the scene's other screens.
#pragma once

#include <string>

#include "menus/Loading.h"
#include "platform/ui/Build.h"

namespace content {

struct LoadingSettings {
  std::string nextScene;  ///< empty: the caller sets Next_Scene before showing it
  std::string caption = "Loading...";
  float speed = 1.0f;  ///< bar value per frame (100 fills it)
  bool directSwitch = false;
  int sortingOrder = 50;  ///< above menus and modal panels
};

/// A hidden loading panel (its own top-level canvas). Show it by activating
/// `panel->gameObject()` after setting `Next_Scene`.
Loading* BuildLoadingPanel(const LoadingSettings& settings = {});

/// The same panel inside `parent` (e.g. the start scene's revealed content), shown with it.
Loading* AddLoadingPanel(const ui::Node& parent, const LoadingSettings& settings);

}  // namespace content
