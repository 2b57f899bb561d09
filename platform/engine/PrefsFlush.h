// After each commit the save is made durable where the platform needs a step of its own:
// nothing on the desktop (SQLite's synchronous commit already reached the disk), a write
// of the browser's file system back to IndexedDB in the browser build.
#pragma once

namespace eng::detail {

void FlushSave();

}  // namespace eng::detail
