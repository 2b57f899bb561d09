// The main menu's smaller screens: the counters bar, the exit confirmation, the challenges
// panel and the stand-in store panel used when no store exists.
#pragma once

#include "content/Theme.h"

class MainMenu;

namespace content {

/// Coin and diamond counters across the top; returns {coins label, diamonds label}.
std::pair<ui::Node, ui::Node> AddCounterBar(const ui::Node& parent);

/// The exit confirmation bound to `menu` (stay: ExitNo, quit: ExitYes); hidden.
Modal AddExitPanel(const ui::Node& parent, MainMenu* menu);

/// The challenges panel (scene content only); hidden.
ui::Node AddChallengePanel(const ui::Node& parent);

/// The menu's own store panel, shown only when no store object exists; hidden.
ui::Node AddStorePlaceholder(const ui::Node& parent);

}  // namespace content
