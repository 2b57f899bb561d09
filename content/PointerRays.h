// Where presses on the board aim: the game's window and headless runs share this set-up.
#pragma once

namespace content {

/// Presses on the board follow the ray of whichever camera draws the scene at the time.
void AimPointerRaysThroughMainCamera();

}  // namespace content
