// The frame-rate readout shown with --fps: a small label in the top-left corner that stays
// over every scene for the rest of the run.
#pragma once

namespace eng {
class GameObject;
}

namespace content {

/// Creates the readout (its own canvas on top of everything, kept across scene loads).
/// Returns the object holding the FPSDisplay and its label.
eng::GameObject* ShowFPSDisplay();

}  // namespace content
