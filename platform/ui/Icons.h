// Icons drawn in code as two-tone distance fields (a main shape and a detail on top).
#pragma once

#include <glm/glm.hpp>

namespace ui {

enum class Icon {
  None,
  Circle,
  Ring,
  RoundedSquare,
  Coin,
  Diamond,
  Lock,
  Unlock,
  Gear,
  Home,
  Restart,
  Cart,
  Play,
  Pause,
  Close,
  Check,
  Music,
  MusicOff,
  Sound,
  SoundOff,
  Star,
  Heart,
  Gift,
  Video,
  Back,
  Next,
  Hand,
  Shield,
  Info,
  Exit,
  Plus,
  Trophy,
  Bolt,
  kCount
};

/// A pleasant default pair of colours for an icon (main shape, detail).
struct IconColors {
  glm::vec4 main;
  glm::vec4 detail;
};
IconColors DefaultIconColors(Icon icon);
const char* IconName(Icon icon);
/// Draws the icons' atlas ahead, a band of an icon per call, and says whether it is whole: the first
/// icon painted otherwise draws all of it at once.
bool PrepareIcons();

}  // namespace ui
