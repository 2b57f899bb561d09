// The graphic's rect lookup.
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"

namespace ui {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace ui
