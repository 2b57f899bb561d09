// Showing and hiding the store's panel (see StorePos.h).
#include "menus/StorePos.h"

#include "menus/Store.h"

void StorePos::OnEnable() {}
void StorePos::OnDisable() {}
