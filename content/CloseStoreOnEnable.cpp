// Closing a store left open (see CloseStoreOnEnable.h).
#include "content/CloseStoreOnEnable.h"

#include "menus/Store.h"
#include "platform/engine/GameObject.h"

namespace content {

void CloseStoreOnEnable::OnEnable() {
  Store* store = Store::Instance.get();
  if (!store || !store->StorePanel || !store->StorePanel->activeSelf()) return;
  eng::SetShown(store->CoinsStorePanel, false);
  store->StoreOff();  // also dresses the level in what was bought meanwhile
}

}  // namespace content
