/*
 * Checks that the default font loads, measures text in proportion to its size and lays it out
 * inside a rect, and that UTF-8 decoding survives broken input. Layout returns quads in the rect's
 * own coordinates, so they can be compared with the box directly.
 */
#include <gtest/gtest.h>

#include "platform/text/Font.h"

TEST(FontTest, BakesTheGameFontAndLaysTextOutInsideItsRect) {
  Font* font = Font::Default();
  ASSERT_NE(font, nullptr) << "fonts-dejavu-core is one of the game's packages";
  EXPECT_GT(font->AtlasHeight(), 0);
  EXPECT_GT(font->Measure("NOT ENOUGH CASH", 40.f), font->Measure("OK", 40.f));
  EXPECT_NEAR(font->Measure("$ 12.5", 80.f), 2.f * font->Measure("$ 12.5", 40.f), 1e-3f);

  const Rect box{100, 100, 400, 200};
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    const auto quads = font->Layout("Invalid Amount", box, 40.f, align);
    // "Invalid Amount" has 14 characters, and the space gets no quad.
    ASSERT_EQ(quads.size(), 13u) << "one quad per visible glyph";
    for (const GlyphQuad& q : quads) {
      EXPECT_GE(q.box.x, box.x - 8.f);  // the distance-field padding may reach just outside
      EXPECT_LE(q.box.x + q.box.width, box.x + box.width + 8.f);
      EXPECT_GT(q.box.y, box.y);
      EXPECT_LT(q.box.y + q.box.height, box.y + box.height);
    }
  }
  // wrapping: a narrow rect breaks the words onto separate lines
  const auto wrapped = font->Layout("THIS BOX ISN'T EMPTY", {0, 0, 180, 400}, 40.f, TextAlign::Center);
  float lowest = 1e9f, highest = -1e9f;
  for (const GlyphQuad& q : wrapped) { lowest = std::min(lowest, q.box.y); highest = std::max(highest, q.box.y); }
  // A spread of more than two line heights takes at least three lines.
  EXPECT_GT(highest - lowest, font->LineHeight(40.f) * 2.f);
}

TEST(FontTest, DecodesUtf8AndReplacesBrokenBytes) {
  // The literal is split because a hex escape would otherwise swallow the b as another digit.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9" "b"), (std::vector<uint32_t>{'a', 0xE9, 'b'}));
  EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));
  EXPECT_EQ(DecodeUtf8("x\xC3"), (std::vector<uint32_t>{'x', '?'}));
  // Decoding resumes at the byte after a bad one.
  EXPECT_EQ(DecodeUtf8("\xFFz"), (std::vector<uint32_t>{'?', 'z'}));
}
