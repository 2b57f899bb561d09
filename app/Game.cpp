#include "app/Game.h"

#include <cstdio>
#include <filesystem>

#include "app/Paths.h"
#include "app/Script.h"
#include "content/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

namespace app {

namespace {

void Error(const std::string& line) { std::fprintf(stderr, "loose-ends: %s\n", line.c_str()); }

void ApplyProcessSettings(const Options& o, const content::Content& c) {
  eng::Debug::SetForceOutput(o.log);
  if (o.seed) eng::Random::Seed(*o.seed);
  eng::Application::SetIdentifier(c.game.packageIdentifier);
  if (o.offline) eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  eng::Screen::SetSize(o.width, o.height);
}

}  // namespace

int Run(const Options& o, const std::string& argv0) {
  const std::string contentDir = ResolveContentDir(o.contentDir, argv0);
  content::Content content;
  try {
    content = content::LoadContent(contentDir);
  } catch (const content::DataError& e) {
    Error(e.what());
    return 2;
  }
  std::vector<ScriptEvent> script;
  if (!o.script.empty()) {
    auto parsed = LoadScript(o.script, o.height);
    if (!parsed.error.empty()) {
      Error(parsed.error);
      return 2;
    }
    script = std::move(parsed.events);
  }

  const std::string dataDir = ResolveDataDir(o.dataDir);
  auto& prefs = eng::Prefs::Open(dataDir);
  if (!prefs.message().empty()) Error(prefs.message());
  ApplyProcessSettings(o, content);

  eng::Engine engine;
  engine.SetBuildList(content::BuildList(content));
  if (engine.buildList().empty()) {
    Error("no scenes are built yet; running an empty build list");
  } else {
    engine.LoadSceneNow(0);
  }

  size_t nextScriptEvent = 0;
  for (long frame = 0; !o.frames || frame < o.frames; ++frame) {
    FeedScript(script, nextScriptEvent, engine.unscaledTime());
    engine.Step(o.fixedDt);
    if (eng::Application::quitRequested()) break;
  }
  eng::Prefs::Close();
  return 0;
}

}  // namespace app
