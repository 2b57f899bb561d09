// The frame: collect what is drawn, paint the overlays into a record, and compare both
// with the last drawn frame; only a frame that differs is drawn, and only in the rectangles
// that changed: shadow map from the directional light (redrawn only where a caster moved),
// sky, lit meshes (opaque, then transparent back to front) at the quality level's samples
// and scale, overlays at full size, then the copy to the window. Drawn without samples,
// opaque items that stay unchanged are kept in a backdrop (Backdrop.h) and only what
// moves is drawn over it. Frames are drawn at eng::Screen's size, which the window keeps
// current.
#include "platform/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/DirtyRegion.h"
#include "platform/render/GlPainter.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScenePrograms.h"
#include "platform/render/Shaders.h"
#include "platform/render/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace gfx {

namespace {

#ifdef __EMSCRIPTEN__
// A browser names its GL "WebKit WebGL"; the GPU or software rasteriser behind it has its
// own name, where the browser tells it.
// clang-format off
EM_JS(void, GpuNameInto, (char* out, int size), {
  const info = GLctx.getExtension("WEBGL_debug_renderer_info");
  stringToUTF8(String(GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER)), out, size);
});
// clang-format on
std::string GpuName() {
  char name[256] = {};
  GpuNameInto(name, sizeof name);
  return name;
}
#else
std::string GpuName() {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}
#endif

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kSharpenAfter{500};  // without motion, before a sharp redraw

struct DrawItem {
  const void* owner;
  int slot;
  const Mesh* mesh;
  GpuMesh* gpu;
  SubMesh range;
  const Material* material;
  glm::mat4 model;
  glm::vec3 scale;
  bool receive, caster;
  float distance;
  glm::vec3 lo, hi;        // world bounds
  PixelRect screen{};      // the pixels it can cover in the target drawn now
  std::uint64_t hash = 0;  // what it draws
  bool still = false;      // held in the backdrop: drawn there, not live
};

// The values every scene program shares within one frame.
struct FrameShared {
  glm::mat4 viewProj{1.0f}, lightViewProj{1.0f};
  glm::vec3 lightDir{0.0f}, lightColor{1.0f}, ambSky{1.0f}, ambGround{1.0f}, camPos{0.0f}, skyTop{1.0f},
      skyBottom{1.0f};
  float shadowStrength = 0.0f, shadowRadius = 0.0f;
  int shadowTaps = 25;
  bool shadows = false;
};

/// Everything a frame's pixels depend on, as words: equal keys draw equal frames.
struct Key {
  std::vector<std::uint64_t> words;
  void Clear() { words.clear(); }
  void Add(std::uint64_t v) { words.push_back(v); }
  void Add(const void* p) { words.push_back(reinterpret_cast<std::uintptr_t>(p)); }
  // Packs the raw bits of two floats into each word; an odd count leaves the low half of the last
  // word zero. The vector (1, 0, 2) becomes 0x3F80000000000000 and 0x4000000000000000. Comparing
  // bits means that even the smallest change in a value counts as a change.
  void Floats(const float* f, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 2) {
      std::uint32_t a = 0, b = 0;
      std::memcpy(&a, f + i, 4);
      if (i + 1 < n) std::memcpy(&b, f + i + 1, 4);
      words.push_back(static_cast<std::uint64_t>(a) << 32 | b);
    }
  }
  void Add(const glm::vec3& v) { Floats(&v[0], 3); }
  void Add(const glm::vec4& v) { Floats(&v[0], 4); }
  void Add(const glm::mat4& m) { Floats(&m[0][0], 16); }
  // Order matters, as each word is mixed into the hash of those before it. Multiplication only
  // carries bits upwards, so the shifted old hash is added to bring high bits back down. Items are
  // compared by this hash, whereas the frame key is compared word for word.
  std::uint64_t Hash(std::size_t from) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = from; i < words.size(); ++i) h = (h ^ words[i]) * 1099511628211ull + (h >> 29);
    return h;
  }
  // The mesh version is part of the key because a mesh edited in place keeps its address. Camera
  // and light values are left out: they sit in the frame key, where a change redraws the whole
  // frame.
  void Item(const DrawItem& it) {
    const Material& m = *it.material;
    Add(it.mesh), Add(it.mesh->version()), Add(it.gpu->vao), Add(it.range.first), Add(it.range.count);
    Add(it.model), Add(it.scale), Add(it.receive ? 1 : 0);
    Add(m.color), Add(m.secondaryColor), Add(static_cast<std::uint64_t>(m.look));
    const float f[3] = {m.patternScale, m.glossiness, m.emission};
    Floats(f, 3);
  }
};

// Widens lo and hi instead of setting them, so the caller must start them at huge opposite values
// and may run several meshes through the same pair. The bits of i choose the corner: i = 5 takes
// the maximum x, the minimum y and the maximum z.
void WorldBounds(const Mesh& m, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  const glm::vec3 a = m.boundsMin(), b = m.boundsMax();
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c{i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z};
    const glm::vec3 w = glm::vec3(model * glm::vec4(c, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

}  // namespace

struct Renderer::Impl {
  GLuint depth = 0, sky = 0, compose = 0, emptyVao = 0;
  ScenePrograms scene;
  FrameShared shared;
  long frameNo = 0;
  GLint depthModel = -1, depthLvp = -1, skyTop = -1, skyBottom = -1, composeTarget = -1, composeSame = -1;
  // The scene when it needs samples or scaling, its samples resolved, and the frame: each
  // keeps its pixels between frames, so a frame redraws only its areas in each.
  RenderTarget sceneTarget, resolved, frame;
  ShadowTarget shadow;
  GlPainter painter;
  std::map<int, std::pair<int, Overlay>> overlays;  // id -> (order, fn)
  int nextOverlay = 1;
  std::vector<DrawItem> opaque, transparent, casters;
  Key key, lastKey, shadowKey, lastShadowKey, itemKey;
  DirtyRegion dirty, shadowDirty;
  Backdrop backdrop;
  std::vector<Backdrop::Item> held;
  std::vector<char> still;
  Quality starting = Quality::High;
  QualityGovernor governor{Quality::High};
  ResolutionGovernor resolution;
  Clock::time_point lastDrawn{}, lastMotion{};
  bool lastPhaseDrew = false;
  float drawnScale = -1.0f;  // the scene's scale in the last frame drawn

  bool Init(std::string* error) {
    depth = scene.Init(error) ? BuildProgram(shaders::kDepthVertex, shaders::kDepthFragment, error) : 0;
    sky = depth ? BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, error) : 0;
    compose = sky ? BuildProgram(shaders::kSkyVertex, shaders::kComposeFragment, error) : 0;
    if (!compose || !painter.Init(error)) return false;
    composeTarget = glGetUniformLocation(compose, "uTarget");
    composeSame = glGetUniformLocation(compose, "uSame");
    glUseProgram(compose);
    glUniform1i(glGetUniformLocation(compose, "uScene"), 0);
    depthModel = glGetUniformLocation(depth, "uModel");
    depthLvp = glGetUniformLocation(depth, "uLightViewProj");
    skyTop = glGetUniformLocation(sky, "uTop");
    skyBottom = glGetUniformLocation(sky, "uBottom");
    glGenVertexArrays(1, &emptyVao);
    starting = StartingQuality(GpuName());
    return true;
  }

  ~Impl() {
    if (!Window::ContextAlive()) return;
    glDeleteProgram(depth);
    glDeleteProgram(sky);
    glDeleteProgram(compose);
    glDeleteVertexArrays(1, &emptyVao);
  }

  void Collect(glm::vec3 camPos) {
    for (eng::GameObject* o : eng::Engine::Current().activeObjects()) {
      if (o->IsDestroyed()) continue;
      for (auto& c : o->components()) {
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        if (!r || !r->enabled() || r->IsDestroyed() || !r->mesh) continue;
        GpuMesh* g = Upload(*r->mesh);
        if (!g) continue;
        const glm::mat4 model = o->transform().localToWorld();
        const glm::vec3 scale = o->transform().lossyScale();
        const float dist = glm::length(glm::vec3(model[3]) - camPos);
        glm::vec3 lo(1e30f), hi(-1e30f);
        WorldBounds(*r->mesh, model, lo, hi);
        const auto& mats = r->sharedMaterials();
        const int slots = std::min(static_cast<int>(mats.size()), r->mesh->subMeshCount());
        for (int i = 0; i < slots; ++i) {
          if (!mats[i]) continue;
          const bool caster = r->castShadows && i == 0;
          DrawItem item{r,
                        i,
                        r->mesh.get(),
                        g,
                        r->mesh->subMesh(i),
                        mats[i].get(),
                        model,
                        scale,
                        r->receiveShadows,
                        caster,
                        dist,
                        lo,
                        hi};
          (mats[i]->color.a < 0.999f ? transparent : opaque).push_back(item);
          if (caster) casters.push_back(item);
        }
      }
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  }

  // An orthographic light box: the light's view, its bounds in that view (near from the
  // largest z) and the eye's distance from the box's centre.
  struct LightFit {
    glm::mat4 view{1.0f};
    glm::vec3 lo{0.0f}, hi{0.0f};
    float reach = 0.0f;
    glm::mat4 Matrix() const { return glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - 0.5f, 2.0f * reach) * view; }
    bool operator==(const LightFit&) const = default;
  };
  LightFit heldLight, lastFit;
  int lightCalm = -1;  // Render phases the fitted box has stayed the same (-1: none fitted yet)
  static constexpr int kLightSettle = 8;

  // The casters' bounds in a light view.
  glm::vec3 CastersIn(const glm::mat4& view, glm::vec3& hi) const {
    glm::vec3 lo(1e30f);
    hi = glm::vec3(-1e30f);
    for (const auto& c : casters) WorldBounds(*c.mesh, view * c.model, lo, hi);
    return lo;
  }

  // Fits the light box around the casters, deep enough to reach every receiver. Its bounds
  // are rounded out to a grid, so a rope moving on the board leaves the box, and so every
  // shadow it does not cast, unchanged.
  LightFit FitLight(glm::vec3 dir) const {
    glm::vec3 lo(1e30f), hi(-1e30f), allLo(1e30f), allHi(-1e30f);
    for (const auto& c : casters) lo = glm::min(lo, c.lo), hi = glm::max(hi, c.hi);
    for (const auto& c : opaque) allLo = glm::min(allLo, c.lo), allHi = glm::max(allHi, c.hi);
    auto snap = [](glm::vec3& a, glm::vec3& b, float grid) {
      a = glm::floor(a / grid) * grid, b = glm::ceil(b / grid) * grid;
    };
    snap(lo, hi, 0.5f);
    snap(allLo, allHi, 0.5f);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    LightFit fit;
    fit.reach = glm::length(glm::max(hi, allHi) - glm::min(lo, allLo)) + 1.0f;
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    fit.view = glm::lookAt(centre - dir * fit.reach, centre, up);
    fit.lo = CastersIn(fit.view, fit.hi);
    snap(fit.lo, fit.hi, 0.25f);
    const float margin = 0.05f * std::max(fit.hi.x - fit.lo.x, fit.hi.y - fit.lo.y) + 0.05f;
    fit.lo -= glm::vec3(margin, margin, 0.0f), fit.hi += glm::vec3(margin, margin, 0.0f);
    return fit;
  }

  // The light box of this frame. A box that changes redraws the whole shadow map and frame,
  // so while casters move (a rope carried over the board) the box is held, and widened when
  // one leaves it; once the fitted box has stayed the same for a few phases it is used again.
  glm::mat4 LightMatrix(glm::vec3 dir) {
    const LightFit fit = FitLight(dir);
    const bool first = lightCalm < 0;
    lightCalm = !first && fit == lastFit ? lightCalm + 1 : 0;
    lastFit = fit;
    glm::vec3 hi;
    const glm::vec3 lo = CastersIn(heldLight.view, hi);
    const bool holds = glm::all(glm::greaterThanEqual(glm::vec2(lo), glm::vec2(heldLight.lo))) &&
                       glm::all(glm::lessThanEqual(hi, heldLight.hi)) && fit.reach <= heldLight.reach;
    if (first || lightCalm >= kLightSettle) {
      heldLight = fit;
    } else if (!holds) {
      const float grow = 0.25f * std::max(fit.hi.x - fit.lo.x, fit.hi.y - fit.lo.y);
      heldLight = fit;
      heldLight.lo -= glm::vec3(grow, grow, 0.0f), heldLight.hi += glm::vec3(grow);
    }
    return heldLight.Matrix();
  }

  // Redraws the parts of the shadow map where casters changed, all of it when the light box
  // or the map's size did; each part with only the casters that reach into it.
  void DrawShadows(const glm::mat4& lvp, int size) {
    shadowKey.Clear();
    shadowKey.Add(lvp), shadowKey.Add(static_cast<std::uint64_t>(size));
    // Compare before the swap below, which overwrites the last key. After a reset the dirty region
    // has no earlier casters to compare with.
    if (shadow.size != size || shadowKey.words != lastShadowKey.words) shadowDirty.Reset();
    std::swap(shadowKey, lastShadowKey);
    shadowDirty.Begin();
    for (auto& c : casters) {
      itemKey.Clear();
      // Only what shapes the depth goes into this hash, so recolouring a caster does not redraw
      // its shadow.
      itemKey.Add(c.mesh), itemKey.Add(c.mesh->version()), itemKey.Add(c.model), itemKey.Add(c.range.count);
      shadowDirty.Add({c.owner, c.slot, itemKey.Hash(0), c.lo, c.hi, false});
      // When no pixel box can be given, the caster is taken to cover the whole map, so it is drawn
      // in each area rather than missed.
      c.screen = PixelBox(lvp, c.lo, c.hi, size, size).value_or(PixelRect(0, 0, size, size));
    }
    const auto areas = shadowDirty.Finish(lvp, glm::vec3(0.0f, -1.0f, 0.0f), 0.0f, size, size);
    // No value means the whole map must be redrawn; an empty list means that no caster changed and
    // the depths from an earlier frame can be used again.
    if (areas && areas->empty()) return;
    shadow.Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, size, size);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a surface write depth, so thin or open meshes cast shadows whichever way they
    // face. The polygon offset then pushes the stored depths slightly away from the light, which
    // keeps lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth);
    glUniformMatrix4fv(depthLvp, 1, GL_FALSE, &lvp[0][0]);
    for (const PixelRect& r : areas ? *areas : std::vector<PixelRect>{{0, 0, size, size}}) {
      // A PixelRect holds two corners while glScissor wants a corner and a size: {10, 20, 30, 50}
      // becomes 20 by 30 pixels. The clear below obeys the scissor too, so depths outside the area
      // survive.
      glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
      glClear(GL_DEPTH_BUFFER_BIT);
      for (const auto& c : casters) {
        if (!Overlap(c.screen, r)) continue;
        glUniformMatrix4fv(depthModel, 1, GL_FALSE, &c.model[0][0]);
        glBindVertexArray(c.gpu->vao);
        // The last argument is a byte offset into the index buffer, with 4 bytes per index: a
        // range starting at index 36 begins at byte 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(c.range.first) * 4));
      }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
  }

  // Switches to the item's program, giving it this frame's shared values the first time.
  const SceneUniforms* Use(const DrawItem& it, GLuint& current, bool toBackdrop) {
    // Zero taps selects the variant without shadows, used when the frame has none or the item does
    // not receive them. A null result makes DrawItems() skip the item.
    SceneProgram* p = scene.Get(it.material->look, shared.shadows && it.receive ? shared.shadowTaps : 0, toBackdrop);
    if (!p) return nullptr;
    if (p->program != current) glUseProgram(current = p->program);
    // Uniforms stay with their program, so the shared ones are sent once per value of frameNo.
    // BeginScene() advances that number and must therefore run before items are drawn; otherwise a
    // program could keep an earlier frame's camera and light.
    if (p->frame == frameNo) return &p->u;
    p->frame = frameNo;
    const SceneUniforms& u = p->u;
    const FrameShared& f = shared;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &f.viewProj[0][0]);
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, &f.lightViewProj[0][0]);
    glUniform3fv(u.lightDir, 1, &f.lightDir[0]);
    glUniform3fv(u.lightColor, 1, &f.lightColor[0]);
    glUniform3fv(u.ambSky, 1, &f.ambSky[0]);
    glUniform3fv(u.ambGround, 1, &f.ambGround[0]);
    glUniform3fv(u.camPos, 1, &f.camPos[0]);
    glUniform3fv(u.skyTop, 1, &f.skyTop[0]);
    glUniform3fv(u.skyBottom, 1, &f.skyBottom[0]);
    glUniform1f(u.shadowStrength, f.shadowStrength);
    glUniform1f(u.shadowRadius, f.shadowRadius);
    // This is a texture unit, not a texture: Draw() binds the shadow map to unit 1 before it draws
    // the live items.
    glUniform1i(u.shadowMap, 1);
    return &u;
  }

  enum class Which { Live, Still };
  // The items that can reach into `area`, in order: those drawn live, or those the backdrop holds.
  void DrawItems(const std::vector<DrawItem>& items, const PixelRect& area, Which which) {
    // Starts at no program because the sky, shadow and backdrop passes bind their own in between.
    GLuint current = 0;
    for (const auto& it : items) {
      if (!Overlap(it.screen, area) || it.still != (which == Which::Still)) continue;
      const SceneUniforms* u = Use(it, current, which == Which::Still);
      if (!u) continue;
      const Material& m = *it.material;
      // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
      // scale of (2, 1, 1) multiplies a normal's x by 0.5, not by 2.
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
      glUniformMatrix4fv(u->model, 1, GL_FALSE, &it.model[0][0]);
      glUniformMatrix3fv(u->normalMat, 1, GL_FALSE, &nm[0][0]);
      glUniform4fv(u->color, 1, &m.color[0]);
      glUniform4fv(u->color2, 1, &m.secondaryColor[0]);
      glUniform1f(u->scale, m.patternScale);
      glUniform1f(u->gloss, m.glossiness);
      glUniform1f(u->emission, m.emission);
      glUniform3fv(u->objectScale, 1, &it.scale[0]);
      glBindVertexArray(it.gpu->vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.range.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(it.range.first) * 4));
    }
  }

  /// Sets this frame's shared values from the camera, the light and the quality level.
  void Prepare(Camera* cam, Light* light, const RenderSettings& settings, const QualityLevel& level) {
    FrameShared& f = shared;
    f.camPos = cam ? cam->transform().position() : glm::vec3(0.0f);
    f.skyTop = cam ? glm::vec3(cam->backgroundColor) : glm::vec3(0.55f, 0.78f, 0.92f);
    f.skyBottom = cam ? glm::vec3(cam->backgroundColorBottom) : glm::vec3(0.93f, 0.96f, 0.98f);
    f.lightDir = light ? light->direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    // Depends on the casters, so Collect() has to run first. A scene without a light still gets
    // shadows from the default direction, while a light with zero strength turns the shadow pass
    // off.
    f.shadows = settings.shadows && !casters.empty() && (!light || light->shadowStrength > 0.0f);
    f.lightViewProj = f.shadows ? LightMatrix(f.lightDir) : glm::mat4(1.0f);
    f.viewProj = cam ? cam->projectionMatrix() * cam->viewMatrix() : glm::mat4(1.0f);
    f.lightColor = light ? light->color * light->intensity : glm::vec3(1.0f);
    f.ambSky = light ? light->ambientSky : glm::vec3(0.62f, 0.68f, 0.78f);
    f.ambGround = light ? light->ambientGround : glm::vec3(0.42f, 0.38f, 0.36f);
    f.shadowStrength = light ? light->shadowStrength : 0.55f;
    f.shadowTaps = level.shadowTaps;
    // Softness is given in texels of a 2048 map: the same blur in world units at any size.
    f.shadowRadius = (light ? light->shadowSoftness : 2.5f) * static_cast<float>(level.shadowMapSize) / 2048.0f;
  }

  /// The frame's shared values and overlays into `key`; each item into the dirty region.
  void BuildKey(int w, int h, Quality q, bool hasCamera) {
    key.Clear();
    const FrameShared& f = shared;
    key.Add(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint64_t>(h));
    key.Add(static_cast<std::uint64_t>(q)), key.Add(hasCamera ? 1 : 0), key.Add(f.shadows ? 1 : 0);
    key.Add(f.viewProj), key.Add(f.lightViewProj), key.Add(f.lightDir), key.Add(f.lightColor);
    key.Add(f.ambSky), key.Add(f.ambGround), key.Add(f.camPos), key.Add(f.skyTop), key.Add(f.skyBottom);
    const float s[2] = {f.shadowStrength, f.shadowRadius};
    key.Floats(s, 2);
    dirty.Begin();
    floorY = 1e30f;
    for (auto* list : {&opaque, &transparent})
      for (auto& it : *list) {
        itemKey.Clear();
        itemKey.Item(it);
        floorY = std::min(floorY, it.lo.y);
        it.hash = itemKey.Hash(0);
        dirty.Add({it.owner, it.slot, it.hash, it.lo, it.hi, it.caster});
      }
  }
  float floorY = 0.0f;

  void DrawSky() {
    // With the depth test off GL writes no depth either, so the sky never hides what is drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(sky);
    glUniform3fv(skyTop, 1, &shared.skyTop[0]);
    glUniform3fv(skyBottom, 1, &shared.skyBottom[0]);
    // The three vertices use no buffers, but a core profile still requires a vertex array to be
    // bound for the draw.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void BeginScene() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z, so outward faces arrive clockwise
    ++frameNo;
  }

  void EndScene() {
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
  }

  void DrawScene(const PixelRect& area) {
    BeginScene();
    DrawItems(opaque, area, Which::Live);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against opaque depth but leave none of their own, so one
    // cannot cut out another behind it. The mask is restored afterwards because it also governs
    // depth clears.
    glDepthMask(GL_FALSE);
    DrawItems(transparent, area, Which::Live);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    EndScene();
  }

  /// Which opaque items the backdrop holds now, and its areas that must be drawn again for it.
  std::optional<std::vector<PixelRect>> ChooseStill(int w, int h) {
    // Filled in the order of opaque, since the flags that come back in still are matched to the
    // items by index.
    held.clear();
    for (const auto& it : opaque) held.push_back({it.owner, it.slot, it.hash, it.lo, it.hi, false});
    Key k;
    const FrameShared& f = shared;
    // The light box matrix, tap count and shadow radius are left out because backdrop.Draw()
    // receives them each time. A moving caster can therefore change the shadows on held items
    // without making their stored colours stale. What is hashed here is baked into those colours.
    k.Add(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint64_t>(h)), k.Add(f.shadows ? 1 : 0);
    k.Add(f.viewProj), k.Add(f.lightDir), k.Add(f.lightColor), k.Add(f.ambSky), k.Add(f.ambGround);
    k.Add(f.camPos), k.Add(f.skyTop), k.Add(f.skyBottom);
    k.Floats(&f.shadowStrength, 1);
    auto stale = backdrop.Choose(held, k.Hash(0), f.viewProj, still);
    for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i].still = still[i] != 0;
    return stale;
  }

  /// The backdrop inside `areas`: the sky, then the items it holds as dark and bright colours.
  void DrawBackdrop(const std::vector<PixelRect>& areas, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, backdrop.fbo());
    glViewport(0, 0, w, h);
    glEnable(GL_SCISSOR_TEST);
    const GLenum first = GL_COLOR_ATTACHMENT0, both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    const float skyMark[] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (const PixelRect& a : areas) {
      glScissor(a.x, a.y, a.z - a.x, a.w - a.y);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      // Index 1 means the second draw buffer, so this clear has to come while both are enabled.
      // The sky is then limited to the first attachment, which leaves the mark in the second until
      // a held item covers it.
      glClearBufferfv(GL_COLOR, 1, skyMark);
      glDrawBuffers(1, &first);
      DrawSky();
      glDrawBuffers(2, both);
      BeginScene();
      DrawItems(opaque, a, Which::Still);
      EndScene();
    }
    glDisable(GL_SCISSOR_TEST);
  }

  /// Inside `areas` (frame pixels; the rest keeps last frame's pixels): the scene straight
  /// into the frame when it needs neither samples nor scaling, else into its own target and
  /// composed into the frame. Then the overlays, at full size.
  void Draw(int w, int h, const QualityLevel& level, bool hasCamera, bool useBackdrop,
            const std::vector<PixelRect>& areas) {
    const int sw = std::max(1, static_cast<int>(std::lround(w * level.resolutionScale)));
    const int sh = std::max(1, static_cast<int>(std::lround(h * level.resolutionScale)));
    const bool multi = level.msaaSamples > 1, direct = !multi && sw == w && sh == h;
    frame.Resize(w, h, 1, direct, true);
    if (direct)
      sceneTarget.Release();
    else
      sceneTarget.Resize(sw, sh, level.msaaSamples, true, !multi);
    if (multi)
      resolved.Resize(sw, sh, 1, false, true);
    else
      resolved.Release();
    if (shared.shadows) DrawShadows(shared.lightViewProj, level.shadowMapSize);
    for (auto* list : {&opaque, &transparent})
      for (auto& it : *list)
        it.screen = PixelBox(shared.viewProj, it.lo, it.hi, sw, sh).value_or(PixelRect(0, 0, sw, sh));
    // A backdrop wherever the scene is drawn without samples, at the scene's size.
    const bool behind = useBackdrop && !multi && hasCamera && backdrop.Resize(sw, sh);
    if (behind) {
      const auto stale = ChooseStill(sw, sh);
      if (!stale || !stale->empty()) DrawBackdrop(stale ? *stale : std::vector<PixelRect>{{0, 0, sw, sh}}, sw, sh);
    } else {
      backdrop.Reset();
      for (auto& it : opaque) it.still = false;
    }
    const std::vector<PixelRect> sceneAreas = ScenePixels(areas, w, h, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? frame.fbo : sceneTarget.fbo);
    glViewport(0, 0, sw, sh);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shared.shadows ? shadow.depth : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& sa : sceneAreas) {
      glScissor(sa.x, sa.y, sa.z - sa.x, sa.w - sa.y);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      if (behind)
        backdrop.Draw(shared.shadows ? shared.shadowTaps : 0, shared.viewProj, shared.lightViewProj,
                      shared.shadowRadius);
      else
        DrawSky();
      if (hasCamera) DrawScene(sa);
    }
    glDisable(GL_SCISSOR_TEST);
    if (!direct) Compose(areas, sceneAreas, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    std::vector<glm::ivec4> scissors;
    for (const PixelRect& a : areas) scissors.push_back({a.x, a.y, a.z - a.x, a.w - a.y});
    painter.Submit(scissors);
  }

  /// The scene's target into the frame inside `areas`. Samples are resolved into a texture
  /// of their own first: a resolve may write the whole target whatever rectangle it is
  /// given (Chromium's WebGL on SwiftShader does), which only a copy of the scene can take.
  void Compose(const std::vector<PixelRect>& areas, const std::vector<PixelRect>& sceneAreas, int w, int h) {
    GLuint picture = sceneTarget.color;
    if (sceneTarget.samples > 1) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
      for (const PixelRect& sa : sceneAreas)
        glBlitFramebuffer(sa.x, sa.y, sa.z, sa.w, sa.x, sa.y, sa.z, sa.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      picture = resolved.color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(compose);
    glUniform2f(composeTarget, static_cast<float>(w), static_cast<float>(h));
    glUniform1i(composeSame, sceneTarget.width == w && sceneTarget.height == h ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(emptyVao);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& a : areas) {
      glScissor(a.x, a.y, a.z - a.x, a.w - a.y);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);  // never read while its target is drawn into
  }

  /// Frame areas in the scene's pixels: the same when unscaled; else widened by a pixel, so
  /// the scaled copy's filtering finds its neighbours drawn.
  static std::vector<PixelRect> ScenePixels(const std::vector<PixelRect>& areas, int w, int h, int sw, int sh) {
    if (sw == w && sh == h) return areas;
    const float kx = static_cast<float>(sw) / w, ky = static_cast<float>(sh) / h;
    std::vector<PixelRect> out;
    for (const PixelRect& a : areas) {
      // With a frame 1280 wide and a scene 960 wide, an area from x = 10 to 21 maps to 7.5 to
      // 15.75 and becomes 6 to 17. The clamp keeps areas at the border inside the target.
      const PixelRect sa{static_cast<int>(std::floor(a.x * kx)) - 1, static_cast<int>(std::floor(a.y * ky)) - 1,
                         static_cast<int>(std::ceil(a.z * kx)) + 1, static_cast<int>(std::ceil(a.w * ky)) + 1};
      out.push_back(glm::clamp(sa, PixelRect(0), PixelRect(sw, sh, sw, sh)));
    }
    return out;
  }

  /// The frame's `areas` to the window (only those where it keeps its picture between
  /// frames: Window::swapsParts).
  void Present(const std::vector<PixelRect>& areas) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const PixelRect& a : areas)
      glBlitFramebuffer(a.x, a.y, a.z, a.w, a.x, a.y, a.z, a.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

Renderer::Renderer() = default;
// Defined here because destroying impl_ needs the complete Impl type.
Renderer::~Renderer() = default;

Renderer& Renderer::Install(const RenderSettings& settings) {
  eng::Engine& e = eng::Engine::Current();
  Renderer& r = e.Service<Renderer>();
  // A second call returns the running renderer with its first settings and adds no second hook.
  // After a failed start impl_ is still null, so a later call tries again.
  if (r.impl_) return r;
  r.settings_ = settings;
  auto impl = std::make_unique<Impl>();
  std::string error;
  if (!Window::ContextAlive() || !impl->Init(&error)) {
    eng::Debug::Log("Renderer: cannot start (" + (error.empty() ? std::string("no GL context") : error) + ")");
    return r;
  }
  const Quality start = settings.quality == Quality::Auto ? impl->starting : settings.quality;
  impl->governor = QualityGovernor(start);
  r.impl_ = std::move(impl);
  e.AddHook(eng::Phase::Render, 0, [&r] {
    if (r.drawing_) r.Frame(false);
  });
  return r;
}

Renderer* Renderer::Find() {
  if (!eng::Engine::HasCurrent()) return nullptr;
  Renderer* r = eng::Engine::Current().FindService<Renderer>();
  return r && r->ready() ? r : nullptr;
}

bool Renderer::ready() const { return impl_ != nullptr && Window::ContextAlive(); }

int Renderer::itemsHeld() const {
  if (!impl_) return 0;
  return static_cast<int>(
      std::count_if(impl_->opaque.begin(), impl_->opaque.end(), [](const DrawItem& it) { return it.still; }));
}

Quality Renderer::quality() const { return impl_ ? impl_->governor.level() : Quality::High; }

int Renderer::AddOverlay(int order, Overlay fn) {
  if (!impl_) return -1;
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer overlay.
  const int id = impl_->nextOverlay++;
  impl_->overlays[id] = {order, std::move(fn)};
  return id;
}

void Renderer::RemoveOverlay(int id) {
  if (impl_) impl_->overlays.erase(id);
}

void Renderer::RenderFrame() { Frame(true); }

void Renderer::Frame(bool force) {
  if (!ready()) return;
  Impl& im = *impl_;
  const int w = std::max(1, eng::Screen::width()), h = std::max(1, eng::Screen::height());
  const Quality q = im.governor.level();
  const bool adaptive = settings_.adaptive && settings_.quality == Quality::Auto;
  QualityLevel level = LevelOf(q);
  const float ownScale = level.resolutionScale;
  if (adaptive) level.resolutionScale *= im.resolution.scale();
  Camera* cam = Camera::main();
  im.casters.clear();
  im.opaque.clear();
  im.transparent.clear();
  if (cam) im.Collect(cam->transform().position());
  im.Prepare(cam, Light::main(), settings_, level);
  std::vector<std::pair<int, int>> order;
  for (auto& [id, entry] : im.overlays) order.push_back({entry.first, id});
  std::sort(order.begin(), order.end());
  im.painter.Begin(w, h);
  for (auto [ord, id] : order) {
    auto it = im.overlays.find(id);
    if (it != im.overlays.end()) it->second.second(im.painter);
  }
  im.BuildKey(w, h, q, cam != nullptr);
  auto region = im.dirty.Finish(im.shared.viewProj, im.shared.lightDir, im.floorY, w, h);
  // The overlays join the scene's dirty region: only the pixels their changed quads cover.
  const auto painted = im.painter.Changes();
  if (region && painted && !painted->empty()) {
    for (const glm::ivec4& r : *painted) {
      const PixelRect c = glm::clamp(r, PixelRect(0), PixelRect(w, h, w, h));
      if (c.x < c.z && c.y < c.w) region->push_back(c);
    }
    region = MergeRects(std::move(*region), DirtyRegion::kPassPixels, DirtyRegion::kMostRects);
  }
  bool whole = force || requested_ || !region || !painted || im.key.words != im.lastKey.words || im.frame.fbo == 0;
  const Clock::time_point now = Clock::now();
  const bool still = !whole && region->empty();
  // A picture drawn smaller than the level's own scale while things moved is drawn once more
  // at that scale when they have stopped, so a board at rest is sharp; the next change goes
  // back to the scale the frame times allow.
  const bool sharpen = still && adaptive && im.drawnScale < ownScale && now - im.lastMotion >= kSharpenAfter;
  if (still && !sharpen) {
    drewLast_ = im.lastPhaseDrew = false;
    ++framesSkipped_;
    return;
  }
  if (sharpen) level.resolutionScale = ownScale;
  whole = whole || level.resolutionScale != im.drawnScale;
  im.drawnScale = level.resolutionScale;
  if (!sharpen) im.lastMotion = now;
  requested_ = false;
  std::swap(im.key, im.lastKey);
  im.painter.Keep();
  lastAreas_ = whole ? std::vector<PixelRect>{{0, 0, w, h}} : *region;
  im.Draw(w, h, level, cam != nullptr, settings_.backdrop, lastAreas_);
  if (settings_.present) im.Present(settings_.presentParts ? lastAreas_ : std::vector<PixelRect>{{0, 0, w, h}});
  ++framesDrawn_;
  drewLast_ = true;
  if (adaptive && im.lastPhaseDrew) Adapt(std::chrono::duration<double>(now - im.lastDrawn).count());
  im.lastDrawn = now;
  im.lastPhaseDrew = !force && !sharpen;  // a sharpened frame is no measure of the governed scale
}

void Renderer::Adapt(double seconds) {
  Impl& im = *impl_;
  if (im.governor.Record(seconds)) {
    eng::Debug::Log(std::string("Renderer: quality ") + QualityName(im.governor.level()));
    im.resolution.Restart();  // its times were taken at the level before
  } else if (im.resolution.Record(seconds)) {
    eng::Debug::Log("Renderer: scene at " + std::to_string(sceneScale()) + " of the frame's size");
  }
}

float Renderer::sceneScale() const {
  if (!impl_) return 1.0f;
  const bool adaptive = settings_.adaptive && settings_.quality == Quality::Auto;
  return LevelOf(impl_->governor.level()).resolutionScale * (adaptive ? impl_->resolution.scale() : 1.0f);
}

glm::u8vec4 Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // Rows run from the top, four bytes per pixel: in a picture 100 wide, x = 3 and y = 2 start at
  // byte 812.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Picture Renderer::Capture() const {
  Picture p;
  // A picture of width 0 tells the caller that there is nothing to read. Pixels come from the
  // frame target, so this works when presenting is turned off.
  if (!ready() || !impl_->frame.fbo) return p;
  p.width = impl_->frame.width;
  p.height = impl_->frame.height;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(p.width) * p.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->frame.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  p.rgba.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(p.width) * 4;
  for (int y = 0; y < p.height; ++y)  // GL rows start at the bottom
    std::copy_n(&rows[(p.height - 1 - y) * stride], stride, &p.rgba[y * stride]);
  // Blending also changes the frame's alpha: a half-transparent item over an opaque pixel leaves
  // 0.75, about 191. Forcing 255 keeps the saved picture from being see-through there.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

bool Renderer::Screenshot(const std::string& path, std::string* error) const {
  const Picture p = Capture();
  if (p.width == 0) {
    if (error) *error = "no frame has been drawn";
    return false;
  }
  // The last argument is the row length in bytes; the writer returns 0 on failure.
  if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace gfx
