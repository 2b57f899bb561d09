// The --fps readout's canvas, pill and label.
#include "content/FpsReadout.h"

#include "content/Theme.h"
#include "gameplay/FPSDisplay.h"

namespace content {

eng::GameObject* ShowFPSDisplay() {
  Building build;
  ui::Node canvas = MakeScreenCanvas("FPSCanvas", 1000);
  eng::DontDestroyOnLoad(canvas.object());
  ui::Node pill = canvas.AddPanel("FPSBack", glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 24.0f)
                      .Place(ui::Anchor::TopLeft, {16.0f, -16.0f}, {420.0f, 64.0f})
                      .Blocks(false);
  ui::Node label = AddText(pill, "FPSText", "", Fonts().small * 0.9f, Colors().white).Fill(16.0f, 0.0f, 16.0f, 0.0f);
  label.Align(ui::HAlign::Left);
  label.object()->AddComponent<FPSDisplay>();
  return label.object();
}

}  // namespace content
