// The OpenAL headers: OpenAL Soft's on the desktop; in the browser build emscripten's,
// which lack the extension header and the calling-convention macro. The loopback names
// are given there so the code compiles; the extension itself is never present.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
#define ALC_APIENTRY
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_MONO_SOFT 0x1500
#define ALC_STEREO_SOFT 0x1501
#endif
