// Buttons: the UI system tracks the press; a click runs the bound operation.
#include "platform/ui/Button.h"

namespace ui {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (onClick) {
    auto fn = onClick;  // the handler may rebind or destroy this button
    fn();
  }
}

}  // namespace ui
