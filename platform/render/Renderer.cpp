// The frame: sky, shadow map from the directional light, lit meshes (opaque, then
// transparent back to front) into a multisampled target, overlays, then the resolve to the
// window. Frames are drawn at eng::Screen's size, which the window keeps current.
#include "platform/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlPainter.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/Window.h"

namespace gfx {

namespace {

struct DrawItem {
  const Mesh* mesh;
  GpuMesh* gpu;
  SubMesh range;
  const Material* material;
  glm::mat4 model;
  glm::vec3 scale;
  bool receive;
  float distance;
};

struct SceneUniforms {
  GLint model, normalMat, viewProj, lightViewProj, color, color2, look, scale, gloss, emission, objectScale,
      lightDir, lightColor, ambSky, ambGround, camPos, skyTop, skyBottom, shadowStrength, shadowRadius, receive,
      shadowOn, shadowMap;
  void Find(GLuint p) {
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    model = u("uModel"), normalMat = u("uNormalMat"), viewProj = u("uViewProj"), lightViewProj = u("uLightViewProj");
    color = u("uColor"), color2 = u("uColor2"), look = u("uLook"), scale = u("uScale"), gloss = u("uGloss");
    emission = u("uEmission"), objectScale = u("uObjectScale"), lightDir = u("uLightDir");
    lightColor = u("uLightColor"), ambSky = u("uAmbSky"), ambGround = u("uAmbGround"), camPos = u("uCamPos");
    skyTop = u("uSkyTop"), skyBottom = u("uSkyBottom"), shadowStrength = u("uShadowStrength");
    shadowRadius = u("uShadowRadius"), receive = u("uReceive"), shadowOn = u("uShadowOn");
    shadowMap = u("uShadowMap");
  }
};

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
  GLuint scene = 0, depth = 0, sky = 0, emptyVao = 0;
  SceneUniforms su{};
  GLint depthModel = -1, depthLvp = -1, skyTop = -1, skyBottom = -1;
  RenderTarget target, resolved;
  ShadowTarget shadow;
  GlPainter painter;
  std::map<int, std::pair<int, Overlay>> overlays;  // id -> (order, fn)
  int nextOverlay = 1;
  std::vector<DrawItem> opaque, transparent;

  bool Init(std::string* error) {
    scene = BuildProgram(shaders::kSceneVertex, shaders::kSceneFragment, error);
    depth = scene ? BuildProgram(shaders::kDepthVertex, shaders::kDepthFragment, error) : 0;
    sky = depth ? BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, error) : 0;
    if (!sky || !painter.Init(error)) return false;
    su.Find(scene);
    depthModel = glGetUniformLocation(depth, "uModel");
    depthLvp = glGetUniformLocation(depth, "uLightViewProj");
    skyTop = glGetUniformLocation(sky, "uTop");
    skyBottom = glGetUniformLocation(sky, "uBottom");
    glGenVertexArrays(1, &emptyVao);
    return true;
  }

  ~Impl() {
    if (!Window::ContextAlive()) return;
    glDeleteProgram(scene);
    glDeleteProgram(depth);
    glDeleteProgram(sky);
    glDeleteVertexArrays(1, &emptyVao);
  }

  void Collect(glm::vec3 camPos) {
    opaque.clear();
    transparent.clear();
    for (auto& o : eng::Engine::Current().objects()) {
      if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
      for (auto& c : o->components()) {
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        if (!r || !r->enabled() || r->IsDestroyed() || !r->mesh) continue;
        GpuMesh* g = Upload(*r->mesh);
        if (!g) continue;
        const glm::mat4 model = o->transform().localToWorld();
        const glm::vec3 scale = o->transform().lossyScale();
        const float dist = glm::length(glm::vec3(model[3]) - camPos);
        const auto& mats = r->sharedMaterials();
        const int slots = std::min(static_cast<int>(mats.size()), r->mesh->subMeshCount());
        for (int i = 0; i < slots; ++i) {
          if (!mats[i]) continue;
          DrawItem item{r->mesh.get(), g, r->mesh->subMesh(i), mats[i].get(), model, scale, r->receiveShadows, dist};
          (mats[i]->color.a < 0.999f ? transparent : opaque).push_back(item);
          if (r->castShadows && i == 0) casters.push_back(item);
        }
      }
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  }
  std::vector<DrawItem> casters;

  // Fits an orthographic light box around the casters, deep enough to reach every receiver.
  glm::mat4 LightMatrix(glm::vec3 dir) const {
    glm::vec3 lo(1e30f), hi(-1e30f), allLo(1e30f), allHi(-1e30f);
    for (const auto& c : casters) WorldBounds(*c.mesh, c.model, lo, hi);
    for (const auto& c : opaque) WorldBounds(*c.mesh, c.model, allLo, allHi);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float reach = glm::length(glm::max(hi, allHi) - glm::min(lo, allLo)) + 1.0f;
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(centre - dir * reach, centre, up);
    glm::vec3 llo(1e30f), lhi(-1e30f);
    for (const auto& c : casters) {
      WorldBounds(*c.mesh, view * c.model, llo, lhi);
    }
    const float margin = 0.05f * std::max(lhi.x - llo.x, lhi.y - llo.y) + 0.05f;
    // View space looks down -z: near is the largest z of the casters.
    return glm::ortho(llo.x - margin, lhi.x + margin, llo.y - margin, lhi.y + margin, -lhi.z - 0.5f,
                      2.0f * reach) * view;
  }

  void DrawShadows(const glm::mat4& lvp, int size) {
    shadow.Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth);
    glUniformMatrix4fv(depthLvp, 1, GL_FALSE, &lvp[0][0]);
    for (const auto& c : casters) {
      glUniformMatrix4fv(depthModel, 1, GL_FALSE, &c.model[0][0]);
      glBindVertexArray(c.gpu->vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.range.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(c.range.first) * 4));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  void DrawItems(const std::vector<DrawItem>& items) {
    for (const auto& it : items) {
      const Material& m = *it.material;
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
      glUniformMatrix4fv(su.model, 1, GL_FALSE, &it.model[0][0]);
      glUniformMatrix3fv(su.normalMat, 1, GL_FALSE, &nm[0][0]);
      glUniform4fv(su.color, 1, &m.color[0]);
      glUniform4fv(su.color2, 1, &m.secondaryColor[0]);
      glUniform1i(su.look, static_cast<int>(m.look));
      glUniform1f(su.scale, m.patternScale);
      glUniform1f(su.gloss, m.glossiness);
      glUniform1f(su.emission, m.emission);
      glUniform3fv(su.objectScale, 1, &it.scale[0]);
      glUniform1i(su.receive, it.receive ? 1 : 0);
      glBindVertexArray(it.gpu->vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.range.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(it.range.first) * 4));
    }
  }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Renderer& Renderer::Install(const RenderSettings& settings) {
  eng::Engine& e = eng::Engine::Current();
  Renderer& r = e.Service<Renderer>();
  if (r.impl_) return r;
  r.settings_ = settings;
  auto impl = std::make_unique<Impl>();
  std::string error;
  if (!Window::ContextAlive() || !impl->Init(&error)) {
    eng::Debug::Log("Renderer: cannot start (" + (error.empty() ? std::string("no GL context") : error) + ")");
    return r;
  }
  r.impl_ = std::move(impl);
  e.AddHook(eng::Phase::Render, 0, [&r] {
    if (r.drawing_) r.RenderFrame();
  });
  return r;
}

Renderer* Renderer::Find() {
  if (!eng::Engine::HasCurrent()) return nullptr;
  Renderer* r = eng::Engine::Current().FindService<Renderer>();
  return r && r->ready() ? r : nullptr;
}

bool Renderer::ready() const { return impl_ != nullptr && Window::ContextAlive(); }

int Renderer::AddOverlay(int order, Overlay fn) {
  if (!impl_) return -1;
  const int id = impl_->nextOverlay++;
  impl_->overlays[id] = {order, std::move(fn)};
  return id;
}

void Renderer::RemoveOverlay(int id) {
  if (impl_) impl_->overlays.erase(id);
}

void Renderer::RenderFrame() {
  if (!ready()) return;
  Impl& im = *impl_;
  const int w = std::max(1, eng::Screen::width()), h = std::max(1, eng::Screen::height());
  im.target.Resize(w, h, std::max(1, settings_.msaaSamples), true, false);
  im.resolved.Resize(w, h, 1, false, true);
  Camera* cam = Camera::main();
  Light* light = Light::main();
  const glm::vec3 camPos = cam ? cam->transform().position() : glm::vec3(0.0f);
  im.casters.clear();
  if (cam) im.Collect(camPos);

  const glm::vec3 dir = light ? light->direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  const bool shadows = settings_.shadows && !im.casters.empty() && (!light || light->shadowStrength > 0.0f);
  const glm::mat4 lvp = shadows ? im.LightMatrix(dir) : glm::mat4(1.0f);
  if (shadows) im.DrawShadows(lvp, settings_.shadowMapSize);

  glBindFramebuffer(GL_FRAMEBUFFER, im.target.fbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const glm::vec3 top = cam ? glm::vec3(cam->backgroundColor) : glm::vec3(0.55f, 0.78f, 0.92f);
  const glm::vec3 bottom = cam ? glm::vec3(cam->backgroundColorBottom) : glm::vec3(0.93f, 0.96f, 0.98f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(im.sky);
  glUniform3fv(im.skyTop, 1, &top[0]);
  glUniform3fv(im.skyBottom, 1, &bottom[0]);
  glBindVertexArray(im.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  if (cam) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z, so outward faces arrive clockwise
    glUseProgram(im.scene);
    const glm::mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
    glUniformMatrix4fv(im.su.viewProj, 1, GL_FALSE, &vp[0][0]);
    glUniformMatrix4fv(im.su.lightViewProj, 1, GL_FALSE, &lvp[0][0]);
    const glm::vec3 lc = light ? light->color * light->intensity : glm::vec3(1.0f);
    const glm::vec3 sky = light ? light->ambientSky : glm::vec3(0.62f, 0.68f, 0.78f);
    const glm::vec3 ground = light ? light->ambientGround : glm::vec3(0.42f, 0.38f, 0.36f);
    glUniform3fv(im.su.lightDir, 1, &dir[0]);
    glUniform3fv(im.su.lightColor, 1, &lc[0]);
    glUniform3fv(im.su.ambSky, 1, &sky[0]);
    glUniform3fv(im.su.ambGround, 1, &ground[0]);
    glUniform3fv(im.su.camPos, 1, &camPos[0]);
    glUniform3fv(im.su.skyTop, 1, &top[0]);
    glUniform3fv(im.su.skyBottom, 1, &bottom[0]);
    glUniform1f(im.su.shadowStrength, light ? light->shadowStrength : 0.55f);
    glUniform1f(im.su.shadowRadius, light ? light->shadowSoftness : 2.5f);
    glUniform1i(im.su.shadowOn, shadows ? 1 : 0);
    glUniform1i(im.su.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? im.shadow.depth : 0);
    glActiveTexture(GL_TEXTURE0);
    im.DrawItems(im.opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    im.DrawItems(im.transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
  }

  std::vector<std::pair<int, int>> order;
  for (auto& [id, entry] : im.overlays) order.push_back({entry.first, id});
  std::sort(order.begin(), order.end());
  im.painter.Begin(w, h);
  for (auto [ord, id] : order) {
    auto it = im.overlays.find(id);
    if (it != im.overlays.end()) it->second.second(im.painter);
  }
  im.painter.End();

  glBindFramebuffer(GL_READ_FRAMEBUFFER, im.target.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, im.resolved.fbo);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, im.resolved.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++framesDrawn_;
}

glm::u8vec4 Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Picture Renderer::Capture() const {
  Picture p;
  if (!ready() || !impl_->resolved.fbo) return p;
  p.width = impl_->resolved.width;
  p.height = impl_->resolved.height;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(p.width) * p.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->resolved.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  p.rgba.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(p.width) * 4;
  for (int y = 0; y < p.height; ++y)  // GL rows start at the bottom
    std::copy_n(&rows[(p.height - 1 - y) * stride], stride, &p.rgba[y * stride]);
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

bool Renderer::Screenshot(const std::string& path, std::string* error) const {
  const Picture p = Capture();
  if (p.width == 0) {
    if (error) *error = "no frame has been drawn";
    return false;
  }
  if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace gfx
