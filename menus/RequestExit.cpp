// RequestExit: the exit confirmation when a menu can show it, else quit.
#include "menus/RequestExit.h"

#include "menus/MainMenu.h"
#include "platform/engine/Application.h"

namespace menus {

bool RequestExit() {
  MainMenu* menu = MainMenu::Instance.get();
  if (!menu || !menu->isActiveAndEnabled() || menu->CurrentPanel == PanelType::Loading) {
    eng::Application::Quit();
    return false;
  }
  if (menu->CurrentPanel == PanelType::Exit) return true;
  // Closing the settings first keeps their return panel: the exit confirmation remembers
  // only one panel to go back to.
  if (menu->CurrentPanel == PanelType::Setting) menu->SettingSave();
  menu->Exit();
  return true;
}

}  // namespace menus
