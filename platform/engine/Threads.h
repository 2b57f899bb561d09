// Whether this build can start threads. The browser build has none (threads there need a
// cross-origin-isolated page, which a plain static host does not give), so work that runs
// beside the main thread on the desktop runs on it, or lazily, there.
#pragma once

namespace eng {

#if defined(LE_NO_THREADS)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace eng
