// The GL API: desktop GL 3.3 core through libepoxy, or WebGL2 (GLES 3.0) in the browser,
// and the version line the renderer's GLES-3.0-style shaders are compiled with.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gfx {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\nprecision highp float;\n";
#endif

}  // namespace gfx
