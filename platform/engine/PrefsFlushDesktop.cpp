/*
 * Satisfies the store's call after each commit with an empty function.
 */
#include "platform/engine/PrefsFlush.h"

namespace eng::detail {

void FlushSave() {}

}  // namespace eng::detail
