// Work the start scene's first frame would do at once, done ahead on the splash a little a
// frame: the icons' atlas, then the glyphs of the start scene's texts in both weights.
#include <chrono>
#include <string>

#include "content/Scenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Threads.h"
#include "platform/ui/Font.h"
#include "platform/ui/Icons.h"

namespace content {

namespace {

class WarmUp : public eng::Component {
 public:
  void Awake() override {
    for (const std::string& t : StartSceneTexts()) text_ += ui::DecodeUtf8(t);
  }
  void Update() override {
    if (!StepFor(std::chrono::milliseconds(1), [this] { return Step(); })) SetEnabled(false);
  }

 private:
  bool Step() {
    if (!ui::PrepareIcons()) return true;
    if (next_ >= 2 * text_.size()) return false;
    const bool bold = next_ >= text_.size();
    if (ui::Font* font = ui::Font::Get(bold)) font->GetGlyph(text_[next_ % text_.size()]);
    ++next_;
    return true;
  }
  std::u32string text_;
  size_t next_ = 0;
};

}  // namespace

bool StepFor(std::chrono::microseconds budget, const std::function<bool()>& step) {
  const auto until = std::chrono::steady_clock::now() + budget;
  do {
    if (!step()) return false;
  } while (std::chrono::steady_clock::now() < until);
  return true;
}

void AddWarmUp(eng::GameObject* host) {
  if constexpr (!eng::kHasThreads) host->AddComponent<WarmUp>();
}

}  // namespace content
