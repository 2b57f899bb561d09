// The settings panel both the main menu and the level scene show: music and sound switches,
// the privacy-policy link and rate-us, on a modal card.
#pragma once

#include <functional>

#include "content/Content.h"
#include "content/Theme.h"
#include "menus/Setting.h"

namespace content {

struct SettingsPanel {
  Modal modal;  ///< modal.root is the panel object to show and hide
  Setting* setting = nullptr;
  ui::Node closeButton;  ///< the corner button
  ui::Node okButton;     ///< the big button under the links
};

/// Builds the panel inside `parent`, hidden. `onClose` is bound to both close buttons (the
/// owner hides the panel there, e.g. MainMenu::SettingSave or GamePlayManager::SettingOff).
SettingsPanel BuildSettingsPanel(const ui::Node& parent, const Content& c, std::function<void()> onClose);

}  // namespace content
