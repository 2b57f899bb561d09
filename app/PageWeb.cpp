#include <emscripten/emscripten.h>

#include "app/Page.h"
#include "platform/engine/PrefsFlush.h"

// The page writes the save out when it is left, while it still may.
extern "C" EMSCRIPTEN_KEEPALIVE void le_flush_save() { eng::detail::FlushSave(); }

namespace {
// Every AudioContext the sound system made is suspended while the page is hidden and the
// running ones resumed when it is shown. Module.lePage tells the page (and tests) the state.
// clang-format off
EM_JS(void, WatchPage, (), {
  const state = Module.lePage = {hidden: document.hidden, suspended: [], audio: () => []};
  const contexts = () => (typeof AL === "object" && AL.contexts ? Object.values(AL.contexts) : [])
      .map((c) => c && c.audioCtx).filter((c) => c);
  state.audio = () => contexts().map((c) => c.state);
  const hide = () => {
    if (state.hidden) return;
    state.hidden = true;
    state.suspended = contexts().filter((c) => c.state === "running");
    state.suspended.forEach((c) => c.suspend());
  };
  const show = () => {
    if (!state.hidden) return;
    state.hidden = false;
    state.suspended.forEach((c) => c.resume());
    state.suspended = [];
  };
  document.addEventListener("visibilitychange", () => (document.hidden ? hide() : show()));
  window.addEventListener("pagehide", () => { hide(); _le_flush_save(); });
  window.addEventListener("pageshow", (e) => { if (e.persisted && !document.hidden) show(); });
  state.stopAudio = () => { hide(); state.suspended = []; };
});
// clang-format on

// clang-format off
EM_JS(int, PageHidden, (), { return Module.lePage && Module.lePage.hidden ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, SayGoodbye, (), {
  if (Module.lePage) Module.lePage.stopAudio();
  if (Module.leGameEnded) Module.leGameEnded();
});
// clang-format on

// clang-format off
EM_JS(void, SayCannotStart, (int status), {
  if (Module.leCannotStart) Module.leCannotStart(status);
});
// clang-format on

// A message to itself comes back as the browser's next task, with none of a timer's delay.
// clang-format off
EM_ASYNC_JS(void, NextTask, (), {
  await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
});
// clang-format on
}  // namespace

namespace app::page {

void Watch() { WatchPage(); }
bool Hidden() { return PageHidden() != 0; }
void GameEnded() { SayGoodbye(); }
void CannotStart(int status) { SayCannotStart(status); }
void GiveTurn() { NextTask(); }

}  // namespace app::page
