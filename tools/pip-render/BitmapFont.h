// A 5 x 7 pixel font for the labels the sample host draws into its frames and contact sheet:
// digits, the letters of "frame" and "t", and . = # : / - and space. A character it does not
// hold is drawn as a space, so a label never fails.
#pragma once

#include <cstdint>
#include <string_view>

#include "Image.h"

namespace font {

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kAdvance = kGlyphWidth + 1;  // one blank column between characters

// Width in pixels of `text` drawn at `scale` (each font pixel a scale x scale square),
// without the blank column after its last character.
int32_t TextWidth(std::string_view text, int32_t scale);

// Draws `text` with its top-left corner at (x, y); pixels outside the image are left out.
void DrawText(Image& image, int32_t x, int32_t y, int32_t scale, std::string_view text,
              Bgra colour);

}  // namespace font
