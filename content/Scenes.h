// Scene builders, one per scene of the build list, and the builders of objects that more
// than one scene may create.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/audio/Sounds.h"

namespace eng {
class GameObject;
}

namespace content {

void BuildSplashScene(const Content& c);    ///< build index 0
void BuildStartScene(const Content& c);     ///< build index 1, the consent panel
void BuildMainMenuScene(const Content& c);  ///< build index 2, "MainMenu"
void BuildGamePlayScene(const Content& c);  ///< build index 3, "GamePlay"

/// Work a frame's spare time: calls `step` (true while more is left) at least once and until
/// `budget` has passed; false once the work is done.
bool StepFor(std::chrono::microseconds budget, const std::function<bool()>& step);
/// The texts the start scene shows first (the consent panel's, the loading caption).
std::vector<std::string> StartSceneTexts();
/// On the splash, where there are no threads: draws the start scene's glyphs and the icons
/// in the splash's spare time, a little a frame, so the consent panel's first frame does not.
void AddWarmUp(eng::GameObject* host);

/// The sound manager's object (the older one stays, so building one more is harmless).
eng::GameObject* BuildSoundManager(const Content& c);
/// The sounds BuildSoundManager takes built (the others it has made between frames where
/// there are no threads): a start-up may build them beforehand, a step at a time.
std::vector<audio::Sound> SoundsTakenAtOnce();
/// The store's object with its panel (a newer store replaces an older one).
eng::GameObject* BuildStore(const Content& c);

}  // namespace content
