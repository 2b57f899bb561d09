// GLSL for the renderer, written in the GLES 3.0 subset (the version line is added at
// build time), so a mobile port can use the same sources.
//
// The scene's fragment shader is built once per look and shadow filter, with LOOK and
// SHADOW_TAPS (0, 1, 4 or 25) defined: on software GL every branch of a shader runs for every pixel
// whatever a uniform says, so one program holding all fourteen looks paid for all of them.
#pragma once

namespace gfx::shaders {

// Holds the GLSL for a frame's passes: depth seen from the light, sky, lit meshes, a reusable
// backdrop, composition and 2D painting. The scene's vertex stage passes world and object
// positions, normals, uv and a light-space position to a fragment stage that picks a surface by
// LOOK and then lights it. A backdrop build stops before shadows are applied and stores two
// colours, which the backdrop shader later joins using a fresh shadow lookup. Stages connect by
// variable name, so an out and its matching in must change together, as must a uniform and the
// code that sets it.
inline const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vObject;
out vec3 vObjNormal;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vObject = aPos;
  vObjNormal = aNormal;
  vNormal = normalize(uNormalMat * aNormal);
  vUv = aUv;
  vShadow = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// How lit a point is that the light sees at `p` (shadow-map coordinates, 0..1), 1 outside
// the map; prepended to the scene's and the backdrop's fragment shaders, with SHADOW_TAPS.
inline const char* kShadowLookup = R"(
uniform float uShadowRadius;
uniform sampler2DShadow uShadowMap;
float shadowLit(vec3 p, float bias) {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
#if SHADOW_TAPS == 25
  // 5 x 5 hardware-compared taps spread by the softness radius: a smooth penumbra.
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * uShadowRadius * 0.5, p.z - bias));
  return sum / 25.0;
#elif SHADOW_TAPS == 1
  // One bilinear-compared tap: a penumbra a texel wide, for a quarter of the work of four.
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
  // 2 x 2 bilinear-compared taps over the same spread: a softer-edged but coarser penumbra
  // for a sixth of the work.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel * uShadowRadius * 0.8, p.z - bias));
  return sum / 4.0;
#endif
#endif
}
)";

// shade() picks the surface, then main() lights it in linear colour. With uShadowStrength 0.6,
// dark keeps 0.4 of the diffuse light and bright takes 0.6, so full shadow still leaves 0.75 of
// the ambient. The shadow bias runs from 0.0005 facing the light to 0.002 edge-on; the BACKDROP
// branch repeats that formula, so change both together. Backdrop colours stay linear because the
// backdrop shader applies the 1/2.2 power itself. Without shadow taps bright is folded into dark,
// so a later lookup changes nothing. Bright's alpha stays 0, or the pixel would be taken for sky.
inline const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vObject;
in vec3 vObjNormal;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
layout(location = 0) out vec4 fragColor;  // a backdrop's: the dark colour, and the shadow bias in alpha
#ifdef BACKDROP
layout(location = 1) out vec4 fragBright;
#endif
uniform vec4 uColor;
uniform vec4 uColor2;
const int kLook = LOOK;
uniform float uScale;
uniform float uGloss;
uniform float uEmission;
uniform vec3 uObjectScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform float uShadowStrength;

const int PLAIN = 0, STRIPED = 1, METALLIC = 2, GLOSSY = 3, BOARD = 4, BRAIDED = 5, NEON = 6,
          CANDY = 7, MARBLE = 8, FELT = 9, SLATE = 10, SAND = 11, WOOD = 12, NIGHT = 13;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) { s += a * noise(p); p *= 2.03; a *= 0.5; }
  return s;
}
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// Anti-aliased step for procedural stripes. `w` is the screen-space rate of the unwrapped
// coordinate: taken from fract() it would blow up where the pattern wraps and draw a seam.
float aastep(float edge, float x, float w) {
  w = max(w, 1e-4);
  return smoothstep(edge - w, edge + w, x);
}
// How much of a detail repeating `freq` times per unit of q survives at this pixel: fine
// detail fades to its average before it is too small to draw and turns into sparkle.
float keep(vec2 q, float freq) {
  vec2 w = fwidth(q) * freq;
  return clamp(1.5 - 2.0 * max(w.x, w.y), 0.0, 1.0);
}
// 1 inside [a, b] of a repeating coordinate t in 0..1, soft at both edges.
float band(float a, float b, float t, float w) { return aastep(a, t, w) * (1.0 - aastep(b, t, w)); }

// Surface coordinates in metres across the face the normal points out of, so boards and
// backgrounds keep their pattern size whatever their shape.
vec2 surfaceCoord() {
  vec3 p = vObject * uObjectScale;
  vec3 n = abs(vObjNormal);
  if (n.y >= n.x && n.y >= n.z) return p.xz;
  if (n.x >= n.z) return p.zy;
  return p.xy;
}

struct Surface { vec3 albedo; float gloss; float metal; vec3 emit; float roughLight; };  // emit: linear

Surface shade(vec3 N, vec3 V) {
  Surface s;
  vec3 c1 = uColor.rgb, c2 = uColor2.rgb;
  s.albedo = c1; s.gloss = uGloss; s.metal = 0.0; s.emit = toLinear(c1) * uEmission; s.roughLight = 0.0;
  vec2 q = surfaceCoord() * uScale;
  if (kLook == STRIPED) {
    float raw = (vUv.x * 2.0 + vUv.y) * uScale;
    s.albedo = mix(c1, c2, band(0.5, 0.98, fract(raw), fwidth(raw)));
  } else if (kLook == METALLIC) {
    // Polished metal: the sky mirrored in its colour, dark below a bright horizon band.
    vec3 r = reflect(-V, N);
    float sky = smoothstep(-0.15, 0.55, r.y);
    float horizon = exp(-abs(r.y - 0.12) * 9.0);
    float luma = dot(mix(uSkyBottom, uSkyTop, sky), vec3(0.3, 0.5, 0.2));
    s.albedo = c1 * (0.34 + 0.8 * sky * luma) + mix(c1, vec3(1.0), 0.5) * horizon * 0.55;
    s.gloss = max(uGloss, 0.8); s.metal = 1.0;
  } else if (kLook == GLOSSY) {
    s.gloss = max(uGloss, 0.9);
  } else if (kLook == BOARD) {
    vec2 cell = floor(q);
    vec2 f = fract(q) - 0.5;
    float checker = mod(cell.x + cell.y, 2.0);
    float groove = smoothstep(0.47, 0.5, max(abs(f.x), abs(f.y)));
    s.albedo = mix(c1, c2, checker * 0.5) * (1.0 - 0.18 * groove) * (0.98 + 0.04 * noise(q * 7.0));
  } else if (kLook == BRAIDED) {
    // Three strands twisting along the rope, with dark grooves between them.
    float t = vUv.x * 2.0 * uScale + vUv.y * 3.0;  // three strands
    float strand = fract(t);
    float id = mod(floor(t), 3.0);
    float bulge = sin(strand * 3.14159);
    vec3 tint = id < 0.5 ? c1 : (id < 1.5 ? mix(c1, c2, 0.4) : c1 * 0.86);
    s.albedo = tint * (0.55 + 0.45 * sqrt(bulge));
  } else if (kLook == NEON) {
    // A lit tube: saturated glow, a hot pale core facing the viewer and a bright rim.
    float facing = max(dot(N, V), 0.0);
    float rim = pow(1.0 - facing, 2.5);
    s.albedo = c1 * 0.25;
    s.emit = toLinear(c1) * (0.7 + uEmission) + toLinear(mix(c1, vec3(1.0), 0.4)) * pow(facing, 10.0) * 0.3 +
             toLinear(c2) * rim * 0.4;
    s.gloss = 0.6;
  } else if (kLook == CANDY) {
    // A wide and a thin band of colour spiralling over the second colour.
    float raw = (vUv.x * 1.2 + vUv.y) * uScale, w = fwidth(raw), t = fract(raw);
    s.albedo = mix(c2, c1, max(band(0.02, 0.44, t, w), band(0.6, 0.7, t, w)));
    s.gloss = max(uGloss, 0.85);
  } else if (kLook == MARBLE) {
    float v = abs(sin((q.x + q.y * 0.4 + 2.5 * fbm(q * 1.3)) * 3.14159));
    s.albedo = mix(c2, c1, smoothstep(0.0, max(0.25, 1.5 * fwidth(v)), v)) * (0.95 + 0.05 * fbm(q * 6.0));
    s.gloss = max(uGloss, 0.55);
  } else if (kLook == FELT) {
    float fuzz = mix(0.5, noise(q * 18.0), keep(q, 18.0)) + mix(0.5, noise(q * 60.0), keep(q, 60.0));
    s.albedo = c1 * (0.84 + 0.1 * fuzz + 0.12 * fbm(q * 3.0));
    s.gloss = 0.0; s.roughLight = 0.35;
  } else if (kLook == SLATE) {
    // Round flecks of the second colour, one in some cells of a grid.
    vec2 cell = floor(q * 14.0);
    vec2 f = fract(q * 14.0) - 0.5 - (vec2(hash(cell), hash(cell + 17.0)) - 0.5) * 0.5;
    float r = 0.1 + 0.16 * hash(cell + 5.0);
    float speck = step(0.45, hash(cell + 3.0)) * (1.0 - smoothstep(r * 0.4, r, length(f))) * keep(q, 7.0);
    s.albedo = mix(c1 * (0.85 + 0.2 * fbm(q * 2.0)), c2, speck * 0.5);
    s.gloss = min(uGloss, 0.25);
  } else if (kLook == SAND) {
    float ripple = sin(q.x * 6.0 + fbm(q * 2.0) * 4.0) * 0.5 + 0.5;
    float grains = mix(mix(0.5, noise(q * 90.0), keep(q, 90.0)), hash(floor(q * 180.0)), keep(q, 180.0));
    s.albedo = c1 * (0.9 + 0.12 * grains + 0.06 * ripple);
    s.gloss = 0.05; s.roughLight = 0.2;
  } else if (kLook == WOOD) {
    // Dark late-wood bands with soft edges (a smooth profile, so no hard seam where
    // one ring ends), over fine grain along the boards.
    float raw = q.y * 3.0 + fbm(q * vec2(1.2, 6.0)) * 2.2;
    float ring = pow(0.5 + 0.5 * sin(raw * 6.28318), 3.0);
    float grain = mix(0.5, noise(q * vec2(3.0, 60.0)), keep(q, 60.0));
    s.albedo = mix(c1, c2, ring * 0.8) * (0.9 + 0.12 * grain);
    s.gloss = min(uGloss, 0.3);
  } else if (kLook == NIGHT) {
    vec2 cell = floor(q * 6.0);
    vec2 f = fract(q * 6.0) - 0.5;
    vec2 off = vec2(hash(cell), hash(cell + 17.0)) - 0.5;
    float star = (hash(cell + 3.0) > 0.82 ? 1.0 : 0.0) * smoothstep(0.09, 0.0, length(f - off * 0.7));
    s.albedo = mix(c1, c1 * 1.6, fbm(q * 0.7) * 0.6);
    s.emit = toLinear(c2) * star;
  }
  return s;
}

float shadowFactor(vec3 N, vec3 L) {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  float bias = 0.0015 * (1.0 - max(dot(N, L), 0.0)) + 0.0005;
  return shadowLit(vShadow.xyz / vShadow.w * 0.5 + 0.5, bias);
#endif
}

void main() {
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = normalize(uCamPos - vWorld);
  vec3 L = -normalize(uLightDir);
  Surface s = shade(N, V);
  vec3 albedo = toLinear(s.albedo);
  float ndl = dot(N, L);
  float diffuse = max((ndl + s.roughLight) / (1.0 + s.roughLight), 0.0);
  vec3 ambient = toLinear(mix(uAmbGround, uAmbSky, N.y * 0.5 + 0.5));
  vec3 H = normalize(L + V);
  float power = mix(12.0, 160.0, s.gloss);
  float highlight = pow(max(dot(N, H), 0.0), power) * (0.08 + 0.9 * s.gloss * s.gloss) * step(0.0, ndl);
  vec3 specColor = mix(vec3(1.0), albedo * 2.0, s.metal);
  vec3 light = toLinear(uLightColor);
  // The colour is dark + lit * bright (linear in how lit the pixel is), so a backdrop can
  // keep both and apply shadows that moved later.
  float S = uShadowStrength;
  vec3 dark = albedo * (ambient * 0.75 + light * diffuse * (1.0 - S));
  vec3 bright = albedo * (ambient * 0.25 + light * diffuse * S) + specColor * light * highlight;
  // Silhouettes darken slightly, so where ropes cross each one keeps a clean edge.
  float edge = 1.0 - max(dot(N, V), 0.0);
  float rim = 1.0 - 0.35 * pow(edge, 3.0);
  dark = dark * rim + s.emit;
  bright *= rim;
#ifdef BACKDROP
#if SHADOW_TAPS == 0
  dark += bright;
  bright = vec3(0.0);
#endif
  fragColor = vec4(dark, 0.0015 * (1.0 - max(dot(N, L), 0.0)) + 0.0005);
  fragBright = vec4(bright, 0.0);
#else
  float lit = shadowFactor(N, L);
  fragColor = vec4(pow(dark + bright * lit, vec3(1.0 / 2.2)), uColor.a);
#endif
}
)";

// The backdrop drawn into the frame: its dark and bright colours lit by the shadow map as it
// is now, at the depth the backdrop's items left, so live items are drawn over it as
// over those items themselves. Bright's alpha 1 marks the sky: its colour is final.
inline const char* kBackdropFragment = R"(
uniform highp sampler2D uDark;
uniform highp sampler2D uBright;
uniform highp sampler2D uDepth;
uniform mat4 uInvViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uSize;
out vec4 fragColor;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec4 dark = texelFetch(uDark, at, 0);
  vec4 bright = texelFetch(uBright, at, 0);
  float depth = texelFetch(uDepth, at, 0).r;
  gl_FragDepth = depth;
  if (bright.a > 0.5) {
    fragColor = vec4(dark.rgb, 1.0);
    return;
  }
  vec4 world = uInvViewProj * vec4(gl_FragCoord.xy / uSize * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec4 shadow = uLightViewProj * vec4(world.xyz / world.w, 1.0);
  float lit = shadowLit(shadow.xyz / shadow.w * 0.5 + 0.5, dark.a);
  fragColor = vec4(pow(dark.rgb + bright.rgb * lit, vec3(1.0 / 2.2)), 1.0);
}
)";

inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// The constant colour carries no information: the depth that shadows are compared against comes
// from gl_Position, not from this output. Nothing is discarded and gl_FragDepth is left alone, so
// the GPU may reject hidden fragments before running the shader. It also means that every triangle
// drawn with it casts a solid shadow, because neither colour nor alpha reaches this stage. A
// caster that should be see-through therefore has to be left out of the pass by whoever draws it.
inline const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Builds one triangle that covers the whole viewport from gl_VertexID alone, so it needs no vertex
// buffer, only a draw of three vertices starting at 0. IDs 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. Clipping leaves exactly the
// viewport, where vUv runs from 0 to 1 with its origin at the bottom left. Depth is the middle of
// the range, not the far plane, so depth testing and writing must be set with that in mind.
inline const char* kSkyVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blends from uBottom to uTop with a curve that is flat at both ends: a quarter of the way up,
// smoothstep gives about 0.16 rather than 0.25. The vignette darkens with the squared distance
// from the centre; at a corner that is 0.25 + 0.25 = 0.5, so the factor is 1 - 0.18 * 0.5 = 0.91.
// The colours go out as given, without the linear conversion and 1/2.2 power that lit surfaces
// get. That is why the backdrop shader passes sky pixels through unchanged; encoding them there
// would make them too bright.
inline const char* kSkyFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uBottom;
void main() {
  vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
  float vignette = 1.0 - 0.18 * dot(vUv - 0.5, vUv - 0.5);
  fragColor = vec4(c * vignette, 1.0);
}
)";

// The scene's picture into the frame (with kSkyVertex): texel for pixel when the sizes
// match, else filtered up, so an area composed alone equals it composed with the rest.
inline const char* kComposeFragment = R"(
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTarget;
uniform int uSame;
void main() {
  if (uSame != 0)
    fragColor = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0);
  else
    fragColor = texture(uScene, gl_FragCoord.xy / uTarget);
}
)";

// Turns target pixels, counted from the bottom left, into clip space: on an 800 x 600 target,
// (200, 150) becomes (-0.5, -0.5). Size, colours, shape and mode travel with each vertex instead
// of in uniforms, so rectangles and glyphs can share a draw call as long as they use the same
// texture. All corners of one quad should carry equal values for everything but aPos, aLocal and
// aUv, since whatever differs is interpolated across it. aLocal is measured from the shape's
// centre, because the fragment shader mirrors it with abs().
inline const char* kPaintVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec4 aSecond;
layout(location = 6) in vec4 aShape;
layout(location = 7) in vec4 aMode;
uniform vec2 uTarget;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vFill;
out vec4 vSecond;
out vec4 vShape;
out vec4 vMode;
void main() {
  vLocal = aLocal; vHalf = aHalf; vUv = aUv; vFill = aFill; vSecond = aSecond; vShape = aShape; vMode = aMode;
  gl_Position = vec4(aPos / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rectangles use a signed distance, negative inside: with half size (50, 20) and radius 8, the
// point (50, 0) gives 8 - 8 = 0, right on the edge. The outline lies inside that edge, while
// softness spreads to both sides, so a soft shape needs a quad larger than itself. In the other
// mode byte 128 is the glyph's edge; red 160 with range 4 is 32 / 128 * 4 = 1 inside, before bold
// is added. Green is a detail layer clipped to the red shape. Output is premultiplied, so blending
// must use one and one minus source alpha.
inline const char* kPaintFragment = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vFill;
in vec4 vSecond;
in vec4 vShape;   // radius, outline width, softness, shade
in vec4 vMode;    // mode (0 rect, 1 distance field), pixel range, bold, unused
out vec4 fragColor;
uniform sampler2D uTex;

float roundRect(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
vec4 over(vec4 top, vec4 under) { return top + under * (1.0 - top.a); }

void main() {
  if (vMode.x < 0.5) {
    float r = min(vShape.x, min(vHalf.x, vHalf.y));
    float d = roundRect(vLocal, vHalf, r);
    float aa = max(fwidth(d), 1e-4);
    float soft = vShape.z;
    float alpha = 1.0 - smoothstep(-0.5 * aa - soft, 0.5 * aa + soft, d);
    vec4 fill = vFill;
    fill.rgb *= 1.0 + vShape.w * clamp(vLocal.y / max(vHalf.y, 1e-4), -1.0, 1.0);
    vec4 col = fill;
    if (vShape.y > 0.0) {
      float t = smoothstep(-vShape.y - 0.5 * aa, -vShape.y + 0.5 * aa, d);
      col = mix(fill, vSecond, t);
    }
    fragColor = vec4(col.rgb * col.a, col.a) * alpha;
  } else {
    vec2 tex = texture(uTex, vUv).rg;
    float range = vMode.y;
    float d0 = (tex.r * 255.0 - 128.0) / 128.0 * range + vMode.z;
    float d1 = (tex.g * 255.0 - 128.0) / 128.0 * range;
    float a0 = clamp(d0 / max(fwidth(d0), 1e-4) + 0.5, 0.0, 1.0);
    float a1 = clamp(d1 / max(fwidth(d1), 1e-4) + 0.5, 0.0, 1.0);
    vec4 main = vec4(vFill.rgb * vFill.a, vFill.a) * a0;
    vec4 detail = vec4(vSecond.rgb * vSecond.a, vSecond.a) * a1 * a0;
    fragColor = over(detail, main);
  }
}
)";

}  // namespace gfx::shaders
