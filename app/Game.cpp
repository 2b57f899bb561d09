#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include <unistd.h>

#include "ads/AdInspector.h"
#include "ads/TestNetwork.h"
#include "app/Page.h"
#include "app/Paths.h"
#include "app/SceneDump.h"
#include "app/Script.h"
#include "app/Signals.h"
#include "content/AdsObjects.h"
#include "content/Content.h"
#include "content/FpsReadout.h"
#include "content/PointerRays.h"
#include "content/Scenes.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "foundation/SaveRanges.h"
#include "menus/RequestExit.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Sounds.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Threads.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "tools/AutoPlay.h"
#include "tools/Bot.h"
#include "tools/LevelChecker.h"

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

gfx::WindowSettings WindowSettingsFrom(const Options& o) {
  gfx::WindowSettings w;
  w.width = o.width;
  w.height = o.height;
  w.headless = o.headless;
  return w;
}

/// --quality pins the drawing quality and keeps it in the save ("auto" lets it adapt again);
/// without it the saved choice holds (the save's range check has already turned a value that
/// names no quality into auto).
gfx::Quality ChooseQuality(const Options& o) {
  gfx::Quality q = static_cast<gfx::Quality>(eng::Prefs::GetInt(Keys::RenderQuality, 0));
  if (const auto given = gfx::ParseQuality(o.quality)) {
    q = *given;
    eng::Prefs::SetInt(Keys::RenderQuality, static_cast<int32_t>(q));
  }
  eng::Debug::Log(std::string("Drawing quality: ") + gfx::QualityName(q) +
                  (q == gfx::Quality::Auto ? "" : " (pinned)"));
  return q;
}

gfx::RenderSettings RenderSettingsFrom(const Options& o, gfx::Quality quality, const gfx::Window& window) {
  gfx::RenderSettings r;
  r.quality = quality;
  r.adaptive = r.quality == gfx::Quality::Auto;
  r.present = !o.headless;
  r.presentParts = window.swapsParts();
  return r;
}

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

/// Real frame times in a window (clamped so a stall is one long frame), fixed ones headless.
class FrameClock {
 public:
  explicit FrameClock(double fixed) : fixed_(fixed), last_(std::chrono::steady_clock::now()) {}
  double Next() {
    if (fixed_ > 0) return fixed_;
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.0, 0.25);
  }

 private:
  double fixed_;
  std::chrono::steady_clock::time_point last_;
};

/// A browser runs the start-up as one task unless it is given turns, and a phone's page then
/// answers no touch and paints nothing for a long stretch: the start-up gives it one between
/// its parts once a few milliseconds have passed (on the desktop a turn is nothing).
class Turns {
 public:
  void Take() {
    if (Seconds() - since_ < kSlice) return;
    page::GiveTurn();
    since_ = Seconds();
  }

 private:
  static constexpr double kSlice = 0.005;
  double since_ = Seconds();
};

/// The sounds the first scene takes built, made a note at a time.
void BuildFirstSounds(Turns& turns) {
  for (const audio::Sound s : content::SoundsTakenAtOnce()) {
    audio::SoundBuild build(s);
    while (!build.Step()) turns.Take();
    turns.Take();
  }
}

/// The glyphs of the first scene's texts, drawn ahead where there are no threads (a browser):
/// its first frame would draw them all in one go.
void DrawFirstGlyphs(const eng::Engine& engine, Turns& turns) {
  if constexpr (eng::kHasThreads) return;
  for (const eng::GameObject* o : engine.AllObjects()) {
    const auto* text = o->GetComponent<ui::Text>();
    ui::Font* font = text && o->activeInHierarchy() ? ui::Font::Get(text->bold) : nullptr;
    if (!font) continue;
    for (const char32_t c : ui::DecodeUtf8(text->text)) {
      font->GetGlyph(c);
      turns.Take();
    }
  }
}

/// --screenshot: at --screenshot-at seconds of game time, or after the last frame.
class Screenshotter {
 public:
  explicit Screenshotter(const Options& o) : path_(o.screenshot), at_(o.screenshotAt) {}
  void AfterFrame(double gameTime) {
    if (path_.empty() || taken_ || at_ < 0 || gameTime + 1e-9 < at_) return;
    Take();
  }
  bool Finish() {
    if (path_.empty() || taken_) return ok_;
    Take();
    return ok_;
  }

 private:
  void Take() {
    taken_ = true;
    auto* renderer = gfx::Renderer::Find();
    if (renderer) renderer->RenderFrame();  // a picture asked for is drawn, changed or not
    std::string error = "nothing was rendered";
    ok_ = renderer && renderer->Screenshot(path_, &error);
    if (!ok_) Error("cannot write screenshot " + path_ + ": " + error);
  }
  std::string path_;
  double at_;
  bool taken_ = false, ok_ = true;
};

/// What the ranges of the save's values depend on in the content.
SaveRanges::Limits SaveLimitsOf(const content::Content& c) {
  return {static_cast<int32_t>(c.levels.size()), {c.store.ropes.prefix, c.store.pins.prefix, c.store.boards.prefix}};
}

/// One line per save already on disk, written straight to the descriptor so a kill right
/// after it cannot lose a line that was reported; the lines of a batch go in one write, so a
/// kill cannot report half of what reached the disk together.
void TraceSaves() {
  eng::Prefs::SetSavedListener([](const eng::Prefs::SavedValues& saved) {
    std::string lines;
    for (const auto& [key, value] : saved) lines += "saved " + key + " " + std::to_string(value) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, lines.data(), lines.size());
  });
}

/// A level opened directly skips the start scene and the menu, which place the analytics
/// check and the ads manager: placed here, before the first scene, when the player agreed on
/// the consent panel at an earlier launch; otherwise nothing may ask for an ad or send an
/// event, and the log says why. Returns whether the analytics check was placed.
bool PlaceAdsForDirectLevel(const content::Content& c) {
  if (eng::Prefs::GetInt(Keys::AdsConsent, 0) == 1) {
    content::PlaceAnalyticsCheck();
    content::PlaceAdsManager(c);
    return true;
  }
  eng::Debug::Log(
      "--level: no ads and no analytics in this run: consent has not been given "
      "(agree once on the start screen, then --level shows ads)");
  return false;
}

bool HasScene(const eng::Engine& engine, const std::string& name) {
  const auto& list = engine.buildList();
  return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.name == name; });
}

/// --level N opens its level once the analytics check has answered, as a level opened from
/// the menu does, so the level's start event is sent the same way (a few frames' wait).
class DirectLevel {
 public:
  DirectLevel(const std::optional<int>& level, bool waitForAnalytics)
      : pending_(level.has_value()), level_(level.value_or(0)), wait_(waitForAnalytics) {}
  void BeforeFrame(eng::Engine& engine) {
    if (!pending_ || (wait_ && !analytics::Analytics::Get().answered())) return;
    pending_ = false;
    tools::OpenLevel(engine, level_);
  }

 private:
  bool pending_;
  int level_;
  bool wait_;
};

/// --script's events; false, with the fault said, for a file that does not read.
bool ReadScript(const Options& o, std::vector<ScriptEvent>& script) {
  if (o.script.empty()) return true;
  auto parsed = LoadScript(o.script, o.height);
  if (!parsed.error.empty()) {
    Error(parsed.error);
    return false;
  }
  script = std::move(parsed.events);
  return true;
}

/// The test network from --ads (or the content's ads.json) and the ad inspector; false, with
/// the fault said, for a file that does not read.
bool StartAds(const Options& o, const content::Content& content) {
  const std::string adsFile = o.adsConfig.empty() ? content.dir + "/ads.json" : o.adsConfig;
  if (const std::string error = ads::UseTestNetwork(adsFile); !error.empty()) {
    Error(error);
    return false;
  }
  if (o.adInspector) ads::ShowAdInspector(true);
  return true;
}

/// What the first scene's build would do in one go: the sound device, the sounds it takes,
/// then the scene and its glyphs.
void OpenFirstScene(eng::Engine& engine, const content::Content& content, Turns& turns) {
  engine.SetBuildList(content::BuildList(content));
  turns.Take();
  audio::AudioSystem::Get().EnsureOpen();
  turns.Take();
  BuildFirstSounds(turns);
  if (engine.buildList().empty()) {
    Error("no scenes are built yet; running an empty build list");
    return;
  }
  engine.LoadSceneNow(0);
  turns.Take();
  DrawFirstGlyphs(engine, turns);
}

/// The player quit, or the process was asked to end.
bool Ending() {
  if (eng::Application::quitRequested()) return true;
  const int sig = TerminationSignal();
  if (sig) eng::Debug::Log(std::string("Quitting on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
  return sig != 0;
}

/// The frames, until --frames have run or the game ends; whether the screenshot asked for
/// was written.
bool RunFrames(const Options& o, gfx::Window* window, eng::Engine& engine, const std::vector<ScriptEvent>& script,
               DirectLevel& directLevel) {
  FrameClock clock(o.headless ? o.fixedDt : 0.0);
  Screenshotter shot(o);
  SceneDump dump(o.dumpScene);
  size_t nextScriptEvent = 0;
  gfx::FramePacer pacer;
  for (long frame = 0; !o.frames || frame < o.frames; ++frame) {
    const double stepStart = Seconds();
    if (window) window->PumpEvents();
    if (page::Hidden()) {
      clock.Next();  // the time spent hidden is no game time
      continue;
    }
    FeedScript(script, nextScriptEvent, engine.unscaledTime());
    directLevel.BeforeFrame(engine);
    engine.Step(clock.Next());
    const gfx::Renderer* renderer = gfx::Renderer::Find();
    const bool drew = renderer && renderer->drewLastFrame();
    if (window && drew) window->Swap(renderer->lastAreas());
    shot.AfterFrame(engine.time());
    dump.AfterFrame(engine, frame);
    if (Ending()) break;
    // A still game waits for input (or its next look at timers) instead of spinning.
    if (window && !o.headless && nextScriptEvent >= script.size()) {
      const gfx::StepReport step{.drew = drew,
                                 .dueIn = engine.TakeStepWithin(),
                                 .ranFixedStep = engine.fixedStepsRun() > 0,
                                 .ranTimers = engine.timersRun() > 0,
                                 .movesOn = engine.TakeMovesOn()};
      if (const double wait = pacer.AfterStep(step, stepStart, Seconds()); wait > 0.0)
        pacer.Woke(window->WaitEvents(wait));
    }
  }
  return shot.Finish();
}

}  // namespace

// Never inlined: the browser build catches exceptions in this function by its name. The
// content besides the levels when `level` is -1, else that level's file (the start-up gives
// the page a turn between files, which it cannot do inside a function that catches).
[[gnu::noinline]] bool LoadGameContent(const std::string& dir, content::Content& content, int level) {
  try {
    if (level < 0) {
      content = content::LoadContentBesidesLevels(dir);
    } else {
      const std::string file = content::LevelFileName(level);
      content.levels.push_back(content::LoadLevel(content::DataReader::ParseFile(dir, file), file));
    }
    return true;
  } catch (const content::DataError& e) {
    Error(e.what());
    return false;
  }
}

int Run(const Options& o, const std::string& argv0) {
  // A second run in one process (the start-up benchmark) begins as a fresh launch does.
  ResetProcessState();
  Turns turns;
  content::Content content;
  const std::string contentDir = ResolveContentDir(o.contentDir, argv0);
  for (int part = -1; part < content::kLayoutCount; ++part) {
    if (!LoadGameContent(contentDir, content, part)) return 2;
    turns.Take();
  }
  std::vector<ScriptEvent> script;
  if (!ReadScript(o, script)) return 2;

  // The checker plays in engines of its own, with a throwaway save, and draws nothing.
  if (o.checkLevels) return tools::CheckCommand(content, o.level, std::cout, std::cerr, "loose-ends");

  QuitOnTerminationSignals();
  const std::string dataDir = ResolveDataDir(o.dataDir);
  turns.Take();
  auto& prefs = eng::Prefs::Open(dataDir);
  if (!prefs.message().empty()) Error(prefs.message());
  turns.Take();
  SaveRanges::Check(SaveLimitsOf(content));
  ApplyProcessSettings(o, content);
  if (o.traceSaves) TraceSaves();
  const gfx::Quality quality = ChooseQuality(o);

  std::string windowError;
  auto window = gfx::Window::Open(WindowSettingsFrom(o), &windowError);
  if (!window) {
    if (!o.headless) {
      Error("cannot open a window: " + windowError);
      return 1;
    }
    Error("no GL context (" + windowError + "); running without rendering");
  }
  turns.Take();

  // No one hears a headless run, and probing for a sound card there only fills stderr.
  if (o.headless) audio::AudioSystem::SetDefaults({.output = audio::Output::None});
  eng::Engine engine;
  // Events reach analytics.jsonl only once the consent-gated handler finds the service ready.
  analytics::Analytics::Get().Start(dataDir);
  if (window) {
    // Headless, only the frames a screenshot keeps are drawn: on software GL a drawn frame
    // costs a hundred times a simulated one.
    gfx::Renderer::Install(RenderSettingsFrom(o, quality, *window)).SetDrawing(!o.headless);
  }
  turns.Take();
  if (window) {
    window->onCloseRequested = [w = window.get()] {
      menus::RequestExit();
      w->ClearCloseRequest();  // after "Stay", the next close is heard again
    };
  }
  content::AimPointerRaysThroughMainCamera();
  if (window) page::Watch();
  if (!StartAds(o, content)) return 2;
  if (o.fps) content::ShowFPSDisplay();
  OpenFirstScene(engine, content, turns);
  if (o.bot) tools::StartBot({.seed = o.seed.value_or(1)});
  if (o.level && !HasScene(engine, "GamePlay")) {
    Error("--level: the content has no \"GamePlay\" scene");
    return 2;
  }
  DirectLevel directLevel(o.level, o.level && PlaceAdsForDirectLevel(content));
  if (o.autoplay) tools::StartAutoplay(tools::AutoplaySettings::PlayerPace());

  const bool shotOk = RunFrames(o, window.get(), engine, script, directLevel);
  eng::Prefs::Close();
  if (eng::Application::quitRequested()) page::GameEnded();
  return shotOk ? 0 : 1;
}

}  // namespace app
