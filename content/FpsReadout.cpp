// The --fps readout's canvas, pill and label.
#include "content/FpsReadout.h"

#include "content/Theme.h"
#include "gameplay/FPSDisplay.h"

namespace content {

eng::GameObject* ShowFPSDisplay() {
  Building build;
  ui::Node canvas = MakeScreenCanvas("FPSCanvas", 1000);
  eng::DontDestroyOnLoad(canvas.object());
  // Top centre, under the counters of the menu and the level, so it hides nothing.
  ui::Node pill = canvas.AddPanel("FPSBack", glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 24.0f)
                      .Place(ui::Anchor::Top, {0.0f, -128.0f}, {360.0f, 56.0f})
                      .Blocks(false);
  ui::Node label = AddText(pill, "FPSText", "", Fonts().small * 0.8f, Colors().white);
  label.Fill(12.0f, 0.0f, 12.0f, 0.0f);
  label.object()->AddComponent<FPSDisplay>();
  return label.object();
}

}  // namespace content
