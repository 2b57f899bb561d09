// Text layout with DejaVu Sans: wrapping at spaces and newlines, widths that grow with the
// text, and UTF-8 decoding that survives broken bytes.
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace {

// Checks line breaking, measuring and UTF-8 decoding without a canvas or a running engine.
// Expected widths are taken from the font itself and compared with each other, so no glyph size is
// written down here.
TEST(FontLayout, WrapsAtSpacesToFitTheWidth) {
  ui::Font* f = ui::Font::Get(false);
  ASSERT_NE(f, nullptr) << ui::Font::FontPath(false);
  const std::u32string text = U"Drag a pin to a free socket";
  const float full = f->Measure(text);
  EXPECT_EQ(f->Layout(text, 0.0f).size(), 1u) << "no width: one line";
  // Just over half the full width: too narrow for one line, yet roomy enough for two.
  const auto lines = f->Layout(text, full * 0.55f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text + U" " + lines[1].text, text) << "broken at a space, nothing lost";
  for (auto& l : lines) EXPECT_LE(l.width, full * 0.55f);
  EXPECT_EQ(f->Layout(U"one\ntwo\n", 0.0f).size(), 3u) << "newlines break, a trailing one adds an empty line";
  EXPECT_EQ(f->Layout(U"unbreakable", 0.1f).size(), 1u) << "a long word stays whole";
}

TEST(FontLayout, BoldIsWiderAndKerningApplies) {
  ui::Font* regular = ui::Font::Get(false);
  ui::Font* bold = ui::Font::Get(true);
  ASSERT_TRUE(regular && bold);
  EXPECT_GT(bold->Measure(U"Level 12"), regular->Measure(U"Level 12"));
  // Kerning pulls A and V together, so the pair is narrower than its letters measured apart.
  EXPECT_LT(regular->Measure(U"AV"), regular->Measure(U"A") + regular->Measure(U"V"));
  EXPECT_GT(regular->lineHeight(), regular->ascent());
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(ui::DecodeUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), U"Caf\u00E9 \u20AC");
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(ui::DecodeUtf8("a\xFF"
                           "b"),
            U"a\uFFFDb");
  // The first two bytes of a three-byte character give one replacement each, not one for the pair.
  EXPECT_EQ(ui::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD") << "cut short at the end";
}

TEST(TextLabel, PreferredSizeFollowsFontSizeAndWrap) {
  ui::Text t;
  t.text = "Watch a video for 50 coins";
  t.fontSize = 50.0f;
  const glm::vec2 one = t.PreferredSize(0.0f);
  t.fontSize = 100.0f;
  const glm::vec2 two = t.PreferredSize(0.0f);
  EXPECT_NEAR(two.x, one.x * 2.0f, 1.0f);
  // Size 100 needs twice this width, so the text has to wrap and grow taller than the single line.
  const glm::vec2 wrapped = t.PreferredSize(one.x);  // at size 100 it needs about two lines
  EXPECT_LE(wrapped.x, one.x);
  EXPECT_GT(wrapped.y, two.y * 1.5f);
}

}  // namespace
