// One item button of the store: its price badge, the mark of the equipped item and the
// mark of the previewed one. Data only; the store shows and hides the parts.
#pragma once

#include "platform/engine/Engine.h"

namespace ui {
class Text;
}

class BtnsHandler : public eng::Component {
 public:
  eng::Ref<ui::Text> PriceTag;              ///< the item's price
  eng::Ref<eng::GameObject> PriceShow;      ///< the price badge, shown for items not owned
  eng::Ref<eng::GameObject> Selected;       ///< mark of the equipped item
  eng::Ref<eng::GameObject> CurrentObject;  ///< mark of the previewed item
};
