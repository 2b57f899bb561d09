// The ad inspector, a developer's window on the ads subsystem: a panel over the game with,
// per ad slot, the current tier, the loading status and the ready flag, then the ad on
// screen, the last ad events and the last debug lines of the ads code. It only reads; it
// takes no press and changes nothing. F1 toggles it once it is installed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ads {

/// Shows or hides the panel on the current engine, installing the inspector (and its F1
/// toggle) the first time. The app calls it once at start with its --ad-inspector flag.
void ShowAdInspector(bool shown);
/// Whether the panel is shown (false when the inspector was never installed).
bool AdInspectorShown();

struct InspectorSlot {
  std::string name;    ///< "Interstitial", "Video", ...
  std::string tier;    ///< "High", "Medium", "Low", or "-" when no switch is on
  std::string status;  ///< the slot's AdLoadingStatus
  bool ready = false;  ///< the current tier's ad is loaded (false before the manager exists)
};

struct InspectorState {
  std::string manager;               ///< "not created", "starting" or "ready"
  std::string onScreen;              ///< format and unit of the full-screen ad up, or empty
  std::vector<InspectorSlot> slots;  ///< the nine slots in facade order
  std::vector<std::string> events;   ///< last reported ad events, oldest first
  std::vector<std::string> lines;    ///< last ads debug lines, oldest first
};

/// What the panel shows now. Debug lines are those kept since the inspector was installed
/// (and, at install, the ones still in the log's memory).
InspectorState ReadAdInspector(size_t lastEvents = 8, size_t lastLines = 8);

}  // namespace ads
