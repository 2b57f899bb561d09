#include <emscripten/emscripten.h>

#include "platform/engine/PrefsFlush.h"

namespace {
// One write-back at a time: a commit during one asks for another after it, so the last
// commit always reaches IndexedDB. Module.leSave tells the page (and tests) where it is.
// clang-format off
EM_JS(void, SyncToIndexedDb, (), {
  const s = Module.leSave || (Module.leSave = {busy: false, again: false, flushed: 0, failed: 0});
  const run = () => {
    s.busy = true;
    s.again = false;
    FS.syncfs(false, (error) => {
      s.busy = false;
      if (error) {
        s.failed++;
        console.warn("Loose Ends: the save could not be written to the browser's storage: " + error);
      } else {
        s.flushed++;
      }
      if (s.again) run();
    });
  };
  if (s.busy) s.again = true; else run();
});
// clang-format on
}  // namespace

namespace eng::detail {

void FlushSave() { SyncToIndexedDb(); }

}  // namespace eng::detail
