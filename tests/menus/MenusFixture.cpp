// Launches of the whole game for the menu tests.
#include "tests/menus/MenusFixture.h"

#include <map>

#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "platform/audio/Analysis.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Env.h"

namespace menus_test {

const content::Content& GameContent() {
  static const content::Content c = content::LoadContent(test::ContentDir());
  return c;
}

// Each count gets its own map entry, and std::map never moves its nodes, so a reference returned
// for one count stays valid when others are added.
const content::Content& ContentWithLayouts(int layouts) {
  static std::map<int, content::Content> made;
  auto [it, fresh] = made.try_emplace(layouts);
  if (fresh) {
    it->second = GameContent();
    it->second.levels.clear();
    // The index wraps round the shipped levels: with 3 shipped and 5 asked for, the picks are 0,
    // 1, 2, 0, 1.
    for (int i = 0; i < layouts; ++i)
      it->second.levels.push_back(GameContent().levels[static_cast<size_t>(i) % GameContent().levels.size()]);
  }
  return it->second;
}

Launch::Launch(const std::string& dataDir, double frameTime, const content::Content& content) : frameTime_(frameTime) {
  ResetProcessState();
  test::StartApplication(1);
  eng::Debug::SetLogEnabled(true);
  // The identifier comes from the shipped content even when a test passes its own; `content`
  // reaches only the build list below.
  eng::Application::SetIdentifier(GameContent().game.packageIdentifier);
  eng::Application::SetSleepTimeout(0);
  eng::Input::Reset();
  eng::Screen::SetSize(540, 960);
  eng::Prefs::Open(dataDir);
  engine_ = std::make_unique<eng::Engine>();
  content::AimPointerRaysThroughMainCamera();
  // audio() looks the system up through engine_, so this must come after the engine is made.
  audio().Open({audio::Output::Loopback});
  engine_->SetBuildList(content::BuildList(content));
}

Launch::~Launch() {
  // Left to member destruction, the engine would go only after this body, with the save already
  // closed; the explicit reset ends it first.
  engine_.reset();
  eng::Prefs::Close();
}

void Launch::Seconds(double s) { test::StepSeconds(*engine_, frameTime_, s); }

bool Launch::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  return test::StepUntil(*engine_, frameTime_, done, maxSeconds);
}

bool Launch::ReachScene(const std::string& name, double maxSeconds) {
  return RunUntil([&] { return scene() == name; }, maxSeconds);
}

eng::GameObject* Launch::Find(const std::string& name) const {
  for (eng::GameObject* o : engine_->AllObjects())
    if (o->name() == name) return o;
  return nullptr;
}

bool Launch::Visible(const std::string& name) const {
  eng::GameObject* o = Find(name);
  return o && o->activeInHierarchy();
}

void Launch::Tap(const std::string& name) {
  eng::GameObject* o = Find(name);
  // A failed ASSERT returns from Tap alone, so the calling test runs on unless it checks for a
  // fatal failure.
  ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
  auto* rt = o->GetComponent<ui::RectTransform>();
  ASSERT_TRUE(rt) << name << " has no rect";
  // The point is taken once, so the release lands where the press did even if the object moves
  // during the frame between them.
  const glm::vec2 at = rt->screenRect().center();
  eng::Input::Press(at);
  Frame();
  eng::Input::Release(at);
  Frame();
}

std::vector<std::string> Launch::ClipsPlayedOn(const std::string& object) const {
  std::vector<std::string> out;
  for (const auto& e : engine_->Service<audio::AudioSystem>().played())
    if (e.object == object) out.push_back(e.clip);
  return out;
}

float Launch::HeardRms(double seconds) {
  // Marking the mix position before stepping keeps earlier sound out of the measurement; the game
  // itself also advances by `seconds`.
  const int64_t start = audio().mixFrames();
  Seconds(seconds);
  return audio::Rms(audio().Mix(start, audio().mixFrames()));
}

}  // namespace menus_test
